// Nothing is lost when the program stops in the middle of the queue: a real program run (this
// test program, started again as a child that runs the window and its queue) is killed with
// SIGKILL while the third item's result is being written. The next start offers the queue; the
// third item waits again, no half-written result is left, the finished items keep their
// results, the sources are unchanged byte for byte, and the queue then runs to its end.
#include "app/mainwindow.h"
#include "app/queuehost.h"
#include "core/jobs/pendingresult.h"
#include "core/queue/queueadd.h"
#include "core/queue/queuefile.h"

#include "support/media.h"
#include "support/testwindow.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

#include <csignal>

using namespace qor;

namespace {

const char *const ChildVariable = "QOR_QUEUE_TEST_CHILD"; // the queue file the child takes up

// The child: the real window with the real tools, which takes up the queue it is given and runs it.
int runChild()
{
    const QString queueFile = qEnvironmentVariable(ChildVariable);
    TestWindow w;
    w.window->queue().setQueueFile(queueFile);
    w.window->queue().setNotifier([](const QString &, const QString &) {});
    if (!w.window->queue().offerRestore() || !w.window->queue().runner().start())
        return 2;
    QObject::connect(&w.window->queue().runner(), &QueueRunner::finished, qApp, [] { QCoreApplication::exit(0); });
    return QCoreApplication::exec();
}

QList<QueueState> statesIn(const QString &queueFile)
{
    QList<QueueState> states;
    for (const QueueItem &item : loadQueue(queueFile).items)
        states << item.state;
    return states;
}

// The hidden folders a job writes its result in, beside a destination.
QStringList resultFolders(const QString &folder)
{
    return QDir(folder).entryList({ResultFolderPrefix + "*"}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
}

qint64 bytesIn(const QString &folder)
{
    qint64 bytes = 0;
    for (const QFileInfo &file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden))
        bytes += file.size();
    return bytes;
}

} // namespace

Q_DECLARE_METATYPE(qor::QueueState)

class TestQueueRestore : public QObject
{
    Q_OBJECT
private slots:
    void killedInTheThirdItem();
};

