#pragma once

#include "core/process/commandline.h"
#include "core/process/ffmpegprogress.h"
#include "core/jobs/resultcheck.h"
#include "core/media/mediaprobe.h"
#include "core/media/mediaprober.h"
#include "core/program/hostsystem.h"
#include "core/process/plainmessages.h"
#include "core/jobs/jobcheck.h"
#include "core/jobs/resultpreparer.h"
#include "core/jobs/resultsaver.h"
#include "core/process/runningtools.h"
#include "core/process/toolrun.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace qor {

class PendingResult;

// One tool run of a job, as the user sees it: the status message, the command, and what its
// progress is measured against.
struct JobStep
{
    QString statusMessage;
    CommandLine command;
    ProgressHint progress = {};
};

enum class JobResult { Done, Failed, Cancelled, LaunchFailed };

// What every job needs from the program run: the tools, and the work folder for its own files.
struct JobTools
{
    QString ffmpeg;
    QString sox;
    QString ffprobe;
    QString workFolder; // ends with the folder separator
    ToolRunFactory runs;
    // How long a read of a file with ffprobe may take before the job gives up on it.
    int probeTimeoutMs = MediaProber::DefaultTimeoutMs;
};

struct AppEnvironment;

// The tools and work folder of a program run (the window's, the command line's): ffprobe is
// the one beside ffmpeg, and every tool runs as a process.
JobTools jobToolsOf(const AppEnvironment &environment);

// A job runs its steps one after another, each started when the previous tool run has ended,
// and never blocks: the window shows what it emits. The first step that does not end well
// stops the job and says why; no later step runs on missing or stale files. Whatever way it
// ends, the job cleans up after itself before it says it has finished.
class Job : public QObject
{
    Q_OBJECT
public:
    explicit Job(JobTools tools, QObject *parent = nullptr);
    ~Job() override;

    // Why the job must not start (it would write over one of its own inputs, ...), or empty, as
    // work that holds copies of what it looks at: it runs on a thread of its own (check()), and
    // may outlive the job when a file system does not answer.
    virtual std::function<QString()> refusalCheck() const
    {
        return [] { return QString(); };
    }
    // refusalCheck() worked out here and now.
    QString refusal() const { return refusalCheck()(); }
    // Works out the refusal, and whether the destination exists, away from the calling thread,
    // and emits checked(): the window's thread never waits on a file system. Once per job; start()
    // checks first when nobody has. A check that gives no answer within the probe time-out refuses,
    // naming the file it waited on; a cancel drops it, and the job ends as cancelled.
    void check();
    bool isChecked() const { return m_refusal.has_value(); }
    // What the check found: why the job refuses (empty: it may start), and whether the
    // destination exists.
    QString checkedRefusal() const { return m_refusal.value_or(QString()); }
    bool destinationExists() const { return m_destinationExists; }
    // The file the job writes, as it will write it (a relative name made whole); empty for none.
    virtual QString destination() const { return {}; }

    // Begins the job once it is checked (at once when it is); a refused job ends as failed.
    void start();
    // Stops the running tool; the job then ends as cancelled, once every tool it started has.
    void cancel();

    bool isRunning() const { return m_running; }
    bool hasFinished() const { return m_finished; }
    JobResult result() const { return m_result; }
    QString statusText() const { return m_statusText; }
    // The tool running now, if any.
    ToolRun *currentRun() const { return m_run.get(); }
    // What the failure came from, as data (explainFailure() words it); empty when the job did not
    // fail for a tool's or the system's reason.
    const ToolFailure &failure() const { return m_failure; }

signals:
    // The check has answered; refusal is empty when the job may start.
    void checked(const QString &refusal);
    // A tool of the job that a kill did not end (it waits on a stalled file system), named.
    void toolLeftRunning(const QString &message);
    // A step is about to run: number counts from 1.
    void stepStarted(int number, int count, const qor::JobStep &step);
    // The step's tool is running: the window shows it in its console.
    void toolStarted(qor::ToolRun *run, const qor::JobStep &step);
    // A passing message between steps ("Adding watermark...").
    void note(const QString &message);
    // The job reads its files, with no tool shown ("Reading the clips..."); the window shows the
    // message and a way to cancel until the next step starts.
    void reading(const QString &message);
    void launchFailed(const qor::CommandLine &command, int errorNumber);
    void finished(qor::JobResult result, const QString &statusText);

protected:
    virtual void begin() = 0;
    // Called once, whatever the result: the job's clean-up (deleting its work files), as work on
    // copies that runs on a thread of its own, for a work folder may stall too. finished() comes
    // once it has run, or after the probe time-out without it. Empty: nothing to clean up.
    virtual std::function<void()> cleanUp(JobResult result)
    {
        Q_UNUSED(result)
        return {};
    }
    // Prepares the result (its destination's folder opened, the hidden folder made in it) on a
    // thread of its own, after before (the job's own look at the disk there, when given), then
    // runs next. A prepare that fails ends the job as stepMessage's failure; one that gives no
    // answer within the probe time-out ends it, naming the destination's folder; a cancel
    // meanwhile ends it as cancelled once the prepare has answered or been given up.
    void prepareResult(PendingResult &result, const QString &stepMessage, std::function<void()> next,
                       std::function<void()> before = {});
    // Work that lets a result that was not saved go (its private folder removed), for cleanUp();
    // empty when it was never prepared.
    static std::function<void()> letGo(PendingResult &result);

