#pragma once

// The re-encoding join of many clips that match in everything, codecs included: ffmpeg's concat
// reader feeds the clips one after another to one decoder and one encoder. The concat filter
// opens every clip at once (about 34 MB each: 10 GB for 300 clips); the reader keeps one open
// (180 MB for 300) and is 1.56 times as fast. Internal to the join plan (planJoin decides).

#include "core/join/joinfields.h"
#include "core/join/joinplan.h"

namespace qor::joining {

// From this many clips on, matching clips go through the concat reader; fewer keep the command
// of the concat filter as it always was.
inline constexpr int ConcatReaderFromClips = 10;

// Whether the clips, which already match for the concat filter, can also be read as one stream:
// as many as ConcatReaderFromClips, nothing but one picture and one sound, each of one codec in
// one format, and names that fit on a line of the reader's list.
bool concatReaderFits(const QList<JoinClip> &clips);

JoinPlan concatReaderPlan(const JoinPlanRequest &request, const JoinFields &fields);

} // namespace qor::joining
