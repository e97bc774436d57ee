#pragma once

#include "core/jobs/job.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class QWidget;

namespace qor {

class CommandLog;
class FileDialog;
class JobProgressView;
class StatusLine;

// Runs one job at a time for the window and shows it: each step on the status line with the
// progress beside it, each tool in its console window, each command in the log, and how the
// job ended. A start while a job runs is refused, so no click waiting in the queue can start
// a second job.
// Whether a job's commands replace the command log's lines or follow them.
enum class CommandLogStart { Append, Afresh };

class JobHost : public QObject
{
    Q_OBJECT
public:
    JobHost(QWidget *window, StatusLine &status, JobProgressView &progress, JobTools tools);
    ~JobHost() override;

    const JobTools &tools() const { return m_tools; }
    void setToolRuns(ToolRunFactory runs) { m_tools.runs = std::move(runs); }
    void setProbeProgram(const QString &ffprobe) { m_tools.ffprobe = ffprobe; }
    void setProbeTimeout(int milliseconds) { m_tools.probeTimeoutMs = milliseconds; }
    void setCommandLog(CommandLog *log) { m_log = log; }
    // The window's inputs, disabled while a console is open (the console is not modal, so that
    // the window can still be closed).
    void setInputs(QWidget *inputs) { m_inputs = inputs; }
    // Why no job can run at all (no work folder), or empty.
    void setUnavailableReason(const QString &reason) { m_unavailable = reason; }

    // Seam: asks the user a yes/no question (a message box; tests answer it).
    void setConfirmation(std::function<bool(const QString &question)> confirm) { m_confirm = std::move(confirm); }
    bool confirm(const QString &question) const { return m_confirm(question); }

    bool isBusy() const { return m_job != nullptr; }
    Job *currentJob() const { return m_job.get(); }
    ToolRun *currentRun() const { return m_job ? m_job->currentRun() : nullptr; }
    // What the last job's failure came from, for its status text; empty for any other text.
    ToolFailure failureOf(const QString &statusText) const
    {
        return statusText == m_failedText ? m_failure : ToolFailure();
    }
    // Takes the job unless one is running (false then), has it checked off the window's thread
    // (the progress row says so, and Cancel works), and starts it unless it refuses; a refusal
    // is said in a message box.
    bool start(std::unique_ptr<Job> job, CommandLogStart log = CommandLogStart::Append);
    // The same for a job that writes the destination: once the job has not refused it, and
    // when the check found the destination there, the user is asked whether to replace it,
    // unless the save dialog has just asked.
    bool start(std::unique_ptr<Job> job, const QString &destination, const FileDialog &saveDialog,
               CommandLogStart log = CommandLogStart::Append);
    void cancel();
    // Where the running or last job writes its result (empty for a job that writes none).
    QString destination() const { return m_destination; }

signals:
    void jobStarted();
    void jobFinished(qor::JobResult result, const QString &statusText);

private:
    // A job taken, waiting for its check.
    struct PendingStart
    {
        QString destination;
        QString written;      // the file the question names; empty: nobody is asked
        bool replaceAsked = false;
        CommandLogStart log = CommandLogStart::Append;
    };
    bool checkThenStart(std::unique_ptr<Job> job, const PendingStart &pending);
    void checked(const QString &refusal);
    // Gives up a job that has not started: refused, declined or cancelled while checked.
    void dropUnstarted();
    void startChecked();
    void showTool(ToolRun *run);
    void onFinished(JobResult result, const QString &statusText);
    void showLaunchFailure(const CommandLine &command, int errorNumber);
    void warn(const QString &text);

    QWidget *m_window;
    StatusLine &m_status;
    JobProgressView &m_progress;
    JobTools m_tools;
    CommandLog *m_log = nullptr;
    QPointer<QWidget> m_inputs;
    int m_openConsoles = 0;
    QString m_unavailable;
    std::function<bool(const QString &)> m_confirm;
    std::unique_ptr<Job> m_job;
    QString m_failedText;
    ToolFailure m_failure;
    PendingStart m_pending;
    QString m_destination;
};

} // namespace qor
