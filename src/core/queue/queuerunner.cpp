#include "core/queue/queuerunner.h"

#include "core/process/plainmessages.h"
#include "core/queue/queuejobs.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTimer>

namespace qor {

QueueRunner::QueueRunner(QueueModel &model, JobTools tools, QObject *parent)
    : QObject(parent), m_model(model), m_tools(std::move(tools))
{
    // An item read while the queue waits for it runs at once.
    connect(&m_model, &QueueModel::changed, this, [this] {
        if (m_running && m_waiting && m_current == 0 && m_model.firstIn(QueueState::Ready) != 0) {
            m_waiting = false;
            QTimer::singleShot(0, this, &QueueRunner::next);
        } else if (m_running && m_waiting && !waitsForReading()) {
            end(false);
        }
    });
}

QueueRunner::~QueueRunner()
{
    if (m_job)
        m_job->disconnect(this);
}

bool QueueRunner::start()
{
    if (m_running || m_survey.isRunning()
        || (m_model.firstIn(QueueState::Ready) == 0 && !waitsForReading()))
        return false;
    QStringList destinations;
    for (const QueueItem &item : m_model.items())
        if (item.state == QueueState::Ready)
            destinations << item.destination();
    // Looked at off the window's thread: a destination on a stalled share holds up nothing. One
    // that gives no answer is asked about by its item's own check, which names it.
    auto existing = std::make_shared<QStringList>();
    disconnect(&m_survey, nullptr, this, nullptr);
    connect(&m_survey, &BackgroundCall::answered, this, [this, existing] { begin(*existing); });
    connect(&m_survey, &BackgroundCall::timedOut, this, [this] { begin({}); });
    m_survey.start([destinations, existing] {
        for (const QString &destination : destinations) {
            BackgroundCall::noteAskedFile(destination);
            if (QFileInfo::exists(destination))
                existing->append(destination);
        }
    }, m_tools.probeTimeoutMs);
    return true;
}

void QueueRunner::begin(const QStringList &existing)
{
    m_existing.reset();
    if (!existing.isEmpty()) {
        m_existing = m_askExisting ? m_askExisting(existing) : std::optional(ExistingDestinations::ReplaceAll);
        if (!m_existing)
            return;
    }
    m_running = true;
    m_pausing = false;
    m_summary = {};
    emit runningChanged(true);
    next();
}

void QueueRunner::pause()
{
    m_survey.abandon(); // not started yet: it does not start
    if (!m_running)
        return;
    if (m_current == 0) {
        end(true);
        return;
    }
    m_pausing = true;
    emit progressChanged();
}

void QueueRunner::stop()
{
    m_survey.abandon();
    if (!m_running)
        return;
    m_pausing = true;
    if (m_job)
        m_job->cancel();
    else
        end(true);
}

bool QueueRunner::waitsForReading() const
{
    return m_model.firstIn(QueueState::Waiting) != 0 || m_model.firstIn(QueueState::Reading) != 0;
}

void QueueRunner::next()
{
    if (!m_running || m_current != 0)
        return;
    if (m_pausing) {
        end(true);
        return;
    }
    const quint64 id = m_model.firstIn(QueueState::Ready);
    if (id == 0) {
        // Items still being read join the run once ready; without them the queue has ended.
        m_waiting = waitsForReading();
        if (!m_waiting)
            end(false);
        return;
    }
    runItem(*m_model.item(id));
}

bool QueueRunner::mayWrite(const QueueItem &item, bool destinationExists)
{
    if (!destinationExists)
        return true;
    // The first that exists asks the one question, when none existed as the queue started.
    if (!m_existing)
        m_existing =
            m_askExisting ? m_askExisting({item.destination()}) : std::optional(ExistingDestinations::ReplaceAll);
    if (!m_existing)
        m_existing = ExistingDestinations::Skip;
    switch (*m_existing) {
    case ExistingDestinations::ReplaceAll:
        return true;
    case ExistingDestinations::Skip:
        return false;
    case ExistingDestinations::AskEach:
        return !m_askReplace || m_askReplace(item.destination());
    }
    return false;
}

void QueueRunner::runItem(const QueueItem &item)
{
    const QueueNoiseValue value = m_model.noiseValue();
    std::unique_ptr<Job> job = makeQueueJob(item, value, m_tools);
    if (!job) {
        // Nothing to run: the item says why, and the queue goes on.
        m_model.setState(item.id, QueueState::Running);
        m_model.setState(item.id, QueueState::Done, queueNotRunReason(item, value));
        ++m_summary.done;
        QTimer::singleShot(0, this, &QueueRunner::next);
        return;
    }
    // Checked off the window's thread, as the window's own start does; the item stays ready until
    // the answer, and Stop drops it meanwhile.
    m_current = item.id;
    m_job = job.get();
    m_checkedJob = std::move(job);
    connect(m_job, &Job::checked, this, [this, item](const QString &refusal) { checked(item, refusal); });
    connect(m_job, &Job::finished, this, [this, id = item.id](JobResult, const QString &statusText) {
        // Cancelled before it started.
        m_current = 0;
        m_job = nullptr;
        m_checkedJob.release()->deleteLater();
        m_model.setState(id, QueueState::Cancelled, statusText);
        ++m_summary.cancelled;
        m_pausing = true;
        emit progressChanged();
        QTimer::singleShot(0, this, &QueueRunner::next);
    });
    m_job->check();
}

void QueueRunner::checked(const QueueItem &item, const QString &refusal)
{
    disconnect(m_job, nullptr, this, nullptr);
    std::unique_ptr<Job> job = std::move(m_checkedJob);
    if (!refusal.isEmpty() || !mayWrite(item, job->destinationExists())) {
        m_current = 0;
        m_job = nullptr;
        job.release()->deleteLater(); // inside its own signal
        if (!refusal.isEmpty()) {
            // Without a message box: a refused item fails and says why.
            m_model.setState(item.id, QueueState::Running);
            itemEnded(item.id, JobResult::Failed, refusal);
            return;
        }
        m_model.setState(item.id, QueueState::Cancelled,
                         QCoreApplication::translate("qor::Queue", "Passed over: %1 already exists.")
                             .arg(item.destination()));
        ++m_summary.cancelled;
        QTimer::singleShot(0, this, &QueueRunner::next);
        return;
    }
    followJob(*job, item.id);
    m_model.setState(item.id, QueueState::Running);
    m_estimate.started(item.id);
    emit itemStarted(item.id);
    bool started = false;
    if (m_starter) {
        started = m_starter(std::move(job), item.destination());
    } else {
        m_ownJob = std::move(job);
        m_ownJob->start();
        started = true;
    }
    if (!started) {
        // Another job holds the window: the item stays ready and the queue pauses.
        m_current = 0;
        m_estimate.ended(item.id);
        m_job = nullptr;
        m_model.setState(item.id, QueueState::Ready);
        end(true);
    }
}

void QueueRunner::followJob(Job &job, quint64 id)
{
    auto step = std::make_shared<std::pair<int, int>>(0, 1);
    connect(&job, &Job::stepStarted, this, [this, id, step](int number, int count, const JobStep &) {
        *step = {number, qMax(1, count)};
        m_model.setProgress(id, double(number - 1) / step->second);
        emit progressChanged();
    });
    connect(&job, &Job::toolStarted, this, [this, id, step](ToolRun *run, const JobStep &jobStep) {
        auto progress = std::make_shared<FfmpegProgress>(jobStep.progress);
        connect(run, &ToolRun::output, this, [this, id, step, progress](const QByteArray &chunk) {
            progress->feed(chunk, 0);
            const double within = progress->percent() ? *progress->percent() / 100.0 : 0.0;
            m_model.setProgress(id, (step->first - 1 + within) / step->second);
            emit progressChanged();
        });
    });
    connect(&job, &Job::finished, this,
            [this, id](JobResult result, const QString &statusText) { itemEnded(id, result, statusText); });
}

void QueueRunner::itemEnded(quint64 id, JobResult result, const QString &statusText)
{
    const double spent = m_estimate.ended(id);
    const ToolFailure failure = m_job ? m_job->failure() : ToolFailure();
    m_current = 0;
    m_job = nullptr;
    if (m_ownJob)
        m_ownJob.release()->deleteLater(); // the job is still inside its own signal
    switch (result) {
    case JobResult::Done:
        m_model.setSpentSeconds(id, spent);
        m_model.setState(id, QueueState::Done, statusText);
        ++m_summary.done;
        break;
    case JobResult::Cancelled:
        m_model.setState(id, QueueState::Cancelled, statusText);
        ++m_summary.cancelled;
        m_pausing = true; // the user cancelled it: the queue stops with it
        break;
    case JobResult::Failed:
    case JobResult::LaunchFailed:
        // In the plain words the window's status line uses for the same failure.
        m_model.setState(id, QueueState::Failed, explainFailure(statusText, failure).sentence);
        ++m_summary.failed;
        break;
    }
    emit progressChanged();
    // The host lets go of the job once its signal has returned; the next one starts after that.
    QTimer::singleShot(0, this, &QueueRunner::next);
}

void QueueRunner::end(bool stopped)
{
    if (!m_running)
        return;
    m_running = false;
    m_waiting = false;
    m_summary.stopped = stopped && m_model.firstIn(QueueState::Ready) != 0;
    m_pausing = false;
    emit runningChanged(false);
    emit finished(m_summary);
}

} // namespace qor
