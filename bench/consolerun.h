#pragma once

// What the console benchmark measures a run with, and the run through the console window, shared
// by its ffmpeg workloads (consolebench.cpp) and its long-line workload (longlinebench.cpp).

#include "core/process/commandline.h"
#include "core/process/toolrun.h"

#include <QElapsedTimer>
#include <QString>

#include <functional>

namespace qor {
class ConsoleWindow;
}

namespace consolebench {

// What one run cost.
struct Sample
{
    double wallMs = 0;
    double ownCpuMs = 0;   // this program: reading the output, and for (b) the console's work
    double childCpuMs = 0; // ffmpeg
    qint64 outputBytes = 0;
    int lines = 0;         // lines ffmpeg printed (a), lines the console holds at its end (b)
};

// CPU time in ms of this program (RUSAGE_SELF) or of its ended children (RUSAGE_CHILDREN).
double cpuMs(int who);
// Peak resident memory in kB.
long maxRssKb(int who);

// Wall and CPU time from its making to finish().
class RunMeter
{
public:
    RunMeter();
    void finish(Sample &sample) const;

private:
    double m_ownCpu;
    double m_childCpu;
    QElapsedTimer m_clock;
};

// "12.3 MiB".
QString mib(long kb);

// Runs the command with its console window open, as a job shows it, until the window closes
// (or the tool fails, whose console stays open). hook sets up each run before it starts.
qor::ToolOutcome runInConsoleWindow(const qor::CommandLine &command,
                                    const std::function<void(qor::ToolRun &, qor::ConsoleWindow &)> &hook);

} // namespace consolebench
