// How a job starts (once its files are checked off the calling thread) and how it ends (once every
// tool it started has exited, and its clean-up has run off the calling thread).
#include "core/jobs/job.h"

#include "core/jobs/pendingresult.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMetaObject>

namespace qor {

void Job::check()
{
    if (m_finished || m_check.isRunning())
        return;
    if (isChecked()) {
        QMetaObject::invokeMethod(this, [this] { emit checked(*m_refusal); }, Qt::QueuedConnection);
        return;
    }
    m_check.start(refusalCheck(), destination(), m_tools.probeTimeoutMs);
}

void Job::checkAnswered(const QString &refusal, bool destinationExists)
{
    m_refusal = refusal;
    m_destinationExists = destinationExists;
    // Whoever hears it may start the job at once; one started before the answer begins now.
    const bool startWaits = m_running;
    emit checked(refusal);
    if (startWaits && !m_finished && !m_ending)
        beginChecked();
}

void Job::start()
{
    if (m_running || m_finished)
        return;
    m_running = true;
    if (!isChecked()) {
        check(); // begins once the check has answered
        return;
    }
    beginChecked();
}

void Job::beginChecked()
{
    if (m_cancelled) {
        end(JobResult::Cancelled, QCoreApplication::translate("qor::Jobs", "Cancelled."));
        return;
    }
    if (!m_refusal->isEmpty()) {
        end(JobResult::Failed, *m_refusal);
        return;
    }
    begin();
}

void Job::prepareResult(PendingResult &result, const QString &stepMessage, std::function<void()> next,
                        std::function<void()> before)
{
    if (m_cancelled) {
        end(JobResult::Cancelled, QCoreApplication::translate("qor::Jobs", "Cancelled."));
        return;
    }
    const QFileInfo destination(result.destination());
    const QString folder = destination.absolutePath();
    emit reading(tr("Preparing to save %1...").arg(destination.fileName()));
    disconnect(&m_preparer, nullptr, this, nullptr);
    // The result comes back in either case: prepared, it is let go of by cleanUp(), off this thread.
    connect(&m_preparer, &ResultPreparer::answered, this,
            [this, &result, stepMessage, next = std::move(next)](bool prepared, const QString &error) {
                m_preparer.handBack(result);
                if (m_cancelled)
                    end(JobResult::Cancelled, QCoreApplication::translate("qor::Jobs", "Cancelled."));
                else if (!prepared)
                    fail(stepFailureMessage(stepMessage, error), {QString(), error});
                else
                    next();
            });
    connect(&m_preparer, &ResultPreparer::timedOut, this, [this, &result, folder](const QString &askedFile) {
        m_preparer.handBack(result);
        if (m_cancelled)
            end(JobResult::Cancelled, QCoreApplication::translate("qor::Jobs", "Cancelled."));
        else
            fail(noAnswerMessage(askedFile.isEmpty() ? folder : askedFile, m_tools.probeTimeoutMs));
    });
    m_preparer.start(std::move(result), folder, std::move(before), m_tools.probeTimeoutMs);
}

void Job::end(JobResult result, const QString &statusText)
{
    if (m_finished || m_ending)
        return;
    m_ending = true;
    m_result = result;
    m_statusText = statusText;
    finishOnceToolsHaveExited();
}

void Job::finishOnceToolsHaveExited()
{
    if (!m_ending || m_finished || m_cleaningUp || m_runningTools.anyRunning())
        return;
    m_cleaningUp = true;
    // The job's own files and a result not saved go off this thread; the end is said once they
    // have, or after the time-out (their thread is then left to end on its own).
    const std::function<void()> own = cleanUp(m_result);
    const std::function<void()> unsaved = m_saver.release();
    if (!own && !unsaved) {
        finish();
        return;
    }
    connect(&m_cleanUpCall, &BackgroundCall::answered, this, &Job::finish);
    connect(&m_cleanUpCall, &BackgroundCall::timedOut, this, &Job::finish);
    m_cleanUpCall.start([own, unsaved] {
        if (own)
            own();
        if (unsaved)
            unsaved();
    }, m_tools.probeTimeoutMs);
}

void Job::finish()
{
    m_running = false;
    m_finished = true;
    emit finished(m_result, m_statusText);
}

} // namespace qor
