// A file whose disk or share stops answering holds up nothing: the window's thread never waits
// on it (the job's files are checked on a thread of their own, and Cancel works meanwhile), the
// job gives up after its time, and it says it has ended only once the tools it started have,
// naming one that a kill could not end.
// The real window; a stand-in ffprobe whose reads never answer, and a real FUSE file system
// (tests/stallfs) whose answers the test stops, where this machine lets a test mount one.
#include "support/media.h"
#include "support/testwindow.h"
#include "support/texts.h"

#include "app/jobprogressview.h"
#include "app/queuehost.h"
#include "app/queueview.h"
#include "core/queue/queuemodel.h"
#include "core/queue/queuerunner.h"
#include "core/jobs/pendingresult.h"
#include "core/process/backgroundcall.h"
#include "core/program/filedialog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Child
{
    QString name;
    qint64 pid;
    QString state;
};

// The processes this test started that are still there, zombies not yet reaped included.
QList<Child> childProcesses()
{
    QList<Child> found;
    const QString self = QString::number(::getpid());
    for (const QString &pid : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat("/proc/" + pid + "/stat");
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QString line = QString::fromLatin1(stat.readAll());
        // "pid (name) state ppid ..."
        const qsizetype close = line.lastIndexOf(')');
        const QStringList rest = line.mid(close + 2).split(' ');
        if (rest.size() > 1 && rest.at(1) == self)
            found.append({line.mid(line.indexOf('(') + 1, close - line.indexOf('(') - 1), pid.toLongLong(), rest.at(0)});
    }
    return found;
}

// The tools among them: the file system the test serves is not one.
QStringList runningTools()
{
    QStringList running;
    for (const Child &child : childProcesses())
        if (child.name != QLatin1String("stallfs"))
            running << child.name;
    return running;
}

// A folder served by stallfs, whose answers stop on request; gone with the object.
class StallingShare
{
public:
    ~StallingShare() { leave(); }

    // Serves the files of folder at point (all of it, writes passed on, when writable); empty
    // when it does, else why not.
    QString serve(const QString &folder, const QString &point, bool writable = false)
    {
#ifdef STALLFS_PATH
        QDir().mkpath(point);
        m_point = point;
        // A stall that nothing ends goes after this long, so that a window stuck on it fails the
        // test instead of hanging it.
        QStringList arguments{point, folder, QStringLiteral("40")};
        if (writable)
            arguments << QStringLiteral("writable");
        m_server.start(QStringLiteral(STALLFS_PATH), arguments);
        if (!m_server.waitForReadyRead(10000) || !m_server.readLine().startsWith("mounted")) {
            m_server.waitForFinished(5000);
            return QString::fromLocal8Bit(m_server.readAllStandardError()).trimmed();
        }
        return {};
#else
        Q_UNUSED(folder)
        Q_UNUSED(point)
        Q_UNUSED(writable)
        return QStringLiteral("stallfs is built on Linux only");
#endif
    }
    // From now on nothing is answered (stat() waits), or only reads are not.
    void stall(bool readsOnly)
    {
#ifdef STALLFS_PATH
        signal(readsOnly ? SIGUSR2 : SIGUSR1);
#else
        Q_UNUSED(readsOnly)
#endif
    }
    // It answers again, what waited first.
    void resume()
    {
#ifdef STALLFS_PATH
        signal(SIGHUP);
#endif
    }
    // The share goes: whatever waits on it fails.
    void leave()
    {
        if (m_server.state() == QProcess::NotRunning)
            return;
        m_server.terminate();
        if (!m_server.waitForFinished(10000))
            m_server.kill();
        m_server.waitForFinished(5000);
        // stallfs takes its mount away as it goes; one left by a server that was killed goes here.
        QProcess unmount;
        unmount.start(QStringLiteral("umount"), {QStringLiteral("-l"), m_point});
        unmount.waitForFinished(10000);
    }

private:
    // Only while it serves: a pid of 0 would signal this whole process group.
    void signal(int number)
    {
#ifdef STALLFS_PATH
        if (const qint64 pid = m_server.processId(); pid > 0 && m_server.state() == QProcess::Running)
            ::kill(pid_t(pid), number);
#else
        Q_UNUSED(number)
#endif
    }

