#pragma once

// The lossless join: ffmpeg's concat demuxer copies the clips' streams one after another.
// Internal to the join plan (planJoin decides when it is used).

#include "core/join/joinclipfacts.h"
#include "core/join/joinplan.h"
#include "core/media/outputcontainer.h"

#include <QString>

namespace qor::joining {

// Why the clips cannot simply be copied one after another; empty when they can.
QString streamCopyObstacle(const JoinPlanRequest &request);

// The stream-copy plan: one list of the clips, one ffmpeg run; streams the container cannot
// hold are left out with a note. Only for clips without an obstacle.
JoinPlan streamCopyPlan(const JoinPlanRequest &request, const OutputContainer &container);

} // namespace qor::joining
