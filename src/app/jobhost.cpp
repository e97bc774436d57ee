#include "app/jobhost.h"

#include "app/applicationtitle.h"
#include "app/commandlog.h"
#include "app/consolewindow.h"
#include "app/jobprogressview.h"
#include "core/program/filedialog.h"
#include "core/process/plainmessages.h"
#include "core/program/statusline.h"

#include <cerrno>
#include <cstring>
#include <QMessageBox>

namespace qor {

// A message that needs no answer; the job is not held up while it is shown.
static void showBox(QWidget *parent, QMessageBox::Icon icon, const QString &text)
{
    auto *box = new QMessageBox(icon, ApplicationTitle, text, QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

JobHost::JobHost(QWidget *window, StatusLine &status, JobProgressView &progress, JobTools tools)
    : QObject(window), m_window(window), m_status(status), m_progress(progress), m_tools(std::move(tools)),
      m_confirm([window](const QString &question) {
          return QMessageBox::question(window, ApplicationTitle, question, QMessageBox::Yes | QMessageBox::No,
                                       QMessageBox::No)
              == QMessageBox::Yes;
      })
{
    // While a file is read there is no console: the progress view's button cancels.
    connect(&m_progress, &JobProgressView::cancelRequested, this, &JobHost::cancel);
}

JobHost::~JobHost() = default;


bool JobHost::start(std::unique_ptr<Job> job, const QString &destination, const FileDialog &saveDialog,
                    CommandLogStart log)
{
    // The question names the file the job will write (a relative name made whole).
    const QString written = job->destination().isEmpty() ? destination : job->destination();
    return checkThenStart(std::move(job),
                          {destination, written, saveDialog.replaceConfirmed && saveDialog.fileName == written, log});
}

bool JobHost::start(std::unique_ptr<Job> job, CommandLogStart log)
{
    return checkThenStart(std::move(job), {QString(), QString(), false, log});
}

bool JobHost::checkThenStart(std::unique_ptr<Job> job, const PendingStart &pending)
{
    if (m_job)
        return false;
    if (!m_unavailable.isEmpty()) {
        m_status.showOutcome(m_unavailable);
        warn(m_unavailable);
        return false;
    }
    // The job's files are looked at on a thread of their own: a stalled disk or share holds up
    // the check, never the window. Until it answers, the job is the host's, and Cancel drops it.
    m_job = std::move(job);
    m_pending = pending;
    m_progress.starting(tr("Checking the files..."));
    connect(m_job.get(), &Job::checked, this, &JobHost::checked);
    connect(m_job.get(), &Job::finished, this, [this](JobResult result, const QString &statusText) {
        dropUnstarted();
        m_status.showOutcome(statusText);
        emit jobFinished(result, statusText);
    });
    m_job->check();
    return true;
}

void JobHost::checked(const QString &refusal)
{
    disconnect(m_job.get(), nullptr, this, nullptr);
    if (!refusal.isEmpty()) {
        dropUnstarted();
        warn(refusal);
        return;
    }
    // Refused first: nobody is asked whether to replace a file the job will not write.
    if (!m_pending.written.isEmpty() && m_job->destinationExists() && !m_pending.replaceAsked
        && !confirm(tr("%1 already exists. Replace it?").arg(m_pending.written))) {
        dropUnstarted();
        return;
    }
    startChecked();
}

void JobHost::dropUnstarted()
{
    m_progress.jobEnded();
    // Not deleted inside its own signal.
    m_job.release()->deleteLater();
}

void JobHost::startChecked()
{
    m_progress.jobEnded(); // the check's line goes; the job's own steps follow
    // Emptied before the job runs: its first step may start at once.
    if (m_log && m_pending.log == CommandLogStart::Afresh)
        m_log->clear();
    m_destination = m_pending.destination;
    Job *running = m_job.get();
    connect(running, &Job::stepStarted, this, [this](int number, int count, const JobStep &step) {
        if (m_log)
            m_log->append(step.command.display());
        m_status.showStatus(step.statusMessage, false);
        m_progress.stepStarted(number, count, step);
    });
    connect(running, &Job::toolStarted, this, &JobHost::showTool);
    connect(running, &Job::note, this, [this](const QString &message) {
        m_status.showStatus(message, true);
        m_progress.noteShown();
    });
    connect(running, &Job::reading, this, [this](const QString &message) {
        // Without the step's hint: there is no console to press Q in, the Cancel button stands beside.
        if (!message.isEmpty())
            m_status.showOutcome(message);
        m_progress.reading();
    });
    connect(running, &Job::toolLeftRunning, this, [this](const QString &message) {
        if (m_log)
            m_log->append(message);
    });
    connect(running, &Job::launchFailed, this, &JobHost::showLaunchFailure);
    connect(running, &Job::finished, this, &JobHost::onFinished);
    // After the host's own handlers: whoever hears it and follows the job sees what the window shows.
    emit jobStarted();
    running->start();
}

void JobHost::cancel()
{
    if (m_job)
        m_job->cancel();
}

void JobHost::showTool(ToolRun *run)
{
    // Nothing waits for the console: the job goes on in the event loop. The window's inputs are
    // off while it is open, as with a modal window, but its close button still asks.
    auto *console = new ConsoleWindow(*run, m_window);
    console->setAttribute(Qt::WA_DeleteOnClose);
    console->setConfirmation(m_confirm);
    m_progress.toolStarted(*run, *console);
    ++m_openConsoles;
    if (m_inputs)
        m_inputs->setEnabled(false);
    // Counted: the next step's console may open before the last one has gone.
    connect(console, &QDialog::finished, this, [this] {
        if (--m_openConsoles == 0 && m_inputs)
            m_inputs->setEnabled(true);
    });
    console->showWhenSlow();
}

void JobHost::onFinished(JobResult result, const QString &statusText)
{
    if (result == JobResult::Done)
        m_status.showStatus(statusText, true);
    else
        m_status.showOutcome(statusText);
    m_progress.jobEnded();
    m_failedText = statusText;
    m_failure = m_job->failure();
    // The job is deleted once its own signal has returned.
    m_job.release()->deleteLater();
    emit jobFinished(result, statusText);
}

void JobHost::showLaunchFailure(const CommandLine &command, int errorNumber)
{
    // The tool's name and what to do about it; the command line that could not run is in the details.
    const QString sentence = errorNumber == ENOENT
        ? missingToolSentence(command.toolName())
        : tr("%1 could not be started: %2. Check that it may be run.")
              .arg(command.program(), QString::fromLocal8Bit(std::strerror(errorNumber)));
    auto *box = new QMessageBox(QMessageBox::Critical, ApplicationTitle, sentence, QMessageBox::Ok, m_window);
    box->setDetailedText(tr("Failed to execute %1 : %2").arg(command.display()).arg(errorNumber));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void JobHost::warn(const QString &text)
{
    showBox(m_window, QMessageBox::Warning, text);
}

} // namespace qor