    QProcess m_server;
    QString m_point;
};

// Counts the turns of the window's event loop: it goes on only while the thread is free.
struct Ticks
{
    Ticks()
    {
        QObject::connect(&timer, &QTimer::timeout, [this] { ++count; });
        timer.start(20);
    }
    QTimer timer;
    std::atomic_int count = 0; // read on a commit's thread too
};

void startJob(TestWindow &w, const QString &job, const QString &source, const QString &image,
              const QString &destination = {})
{
    if (job == QLatin1String("watermark")) {
        w.setText("watVideo", source);
        w.setText("watVideoSalvar", destination.isEmpty() ? w.temp.filePath("marked.mp4") : destination);
        w.setText("watWatermark", image);
        w.clickWithoutWaiting("btWatermarka");
    } else {
        w.setText("videoSrc", source);
        w.setText("videoDest", destination.isEmpty() ? w.temp.filePath("clean.mp4") : destination);
        w.child<QRadioButton>("noiseEhVideo")->setChecked(true);
        w.clickWithoutWaiting("Button3");
    }
}

// The source in the queue, read while its share still answers.
bool queueWatermark(TestWindow &w, const QString &source, const QString &image)
{
    w.window->queue().setQueueFile(w.temp.filePath("data/queue.json"));
    // With the window's time-out, set after the queue was made.
    w.window->queue().runner().setTools(w.window->jobs().tools());
    w.setText("queueOutputFolder", w.temp.path());
    w.setText("watWatermark", image);
    w.dialogs.chooseMany({source});
    w.clickWithoutWaiting("btWatermarkAddFiles");
    return QTest::qWaitFor([&w] {
        const QList<qor::QueueItem> items = w.window->queue().model().items();
        return items.size() == 1 && items.first().state == qor::QueueState::Ready;
    }, 30000);
}

// A job whose check waits as stat() on a stalled share does, where no FUSE file system can be
// mounted: after naming the file it asks about, until the test lets it go.
class StalledCheckJob : public qor::Job
{
public:
    StalledCheckJob(qor::JobTools tools, QString file, std::shared_ptr<QSemaphore> stall)
        : Job(std::move(tools)), m_file(std::move(file)), m_stall(std::move(stall))
    {
    }
    std::function<QString()> refusalCheck() const override
    {
        return [file = m_file, stall = m_stall] {
            qor::BackgroundCall::noteAskedFile(file);
            stall->acquire();
            return QString();
        };
    }

protected:
    void begin() override { succeed(); }

private:
    QString m_file;
    std::shared_ptr<QSemaphore> m_stall;
};

// When a folder's entries last changed, to the nanosecond where the system says (a millisecond on
// Windows): a folder made and removed again since shows.
qint64 entriesChanged(const QString &folder)
{
#ifdef STALLFS_PATH
    struct stat status;
    if (::stat(QFile::encodeName(folder).constData(), &status) != 0)
        return -1;
    return qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
#else
    return QFileInfo(folder).lastModified().toMSecsSinceEpoch() * 1000000;
#endif
}

bool queueBusy(TestWindow &w)
{
    return w.window->queue().runner().isRunning() || w.window->jobs().isBusy();
}

} // namespace

class TestStalledFiles : public QObject
{
    Q_OBJECT
private slots:
    void noToolOutlivesItsJob_data();
    void noToolOutlivesItsJob();
    void checkThatNeverAnswers_data();
    void checkThatNeverAnswers();
    void stalledShare_data();
    void stalledShare();
    void stalledCommit_data();
    void stalledCommit();
    void stalledPrepare_data();
    void stalledPrepare();
};

void TestStalledFiles::noToolOutlivesItsJob_data()
{
    QTest::addColumn<QString>("job");
    // Before: the job said ffprobe gave no answer, and the ffprobe it had started went on.
    QTest::newRow("watermark: reading its source") << "watermark";
    QTest::newRow("noise removal: reading its source") << "noise video";
}

