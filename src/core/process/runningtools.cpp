/*
 * Wraps a run factory so that the exit object of a run it makes is held until it reports its end.
 */
#include "core/process/runningtools.h"

namespace qor {

ToolRunFactory RunningTools::following(ToolRunFactory made)
{
    // The factory holds this, so it must not be called once this object is gone.
    return [this, made = std::move(made)](const CommandLine &command) {
        std::unique_ptr<ToolRun> run = made(command);
        follow(run->exit());
        return run;
    };
}

void RunningTools::follow(const std::shared_ptr<ToolExit> &exit)
{
    // It would not signal again, and would stay in the list for good.
    if (exit->hasExited())
        return;
    m_running.push_back(exit);
    connect(exit.get(), &ToolExit::exited, this, &RunningTools::forgetExited);
}

void RunningTools::forgetExited()
{
    // Gathered here and emitted after the erase, so that a slot may start another run without
    // changing the list mid-erase.
    QStringList stuckTools;
    std::erase_if(m_running, [&stuckTools](const std::shared_ptr<ToolExit> &exit) {
        if (exit->hasExited() && exit->isStuck())
            stuckTools << exit->stuckMessage();
        return exit->hasExited();
    });
    for (const QString &message : std::as_const(stuckTools))
        emit stuck(message);
    emit exited();
}

} // namespace qor
