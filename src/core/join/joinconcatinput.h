#pragma once

// What every join through ffmpeg's concat reader starts with. Internal to the join plan.

#include "core/join/joinplan.h"
#include "core/jobs/recordingtags.h"
#include "core/process/commandline.h"

#include <QString>

#include <functional>

namespace qor::joining {

// One clip's entry after its "file" line: "inpoint" and "duration" lines, or none.
using ConcatPlacement = std::function<QString(const JoinClip &clip)>;

struct ConcatInput
{
    CommandLine command; // ffmpeg with its inputs, up to the maps
    RecordingTags tags;  // the first clip's date and a phone's tags, for the options after the maps
};

// Writes the clip list into the plan's work files, each clip placed as placement says, and
// starts the command: the list, the chapters' file (the reader keeps no chapters) and the first
// clip once more for its tags (the reader gives none). byPicture places the chapters by the
// clips' pictures rather than their whole lengths.
ConcatInput concatInput(JoinPlan &plan, const JoinPlanRequest &request, const ConcatPlacement &placement,
                        bool byPicture);

} // namespace qor::joining