void TestStalledFiles::noToolOutlivesItsJob()
{
    QFETCH(QString, job);

    TestWindow w(QStringLiteral(FAKETOOL_PATH));
    w.window->jobs().setProbeTimeout(500);
    const QString source = w.temp.filePath("clip.mp4");
    QVERIFY(media::makeVideo(source, "320x240", 1.0));
    qputenv("FAKEPROBE_SLEEP_MS", "60000");
    startJob(w, job, source, source);
    QVERIFY(w.waitForJob());
    qunsetenv("FAKEPROBE_SLEEP_MS");

    QCOMPARE(w.status(),
             texts::jobs("Reading %1 failed: %2")
                 .arg(QDir::toNativeSeparators(source),
                      texts::toolRun("%1 gave no answer within %2 s.").arg("ffprobe").arg(0.5)));
    // Before: the end was said before the killed ffprobe had been reaped. Now it comes after.
    QCOMPARE(runningTools(), QStringList{});
}

void TestStalledFiles::checkThatNeverAnswers_data()
{
    QTest::addColumn<bool>("cancel"); // the user cancels while it waits; else the check gives up
    // Before: the window's thread ran the check itself, and waited with it.
    QTest::newRow("Cancel") << true;
    QTest::newRow("the check gives up") << false;
}

void TestStalledFiles::checkThatNeverAnswers()
{
    QFETCH(bool, cancel);

    TestWindow w(QStringLiteral(FAKETOOL_PATH));
    w.window->jobs().setProbeTimeout(cancel ? 60000 : 1000);
    const QString file = w.temp.filePath("share/clip.mp4");
    auto stall = std::make_shared<QSemaphore>();
    const qor::FileDialog saveDialog(QStringLiteral("save"), qor::FileDialog::Kind::Save);
    Ticks ticks;
    QVERIFY(w.window->jobs().start(std::make_unique<StalledCheckJob>(w.window->jobs().tools(), file, stall),
                                   w.temp.filePath("out.mp4"), saveDialog));
    const int before = ticks.count;
    QTRY_VERIFY_WITH_TIMEOUT(ticks.count > before + 5, 5000);
    QVERIFY(w.window->jobs().isBusy());
    QCOMPARE(w.window->progressView().text(), texts::tr("qor::JobHost", "Checking the files..."));
    if (cancel)
        w.window->progressView().cancelButton()->click();
    QVERIFY(w.waitForJob(10000));
    if (cancel) {
        QCOMPARE(w.status(), texts::jobs("Cancelled."));
        QVERIFY(w.watcher.boxes.isEmpty());
    } else {
        QTRY_COMPARE(w.watcher.boxes.size(), 1);
        QCOMPARE(w.watcher.boxes.first().text,
                 texts::tr("qor::Job", "%1 gave no answer within %2 s: the disk or network share it lies on does "
                                       "not respond. Check that it is still there, then try again.")
                     .arg('"' + QDir::toNativeSeparators(file) + '"')
                     .arg(1));
    }
    QVERIFY(w.window->progressView().cancelButton()->isHidden());
    stall->release(); // the check's thread ends; its answer, long given up, is dropped
}

void TestStalledFiles::stalledShare_data()
{
    QTest::addColumn<QString>("job");
    QTest::addColumn<bool>("readsOnly"); // false: stat() waits too
    QTest::addColumn<bool>("cancel");    // the user cancels while it waits; else the job gives up
    // Before: the window's thread waited in stat() as the job started (no repaint, no Cancel),
    // until the share went.
    QTest::newRow("watermark: stat() waits, Cancel") << "watermark" << false << true;
    QTest::newRow("noise removal: stat() waits, Cancel") << "noise video" << false << true;
    QTest::newRow("queue: stat() waits, Stop") << "queue" << false << true;
    QTest::newRow("watermark: stat() waits, the check gives up") << "watermark" << false << false;
    QTest::newRow("queue: stat() waits, the check gives up") << "queue" << false << false;
    QTest::newRow("noise removal: stat() waits, the check gives up") << "noise video" << false << false;
    // Before: the queue page asked whether a finished item's result was there at every change
    // of the queue: the window's thread waited in stat() until the share gave up, then said
    // there was no result.
    QTest::newRow("queue: a finished item's result, stat() waits") << "finished" << false << false;
    // Before: the job said it had ended while its ffprobe, killed in a read, still waited.
    QTest::newRow("watermark: reads wait, ffprobe cannot be killed") << "watermark" << true << false;
    QTest::newRow("noise removal: reads wait, ffprobe cannot be killed") << "noise video" << true << false;
}

