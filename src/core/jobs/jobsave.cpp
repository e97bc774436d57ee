// How a job saves its result: the file-system work is the ResultSaver's, off the job's thread;
// the job says what it is doing meanwhile, and how it ended.
#include "core/jobs/job.h"

#include "core/jobs/pendingresult.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace qor {

std::function<void()> Job::letGo(PendingResult &result)
{
    if (result.path().isEmpty())
        return {}; // never prepared (a refused job): nothing on the disk
    return [held = std::make_shared<PendingResult>(std::move(result))] { held->discard(); };
}

void Job::saveResult(PendingResult &result, const QString &stepMessage, const ResultExpectation &expected,
                     const QString &doneText)
{
    disconnect(&m_saver, &ResultSaver::written, this, nullptr);
    connect(&m_saver, &ResultSaver::written, this, [this, stepMessage, expected, doneText](const QString &problem) {
        if (!problem.isEmpty()) {
            fail(stepFailureMessage(stepMessage, problem));
            return;
        }
        // A result that cannot be read (ffprobe gone since the start included) is not saved.
        probe(m_saver.resultPath(), [this, stepMessage, expected, doneText](const MediaInfo &info) {
            commitResult(info, stepMessage, expected, doneText);
        }, stepMessage); // the step that wrote it stays on the status line while it is checked
    });
    m_saver.checkWritten(std::move(result), stepWriting(), m_tools.probeTimeoutMs);
}

void Job::commitResult(const MediaInfo &info, const QString &stepMessage, const ResultExpectation &expected,
                       const QString &doneText)
{
    // A cancel that came after the last tool had ended still wins: nothing is replaced.
    if (m_cancelled)
        m_saver.cancel();
    disconnect(&m_saver, &ResultSaver::late, this, nullptr);
    disconnect(&m_saver, &ResultSaver::saved, this, nullptr);
    const QString name = QFileInfo(m_saver.destination()).fileName();
    connect(&m_saver, &ResultSaver::late, this, [this, name] {
        emit note(tr("The disk or network share that %1 is saved on does not answer. The job waits for it: "
                     "the file is either replaced whole or left as it was.")
                      .arg(name));
    });
    connect(&m_saver, &ResultSaver::saved, this, [this, stepMessage, doneText](const SaveOutcome &outcome) {
        saveAnswered(outcome, stepMessage, doneText);
    });
    emit reading(tr("Saving %1...").arg(name));
    m_saver.save(info, expected, m_tools.probeTimeoutMs);
}

void Job::saveAnswered(const SaveOutcome &outcome, const QString &stepMessage, const QString &doneText)
{
    switch (outcome.kind) {
    case SaveOutcome::Kind::Saved:
        // Saved, whatever came meanwhile: a cancel during the commit came too late to stop it.
        if (m_cancelled)
            emit note(tr("%1 had already been saved when the job was cancelled.")
                          .arg(QFileInfo(m_saver.destination()).fileName()));
        end(JobResult::Done, doneText.isEmpty() ? QCoreApplication::translate("qor::Jobs", "Done!") : doneText);
        return;
    case SaveOutcome::Kind::Cancelled:
        end(JobResult::Cancelled, QCoreApplication::translate("qor::Jobs", "Cancelled."));
        return;
    case SaveOutcome::Kind::Wanting:
        fail(stepFailureMessage(stepMessage, outcome.reason));
        return;
    case SaveOutcome::Kind::Failed:
        fail(stepFailureMessage(stepMessage, outcome.reason), {QString(), outcome.reason});
        return;
    }
}

} // namespace qor
