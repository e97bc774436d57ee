/*
 * Runs a list of tool commands one after another and folds their outcomes into a single JobResult.
 * The status line hears of each step before its tool starts, and the observer, if there is one, is
 * told right after. Once the loop is over the expected output is checked, then a failed run's own
 * output is removed, and the observer is told of the end last.
 */
#include "core/jobs/jobrunner.h"

#include "core/statusline.h"

#include <QFile>
#include <QFileInfo>

namespace qor {

// "Joining videos..." with the reason "disk full" reads "Joining videos... failed: disk full".
QString stepFailureMessage(const QString &stepMessage, const QString &reason)
{
    return stepMessage + QStringLiteral(" failed: ") + reason;
}

JobRunner::JobRunner(StatusLine &status, ToolRunnerInterface &runner, JobObserver *observer)
    : m_status(status), m_runner(runner), m_observer(observer)
{
}

JobResult JobRunner::run(const QList<JobStep> &steps, const QString &expectedOutput)
{
    // Asked before the first step, because afterwards a file the run made could not be told from
    // an older one.
    const bool outputExisted = !expectedOutput.isEmpty() && QFileInfo::exists(expectedOutput);
    JobResult result = JobResult::Done;
    // The breaks below leave only the switch; it is the test of result here that stops the loop.
    for (int i = 0; i < steps.size() && result == JobResult::Done; ++i) {
        const JobStep &step = steps.at(i);
        m_status.ShowStatus(step.statusMessage, false);
        if (m_observer)
            m_observer->stepStarted(i, int(steps.size()), step);
        const ToolOutcome outcome = m_runner.RunTool(step.command);
        switch (outcome.kind) {
        case ToolOutcome::Kind::Succeeded:
            break;
        case ToolOutcome::Kind::LaunchFailed:
            // The error box has said it; the line keeps the step's message with its hint.
            result = JobResult::LaunchFailed;
            break;
        case ToolOutcome::Kind::Cancelled:
            m_status.showOutcome(QStringLiteral("Cancelled."));
            result = JobResult::Cancelled;
            break;
        case ToolOutcome::Kind::ExitedWithError:
        case ToolOutcome::Kind::Crashed:
            m_status.showOutcome(
                stepFailureMessage(step.statusMessage, outcome.describe(step.command.toolName())));
            result = JobResult::Failed;
            break;
        }
    }
    // The test for steps also guards steps.last() below: an empty job ends as Done without looking
    // for a file.
    if (result == JobResult::Done && !steps.isEmpty() && !expectedOutput.isEmpty()) {
        const QFileInfo output(expectedOutput);
        if (!output.isFile() || output.size() == 0) {
            m_status.showOutcome(stepFailureMessage(steps.last().statusMessage,
                                                    QStringLiteral("the output file was not written.")));
            result = JobResult::Failed;
        }
    }
    // A failed run's half-written output is no result; a file that was there before stays.
    if (result == JobResult::Failed && !outputExisted && !expectedOutput.isEmpty())
        QFile::remove(expectedOutput);
    if (m_observer)
        m_observer->jobEnded();
    return result;
}

} // namespace qor
