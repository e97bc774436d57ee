/*
 * Lets a real job go through its motions while its steps' processes are replaced by runs that
 * finish at once. follow() sets a flag in a shared state when the job announces a step, and the
 * factory from runs() reads and clears it to tell that step's run from the quiet ones. Both must
 * therefore serve the same job.
 */
#include "cli/clidryrun.h"

#include "core/jobs/pendingresult.h"
#include "core/process/shellquote.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace qor::cli {

namespace {

// A step's run that ends well as soon as it starts, having run nothing.
class SkippedRun : public ToolRun
{
public:
    using ToolRun::ToolRun;
    void start() override { finish({}); }
    void sendInput(const QByteArray &) override {}
    void cancel() override {}
};

} // namespace

QStringList withDestination(const QStringList &arguments, const QString &destination)
{
    const QString name = QFileInfo(destination).fileName();
    // The match is tied to the argument's end, and the argument is then replaced whole, together
    // with anything before the hidden folder. The escaping keeps the dot of "a.mp4" a plain dot.
    const QRegularExpression pending(QStringLiteral("[/\\\\]") + QRegularExpression::escape(ResultFolderPrefix)
                                     + QStringLiteral("[^/\\\\]+[/\\\\]") + QRegularExpression::escape(name) + "$");
    QStringList shown = arguments;
    for (QString &argument : shown) {
        if (argument.contains(pending))
            argument = destination;
    }
    return shown;
}

DryRun::DryRun(ToolRunFactory realRuns) : m_realRuns(std::move(realRuns))
{
}

ToolRunFactory DryRun::runs()
{
    // The lambda shares the state, so it stays usable after the DryRun itself is gone.
    return [real = m_realRuns, state = m_state](const CommandLine &command) -> std::unique_ptr<ToolRun> {
        if (!state->nextIsStep)
            return real(command);
        state->nextIsStep = false;
        return std::make_unique<SkippedRun>(command);
    };
}

void DryRun::follow(Job &job)
{
    // The job says a step starts just before it asks for the step's run.
    QObject::connect(&job, &Job::stepStarted, &job, [state = m_state, job = &job](int number, int count,
                                                                                  const JobStep &step) {
        state->nextIsStep = true;
        state->reachedLast = number >= count;
        state->commands << shellCommand(step.command.program(),
                                        withDestination(step.command.arguments(), job->destination()));
    });
}

} // namespace qor::cli
