// The main window as it opens, the common options and their reset, the status bar at start,
// the help links, the context menu and its two commands, and the work folder at exit.
#include "core/program/weblinks.h"
#include "support/testwindow.h"
#include "support/platform.h"
#include "support/texts.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QtTest>

using namespace qor;

namespace {
// The state of a control as a person sees it: its text, or whether it is ticked/selected.
QString stateOf(QWidget *widget)
{
    // The casts are tried in turn and the first that fits decides. The classes tested here don't
    // derive from one another, so the order of the tests doesn't change the answer.
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        return edit->text();
    // For a combo box that can be typed in, currentText() is the text in its edit line, so a typed
    // value that is in no list entry is still reported.
    if (auto *combo = qobject_cast<QComboBox *>(widget))
        return combo->currentText();
    // Push buttons, check boxes and radio buttons share this base class. isCheckable() tells them
    // apart: a ticked check box gives "ticked", a plain push button gives its caption.
    if (auto *box = qobject_cast<QAbstractButton *>(widget))
        return box->isCheckable() ? (box->isChecked() ? "ticked" : "not ticked") : box->text();
    // The number is turned into text so that one string column can hold the expected state of any
    // control: a slider at 23 gives "23".
    if (auto *slider = qobject_cast<QSlider *>(widget))
        return QString::number(slider->value());
    if (auto *label = qobject_cast<QLabel *>(widget))
        return label->text();
    // Only the number of rows is reported, not their texts: an empty list gives "0 items".
    if (auto *list = qobject_cast<QListWidget *>(widget))
        return QString::number(list->count()) + " items";
    // An unknown kind of widget gives a text that no table row expects, so the comparison fails
    // and shows "?" instead of passing unnoticed.
    return "?";
}
} // namespace

// Tests of the main window, each on a window of its own, so no test depends on what another one
// left behind. Qt Test pairs a slot with the one of the same name ending in _data and runs it once
// for each row that one adds, so renaming one of a pair without the other breaks the link.
class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void titleAndPages();
    void defaults_data();
    void defaults();
    void captions_data();
    void captions();
    void fieldsAreNamedForScreenReaders();
    void focusOrder_data();
    void focusOrder();
    void qualityReadout_data();
    void qualityReadout();
    void resetRestoresTheOptionsOnly();
    void radioButtonsExcludeEachOther();
    void startUpStatus();
    void helpLinks_data();
    void helpLinks();
    void workFolderCommand();
    void experimentalNotice();
    void contextMenuOnEveryPage();
    void copyLogToClipboard();
    void workFolderAtExit();
};

void TestMainWindow::titleAndPages()
{
    TestWindow w;
    // The title is a fixed text, not looked up through texts::tr, so it is expected to be the same
    // in both languages. It holds accented letters, hence fromUtf8.
    QCOMPARE(w.window->windowTitle(),
             QString::fromUtf8("Qor Video Tools - Dev #1 (It works, but it is not complete yet! Funciona, mas não está "
                               "pronto ainda!)"));
    auto *pages = w.child<QTabWidget>("abas");
    QStringList captions;
    for (int i = 0; i < pages->count(); ++i)
        captions << pages->tabText(i);
    // The whole list is compared at once, so a page added, lost or moved fails as well as a
    // changed caption. The brackets around the QStringList are needed: QCOMPARE is a macro and
    // would take the commas inside the braces as ends of its arguments.
    QCOMPARE(captions, (QStringList{texts::tr("qor::MainWindow", "Watermark"), texts::tr("qor::MainWindow", "Join videos"),
                                    texts::tr("qor::MainWindow", "Noise Removal"), texts::tr("qor::QueuePage", "Queue"),
                                    QString::fromUtf8("Planned features / O que terá")}));
    QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("abaWatermark"));
    QCOMPARE(w.child<QGroupBox>("GroupBox1")->title(), texts::tr("qor::CommonOptionsPanel", " Common options "));
    // isVisibleTo() asks whether the control would show if the window did, so the answer doesn't
    // depend on the window being on the screen. isVisible() would be false for everything in a
    // window not yet shown.
    QVERIFY(!w.child<QPlainTextEdit>("Memo1")->isVisibleTo(w.window.get()));
    QVERIFY(!w.child<QPushButton>("Button4")->isVisibleTo(w.window.get()));
}