void TestStalledFiles::stalledShare()
{
    QFETCH(QString, job);
    QFETCH(bool, readsOnly);
    QFETCH(bool, cancel);

    TestWindow w;
    // Long enough for ffprobe to reach its read on a busy machine, where reads wait.
    const int timeoutMs = cancel ? 60000 : readsOnly ? 4000 : 2000;
    w.window->jobs().setProbeTimeout(timeoutMs);
    QTemporaryDir served;
    QVERIFY(media::makeVideo(served.filePath("clip.mp4"), "320x240", 1.0));
    QVERIFY(media::makeWatermark(w.temp.filePath("logo.png"), 64, 32, QRect(0, 0, 16, 16), Qt::red));
    StallingShare share;
    if (const QString why = share.serve(served.path(), w.temp.filePath("share")); !why.isEmpty())
        QSKIP(qPrintable("no FUSE file system here: " + why));
    const QString source = w.temp.filePath("share/clip.mp4");
    QVERIFY(QFileInfo(source).isFile());

    if (job == QLatin1String("finished")) {
        // Done in an earlier session, its result on the share.
        qor::QueueItem done;
        done.id = 1;
        done.watermark = {w.temp.filePath("elsewhere.mp4"), w.temp.filePath("logo.png"), source, {}, {}};
        done.state = qor::QueueState::Done;
        qor::QueueModel &model = w.window->queue().model();
        model.restore({done}, qor::QueueNoiseValue::PageValue);
        w.child<qor::QueueView>("queueList")->selectId(model.items().first().id);
        share.stall(false);
        Ticks ticks;
        model.setNoiseValue(qor::QueueNoiseValue::Suggestion); // a change of the queue
        const int before = ticks.count;
        QTRY_VERIFY_WITH_TIMEOUT(ticks.count > before + 5, 5000);
        QVERIFY(w.child<QPushButton>("btQueueOpen")->isEnabled());
        QVERIFY(w.child<QPushButton>("btQueueShowInFolder")->isEnabled());
        share.leave();
        return;
    }
    const bool queue = job == QLatin1String("queue");
    if (queue)
        QVERIFY(queueWatermark(w, source, w.temp.filePath("logo.png")));
    share.stall(readsOnly);
    Ticks ticks;
    if (queue)
        w.clickWithoutWaiting("btStartQueue");
    else
        startJob(w, job, source, w.temp.filePath("logo.png"));
    // The window goes on while the file system does not answer.
    const int before = ticks.count;
    QTRY_VERIFY_WITH_TIMEOUT(ticks.count > before + 5, 5000);
    QVERIFY(queue ? queueBusy(w) : w.window->jobs().isBusy());

    if (queue) {
        if (cancel)
            w.clickWithoutWaiting("btStopQueue");
        QVERIFY(QTest::qWaitFor([&w] { return !queueBusy(w); }, 30000));
        const qor::QueueItem item = w.window->queue().model().items().first();
        if (cancel) {
            QCOMPARE(item.state, qor::QueueState::Cancelled);
        } else {
            // The item fails, naming the file its check waited on; the queue never asked in a box.
            QCOMPARE(item.state, qor::QueueState::Failed);
            QVERIFY2(item.result.contains(source), qPrintable(item.result));
        }
        QVERIFY(w.watcher.boxes.isEmpty());
    } else if (cancel) {
        auto *button = w.child<QPushButton>("cancelReadingButton");
        QVERIFY(button->isVisible());
        button->click();
        QVERIFY(w.waitForJob(10000));
        QCOMPARE(w.status(), texts::jobs("Cancelled."));
        QVERIFY(w.watcher.boxes.isEmpty());
    } else if (!readsOnly) {
        QVERIFY(w.waitForJob(30000));
        // Refused as the job starts, naming the file it waited on.
        QTRY_COMPARE(w.watcher.boxes.size(), 1);
        QCOMPARE(w.watcher.boxes.first().text,
                 texts::tr("qor::Job", "%1 gave no answer within %2 s: the disk or network share it lies on does "
                                       "not respond. Check that it is still there, then try again.")
                     .arg('"' + source + '"')
                     .arg(timeoutMs / 1000.0));
    } else {
        QVERIFY(w.waitForJob(30000));
        QCOMPARE(w.status(), texts::jobs("Reading %1 failed: %2")
                 .arg(source, texts::toolRun("%1 gave no answer within %2 s.").arg("ffprobe").arg(timeoutMs / 1000.0)));
        // Killed, it still waits in the kernel: the job ended all the same, and named it. (The
        // page's own look at the source may wait beside it; the job names its own.)
        const QString sentence = texts::tr("qor::ToolRun", "%1 (process %2) did not end when it was killed: it is "
                                                           "waiting for a disk or network share that does not "
                                                           "answer. The system ends it when that answers or is "
                                                           "taken away.");
        QStringList named;
        for (const Child &child : childProcesses()) {
            if (child.name == QLatin1String("ffprobe") && child.state == QLatin1String("D")
                && w.commandLog().contains(sentence.arg("ffprobe").arg(child.pid)))
                named << child.name;
        }
        QVERIFY2(named.size() == 1, qPrintable(w.commandLog().join('\n')));
    }
    // Once the share goes, so does whatever waited on it.
    share.leave();
    QTRY_COMPARE_WITH_TIMEOUT(runningTools(), QStringList{}, 10000);
}