    const JobTools &tools() const { return m_tools; }
    void setStepCount(int count) { m_stepCount = count; }
    // Runs a step with its console; next runs when the tool ended well.
    void runStep(const JobStep &step, std::function<void()> next);
    // Runs a tool without a console and hands its whole output on, however it ended
    // (reading a file with ffprobe). A run silent for the probe time-out ends as GaveNoAnswer.
    void runQuietly(const CommandLine &command,
                    std::function<void(const ToolOutcome &outcome, const QByteArray &output)> next);
    // Reads a file with ffprobe, without a console, saying so with readingMessage ("Reading
    // <name>..." when empty). An ffprobe that cannot be started gives an unreadable MediaInfo
    // whose error says so, and probeUnavailable() turns true. One that gives no answer in time
    // fails the job, naming the file.
    void probe(const QString &path, std::function<void(const MediaInfo &info)> next,
               const QString &readingMessage = {});
    // probe() for several files, read a few at a time; next gets an answer for each, in order.
    void probeAll(const QStringList &paths, std::function<void(const QList<MediaInfo> &infos)> next,
                  const QString &readingMessage);
    bool probeUnavailable() const { return m_probeUnavailable; }
    // Ends the job before any step when ffprobe read the source just probed and found no media in
    // it (a text file renamed .mp4), in ffprobe's words after the reading step's; true when it did.
    bool refuseUnreadableSource(const MediaInfo &source);
    // Checks the pending result against what went in and moves it over the destination, through
    // a ResultSaver (the result is moved into it); the job then ends with doneText ("Done!" when
    // empty). stepMessage names the step that wrote it, for a failure. A commit under way is
    // never given up: a cancel meanwhile stops it only before it replaces anything, and the job
    // ends once it has answered, saying what it did.
    void saveResult(PendingResult &result, const QString &stepMessage, const ResultExpectation &expected,
                    const QString &doneText = QString());
    // Runs the steps in order, then next.
    void runSteps(const QList<JobStep> &steps, std::function<void()> next);
    // An empty text says "Done!" in the user's language.
    void succeed(const QString &statusText = QString());
    void fail(const QString &statusText);
    // A failure whose reason is a tool's or the system's own line (a folder that cannot be made).
    void fail(const QString &statusText, const ToolFailure &cause);
    bool isCancelled() const { return m_cancelled; }

private:
    void stepEnded(const JobStep &step, const ToolOutcome &outcome, const std::function<void()> &next);
    void checkAnswered(const QString &refusal, bool destinationExists);
    void beginChecked();
    // The job's end is said once all its tools have ended: none is left running behind it.
    void end(JobResult result, const QString &statusText);
    void finishOnceToolsHaveExited();
    void finish();
    // What the last step's tool said and how far it got, for a full disk's reason.
    ResultSaver::Writing stepWriting() const;
    void commitResult(const MediaInfo &info, const QString &stepMessage, const ResultExpectation &expected,
                      const QString &doneText);
    void saveAnswered(const SaveOutcome &outcome, const QString &stepMessage, const QString &doneText);

    JobTools m_tools;
    std::unique_ptr<ToolRun> m_run;
    MediaProber m_prober;
    MediaListProber m_listProber;
    FfmpegProgress m_stepProgress;
    QByteArray m_stepOutputEnd;
    QString m_readingMessage;
    int m_stepCount = 0;
    int m_stepNumber = 0;
    bool m_running = false;
    bool m_finished = false;
    bool m_cancelled = false;
    bool m_probeUnavailable = false;
    bool m_ending = false;
    bool m_cleaningUp = false;
    RunningTools m_runningTools; // the tools of every run made through m_tools.runs
    JobCheck m_check;
    ResultPreparer m_preparer;
    ResultSaver m_saver;
    BackgroundCall m_cleanUpCall;
    std::optional<QString> m_refusal;
    ToolFailure m_failure;
    bool m_destinationExists = false;
    JobResult m_result = JobResult::Done;
    QString m_statusText;
};

// Said when the tools lack ffprobe: without it no result can be checked, so no job starts.
QString missingProbeMessage(const QString &ffprobeProgram, HostSystem system = runningSystem());
// missingProbeMessage() when ffprobe cannot be started, else empty.
QString probeProblem(const JobTools &tools);

// "<step message> failed: <reason>".
QString stepFailureMessage(const QString &stepMessage, const QString &reason);

// "Reading <path> failed: <reason>": a file the job reads could not be read.
QString readingFailureMessage(const QString &path, const QString &reason);

} // namespace qor
