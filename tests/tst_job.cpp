// The job model without a window or a process: steps run one after another, the first that does
// not end well stops the job and says why, a cancel ends it, and the join with a watermark pass is
// one job of two steps whose failure is never called "Done!". Tools are scripted.
#include "core/jobs/job.h"
#include "core/join/joinjob.h"
#include "support/scriptedtoolrun.h"
#include "support/texts.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QFile>
#include <QStandardPaths>
#include <QtTest>

using namespace qor;

// Makes the enum usable as a data column type and with QFETCH. It stands before the unnamed
// namespace because the macro belongs at global scope.
Q_DECLARE_METATYPE(ToolOutcome::Kind)

namespace {

// Runs the given steps, then says "Done!".
class StepsJob : public Job
{
public:
    StepsJob(JobTools tools, QList<JobStep> steps) : Job(std::move(tools)), m_steps(std::move(steps)) {}

protected:
    void begin() override
    {
        // The total is set before the first step runs; the test reads it back as the second
        // argument of stepStarted, 3 for threeSteps().
        setStepCount(int(m_steps.size()));
        runSteps(m_steps, [this] { succeed(); });
    }

private:
    QList<JobStep> m_steps;
};

// The job reaches the scripted tools through the factory, so scripted must outlive the job. The
// tests declare it before the job, and locals are destroyed in reverse order.
JobTools scriptedTools(ScriptedTools &scripted, const QString &workFolder = QString())
{
    // Nothing is started, but a job that checks its result refuses to begin without an ffprobe there.
#ifdef Q_OS_WIN
    const QString ffprobe = QStandardPaths::findExecutable(QStringLiteral("ffprobe"));
#else
    const QString ffprobe = QStringLiteral("/usr/bin/ffprobe");
#endif
    return {QStringLiteral("/usr/bin/ffmpeg"), QStringLiteral("/usr/bin/sox"), ffprobe, workFolder, scripted.factory()};
}

// Sox sits between two ffmpeg steps, so a row that fails step 2 expects a message about sox, and
// one that fails step 1 or 3 a message about ffmpeg.
QList<JobStep> threeSteps()
{
    return {{"One...", CommandLine(Tool::Ffmpeg, "/usr/bin/ffmpeg").literal(" one")},
            {"Two...", CommandLine(Tool::Sox, "/usr/bin/sox").literal(" two")},
            {"Three...", CommandLine(Tool::Ffmpeg, "/usr/bin/ffmpeg").literal(" three")}};
}

// What ffprobe says of a small clip with picture and sound.
QByteArray probeReport(double seconds)
{
    // Only the duration varies: %1 is the sole placeholder and gets six decimals, so 0.5 becomes
    // "0.500000".
    return QStringLiteral(
               "{\"streams\":[{\"index\":0,\"codec_type\":\"video\",\"codec_name\":\"h264\",\"width\":320,"
               "\"height\":240,\"sample_aspect_ratio\":\"1:1\",\"avg_frame_rate\":\"25/1\",\"r_frame_rate\":\"25/1\","
               "\"pix_fmt\":\"yuv420p\",\"start_time\":\"0.000000\",\"disposition\":{\"attached_pic\":0}},"
               "{\"index\":1,\"codec_type\":\"audio\",\"codec_name\":\"aac\",\"sample_rate\":\"44100\","
               "\"channels\":2,\"channel_layout\":\"stereo\",\"start_time\":\"0.000000\"}],"
               "\"format\":{\"format_name\":\"mov,mp4,m4a,3gp,3g2,mj2\",\"duration\":\"%1\","
               "\"start_time\":\"0.000000\"}}\n")
        .arg(seconds, 0, 'f', 6)
        .toUtf8();
}

} // namespace

class TestJob : public QObject
{
    Q_OBJECT
private slots:
    // QTest calls the function with the _data suffix first, then runs its partner once for each
    // row. The scripted tools and the job are locals, so nothing is carried from one row to the
    // next.
    void stepsRunInOrderAndStopAtTheFirstFailure_data();
    void stepsRunInOrderAndStopAtTheFirstFailure();
    void cancelEndsTheJob();
    void joinWithWatermarkIsOneJob_data();
    void joinWithWatermarkIsOneJob();
};

