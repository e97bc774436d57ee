/*
 * Blocks its caller in nested event loops while a tool runs, so the outcome it returns is final.
 */
#include "app/consoletoolrunner.h"

#include "app/consolewindow.h"

#include <QEventLoop>

namespace qor {

ToolOutcome ConsoleToolRunner::run(const CommandLine &commandLine)
{
    ToolRun run(commandLine);
    run.setGracePeriod(m_gracePeriodMs);
    run.start();
    if (run.hasEnded())
        return run.outcome(); // could not be started: there is nothing to show

    ConsoleWindow console(run, m_parent);
    if (m_hook)
        m_hook(console);
    console.exec();
    // The dialog can return before the tool has ended; the run is then cancelled and waited for.
    if (!run.hasEnded()) {
        QEventLoop waitForEnd;
        QObject::connect(&run, &ToolRun::ended, &waitForEnd, &QEventLoop::quit);
        run.cancel();
        waitForEnd.exec();
    }
    return run.outcome();
}

} // namespace qor
