#pragma once

#include "core/jobs/job.h"
#include "core/process/backgroundcall.h"
#include "core/queue/queueestimate.h"
#include "core/queue/queuemodel.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

namespace qor {

// What to do with the items whose destinations exist already: one answer for the whole queue.
enum class ExistingDestinations { ReplaceAll, Skip, AskEach };

// How a run of the queue went, for the word at its end.
struct QueueRunSummary
{
    int done = 0;
    int failed = 0;
    int cancelled = 0;
    bool stopped = false; // paused or stopped by the user, with ready items left
};

// Runs the queue's ready items in their order, one at a time, each as the job its page starts:
// the same job class, started through the same host (console, steps, the result's check), so the
// queue adds no second way to run a job. A failed item does not stop the queue; a cancelled one
// does (the user cancelled it). "Pause" lets the running item end first; "Stop" cancels it.
class QueueRunner : public QObject
{
    Q_OBJECT
public:
    // Starts a job that writes destination, and owns it from then on; false when it cannot start now.
    using JobStarter = std::function<bool(std::unique_ptr<Job> job, const QString &destination)>;
    // The one question when destinations exist; none: do not start.
    using ExistingQuestion = std::function<std::optional<ExistingDestinations>(const QStringList &existing)>;
    using ReplaceQuestion = std::function<bool(const QString &destination)>;

    QueueRunner(QueueModel &model, JobTools tools, QObject *parent = nullptr);
    ~QueueRunner() override;

    // Seams. Without a starter the runner starts and keeps the job itself (the command line, the
    // benchmark). Without questions every existing destination is replaced.
    void setJobStarter(JobStarter starter) { m_starter = std::move(starter); }
    void setExistingQuestion(ExistingQuestion question) { m_askExisting = std::move(question); }
    void setReplaceQuestion(ReplaceQuestion question) { m_askReplace = std::move(question); }
    void setClock(QueueEstimate::Clock clock) { m_estimate = QueueEstimate(std::move(clock)); }
    void setTools(JobTools tools) { m_tools = std::move(tools); }

    // False when nothing is ready. The destinations are looked at off the calling thread first;
    // the queue runs once they have answered, unless the user declines the question then.
    bool start();
    void pause();
    void stop();
    bool isRunning() const { return m_running; }
    bool isPausing() const { return m_pausing; }
    quint64 runningItem() const { return m_current; }
    QueueEstimate::Figures figures() const { return m_estimate.figures(m_model.items()); }

signals:
    void runningChanged(bool running);
    void itemStarted(quint64 id);
    void progressChanged();
    void finished(const qor::QueueRunSummary &summary);

private:
    void begin(const QStringList &existing);
    void next();
    // Whether the item may write its destination: it does not exist, or the answers say so.
    bool mayWrite(const QueueItem &item, bool destinationExists);
    void runItem(const QueueItem &item);
    void checked(const QueueItem &item, const QString &refusal);
    void followJob(Job &job, quint64 id);
    void itemEnded(quint64 id, JobResult result, const QString &statusText);
    void end(bool stopped);
    bool waitsForReading() const;

    QueueModel &m_model;
    JobTools m_tools;
    JobStarter m_starter;
    ExistingQuestion m_askExisting;
    ReplaceQuestion m_askReplace;
    std::optional<ExistingDestinations> m_existing;
    QueueEstimate m_estimate;
    BackgroundCall m_survey; // which destinations exist, as the queue starts
    std::unique_ptr<Job> m_ownJob;
    std::unique_ptr<Job> m_checkedJob; // an item's job while its check runs
    QPointer<Job> m_job;
    quint64 m_current = 0;
    bool m_running = false;
    bool m_pausing = false;
    bool m_waiting = false; // for an item still being read
    QueueRunSummary m_summary;
};

} // namespace qor

Q_DECLARE_METATYPE(qor::QueueRunSummary)