void TestJob::stepsRunInOrderAndStopAtTheFirstFailure_data()
{
    QTest::addColumn<int>("failingStep"); // 0: none
    QTest::addColumn<ToolOutcome::Kind>("kind");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<JobResult>("result");
    QTest::addColumn<QString>("status");

    using K = ToolOutcome::Kind;
    QTest::newRow("all end well") << 0 << K::Succeeded << 0 << QByteArray() << JobResult::Done << texts::done();
    // The tool's output follows the sentence on the exit code, without its final newline.
    QTest::newRow("an exit code, with the tool's own reason")
        << 2 << K::ExitedWithError << 2 << QByteArray("sox FAIL formats: can't open input file `x.wav'\n")
        << JobResult::Failed
        << texts::failed(QStringLiteral("Two..."), texts::toolRun("%1 ended with exit code %2.").arg("sox").arg(2)
                                                       + " sox FAIL formats: can't open input file `x.wav'");
    // The outcome alone would count as success; the FAIL line turns it into a failure. That line
    // is quoted by itself, with no exit code sentence and no WARN line.
    QTest::newRow("sox says FAIL and exits with 0: a full disk")
        << 2 << K::Succeeded << 0 << QByteArray("sox FAIL sox: `out.wav' No space left on device\nsox WARN x\n")
        << JobResult::Failed << texts::failed(QStringLiteral("Two..."), "sox FAIL sox: `out.wav' No space left on device");
    QTest::newRow("progress lines are not the reason")
        << 1 << K::ExitedWithError << 1 << QByteArray("Unrecognized option 'x'.\nframe=  10 time=00:00:01\r")
        << JobResult::Failed
        << texts::failed(QStringLiteral("One..."),
                         texts::toolRun("%1 ended with exit code %2.").arg("ffmpeg").arg(1) + " Unrecognized option 'x'.");
    QTest::newRow("a crash") << 3 << K::Crashed << 0 << QByteArray() << JobResult::Failed
                             << texts::failed(QStringLiteral("Three..."), texts::toolRun("%1 crashed.").arg("ffmpeg"));
    // A launch failure has a result of its own. Its reason is the system's text for error 2, which
    // the script passes for this kind.
    QTest::newRow("a tool that cannot be started")
        << 1 << K::LaunchFailed << 0 << QByteArray() << JobResult::LaunchFailed
        << texts::failed(QStringLiteral("One..."), texts::toolRun("%1 could not be started: %2")
                                                       .arg("ffmpeg", QStringLiteral("No such file or directory")));
}

void TestJob::stepsRunInOrderAndStopAtTheFirstFailure()
{
    QFETCH(int, failingStep);
    QFETCH(ToolOutcome::Kind, kind);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, output);
    QFETCH(JobResult, result);
    QFETCH(QString, status);

    ScriptedTools scripted;
    scripted.answer = [&](const CommandLine &command) {
        // ran already holds the command being answered, so its size is the step's number counted
        // from 1. With failingStep 0 no step matches, and the default script, a success, answers
        // them all.
        const int step = int(scripted.ran.size());
        if (step != failingStep)
            return ToolScript{};
        return ToolScript{output, {kind, exitCode, kind == ToolOutcome::Kind::LaunchFailed ? 2 : 0}, {}, false};
        Q_UNUSED(command)
    };
    StepsJob job(scriptedTools(scripted), threeSteps());
    QSignalSpy started(&job, &Job::stepStarted);
    QSignalSpy launchFailed(&job, &Job::launchFailed);
    QSignalSpy finished(&job, &Job::finished);
    job.start();
    QVERIFY(job.isRunning()); // start() returns at once; the steps run in the event loop
    // wait() returns true only for an emission made while it waits. It would time out if finished
    // had come from inside start(), which the check above rules out.
    QVERIFY(finished.wait(5000));

    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished[0][0].value<JobResult>(), result);
    QCOMPARE(finished[0][1].toString(), status);
    // A failure at step 2 means two commands run and two steps announced; with 0 it is three of
    // both.
    const int ran = failingStep == 0 ? 3 : failingStep;
    QCOMPARE(scripted.ran.size(), ran); // nothing after the failed step
    QCOMPARE(started.size(), ran);
    QCOMPARE(started.last()[0].toInt(), ran);
    QCOMPARE(started.last()[1].toInt(), 3);
    // This signal comes in addition to finished, and only when the tool could not be started: a
    // crash or an exit code does not raise it.
    QCOMPARE(launchFailed.size(), result == JobResult::LaunchFailed ? 1 : 0);
    QVERIFY(!job.isRunning());
    // Keeps the event loop turning a little longer, so that a second finished arriving late would
    // be counted.
    QTest::qWait(20);
    QCOMPARE(finished.size(), 1);
}