void TestStalledFiles::stalledCommit_data()
{
    QTest::addColumn<bool>("onShare");   // the destination's share stalls; else the commit's first step waits
    QTest::addColumn<QString>("action"); // what the user does while the commit waits
    // Before: the window's thread waited in the commit until the share answered.
    QTest::newRow("the share stalls during the commit, then answers") << true << "nothing";
    // Before: as above; and a cancel that came meanwhile said "Cancelled." over a result that had
    // replaced the destination.
    QTest::newRow("Cancel during the stalled commit") << true << "cancel";
    QTest::newRow("the window is closed during the stalled commit") << true << "close";
    // The same where no FUSE file system can be mounted.
    QTest::newRow("the commit waits, then goes on") << false << "nothing";
    QTest::newRow("Cancel while the commit waits") << false << "cancel";
}

void TestStalledFiles::stalledCommit()
{
    QFETCH(bool, onShare);
    QFETCH(QString, action);

    TestWindow w;
    // Short: a commit that waits past it goes on being awaited.
    w.window->jobs().setProbeTimeout(1000);
    QTemporaryDir served;
    const QString folder = onShare ? served.path() : w.temp.filePath("out");
    QVERIFY(QDir().mkpath(folder));
    const QByteArray old = "the video as it was";
    {
        QFile file(QDir(folder).filePath("marked.mp4"));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
    }
    QVERIFY(media::makeVideo(w.temp.filePath("clip.mp4"), "320x240", 1.0));
    QVERIFY(media::makeWatermark(w.temp.filePath("logo.png"), 64, 32, QRect(0, 0, 16, 16), Qt::red));
    StallingShare share;
    if (onShare) {
        if (const QString why = share.serve(served.path(), w.temp.filePath("share"), true); !why.isEmpty())
            QSKIP(qPrintable("no FUSE file system here: " + why));
    }
    const QString destination = onShare ? w.temp.filePath("share/marked.mp4") : QDir(folder).filePath("marked.mp4");
    QVERIFY(QFileInfo(destination).isFile());

    Ticks ticks;
    std::atomic_int ticksAtStall = -1;
    QSemaphore answer;
    // Once the result is checked, as the commit begins: from now on the share answers nothing,
    // or the commit itself waits (for long enough to fail a test whose window waits with it).
    qor::PendingResult::setBeforeCommit([&](const qor::PendingResult &) {
        ticksAtStall = ticks.count.load();
        if (onShare)
            share.stall(false);
        else
            answer.tryAcquire(1, 30000);
    });
    const auto noHook = qScopeGuard([] { qor::PendingResult::setBeforeCommit({}); });
    startJob(w, "watermark", w.temp.filePath("clip.mp4"), w.temp.filePath("logo.png"), destination);
    QTRY_VERIFY_WITH_TIMEOUT(ticksAtStall >= 0, 60000);
    // The window goes on while the commit waits, and so does the job, past its time-out.
    QTRY_VERIFY_WITH_TIMEOUT(ticks.count > ticksAtStall + 5, 5000);
    QVERIFY(w.window->jobs().isBusy());
    QCOMPARE(w.status(), texts::tr("qor::Job", "Saving %1...").arg("marked.mp4"));
    const QString waits = texts::tr("qor::Job", "The disk or network share that %1 is saved on does not answer. "
                                                "The job waits for it: the file is either replaced whole or left "
                                                "as it was.")
                              .arg("marked.mp4");
    QTRY_COMPARE_WITH_TIMEOUT(w.status(), waits, 10000);
    QVERIFY(w.window->jobs().isBusy());
    if (action == QLatin1String("cancel")) {
        w.child<QPushButton>("cancelReadingButton")->click();
    } else if (action == QLatin1String("close")) {
        const qsizetype questions = w.questions.size();
        w.window->close();
        QCOMPARE(w.questions.size(), questions + 1); // "Stop it and close the program?", answered yes
    }
    // Neither a cancel nor a close gives the commit up: it may be replacing the file right now.
    const int asked = ticks.count;
    QTRY_VERIFY_WITH_TIMEOUT(ticks.count > asked + 5, 5000);
    QVERIFY(w.window->jobs().isBusy());
    QVERIFY(w.window->isVisible());
    if (onShare)
        share.resume();
    else
        answer.release();
    QVERIFY(w.waitForJob(30000));

    QFile result(destination);
    QVERIFY(result.open(QIODevice::ReadOnly));
    if (action == QLatin1String("nothing")) {
        QCOMPARE(w.status(), texts::done());
        QCOMPARE(result.read(12).mid(4, 4), QByteArray("ftyp"));
    } else {
        // Stopped before the replace: the old file is whole, and nothing of the new one is left.
        QCOMPARE(w.status(), texts::jobs("Cancelled."));
        QCOMPARE(result.readAll(), old);
    }
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"marked.mp4"});
    if (action == QLatin1String("close"))
        QTRY_VERIFY(!w.window->isVisible()); // closed once the job has ended
    QVERIFY(w.watcher.boxes.isEmpty());
}

