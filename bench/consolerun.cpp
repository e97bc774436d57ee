/*
 * Measures runs by difference: RunMeter takes CPU and clock readings when made, and finish()
 * subtracts them from later ones. runInConsoleWindow() keeps the run, its window and a local event
 * loop on the stack, and blocks in that loop until a signal ends it.
 */
#include "consolerun.h"

#include "app/consolewindow.h"

#include <QDialog>
#include <QEventLoop>

#include <sys/resource.h>

namespace consolebench {

double cpuMs(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    // User plus system time: 1 s and 250000 us of one give 1000 + 250 = 1250 ms.
    return usage.ru_utime.tv_sec * 1e3 + usage.ru_utime.tv_usec / 1e3
        + usage.ru_stime.tv_sec * 1e3 + usage.ru_stime.tv_usec / 1e3;
}

long maxRssKb(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return usage.ru_maxrss; // kilobytes on Linux
}

RunMeter::RunMeter() : m_ownCpu(cpuMs(RUSAGE_SELF)), m_childCpu(cpuMs(RUSAGE_CHILDREN))
{
    m_clock.start();
}

void RunMeter::finish(Sample &sample) const
{
    sample.wallMs = double(m_clock.nsecsElapsed()) / 1e6;
    // RUSAGE_SELF counts from process start, so the first reading takes out earlier runs.
    sample.ownCpuMs = cpuMs(RUSAGE_SELF) - m_ownCpu;
    sample.childCpuMs = cpuMs(RUSAGE_CHILDREN) - m_childCpu;
}

QString mib(long kb)
{
    // 1536 kB gives "1.5 MiB".
    return QString::number(kb / 1024.0, 'f', 1) + QStringLiteral(" MiB");
}

qor::ToolOutcome runInConsoleWindow(const qor::CommandLine &command,
                                    const std::function<void(qor::ToolRun &, qor::ConsoleWindow &)> &hook)
{
    qor::ProcessToolRun run(command);
    // Declared after run, so destroyed before the run it was given.
    qor::ConsoleWindow console(run);
    // Handlers the hook connects to finished run before the loop's quit, connected below.
    hook(run, console);
    QEventLoop loop;
    QObject::connect(&console, &QDialog::finished, &loop, &QEventLoop::quit);
    QObject::connect(&run, &qor::ToolRun::ended, &loop, [&loop](const qor::ToolOutcome &ended) {
        // A success or a cancel keeps the loop going until the window reports finished.
        if (!ended.succeeded() && ended.kind != qor::ToolOutcome::Kind::Cancelled)
            loop.quit();
    });
    run.start();
    console.open();
    loop.exec();
    return run.outcome();
}

} // namespace consolebench