void TestMainWindow::defaults_data()
{
    // The column names have to match the QFETCH names in defaults(), types included, or the fetch
    // stops the test.
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("state");
    // The states are written as stateOf() words them. The slider "qualidade" and its readout
    // "labelQualidade" are both listed, so they have to agree from the start. The values that the
    // reset restores are repeated in resetRestoresTheOptionsOnly(): a changed default has to be
    // changed in both places.
    const QList<std::pair<const char *, const char *>> table = {
        {"watVideo", ""}, {"watVideoSalvar", ""}, {"watWatermark", ""}, {"joinAddWatermark", ""},
        {"chkJoinWatermarka", "not ticked"}, {"joinVideosList", "0 items"},
        {"videoSrc", ""}, {"videoDest", ""}, {"chkDeletaTemporarios", "ticked"},
        {"noiseEhVideo", "ticked"}, {"noiseEhAudio", "not ticked"},
        {"tempoStartRuido", "00:00:00"}, {"tempoEndRuido", "00:00:01"}, {"valorReducao", "0.21"},
        {"txtPreset", "medium"}, {"chkResize", "not ticked"}, {"txtResolution", "1280x720"},
        {"saveH264", "ticked"}, {"qualidade", "23"}, {"labelQualidade", "23"},
    };
    // The control's name doubles as the row's name, so a failure says at once which control opened
    // in the wrong state.
    for (const auto &[control, state] : table)
        QTest::newRow(control) << QString::fromLatin1(control) << QString::fromUtf8(state);
}

void TestMainWindow::defaults()
{
    QFETCH(QString, control);
    QFETCH(QString, state);
    TestWindow w;
    // Looked up as a plain QWidget because the rows name controls of many classes. The check below
    // stops the row with the control's name if nothing was found.
    QWidget *widget = w.window->findChild<QWidget *>(control);
    QVERIFY2(widget, qPrintable(control));
    QCOMPARE(stateOf(widget), state);
}

void TestMainWindow::captions_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("caption");
    // Each caption under the class that words it; "" for the texts both languages share.
    struct Caption
    {
        const char *control, *context, *text;
    };
    // A control whose wording moves to another class needs its context changed here too, since the
    // translation is looked up under that context.
    const QList<Caption> table = {
        {"Button7", "qor::WatermarkPage", "Open file..."}, {"Button8", "qor::WatermarkPage", "Save as..."},
        {"Button9", "qor::WatermarkPage", "Load image..."},
        {"btWatermarka", "qor::WatermarkPage", "Create watermarked video!"}, {"Button14", "", "Help: How to use?"},
        {"Button15", "", "Ajuda: Como usar?"}, {"Button21", "qor::JoinPage", "Add videos..."},
        {"Button22", "qor::JoinPage", "Join to single video"}, {"Button23", "qor::JoinPage", "Clear list"},
        {"Button10", "qor::JoinPage", "Load image..."}, {"Button1", "qor::NoisePage", "Open file..."},
        {"Button2", "qor::NoisePage", "Save as..."}, {"Button3", "qor::NoisePage", "Remove noise!"},
        {"Button4", "qor::CommandLog", "Copy to clipboard"},
        {"Button11", "qor::CommonOptionsPanel", "Reset all settings"},
        {"Button24", "qor::CommonOptionsPanel", "Check new version..."},
        {"Label20", "qor::WatermarkPage", "INSTEAD OF DEFAULT, SELEC PRESET \"SLOW\" AND QUALITY ABOVE 23."},
        {"Label37", "qor::JoinPage", "Clips that differ in size, frame rate or sound are fitted to the first clip."},
        {"chkJoinWatermarka", "qor::JoinPage",
         "Add a watermark to the joined video (this will be done automatically in a seperate step)"},
        {"Label31", "qor::MainWindow",
         "BR: Agora também em português!\nO programa fala português quando\no sistema está em português."},
        {"Label14", "qor::MainWindow",
         "Progress, cancel and joining are here now. More will come if the crowdfunding campaign succeeds!"},
        {"watWatermarkLabel", "qor::WatermarkPage",
         "Watermark to add: (any size; a PNG with a transparent background looks best)"},
        {"videoSrcLabel", "qor::NoisePage", "Source file (any audio or video supported by ffmpeg)"},
    };
    // The test on *caption.context reads the first character, which is the closing zero for "". So
    // "Button7" is looked up under qor::WatermarkPage, while "Button14" has to read "Help: How to
    // use?" in either language.
    for (const Caption &caption : table)
        QTest::newRow(caption.control) << QString::fromLatin1(caption.control)
                                       << (*caption.context ? texts::tr(caption.context, caption.text)
                                                            : QString::fromUtf8(caption.text));
}

