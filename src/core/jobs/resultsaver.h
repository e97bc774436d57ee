#pragma once

#include "core/jobs/resultcheck.h"
#include "core/media/mediaprobe.h"
#include "core/process/backgroundcall.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

namespace qor {

class PendingResult;

// How the saving of a result ended.
struct SaveOutcome
{
    enum class Kind {
        Saved,     // the result replaced the destination
        Cancelled, // cancelled before anything was replaced: the destination is as it was
        Wanting,   // the result is not what went in (reason says why, a full disk included)
        Failed,    // it could not be moved over the destination (reason: the system's words)
    };
    Kind kind = Kind::Saved;
    QString reason;
};

// Saves a job's result: checks that the tool wrote it, judges whether a full disk cut it short,
// and commits it over the destination. Every look at the file system is made on a thread of its
// own (BackgroundCall), so the caller's thread never waits on a disk or share that stalls. The
// check of the written file may be given up after the time-out (it changed nothing); a commit
// never is: it may replace the destination at any moment, so it is only said to be late, and
// awaited. The result is taken over (moved) when saving starts: it lives as long as its saving,
// which may outlive the job.
class ResultSaver : public QObject
{
    Q_OBJECT
public:
    explicit ResultSaver(QObject *parent = nullptr);

    // What the tool that wrote it said last, and how far it had got (for fullDiskReason()).
    struct Writing
    {
        QByteArray toolSaid;
        double fraction = 0;
    };

    // Takes the result over and asks whether a file was written; written() answers.
    void checkWritten(PendingResult &&result, const Writing &writing, int timeoutMs);
    // Judges what ffprobe read of it and, when it is whole and nothing cancelled it, commits it;
    // saved() answers, after late() when the disk does not answer in time.
    void save(const MediaInfo &info, const ResultExpectation &expected, int timeoutMs);
    // Why a step that wrote resultPath failed, when its disk is full, else empty; judged() answers.
    void judgeFailedStep(const QString &resultPath, const QString &destination, const Writing &writing,
                         int timeoutMs);

    // From now on the commit replaces nothing it has not yet replaced; one under way still ends.
    void cancel() { m_cancelled->store(true); }
    // Whether a commit is under way: it cannot be dropped.
    bool isCommitting() const { return m_committing; }
    // Whether a check that changed nothing is under way: it may be dropped.
    bool isChecking() const { return m_checking; }
    // Drops the check of the written file under way: no answer comes for it.
    void abandonCheck();

    // Work that lets the taken result go (its private folder removed), to run off the calling
    // thread; empty when nothing was taken or it is still being committed.
    std::function<void()> release();

    QString destination() const { return m_destination; }
    QString resultPath() const { return m_path; }

signals:
    // Why no result was written (its disk full or not answering included); empty when one was.
    void written(const QString &problem);
    void late();
    void saved(const qor::SaveOutcome &outcome);
    void judged(const QString &fullDiskReason);

private:
    void startCall(std::function<void()> work, int timeoutMs, BackgroundCall::WhenLate whenLate,
                   std::function<void()> answered);

    BackgroundCall m_call;
    std::shared_ptr<PendingResult> m_result;
    std::shared_ptr<std::atomic_bool> m_cancelled = std::make_shared<std::atomic_bool>(false);
    Writing m_writing;
    QString m_destination;
    QString m_path;
    int m_timeoutMs = 0;
    bool m_checking = false;
    bool m_committing = false;
};

} // namespace qor