void TestStalledFiles::stalledPrepare_data()
{
    QTest::addColumn<QString>("job");
    QTest::addColumn<bool>("onShare");   // the destination's share stalls; else the prepare itself waits
    QTest::addColumn<QString>("action"); // "answers": it answers again; "cancel"; "gives up": the time-out passes
    // Before: once its files were checked, the job opened the destination's folder and made its
    // hidden folder in it on the window's thread, which waited there until the share answered.
    QTest::newRow("watermark: the share stalls as the result is prepared, then answers") << "watermark" << true << "answers";
    QTest::newRow("watermark: Cancel while the result is prepared") << "watermark" << true << "cancel";
    QTest::newRow("watermark: the prepare gives up") << "watermark" << true << "gives up";
    QTest::newRow("noise removal: Cancel while the result is prepared") << "noise video" << true << "cancel";
    QTest::newRow("noise removal: the prepare gives up") << "noise video" << true << "gives up";
    // The same where no FUSE file system can be mounted.
    QTest::newRow("watermark: the prepare waits, then goes on") << "watermark" << false << "answers";
    QTest::newRow("watermark: Cancel while the prepare waits") << "watermark" << false << "cancel";
    QTest::newRow("watermark: the waiting prepare gives up") << "watermark" << false << "gives up";
    QTest::newRow("noise removal: the waiting prepare gives up") << "noise video" << false << "gives up";
}