void TestMainWindow::captions()
{
    QFETCH(QString, control);
    QFETCH(QString, caption);
    TestWindow w;
    QWidget *widget = w.window->findChild<QWidget *>(control);
    QVERIFY2(widget, qPrintable(control));
    // Buttons are read through text() and not stateOf(), which for a check box such as
    // "chkJoinWatermarka" would give "not ticked" instead of its caption.
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        QCOMPARE(texts::shown(button->text()), caption);
    else
        QCOMPARE(texts::shown(stateOf(widget)), caption);
    // This label stands outside the table, so it is compared again on every row, whichever control
    // the row names.
    QCOMPARE(w.child<QLabel>("Label2")->text(),
             texts::tr("qor::MainWindow", "User interface: the Qor Video Tools team // Backend: FFmpeg and Sox"));
}

void TestMainWindow::fieldsAreNamedForScreenReaders()
{
    TestWindow w;
    // Each field is paired with its label by name alone: "watVideo" goes with "watVideoLabel". A
    // field added here needs a label named by the same rule.
    for (const char *name : {"watVideo", "watVideoSalvar", "watWatermark", "joinAddWatermark", "videoSrc", "videoDest",
                             "tempoStartRuido", "tempoEndRuido", "valorReducao"}) {
        auto *edit = w.child<QLineEdit>(name);
        auto *label = w.window->findChild<QLabel *>(QString::fromLatin1(name) + "Label");
        QVERIFY2(edit && label, name);
        // The buddy link lets the label's Alt+letter move the focus to its field. The accessible
        // name is what a screen reader speaks, and it has to say the same as the label a sighted
        // person reads.
        QCOMPARE(label->buddy(), edit);
        QCOMPARE(edit->accessibleName(), texts::shown(label->text()));
    }
}

void TestMainWindow::focusOrder_data()
{
    // The first name in each order is also where the walk starts, so a row checks the order from
    // that control on, not what comes before it.
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("order");
    // Row by row, as each page reads: the help buttons at its head first.
    QTest::newRow("watermark") << 0
                               << QStringList{"Button14", "Button15", "watVideo", "Button7", "watVideoSalvar", "Button8",
                                              "watWatermark", "Button9", "watPosition", "watMargin", "watSize",
                                              "watOpacity", "btWatermarka"};
    QTest::newRow("join") << 1
                          << QStringList{"Button26", "Button25", "joinVideosList", "Button21", "Button22", "Button23",
                                         "btJoinAddToQueue", "chkJoinWatermarka", "joinAddWatermark", "Button10", "chkJoinLossless"};
    // The kind's two buttons are one stop (the arrow keys move within the group); the waveform below.
    QTest::newRow("noise") << 2
                           << QStringList{"Button12", "Button13", "videoSrc", "Button1", "videoDest", "Button2",
                                          "chkDeletaTemporarios", "noiseEhVideo", "tempoStartRuido", "tempoEndRuido",
                                          "valorReducao", "Button3", "cmbCleaner", "chkKeepPicture",
                                          "btNoiseAddFiles", "btNoiseAddToQueue", "noiseWaveform", "btPreview"};
    // Page 0 serves here only as the page in front; the walk starts at "txtPreset", past the
    // page's own controls.
    QTest::newRow("common options") << 0
                                    << QStringList{"txtPreset", "chkResize", "txtResolution", "saveH264", "qualidade",
                                                   "Button11", "Button24"};
}