void TestJob::cancelEndsTheJob()
{
    ScriptedTools scripted;
    scripted.answer = [](const CommandLine &) { return ToolScript{{}, {}, {}, true}; };
    StepsJob job(scriptedTools(scripted), threeSteps());
    QSignalSpy finished(&job, &Job::finished);
    // Sender and receiver live in one thread, so cancel() runs inside the emission of toolStarted,
    // while the first step is under way.
    connect(&job, &Job::toolStarted, &job, [&job] { job.cancel(); });
    job.start();
    QVERIFY(finished.wait(5000));
    QCOMPARE(finished[0][0].value<JobResult>(), JobResult::Cancelled);
    QCOMPARE(finished[0][1].toString(), texts::jobs("Cancelled."));
    QCOMPARE(scripted.ran.size(), 1);
}

void TestJob::joinWithWatermarkIsOneJob_data()
{
    QTest::addColumn<bool>("watermarkFails");
    // What the scripted ffprobe says of the result. The two clips are 1.0 s long, so 2.0 is a
    // whole join and 0.5 a truncated one.
    QTest::addColumn<double>("resultSeconds");
    QTest::addColumn<QString>("status");

    QTest::newRow("both steps end well") << false << 2.0 << texts::done();
    QTest::newRow("the watermark pass fails")
        << true << 2.0
        << texts::failed("Generating video...",
                         texts::toolRun("%1 ended with exit code %2.").arg("ffmpeg").arg(1) + " logo.png: Invalid data");
    // The disk has room: it is not guessed full (it was, before).
    QTest::newRow("the result is cut short")
        << false << 0.5
        << texts::failed("Generating video...", texts::jobs("the result is %1 long, %2 %3.")
                                                    .arg(texts::decimals("0.5 s"), texts::jobs("the clips together"), texts::decimals("2.0 s")));
}

void TestJob::joinWithWatermarkIsOneJob()
{
    QFETCH(bool, watermarkFails);
    QFETCH(double, resultSeconds);
    QFETCH(QString, status);

    QTemporaryDir temp;
    const QString work = temp.filePath("work/");
    QVERIFY(QDir().mkpath(work));
    const QString destination = temp.filePath("joined.mp4");
    // A job reads only files that exist; what they hold is the scripted ffprobe's to say.
    for (const char *input : {"a.mp4", "b.mp4", "logo.png"}) {
        QFile file(temp.filePath(input));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("stand-in") == 8);
    }

    ScriptedTools scripted;
    scripted.answer = [&](const CommandLine &command) {
        const QStringList arguments = command.arguments();
        if (command.tool() == Tool::Ffprobe) {
            // The result is probed in a folder named .qorvideotools-*, before it stands at the
            // destination, so the path tells it from an input.
            const bool result = arguments.last().contains(QLatin1String(".qorvideotools-"));
            return ToolScript{probeReport(result ? resultSeconds : 1.0), {}, {}, false};
        }
        // On a list, contains() looks for a whole argument equal to this text. It marks the
        // watermark pass, so the join step before it still succeeds.
        if (watermarkFails && arguments.contains(QLatin1String("overlay=0:0")))
            return ToolScript{"logo.png: Invalid data\n", {ToolOutcome::Kind::ExitedWithError, 1, 0}, {}, false};
        // The last argument is ffmpeg's output file. The script gets its path because the
        // destination must exist in the end although no real ffmpeg ran.
        return ToolScript{{}, {}, arguments.last(), false};
    };
    JoinJob job(scriptedTools(scripted, work),
                {{temp.filePath("a.mp4"), temp.filePath("b.mp4")}, destination, temp.filePath("logo.png"),
                 EncodingSettings{true, "medium", false, "1280x720", "23"}});
    QSignalSpy started(&job, &Job::stepStarted);
    QSignalSpy finished(&job, &Job::finished);
    job.start();
    QVERIFY(finished.wait(5000));

    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished[0][1].toString(), status);
    // Two steps start in the failing rows too: the join step itself ends well there, and the
    // probes are not counted as steps.
    QCOMPARE(started.size(), 2);
    QCOMPARE(started[0][2].value<JobStep>().statusMessage, texts::jobs("Joining videos..."));
    QCOMPARE(started[1][2].value<JobStep>().statusMessage, texts::jobs("Generating video..."));
    QCOMPARE(started[1][1].toInt(), 2);
    // After either failure nothing may stand at the destination, not even the shortened file.
    const bool done = status == texts::done();
    QCOMPARE(QFileInfo::exists(destination), done);
    QVERIFY(!QFileInfo::exists(joinTempFile(work))); // the intermediate file never outlives the job
    // Names with a leading dot are hidden on Unix, so without QDir::Hidden the list would be empty
    // whatever was left behind.
    QCOMPARE(QDir(temp.path()).entryList({".qorvideotools-*"}, QDir::Dirs | QDir::Hidden), QStringList{});
}

QTEST_GUILESS_MAIN(TestJob)
#include "tst_job.moc"
