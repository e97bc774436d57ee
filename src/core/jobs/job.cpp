#include "core/jobs/job.h"

#include "core/jobs/pendingresult.h"
#include "core/process/programcheck.h"
#include "core/program/appenvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <QTimer>

namespace qor {

// A quiet run's output is small; this keeps a runaway tool from filling memory.
static constexpr qsizetype QuietOutputLimit = 16 * 1024 * 1024;
// The end of a step's output that is kept: ffmpeg's closing lines are well within it.
static constexpr qsizetype StepOutputEndBytes = 8192;

JobTools jobToolsOf(const AppEnvironment &environment)
{
    return {environment.ffmpegProgram(), environment.soxProgram(), ffprobeBeside(environment.ffmpegProgram()),
            environment.tempDir, processToolRuns()};
}

QString missingProbeMessage(const QString &ffprobeProgram, HostSystem system)
{
    if (system == HostSystem::Windows) {
        return QCoreApplication::translate(
                   "qor::Jobs",
                   "ffprobe could not be found (%1). It comes with ffmpeg: put ffprobe.exe in the ffmpeg\\bin "
                   "folder beside the program. Without it no result can be checked, so no job starts.")
            .arg(ffprobeProgram);
    }
    return QCoreApplication::translate(
               "qor::Jobs",
               "ffprobe could not be found (%1). It comes with ffmpeg: on Debian or Ubuntu, install it "
               "with \"sudo apt install ffmpeg\", or put ffprobe beside ffmpeg. Without it no result can "
               "be checked, so no job starts.")
        .arg(ffprobeProgram);
}

QString probeProblem(const JobTools &tools)
{
    // Asked here, on the job's check, so that starting each step looks at no disk. A missing
    // ffmpeg or sox is said by the step that runs it, in its words.
    for (const QString &program : {tools.ffmpeg, tools.sox, tools.ffprobe})
        if (!program.isEmpty())
            ProgramCheck::check(program);
    if (ProcessToolRun::launchErrorNumber(tools.ffprobe) != 0)
        return missingProbeMessage(tools.ffprobe);
    return {};
}

QString readingFailureMessage(const QString &path, const QString &reason)
{
    return QCoreApplication::translate("qor::Jobs", "Reading %1 failed: %2").arg(QDir::toNativeSeparators(path), reason);
}

QString stepFailureMessage(const QString &stepMessage, const QString &reason)
{
    return QCoreApplication::translate("qor::Jobs", "%1 failed: %2").arg(stepMessage, reason);
}

// The result a step writes, among its arguments: a file in a hidden result folder.
static QString pendingResultIn(const CommandLine &command)
{
    for (const QString &argument : command.arguments()) {
        const QFileInfo file(argument);
        if (file.isAbsolute() && QFileInfo(file.path()).fileName().startsWith(ResultFolderPrefix))
            return argument;
    }
    return {};
}

// How far a step got, from 0 to 1; 0 when unknown.
static double stepFraction(const FfmpegProgress &progress)
{
    const std::optional<double> total = progress.totalSeconds();
    return total && *total > 0 ? progress.positionSeconds() / *total : 0.0;
}

Job::Job(JobTools tools, QObject *parent) : QObject(parent), m_tools(std::move(tools))
{
    // Every tool the job runs, its probes included, is followed until its process has ended.
    m_tools.runs = m_runningTools.following(std::move(m_tools.runs));
    connect(&m_runningTools, &RunningTools::stuck, this, &Job::toolLeftRunning);
    connect(&m_runningTools, &RunningTools::exited, this, &Job::finishOnceToolsHaveExited);
    connect(&m_check, &JobCheck::answered, this, &Job::checkAnswered);
    m_prober.setToolRuns(m_tools.runs);
    m_prober.setTimeout(m_tools.probeTimeoutMs);
    m_listProber.setToolRuns(m_tools.runs);
    m_listProber.setTimeout(m_tools.probeTimeoutMs);
}

Job::~Job()
{
    // A job destroyed mid-run (the program is quitting) still stops its tool.
    if (m_run && !m_run->hasEnded()) {
        disconnect(m_run.get(), nullptr, this, nullptr);
        m_run->cancel();
    }
}

void Job::cancel()
{
    if (m_check.isRunning()) {
        // The check may wait in the kernel for ever: it is dropped, and the job ends now.
        m_check.abandon();
        m_cancelled = true;
        QMetaObject::invokeMethod(
            this, [this] { end(JobResult::Cancelled, QCoreApplication::translate("qor::Jobs", "Cancelled.")); },
            Qt::QueuedConnection);
        return;
    }
    if (!m_running && !m_finished) {
        m_cancelled = true; // checked, not started yet: it ends as cancelled when started
        return;
    }
    if (!m_running || m_cancelled)
        return;
    m_cancelled = true;
    if (m_preparer.isRunning())
        return; // it ends as cancelled once the prepare has answered, or been given up: nothing is left
    if (m_saver.isCommitting()) {
        // Never dropped: it may replace the destination at any moment. It replaces nothing from
        // now on that it has not yet, and the job says what it did once it has answered.
        m_saver.cancel();
        return;
    }
    if (m_saver.isChecking()) {
        // The look at the written file changed nothing: it is dropped, and the job ends now.
        m_saver.abandonCheck();
        QMetaObject::invokeMethod(
            this, [this] { end(JobResult::Cancelled, QCoreApplication::translate("qor::Jobs", "Cancelled.")); },
            Qt::QueuedConnection);
        return;
    }
    if (m_run && !m_run->hasEnded())
        m_run->cancel(); // the job ends when the tool has stopped
    if (m_prober.isRunning() || m_listProber.isRunning()) {
        m_prober.cancel();
        m_listProber.cancel();
        QMetaObject::invokeMethod(
            this, [this] { end(JobResult::Cancelled, QCoreApplication::translate("qor::Jobs", "Cancelled.")); },
            Qt::QueuedConnection);
    }
}

void Job::runStep(const JobStep &step, std::function<void()> next)
{
    if (m_cancelled) {
        end(JobResult::Cancelled, QCoreApplication::translate("qor::Jobs", "Cancelled."));
        return;
    }
    ++m_stepNumber;
    emit stepStarted(m_stepNumber, std::max(m_stepCount, m_stepNumber), step);
    m_run = m_tools.runs(step.command);
    ToolRun *run = m_run.get();
    // How far the step got, for a result that a full disk cut short.
    m_stepProgress = FfmpegProgress(step.progress);
    m_stepOutputEnd.clear();
    connect(run, &ToolRun::output, this, [this](const QByteArray &chunk) {
        m_stepProgress.feed(chunk, 0);
        m_stepOutputEnd = (m_stepOutputEnd + chunk).right(StepOutputEndBytes);
    });
    connect(run, &ToolRun::ended, this, [this, step, next = std::move(next)](const ToolOutcome &outcome) {
        // Handled on the next turn of the event loop, so that the run is never destroyed
        // inside its own signal.
        QTimer::singleShot(0, this, [this, step, next, outcome] { stepEnded(step, outcome, next); });
    });
    run->start();
    if (!run->hasEnded())
        emit toolStarted(run, step);
}

void Job::stepEnded(const JobStep &step, const ToolOutcome &outcome, const std::function<void()> &next)
{
    const std::unique_ptr<ToolRun> run = std::move(m_run);
    if (outcome.kind == ToolOutcome::Kind::Cancelled || m_cancelled) {
        end(JobResult::Cancelled, QCoreApplication::translate("qor::Jobs", "Cancelled."));
        return;
    }
    if (outcome.kind == ToolOutcome::Kind::LaunchFailed) {
        emit launchFailed(step.command, outcome.errorNumber);
        m_failure = ToolFailure::of(*run);
        end(JobResult::LaunchFailed, stepFailureMessage(step.statusMessage, runFailureReason(*run)));
        return;
    }
    const QString reason = runFailureReason(*run);
    if (!reason.isEmpty()) {
        const QString written = pendingResultIn(step.command);
        if (written.isEmpty()) {
            m_failure = ToolFailure::of(*run);
            end(JobResult::Failed, stepFailureMessage(step.statusMessage, reason));
            return;
        }
        // A step that wrote the result on a disk that the file system says is full says so,
        // asked off this thread.
        disconnect(&m_saver, &ResultSaver::judged, this, nullptr);
        connect(&m_saver, &ResultSaver::judged, this,
                [this, message = step.statusMessage, reason, failure = ToolFailure::of(*run)](const QString &full) {
                    // The jobs' own words for a full disk say how much room is needed: they stand as they are.
                    if (full.isEmpty() && !m_finished && !m_ending)
                        m_failure = failure;
                    end(JobResult::Failed, stepFailureMessage(message, full.isEmpty() ? reason : full));
                });
        m_saver.judgeFailedStep(written, destination(), stepWriting(), m_tools.probeTimeoutMs);
        return;
    }
    next();
}

void Job::runQuietly(const CommandLine &command,
                     std::function<void(const ToolOutcome &outcome, const QByteArray &output)> next)
{
    if (m_cancelled) {
        end(JobResult::Cancelled, QCoreApplication::translate("qor::Jobs", "Cancelled."));
        return;
    }
    // A quiet run reads the files too: the window goes on showing the last reading message.
    emit reading(m_readingMessage);
    m_run = m_tools.runs(command);
    // A FIFO, a stuck disk or a broken tool would otherwise keep the job waiting for ever.
    m_run->setSilenceLimit(m_tools.probeTimeoutMs);
    auto output = std::make_shared<QByteArray>();
    connect(m_run.get(), &ToolRun::output, this, [output](const QByteArray &chunk) {
        if (output->size() < QuietOutputLimit)
            output->append(chunk);
    });
    connect(m_run.get(), &ToolRun::ended, this, [this, output, next = std::move(next)](const ToolOutcome &outcome) {
        QTimer::singleShot(0, this, [this, output, next, outcome] {
            const std::unique_ptr<ToolRun> run = std::move(m_run);
            if (m_cancelled) {
                end(JobResult::Cancelled, QCoreApplication::translate("qor::Jobs", "Cancelled."));
                return;
            }
            // A run stopped for its silence is the caller's to report.
            next(outcome, *output);
        });
    });
    m_run->start();
}

void Job::runSteps(const QList<JobStep> &steps, std::function<void()> next)
{
    if (steps.isEmpty()) {
        next();
        return;
    }
    const QList<JobStep> rest = steps.mid(1);
    runStep(steps.first(), [this, rest, next = std::move(next)] { runSteps(rest, next); });
}

void Job::probe(const QString &path, std::function<void(const MediaInfo &info)> next,
                const QString &readingMessage)
{
    if (m_cancelled) {
        end(JobResult::Cancelled, QCoreApplication::translate("qor::Jobs", "Cancelled."));
        return;
    }
    m_readingMessage = readingMessage.isEmpty() ? tr("Reading %1...").arg(QFileInfo(path).fileName()) : readingMessage;
    emit reading(m_readingMessage);
    disconnect(&m_prober, nullptr, this, nullptr);
    connect(&m_prober, &MediaProber::finished, this, [this, path, next = std::move(next)](const MediaInfo &info) {
        disconnect(&m_prober, nullptr, this, nullptr);
        if (info.timedOut) {
            fail(readingFailureMessage(path, info.error));
            return;
        }
        if (m_prober.launchFailed())
            m_probeUnavailable = true;
        next(info);
    });
    m_prober.start(m_tools.ffprobe, path);
}

void Job::probeAll(const QStringList &paths, std::function<void(const QList<MediaInfo> &infos)> next,
                   const QString &readingMessage)
{
    if (m_cancelled) {
        end(JobResult::Cancelled, QCoreApplication::translate("qor::Jobs", "Cancelled."));
        return;
    }
    m_readingMessage = readingMessage;
    emit reading(m_readingMessage);
    disconnect(&m_listProber, nullptr, this, nullptr);
    connect(&m_listProber, &MediaListProber::finished, this,
            [this, paths, next = std::move(next)](const QList<MediaInfo> &infos) {
                disconnect(&m_listProber, nullptr, this, nullptr);
                for (qsizetype i = 0; i < infos.size(); ++i) {
                    if (infos.at(i).timedOut) {
                        fail(readingFailureMessage(paths.at(i), infos.at(i).error));
                        return;
                    }
                }
                if (m_listProber.launchFailed())
                    m_probeUnavailable = true;
                next(infos);
            });
    m_listProber.start(m_tools.ffprobe, paths);
}

bool Job::refuseUnreadableSource(const MediaInfo &source)
{
    // Without ffprobe nothing is known of the file: the job's own steps say what they make of it.
    if (source.readable || m_probeUnavailable)
        return false;
    fail(stepFailureMessage(m_readingMessage, source.error), {toolName(Tool::Ffprobe), source.error});
    return true;
}

ResultSaver::Writing Job::stepWriting() const
{
    return {m_stepOutputEnd, stepFraction(m_stepProgress)};
}

void Job::succeed(const QString &statusText)
{
    // A cancel that came after the last tool had ended still wins: nothing is replaced.
    if (m_cancelled)
        end(JobResult::Cancelled, QCoreApplication::translate("qor::Jobs", "Cancelled."));
    else if (statusText.isEmpty())
        end(JobResult::Done, QCoreApplication::translate("qor::Jobs", "Done!"));
    else
        end(JobResult::Done, statusText);
}

void Job::fail(const QString &statusText)
{
    end(JobResult::Failed, statusText);
}

void Job::fail(const QString &statusText, const ToolFailure &cause)
{
    if (!m_finished && !m_ending)
        m_failure = cause;
    end(JobResult::Failed, statusText);
}

} // namespace qor
