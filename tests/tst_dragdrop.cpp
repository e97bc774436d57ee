// Files dropped on the window's fields and on the join list, and the join list's own
// editing: removing items and reordering them, followed by a join in the new order.
#include "core/jobs/keptstreams.h"
#include "support/testwindow.h"
#include "support/texts.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QRadioButton>
#include <QtTest>

using namespace qor;

namespace {
const QString FakeTool = QStringLiteral(FAKETOOL_PATH);

QMimeData *filesMime(const QStringList &paths)
{
    auto *mime = new QMimeData;
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls.append(QUrl::fromLocalFile(path));
    mime->setUrls(urls);
    return mime;
}

// Drags the files over the widget and drops them, as a file manager would. Returns whether
// the widget accepted the drop.
bool drop(QWidget *target, const QStringList &paths)
{
    std::unique_ptr<QMimeData> mime(filesMime(paths));
    const QPointF spot(10, 10);
    QDragEnterEvent enter(spot.toPoint(), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent dropped(spot, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropped);
    return dropped.isAccepted();
}
} // namespace

class TestDragDrop : public QObject
{
    Q_OBJECT
private slots:
    void dropOnAField_data();
    void dropOnAField();
    void textIsStillDroppedAsText();
    void dropOnTheJoinList();
    void editTheListThenJoin();
};

void TestDragDrop::dropOnAField_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("alsoField");
    QTest::addColumn<QString>("alsoText");

    QTest::newRow("noise source, sound") << "videoSrc" << "/rec/talk.final.WAV" << "videoDest"
                                         << "/rec/talk.final_QorNR.wav";
    QTest::newRow("noise source, video") << "videoSrc" << "/rec/clip.avi" << "videoDest" << "/rec/clip_QorNR.mp4";
    QTest::newRow("watermark source") << "watVideo" << "/v/my talk.avi" << "watVideoSalvar"
                                      << "/v/my talk_watermark.mp4";
    QTest::newRow("watermark image") << "watWatermark" << "/v/logo.png" << "" << "";
    QTest::newRow("join image") << "joinAddWatermark" << "/v/logo.png" << "" << "";
    QTest::newRow("noise destination") << "videoDest" << "/out/clean.mkv" << "" << "";
    QTest::newRow("watermark destination") << "watVideoSalvar" << "/out/marked.mp4" << "" << "";
}

void TestDragDrop::dropOnAField()
{
    QFETCH(QString, field);
    QFETCH(QString, file);
    QFETCH(QString, alsoField);
    QFETCH(QString, alsoText);
    TestWindow w;
    QVERIFY(drop(w.child<QLineEdit>(field.toLatin1().constData()), {file, "/second/file/ignored.mp4"}));
    QCOMPARE(w.text(field.toLatin1().constData()), file);
    if (!alsoField.isEmpty())
        QCOMPARE(w.text(alsoField.toLatin1().constData()), alsoText);
    if (field == "videoSrc") {
        // As "Open file..." does: the type follows the file, and "Save as..." opens on the proposal.
        QCOMPARE(w.child<QRadioButton>("noiseEhAudio")->isChecked(), file.endsWith(".WAV"));
        w.dialogs.cancel();
        w.click("Button2");
        QCOMPARE(w.dialogs.shown.last().fileName, alsoText);
        QCOMPARE(w.dialogs.shown.last().defaultExt, alsoText.right(4));
    }
}

void TestDragDrop::textIsStillDroppedAsText()
{
    TestWindow w;
    QMimeData text;
    text.setText("typed words");
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.child<QLineEdit>("watVideo"), &enter);
    QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.child<QLineEdit>("watVideo"), &dropped);
    QCOMPARE(w.text("watVideo"), QStringLiteral("typed words"));
    QCOMPARE(w.text("watVideoSalvar"), QString());
}

void TestDragDrop::dropOnTheJoinList()
{
    TestWindow w;
    auto *list = w.child<QListWidget>("joinVideosList");
    list->addItem("/v/first.mp4");
    QVERIFY(drop(list->viewport(), {"/v/c.mp4", "/v/a.mp4", "/v/b.mp4"}));
    QVERIFY(drop(list->viewport(), {"/v/a.mp4"})); // the same file may be joined twice
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    QCOMPARE(items, (QStringList{"/v/first.mp4", "/v/c.mp4", "/v/a.mp4", "/v/b.mp4", "/v/a.mp4"}));
}

void TestDragDrop::editTheListThenJoin()
{
    TestWindow w(FakeTool, FakeTool);
    qputenv("FAKETOOL_WRITE_LAST", "1");
    auto *list = w.child<QListWidget>("joinVideosList");
    // A job reads only files that exist; the stand-in ffprobe takes them for short videos.
    const QString v = w.temp.filePath("v");
    QVERIFY(QDir().mkpath(v));
    for (int i = 1; i <= 5; ++i) {
        QFile clip(QStringLiteral("%1/%2.mp4").arg(v).arg(i));
        // Three of them are joined into the stand-in ffmpeg's result, which reads as 2 s long.
        QVERIFY(clip.open(QIODevice::WriteOnly) && clip.write("seconds=0.667\n") == 14);
        list->addItem(clip.fileName());
    }

    list->setCurrentRow(1); // 2.mp4
    QTest::keyClick(list, Qt::Key_Delete);
    list->setCurrentRow(2); // 4.mp4
    auto *remove = w.window->findChild<QAction *>("removeSelectedVideos");
    QCOMPARE(remove->text(), texts::tr("qor::JoinVideoList", "Remove"));
    remove->trigger();
    // Dragging an item moves its row: the last one to the front.
    QVERIFY(list->model()->moveRow(QModelIndex(), 2, QModelIndex(), 0));

    const QString destination = w.temp.filePath("joined.mp4");
    w.dialogs.choose(destination);
    w.click("Button22");
    qunsetenv("FAKETOOL_WRITE_LAST");

    QCOMPARE(w.commandLog().size(), 1);
    const QString order = QStringLiteral(" -i \"%1/5.mp4\" -i \"%1/1.mp4\" -i \"%1/3.mp4\" ").arg(v);
    QVERIFY2(w.commandLog()[0].contains(order), qPrintable(w.commandLog()[0]));
    QCOMPARE(w.status(), doneText({}));

    w.click("Button23");
    QCOMPARE(list->count(), 0);
}

QTEST_MAIN(TestDragDrop)
#include "tst_dragdrop.moc"