void TestQueueRestore::killedInTheThirdItem()
{
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir dir;
    const auto file = [&dir](const QString &name) { return dir.filePath(name); };
    QVERIFY(QDir().mkpath(file("out")));
    QVERIFY(media::makeVideo(file("a.mp4"), "320x240", 2.0));
    QVERIFY(media::makeVideo(file("b.mp4"), "320x240", 1.5, 660));
    QVERIFY(media::makeVideo(file("long.mp4"), "640x360", 12.0, 550));
    QVERIFY(media::makeWatermark(file("logo.png"), 320, 240, QRect(10, 10, 60, 40), Qt::red));
    QVERIFY(media::run("sox", {"-n", "-r", "16000", "-c", "1", file("talk.wav"), "synth", "3", "pinknoise", "vol",
                               "0.05", "synth", "3", "sine", "amod", "440"}));
    const QStringList sources{file("a.mp4"), file("b.mp4"), file("long.mp4"), file("logo.png"), file("talk.wav")};
    QMap<QString, QByteArray> hashes;
    for (const QString &source : sources)
        hashes.insert(source, media::fileHash(source));

    // The queue as the window would keep it: four items, ready to run; the third one slow.
    EncodingSettings settings;
    {
        TestWindow w;
        settings = w.window->encodingSettings();
    }
    EncodingSettings slow = settings;
    slow.preset = "veryslow";
    StoredQueue queue;
    queue.items << watermarkQueueItem({file("a.mp4"), file("logo.png"), file("out/a_w.mp4"), settings, {}});
    NoiseRemovalRequest noise;
    noise.source = file("talk.wav");
    noise.destination = file("out/talk_clean.wav");
    noise.audio = true;
    noise.noiseStart = "00:00:00.5";
    noise.noiseEnd = "00:00:01.5";
    noise.removalValue = "0.21";
    noise.settings = settings;
    queue.items << noiseQueueItem(noise);
    queue.items << watermarkQueueItem({file("long.mp4"), file("logo.png"), file("out/long_w.mp4"), slow, {}});
    queue.items << joinQueueItem({{file("a.mp4"), file("b.mp4")}, file("out/joined.mp4"), {}, settings, false, {}});
    for (int i = 0; i < queue.items.size(); ++i) {
        queue.items[i].id = quint64(i + 1);
        queue.items[i].state = QueueState::Waiting;
    }
    const QString queueFile = file("data/queue.json");
    QVERIFY(saveQueue(queueFile, queue));

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(ChildVariable, queueFile);
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForStarted());
    // Killed once the third item's result has begun to be written.
    const bool writing = QTest::qWaitFor([&] {
        const QStringList folders = resultFolders(file("out"));
        return statesIn(queueFile).value(2) == QueueState::Running && !folders.isEmpty()
            && bytesIn(file("out/" + folders.first())) > 0;
    }, 120000);
    if (!writing)
        child.kill();
    QVERIFY2(writing, qPrintable(child.readAllStandardOutput()));
    child.kill(); // SIGKILL on Linux, TerminateProcess on Windows: no clean-up either way
    QVERIFY(child.waitForFinished());
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);

    // The file is whole, as it was written last: two done, the third running.
    QCOMPARE(statesIn(queueFile), (QList<QueueState>{QueueState::Done, QueueState::Done, QueueState::Running,
                                                      QueueState::Ready}));
    QVERIFY(!resultFolders(file("out")).isEmpty());
    const QByteArray firstResult = media::fileHash(file("out/a_w.mp4"));
    const QByteArray secondResult = media::fileHash(file("out/talk_clean.wav"));
    QVERIFY(!firstResult.isEmpty() && !secondResult.isEmpty());

    // The next start.
    TestWindow w;
    QueueHost &host = w.window->queue();
    host.setQueueFile(queueFile);
    host.setNotifier([](const QString &, const QString &) {});
    QVERIFY(host.offerRestore());
    QCOMPARE(w.questions.size(), 1);
    QList<QueueState> states;
    for (const QueueItem &item : host.model().items())
        states << item.state;
    QCOMPARE(states, (QList<QueueState>{QueueState::Done, QueueState::Done, QueueState::Waiting, QueueState::Ready}));
    QCOMPARE(host.model().items().at(0).result, loadQueue(queueFile).items.at(0).result);
    QVERIFY(resultFolders(file("out")).isEmpty());
    QVERIFY(!QFileInfo::exists(file("out/long_w.mp4")));
    QCOMPARE(media::fileHash(file("out/a_w.mp4")), firstResult);
    QCOMPARE(media::fileHash(file("out/talk_clean.wav")), secondResult);
    for (const QString &source : sources)
        QCOMPARE(media::fileHash(source), hashes.value(source));

    // Taken up, the queue runs what is left, and the finished items are not run again.
    QSignalSpy ended(&host.runner(), &QueueRunner::finished);
    QTRY_COMPARE(host.model().items().at(2).state, QueueState::Ready);
    QVERIFY(host.runner().start());
    QVERIFY(ended.wait(300000));
    QVERIFY(w.waitForJob());
    for (const QueueItem &item : host.model().items())
        QCOMPARE(item.state, QueueState::Done);
    QVERIFY(qAbs(media::duration(file("out/long_w.mp4")) - 12.0) < 0.2);
    QVERIFY(qAbs(media::duration(file("out/joined.mp4")) - 3.5) < 0.2);
    QCOMPARE(media::fileHash(file("out/a_w.mp4")), firstResult);
    for (const QString &source : sources)
        QCOMPARE(media::fileHash(source), hashes.value(source));
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(ChildVariable))
        return runChild();
    TestQueueRestore test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_queuerestore.moc"
