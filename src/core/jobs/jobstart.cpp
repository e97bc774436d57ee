// How a job starts (once its files are checked off the calling thread) and how it ends (once every
// tool it started has exited).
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
    if (!m_ending || m_finished || m_runningTools.anyRunning())
        return;
    cleanUp(m_result);
    m_running = false;
    m_finished = true;
    emit finished(m_result, m_statusText);
}

} // namespace qor
