#pragma once

#include "core/jobs/job.h"

#include <QStringList>

#include <memory>

namespace qor::cli {

// A dry run is the real job with its steps' tools left out: the job reads its files (ffprobe,
// the measure of the noise stretch) as it always does, builds every step as it would run it,
// and each step ends at once as if it had done its work. What the steps would have run is
// kept, with the result's path in its hidden folder written as the destination itself.
class DryRun
{
public:
    explicit DryRun(ToolRunFactory realRuns);

    // The tools' runs for the job: quiet runs are real, steps are not.
    ToolRunFactory runs();
    // Follows the job's steps; call before it starts.
    void follow(Job &job);

    // The steps' command lines, quoted for a POSIX shell.
    QStringList commands() const { return m_state->commands; }
    // Whether every step the job planned has been reached (its end is then the missing result).
    bool reachedLastStep() const { return m_state->reachedLast; }

private:
    struct State
    {
        QStringList commands;
        bool nextIsStep = false;
        bool reachedLast = false;
    };
    ToolRunFactory m_realRuns;
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

// The arguments with the pending result's path (".../.qorvideotools-XXXXXX/<name>") written as
// the destination.
QStringList withDestination(const QStringList &arguments, const QString &destination);

} // namespace qor::cli
