/*
 * Looks at a job's result on another thread, one call at a time through a single BackgroundCall,
 * and turns each answer into a signal. checkWritten() takes the result over and keeps its paths
 * and the tool's last words; save() needs that to have run, then judges the result and commits or
 * discards it; judgeFailedStep() works from paths alone. The work gets copies and shared pointers,
 * not this object, and leaves its answer in a shared string or outcome that is read once it has
 * ended.
 */
#include "core/jobs/resultsaver.h"

#include "core/files/fullfilesystem.h"
#include "core/jobs/fulldisk.h"
#include "core/jobs/jobcheck.h"
#include "core/jobs/pendingresult.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace qor {

namespace {

// The result's fault, or the full disk's when the file system says so: worked out on the
// saving's thread, from copies.
QString reasonFor(const QString &problem, const QString &path, const QString &destination,
                  const ResultSaver::Writing &writing)
{
    BackgroundCall::noteAskedFile(path);
    const QString full = fullDiskReason(path, destination, writing.toolSaid, writing.fraction);
    return full.isEmpty() ? problem : full;
}

} // namespace

ResultSaver::ResultSaver(QObject *parent) : QObject(parent)
{
    connect(&m_call, &BackgroundCall::late, this, &ResultSaver::late);
}

// One BackgroundCall serves every kind of call, so the previous call's handler is taken off first;
// left on, it would run again and emit its old answer beside the new one.
void ResultSaver::startCall(std::function<void()> work, int timeoutMs, BackgroundCall::WhenLate whenLate,
                            std::function<void()> answered)
{
    disconnect(&m_call, &BackgroundCall::answered, this, nullptr);
    connect(&m_call, &BackgroundCall::answered, this, std::move(answered));
    m_call.start(std::move(work), timeoutMs, whenLate);
}

void ResultSaver::checkWritten(PendingResult &&result, const Writing &writing, int timeoutMs)
{
    if (m_call.isRunning())
        return;
    // Shared, because save() gives its work a second owner: the result then outlasts this object
    // while a commit is still running.
    m_result = std::make_shared<PendingResult>(std::move(result));
    m_writing = writing;
    // Kept apart from the result, so that both paths can still be told after release() has taken
    // it away.
    m_destination = m_result->destination();
    m_path = m_result->path();
    auto problem = std::make_shared<QString>();
    disconnect(&m_call, &BackgroundCall::timedOut, this, nullptr);
    connect(&m_call, &BackgroundCall::timedOut, this, [this] {
        m_checking = false;
        // Named by the destination, which lies on the same disk: the hidden folder means nothing to the user.
        emit written(noAnswerMessage(m_destination, m_timeoutMs));
    });
    m_timeoutMs = timeoutMs;
    startCall(
        [problem, path = m_path, destination = m_destination, writing] {
            BackgroundCall::noteAskedFile(path);
            const QFileInfo file(path);
            // An empty file counts as not written.
            if (!file.isFile() || file.size() == 0)
                *problem = reasonFor(QCoreApplication::translate("qor::Jobs", "the output file was not written."), path,
                                     destination, writing);
        },
        timeoutMs, BackgroundCall::WhenLate::GiveUp, [this, problem] {
            m_checking = false;
            emit written(*problem);
        });
    m_checking = m_call.isRunning();
}

void ResultSaver::save(const MediaInfo &info, const ResultExpectation &expected, int timeoutMs)
{
    if (m_call.isRunning() || !m_result)
        return;
    m_committing = true;
    auto outcome = std::make_shared<SaveOutcome>();
    startCall(
        [outcome, result = m_result, cancelled = m_cancelled, writing = m_writing, info, expected] {
            const QString path = result->path();
            // The file system is asked only about a result found wanting.
            QString problem = resultProblem(info, expected);
            if (!problem.isEmpty()) {
                BackgroundCall::noteAskedFile(path);
                problem = resultProblem(info, expected, fileSystemIsFull(path));
            }
            // Wanting goes before cancelled: a faulty result is reported as such even when a
            // cancel came meanwhile.
            if (!problem.isEmpty()) {
                *outcome = {SaveOutcome::Kind::Wanting, reasonFor(problem, path, result->destination(), writing)};
            } else if (cancelled->load()) {
                *outcome = {SaveOutcome::Kind::Cancelled, {}};
            } else {
                BackgroundCall::noteAskedFile(result->destination());
                QString error;
                // The flag is passed on so that a cancel can still count during the commit. A
                // commit that fails without words is read as cancelled; on success the outcome
                // keeps its default, Saved.
                if (result->commit(&error, [cancelled] { return !cancelled->load(); }))
                    return; // saved, its folder gone with the commit
                *outcome = {error.isEmpty() ? SaveOutcome::Kind::Cancelled : SaveOutcome::Kind::Failed, error};
            }
            // Reached by every ending but a saved one.
            result->discard();
        },
        timeoutMs, BackgroundCall::WhenLate::KeepWaiting, [this, outcome] {
            // Cleared before the signal, so that a receiver calling release() from it is not
            // turned away.
            m_committing = false;
            emit saved(*outcome);
        });
}

void ResultSaver::judgeFailedStep(const QString &resultPath, const QString &destination, const Writing &writing,
                                  int timeoutMs)
{
    if (m_call.isRunning())
        return;
    auto reason = std::make_shared<QString>();
    // A disk that does not answer leaves the step's own reason standing.
    disconnect(&m_call, &BackgroundCall::timedOut, this, nullptr);
    connect(&m_call, &BackgroundCall::timedOut, this, [this] { emit judged(QString()); });
    startCall([reason, resultPath, destination, writing] { *reason = reasonFor({}, resultPath, destination, writing); },
              timeoutMs, BackgroundCall::WhenLate::GiveUp, [this, reason] { emit judged(*reason); });
}

void ResultSaver::abandonCheck()
{
    if (!m_checking)
        return;
    m_checking = false;
    m_call.abandon();
}

// The taken result moves into the returned work, so a second call finds nothing and returns an
// empty function.
std::function<void()> ResultSaver::release()
{
    if (m_committing || !m_result)
        return {};
    return [result = std::exchange(m_result, nullptr)] { result->discard(); };
}

} // namespace qor
