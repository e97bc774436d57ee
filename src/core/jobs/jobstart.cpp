// How a job starts (once its files are checked off the calling thread) and how it ends (once every
// tool it started has exited, and its clean-up has run off the calling thread).
#include "core/jobs/job.h"

#include <QCoreApplication>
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
