/*
 * Collects the clips' facts for keptCoverAndAttachments and passes what is lost to the plan.
 */
#include "core/join/joinextras.h"

#include "core/jobs/keptstreams.h"

namespace qor::joining {

CommandLine joinExtras(const JoinPlanRequest &request, JoinPlan &plan)
{
    if (request.watermarkPass)
        return CommandLine(Tool::Ffmpeg, QString());
    // Kept in the clips' order, so positions match the run's input numbers.
    QList<MediaInfo> clips;
    for (const JoinClip &clip : request.clips)
        clips.append(clip.info);
    const KeptStreams kept = keptCoverAndAttachments(clips, 0, request.output, {1, true});
    plan.notes.append(kept.lost);
    return kept.extras;
}

} // namespace qor::joining
