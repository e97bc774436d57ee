#pragma once

// What a re-encoding join keeps of its clips besides picture, sound, subtitles and chapters.
// Internal to the join plan (joinplan.cpp and the files of its methods).

#include "core/join/joinplan.h"
#include "core/process/commandline.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace qor::joining {

// Maps and codecs for the joining run, given after the picture's own options (the cover's
// "-c:v:1 copy" must come after "-c:v libx264" to win over it); the clips are its inputs 0, 1, ...
// Where the destination's kind holds them: the cover of the first clip that has one (copied, as the
// joined video's second picture; the joined video takes the first clip's title the same way), and
// every clip's attached files (an .mkv's fonts), each file name once, since the clips of one series
// carry the same fonts. What the kind cannot hold goes into the plan's notes. Nothing before a
// watermark pass: its work file is not the result.
CommandLine joinExtras(const JoinPlanRequest &request, JoinPlan &plan);

} // namespace qor::joining
