#pragma once

#include "core/commandline.h"
#include "core/ffmpegprogress.h"
#include "core/toolrun.h"

#include <QList>
#include <QString>

namespace qor {

class StatusLine;

// Runs one command line to its end. The window's runner logs the line and shows the
// tool in its console window; the benchmarks use a plain one.
class ToolRunnerInterface
{
public:
    virtual ~ToolRunnerInterface() = default;
    virtual ToolOutcome RunTool(const CommandLine &commandLine) = 0;
};

struct JobStep
{
    QString statusMessage;
    CommandLine command;
    ProgressHint progress = {};
};

enum class JobResult { Done, Failed, Cancelled, LaunchFailed };

// Observes a job's progress from step to step (the window's progress display).
class JobObserver
{
public:
    virtual ~JobObserver() = default;
    virtual void stepStarted(int index, int count, const JobStep &step) = 0;
    virtual void jobEnded() = 0;
};

// Runs a job's steps in order, each announced on the status line first. The first step
// that does not end well stops the job and says why on the status line; no later step runs
// on missing or stale files. After the last step the expected output must exist and hold
// something: a tool that exits with 0 and writes nothing is a failure too. When the job fails,
// an output that the run itself created is removed; one that was there before is left alone.
class JobRunner
{
public:
    JobRunner(StatusLine &status, ToolRunnerInterface &runner, JobObserver *observer = nullptr);

    JobResult run(const QList<JobStep> &steps, const QString &expectedOutput = QString());

private:
    StatusLine &m_status;
    ToolRunnerInterface &m_runner;
    JobObserver *m_observer;
};

QString stepFailureMessage(const QString &stepMessage, const QString &reason);

} // namespace qor
