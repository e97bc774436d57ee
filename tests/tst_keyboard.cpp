// Each job run from the keyboard alone, from the first Tab to "Done!": the page chosen on the tab
// bar with the arrows, the fields reached with Tab and typed in, the files chosen through the
// buttons (the dialogs answered by the test), the join list put in order with Ctrl+Down, the noise
// stretch marked on the waveform with the arrows, and the job started with Enter, Space or its
// Alt+letter.
#include "app/waveformview.h"
#include "support/media.h"
#include "support/testwindow.h"
#include "support/texts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

using namespace qor;

namespace {

QString focused()
{
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

// Presses Tab until the control has the focus, as a person would; false when it never comes.
bool tabTo(const char *name, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    for (int i = 0; i < 80; ++i) {
        if (focused() == QLatin1String(name))
            return true;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
    }
    return focused() == QLatin1String(name);
}

void type(const QString &text)
{
    QTest::keyClicks(QApplication::focusWidget(), text);
}

// The letter the control's caption marks for Alt.
QChar mnemonicOf(const QAbstractButton *button)
{
    const qsizetype mark = button->text().indexOf(QLatin1Char('&'));
    return mark >= 0 && mark + 1 < button->text().size() ? button->text().at(mark + 1).toLower() : QChar();
}

// The window active, the focus on its tab bar (where the first Tab lands), the page chosen with
// the arrow keys.
bool openPage(TestWindow &w, int page)
{
    QApplication::setActiveWindow(w.window.get());
    if (!QTest::qWaitForWindowActive(w.window.get()))
        return false;
    QTabBar *tabs = w.child<QTabWidget>("abas")->tabBar();
    tabs->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < page; ++i)
        QTest::keyClick(tabs, Qt::Key_Right);
    return w.child<QTabWidget>("abas")->currentIndex() == page;
}

} // namespace

class TestKeyboard : public QObject
{
    Q_OBJECT
private slots:
    void watermark();
    void join();
    void noiseRemoval();
};

void TestKeyboard::watermark()
{
    TestWindow w;
    const QString video = w.temp.filePath("holiday.mp4");
    const QString logo = w.temp.filePath("logo.png");
    QVERIFY(media::makeVideo(video));
    QVERIFY(media::makeWatermark(logo, 64, 32, QRect(0, 0, 16, 16), Qt::white));
    const QString destination = w.temp.filePath("holiday_watermark.mp4");
    QVERIFY(openPage(w, 0));

    // "Open file..." from the keyboard, its dialog answered; then the other two fields typed.
    QVERIFY2(tabTo("Button7"), qPrintable(focused()));
    w.dialogs.choose(video);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(w.text("watVideo"), video);
    QVERIFY2(tabTo("watVideoSalvar"), qPrintable(focused()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    type(destination);
    QVERIFY2(tabTo("watWatermark"), qPrintable(focused()));
    type(logo);
    // Enter in a field starts the page's job, as its default button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(w.waitForJob());
    QCOMPARE(w.status(), texts::done());
    QVERIFY(QFileInfo(destination).size() > 0);
}

void TestKeyboard::join()
{
    TestWindow w;
    const QString first = w.temp.filePath("first.mp4");
    const QString second = w.temp.filePath("second.mp4");
    QVERIFY(media::makeVideo(first, "320x240", 1.0, 440));
    QVERIFY(media::makeVideo(second, "320x240", 1.0, 880));
    const QString destination = w.temp.filePath("joined.mp4");
    QVERIFY(openPage(w, 1));

    QVERIFY2(tabTo("Button21"), qPrintable(focused()));
    w.dialogs.chooseMany({second, first});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    // Back to the list, and the first video put second with Ctrl+Down.
    QVERIFY2(tabTo("joinVideosList", Qt::ShiftModifier), qPrintable(focused()));
    auto *list = w.child<QListWidget>("joinVideosList");
    list->setCurrentRow(0);
    QTest::keyClick(list, Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(list->item(0)->text(), first);
    QCOMPARE(list->item(1)->text(), second);
    QTest::keyClick(list, Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(list->item(0)->text(), second);
    QTest::keyClick(list, Qt::Key_Down, Qt::ControlModifier);

    QVERIFY2(tabTo("Button22"), qPrintable(focused()));
    w.dialogs.choose(destination);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(w.waitForJob());
    QCOMPARE(w.status(), texts::done());
    QVERIFY(std::abs(media::duration(destination) - 2.0) < 0.2);
}

void TestKeyboard::noiseRemoval()
{
    TestWindow w;
    const QString recording = w.temp.filePath("talk.wav");
    QVERIFY(media::run("sox", {"-n", "-r", "16000", "-c", "1", recording, "synth", "4", "pinknoise", "vol", "0.2"}));
    const QString destination = w.temp.filePath("talk_clean.wav");
    QVERIFY(openPage(w, 2));

    QVERIFY2(tabTo("videoSrc"), qPrintable(focused()));
    type(recording);
    QVERIFY2(tabTo("videoDest"), qPrintable(focused()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    type(destination);
    // A sound file: the kind's buttons are one Tab stop, the arrow keys choose within them.
    QVERIFY2(tabTo("noiseEhVideo"), qPrintable(focused()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QVERIFY(w.child<QAbstractButton>("noiseEhAudio")->isChecked());
    // The stretch marked on the waveform: Right moves the mark, Shift+Right widens it.
    QVERIFY2(tabTo("noiseWaveform"), qPrintable(focused()));
    auto *waveform = w.child<WaveformView>("noiseWaveform");
    QTRY_COMPARE_WITH_TIMEOUT(waveform->state(), WaveformView::State::Ready, 30000);
    QTest::keyClick(waveform, Qt::Key_Right);
    QTest::keyClick(waveform, Qt::Key_Right, Qt::ShiftModifier);
    QVERIFY(waveform->stretch());
    QCOMPARE(waveform->stretch()->start, 0.1);
    QCOMPARE(waveform->stretch()->end, 1.2);
    QCOMPARE(w.text("tempoStartRuido"), formatFieldTime(0.1));
    QCOMPARE(w.text("tempoEndRuido"), formatFieldTime(1.2));
    QTest::keyClick(waveform, Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(w.text("tempoEndRuido"), formatFieldTime(1.1));

    // The start button's Alt+letter, from wherever the focus is.
    const QChar letter = mnemonicOf(w.child<QAbstractButton>("Button3"));
    QVERIFY(!letter.isNull());

    QTest::keyClick(QApplication::focusWidget(), char(letter.toLatin1()), Qt::AltModifier);
    // A mnemonic clicks the button as a press shown on the screen: a moment later.
    QTRY_VERIFY(w.window->jobs().isBusy() || w.status() == texts::done());
    QVERIFY(w.watcher.boxes.isEmpty());
    QVERIFY(w.waitForJob());
    QCOMPARE(w.status(), texts::done());
    QVERIFY(std::abs(media::duration(destination) - 4.0) < 0.1);
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