void TestMainWindow::focusOrder()
{
    QFETCH(int, page);
    QFETCH(QStringList, order);
    TestWindow w;
    // The page is turned before the focus is set, because a control on a page that isn't in front
    // can't take the keyboard focus.
    w.child<QTabWidget>("abas")->setCurrentIndex(page);
    QApplication::setActiveWindow(w.window.get());
    // Without an active window QApplication::focusWidget() gives null, so the walk must not begin
    // before the window system has made this one active.
    QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
    w.child<QWidget>(order.first().toLatin1().constData())->setFocus(Qt::TabFocusReason);
    QStringList visited;
    // The name is noted before Tab is pressed. An order of 7 names therefore gives 7 notes and 7
    // presses, and where the last press lands is not compared.
    for (int i = 0; i < order.size(); ++i) {
        // The focus may have gone nowhere after the last Tab; the check ends the test here instead
        // of letting the next line use a null pointer.
        QVERIFY(QApplication::focusWidget());
        visited << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(visited, order);
}

void TestMainWindow::qualityReadout_data()
{
    // The two ends of the slider's range, 0 and 51, and the value it opens with.
    QTest::addColumn<int>("position");
    QTest::newRow("left end") << 0;
    QTest::newRow("default") << 23;
    QTest::newRow("right end") << 51;
}

void TestMainWindow::qualityReadout()
{
    QFETCH(int, position);
    TestWindow w;
    // A slider signals only a real change, and it opens at 23. For the row 23 it is first moved to
    // 30, so that the second call has something to report; for 0 and 51 the first call is already
    // a change and the second does nothing.
    w.child<QSlider>("qualidade")->setValue(position == 23 ? 30 : position);
    w.child<QSlider>("qualidade")->setValue(position);
    QCOMPARE(w.child<QLabel>("labelQualidade")->text(), QString::number(position));
}

void TestMainWindow::resetRestoresTheOptionsOnly()
{
    TestWindow w;
    // Each option is first moved off its default; one left at its default would pass below even if
    // the reset ignored it.
    w.child<QComboBox>("txtPreset")->setEditText("slow ");
    w.child<QCheckBox>("saveH264")->setChecked(false);
    w.child<QSlider>("qualidade")->setValue(40);
    w.child<QCheckBox>("chkResize")->setChecked(true);
    w.child<QComboBox>("txtResolution")->setEditText("333x222");
    w.setText("valorReducao", "0.5");
    // The two times are also the wrong way round, 5 s to 2 s, and both still have to come back.
    w.setText("tempoStartRuido", "00:00:05");
    w.setText("tempoEndRuido", "00:00:02");
    w.child<QCheckBox>("chkDeletaTemporarios")->setChecked(false);
    w.child<QCheckBox>("chkJoinWatermarka")->setChecked(true);
    // What the reset must leave alone.
    for (const char *field : {"watVideo", "watVideoSalvar", "watWatermark", "joinAddWatermark", "videoSrc", "videoDest"})
        w.setText(field, QString::fromLatin1(field) + ".mp4");
    // The kind of source and the open page are put off their opening state too, so that a reset
    // reaching too far would show.
    w.child<QRadioButton>("noiseEhAudio")->setChecked(true);
    w.child<QListWidget>("joinVideosList")->addItems({"a.mp4", "b.mp4"});
    w.child<QTabWidget>("abas")->setCurrentIndex(2);

    // One click has to undo the changes on the join and noise pages as well as those in the common
    // options, although only the noise page is in front.
    w.click("Button11");

    QCOMPARE(w.child<QComboBox>("txtPreset")->currentText(), QStringLiteral("medium"));
    QVERIFY(w.child<QCheckBox>("saveH264")->isChecked());
    QCOMPARE(w.child<QSlider>("qualidade")->value(), 23);
    // The readout is checked along with the slider, as it has to follow a change made by the
    // program as well as one made by hand.
    QCOMPARE(w.child<QLabel>("labelQualidade")->text(), QStringLiteral("23"));
    QVERIFY(!w.child<QCheckBox>("chkResize")->isChecked());
    QCOMPARE(w.child<QComboBox>("txtResolution")->currentText(), QStringLiteral("1280x720"));
    QCOMPARE(w.text("valorReducao"), QStringLiteral("0.21"));
    QCOMPARE(w.text("tempoStartRuido"), QStringLiteral("00:00:00"));
    QCOMPARE(w.text("tempoEndRuido"), QStringLiteral("00:00:01"));
    QVERIFY(w.child<QCheckBox>("chkDeletaTemporarios")->isChecked());
    QVERIFY(!w.child<QCheckBox>("chkJoinWatermarka")->isChecked());

    // Each field was filled with its own name and ".mp4", so two fields swapped would be noticed
    // as well as one cleared.
    for (const char *field : {"watVideo", "watVideoSalvar", "watWatermark", "joinAddWatermark", "videoSrc", "videoDest"})
        QCOMPARE(w.text(field), QString::fromLatin1(field) + ".mp4");
    QVERIFY(w.child<QRadioButton>("noiseEhAudio")->isChecked());
    QCOMPARE(w.child<QListWidget>("joinVideosList")->count(), 2);
    QCOMPARE(w.child<QTabWidget>("abas")->currentIndex(), 2);

    // The options typed into a combo box are kept as typed until the reset.
    w.child<QComboBox>("txtResolution")->setEditText("333x222");
    // Read through encodingSettings() and not from the control, to show that typed text reaches
    // the settings without an entry being picked from the list.
    QCOMPARE(w.window->encodingSettings().resolution, QStringLiteral("333x222"));
}

void TestMainWindow::radioButtonsExcludeEachOther()
{
    TestWindow w;
    // The window opens with "noiseEhVideo" ticked, so both clicks are real changes: the first away
    // from it, the second back.
    w.child<QRadioButton>("noiseEhAudio")->click();
    QVERIFY(!w.child<QRadioButton>("noiseEhVideo")->isChecked());
    w.child<QRadioButton>("noiseEhVideo")->click();
    QVERIFY(!w.child<QRadioButton>("noiseEhAudio")->isChecked());
}

void TestMainWindow::startUpStatus()
{
    TestWindow w;
    // The folder differs from run to run, so the expected text is built from the path the window
    // itself reports.
    const QString expected = texts::tr("qor::MainWindow", "Using temp dir: %1").arg(w.window->environment().tempDir);
    QCOMPARE(w.status(), expected);
    QCOMPARE(w.child<QLabel>("statusPanel")->text(), expected);
    QVERIFY(!w.window->statusLine().clearTimer()->isActive());
}

void TestMainWindow::helpLinks_data()
{
    // Only the part after the site's address is listed; helpLinks() puts ProjectSiteAddress in
    // front, so a change of site leaves the table alone.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("path");
    QTest::newRow("noise, English") << "Button12" << "/r/kpd/removenoise.php";
    QTest::newRow("noise, Portuguese") << "Button13" << "/r/kpd/removerruido.php";
    QTest::newRow("watermark, English") << "Button14" << "/r/kpd/watermark.php";
    QTest::newRow("watermark, Portuguese") << "Button15" << "/r/kpd/marcadagua.php";
    QTest::newRow("join, English") << "Button26" << "/r/kpd/joinvideos.php";
    QTest::newRow("join, Portuguese") << "Button25" << "/r/kpd/juntarvideos.php";
    QTest::newRow("new version") << "Button24" << "/r/kpd/checknewversion.php?v=1";
}

void TestMainWindow::helpLinks()
{
    QFETCH(QString, button);
    QFETCH(QString, path);
    TestWindow w;
    const QString statusBefore = w.status();
    w.click(button.toLatin1().constData());
    // The count comes first: it shows that one click opens one page, and it guards the index on
    // the next line.
    QCOMPARE(w.opened.size(), 1);
    QCOMPARE(w.opened[0].toString(), QString::fromLatin1(ProjectSiteAddress) + path);
    QCOMPARE(w.status(), statusBefore);
}

void TestMainWindow::workFolderCommand()
{
    // A temporary folder with blanks and non-ASCII letters opens all the same.
    QTemporaryDir temp;
    const QString folder = temp.filePath(QString::fromUtf8("my temp ção"));
    QVERIFY(QDir().mkpath(folder));
    // Built directly and not through TestWindow, because this test has to choose the temporary
    // folder itself.
    MainWindow window(environmentWith(folder, platform::programThatSucceeds(), platform::programThatSucceeds()));
    QList<QUrl> opened;
    // The window hands the address to this function instead of the desktop, so no file manager
    // starts during the test. Its false answer plays the part of a desktop that could not open the
    // folder.
    window.setUrlOpener([&](const QUrl &url) {
        opened.append(url);
        return false; // no file manager: the window says nothing of its own
    });
    window.findChild<QAction *>("MenuItem1")->trigger();
    QCOMPARE(opened.size(), 1);
    QVERIFY(opened[0].isLocalFile());
    // The same folder, whatever its separators ("\" at the end on Windows, "/" in a URL).
    QCOMPARE(QDir::cleanPath(opened[0].toLocalFile()),
             QDir::cleanPath(QDir::fromNativeSeparators(window.environment().tempDir)));
    QVERIFY(!QApplication::activeModalWidget());
}

void TestMainWindow::experimentalNotice()
{
    TestWindow w;
    auto *action = w.window->findChild<QAction *>("ativarExperimental");
    QCOMPARE(action->text(), texts::tr("qor::MainWindow", "Enable experimental features"));
    // The command is given twice to show that the notice comes up each time, not just once in a
    // session.
    action->trigger();
    QTRY_COMPARE(w.watcher.boxes.size(), 1);
    action->trigger();
    QTRY_COMPARE(w.watcher.boxes.size(), 2);
    for (const auto &box : w.watcher.boxes) {
        QCOMPARE(box.title, texts::tr("qor::MainWindow", "Experimental features activated"));
        QCOMPARE(box.text, texts::tr("qor::MainWindow",
                                     "Current development options are enabled for this session. They may not work "
                                     "well in this version. Those function will be working in next versions of "
                                     "Qor Video Tools. Please donate if you believe these functions will be "
                                     "useful!"));
        QCOMPARE(box.icon, QMessageBox::Information);
    }
    // The page count is the same as in titleAndPages(): the command adds no page to the tab bar.
    QCOMPARE(w.child<QTabWidget>("abas")->count(), 5);
}

void TestMainWindow::contextMenuOnEveryPage()
{
    TestWindow w;
    auto *menu = w.child<QMenu>("meninho");
    QStringList items;
    for (QAction *action : menu->actions())
        items << action->text();
    // Compared as a list, so the order of the two commands matters as well as their wording.
    QCOMPARE(items, (QStringList{texts::tr("qor::MainWindow", "Enable experimental features"),
                                 texts::tr("qor::MainWindow", "Open temporary directory...")}));

    // The job pages; the last page is filled by its two texts, which have menus of their own.
    auto *pages = w.child<QTabWidget>("abas");
    for (int i = 0; i < 3; ++i) {
        pages->setCurrentIndex(i);
        QWidget *page = pages->currentWidget();
        // A spot of the page itself, with no control on it.
        QPoint spot(-1, -1);
        // The page is searched from its bottom right corner in steps of 8 pixels, row by row
        // upwards, until childAt() finds no control. The inner break ends only the row; the test
        // of spot.x() in the outer loop ends the search. A page 400 pixels high is tried at y =
        // 396, then 388, and so on.
        for (int y = page->height() - 4; y > 0 && spot.x() < 0; y -= 8) {
            for (int x = page->width() - 4; x > 0; x -= 8) {
                if (!page->childAt(x, y)) {
                    spot = QPoint(x, y);
                    break;
                }
            }
        }
        // A spot still at -1 means that no bare place was found, and the event below would then
        // prove nothing about the page.
        QVERIFY2(spot.x() >= 0, qPrintable(page->objectName()));
        // The event carries the spot twice, in the page's own coordinates and in the screen's, as
        // a real right click would.
        QContextMenuEvent event(QContextMenuEvent::Mouse, spot, page->mapToGlobal(spot));
        QApplication::sendEvent(page, &event);
        QTRY_VERIFY2(menu->isVisible(), qPrintable(page->objectName()));
        // The same menu serves each page, so it has to be hidden again: left open, it would let
        // the next page pass without having opened it.
        menu->hide();
    }
}

void TestMainWindow::copyLogToClipboard()
{
    const QString tool = platform::programThatSucceeds();
    TestWindow w(tool, tool);
    // A known text is put on the clipboard first, so that an untouched clipboard can be told from
    // one that was emptied.
    QApplication::clipboard()->setText("before");
    w.click("Button4");
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before")); // an empty log copies nothing
    // Two steps with different tools, to show that the log keeps them both and in the order they
    // ran.
    w.runSteps({{"One...", CommandLine(Tool::Ffmpeg, tool).literal(" -i ").quoted("a b.mp4")},
                {"Two...", CommandLine(Tool::Sox, tool).literal(" -n")}});
    w.click("Button4");
    // One command to a line with no line break after the last, and without the step titles
    // "One..." and "Two...". The program's path is in quotes, the literal parts stand as given,
    // and the file name with a blank is in quotes too.
    QCOMPARE(QApplication::clipboard()->text(), "\"" + tool + "\" -i \"a b.mp4\"\n\"" + tool + "\" -n");
}

void TestMainWindow::workFolderAtExit()
{
    QTemporaryDir temp;
    // Held by a pointer so that reset() can destroy the window, as leaving the program does, while
    // the test goes on to look at the disk.
    auto window = std::make_unique<MainWindow>(environmentWith(temp.path(), platform::programThatSucceeds(), platform::programThatSucceeds()));
    // The path is copied out beforehand, since the window can't be asked for it once it is gone.
    const QString empty = window->environment().tempDir;
    QVERIFY(QFileInfo(empty).isDir());
    window.reset();
    QVERIFY(!QFileInfo::exists(empty));

    // A second window under the same temporary folder, this time leaving a file behind: an empty
    // work folder is removed, one with something in it stays.
    window = std::make_unique<MainWindow>(environmentWith(temp.path(), platform::programThatSucceeds(), platform::programThatSucceeds()));
    const QString kept = window->environment().tempDir;
    // The name is joined on without a separator because tempDir already ends with one.
    QFile leftover(kept + "somtemp.wav");
    QVERIFY(leftover.open(QIODevice::WriteOnly));
    // Closed before the window goes, because on Windows an open file can't normally be deleted,
    // and the test would then pass whatever the window tried.
    leftover.close();
    window.reset();
    QVERIFY(QFileInfo::exists(kept + "somtemp.wav"));
}

// The controls need a QApplication, which QTEST_MAIN sets up in a program built with Qt Widgets.
// The .moc file is included below because the class with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