void TestStalledFiles::stalledPrepare()
{
    QFETCH(QString, job);
    QFETCH(bool, onShare);
    QFETCH(QString, action);

    TestWindow w;
    const bool givesUp = action == QLatin1String("gives up");
    const int timeoutMs = givesUp ? 1000 : 60000;
    w.window->jobs().setProbeTimeout(timeoutMs);
    QTemporaryDir served;
    const QString folder = onShare ? served.path() : w.temp.filePath("out");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(media::makeVideo(w.temp.filePath("clip.mp4"), "320x240", 1.0));
    QVERIFY(media::makeWatermark(w.temp.filePath("logo.png"), 64, 32, QRect(0, 0, 16, 16), Qt::red));
    StallingShare share;
    if (onShare) {
        if (const QString why = share.serve(served.path(), w.temp.filePath("share"), true); !why.isEmpty())
            QSKIP(qPrintable("no FUSE file system here: " + why));
    }
    const QString destinationFolder = onShare ? w.temp.filePath("share") : folder;
    const QString name = job == QLatin1String("watermark") ? "marked.mp4" : "clean.mp4";
    const QString destination = QDir(destinationFolder).filePath(name);

    Ticks ticks;
    std::atomic_int ticksAtStall = -1;
    std::atomic_bool stalled = false;
    QSemaphore answer;
    // Once the job's files were checked, as the result is prepared: from now on the share answers
    // nothing, or the prepare itself waits (long enough to fail a test whose window waits with it).
    qor::PendingResult::setBeforePrepare([&](const qor::PendingResult &) {
        ticksAtStall = ticks.count.load();
        stalled = true;
        if (onShare) {
            share.stall(false);
        } else {
            answer.tryAcquire(1, 30000);
            stalled = false;
        }
    });
    const auto noHook = qScopeGuard([] { qor::PendingResult::setBeforePrepare({}); });
    const auto answerAgain = [&] {
        if (onShare)
            share.resume();
        else
            answer.release();
        stalled = false;
    };
    startJob(w, job, w.temp.filePath("clip.mp4"), w.temp.filePath("logo.png"), destination);
    QTRY_VERIFY_WITH_TIMEOUT(ticksAtStall >= 0, 60000);
    // The window goes on while the prepare waits, and so does the job.
    QTRY_VERIFY_WITH_TIMEOUT(ticks.count > ticksAtStall + 5, 5000);
    QVERIFY(stalled);
    QVERIFY(w.window->jobs().isBusy());
    QCOMPARE(w.status(), texts::tr("qor::Job", "Preparing to save %1...").arg(name));

    if (action == QLatin1String("answers")) {
        answerAgain();
        QVERIFY(w.waitForJob(60000));
        QCOMPARE(w.status(), texts::done());
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{name});
    } else if (action == QLatin1String("cancel")) {
        auto *button = w.child<QPushButton>("cancelReadingButton");
        QVERIFY(button->isVisible());
        button->click();
        // The prepare is not dropped: what it makes is let go of once it has answered.
        const int asked = ticks.count;
        QTRY_VERIFY_WITH_TIMEOUT(ticks.count > asked + 5, 5000);
        QVERIFY(w.window->jobs().isBusy());
        answerAgain();
        QVERIFY(w.waitForJob(30000));
        QCOMPARE(w.status(), texts::jobs("Cancelled."));
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{});
    } else {
        // Given up while the share still does not answer, naming the destination's folder.
        QVERIFY(w.waitForJob(30000));
        QVERIFY(stalled);
        QCOMPARE(w.status(), texts::tr("qor::Job", "%1 gave no answer within %2 s: the disk or network share it "
                                                   "lies on does not respond. Check that it is still there, then "
                                                   "try again.")
                                 .arg('"' + QDir::toNativeSeparators(destinationFolder) + '"')
                                 .arg(1));
        // Once it answers, the prepare given up makes its hidden folder after all, and removes it
        // on its own thread: the folder's entries change, and nothing is left.
        const qint64 before = entriesChanged(folder);
        answerAgain();
        QTRY_VERIFY_WITH_TIMEOUT(entriesChanged(folder) != before
                                     && QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                                            .isEmpty(),
                                 10000);
    }
    QVERIFY(w.watcher.boxes.isEmpty());
}

QTEST_MAIN(TestStalledFiles)
#include "tst_stalledfiles.moc"
