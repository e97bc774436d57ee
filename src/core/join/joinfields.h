#pragma once

// What the join does with interlaced clips, whose two fields were taken at different instants.
// Internal to the join plan (joinplan.cpp and the files of its methods).

#include "core/join/joinplan.h"
#include "core/process/commandline.h"

#include <QString>

namespace qor::joining {

struct JoinFields
{
    // The clips' field order ("tt") when the result keeps their fields; empty otherwise.
    QString kept;
    // Some clip is interlaced and the result cannot keep its fields: such clips are deinterlaced.
    bool deinterlace = false;

    bool keeps() const { return !kept.isEmpty(); }
    bool deinterlaces(const StreamInfo &video) const;
    // The filters that come first in the clip's chain, before any change of rate or size: the
    // deinterlacer, one frame for each frame, for a clip that deinterlaces(); a change to 4:2:0
    // that keeps the fields apart for a clip whose fields are kept; empty otherwise.
    QString firstFilters(const StreamInfo &video) const;
    // The encoder's options that keep the fields in their order (interlacedPictureOptions);
    // empty when they are not kept.
    CommandLine encoderOptions(const JoinPlanRequest &request) const;
};

// The fields are kept when every clip that has a picture is interlaced in the same order, at one
// size, pixel shape and frame rate, unturned, and the result is H.264 at that size; a clip without
// a picture, which gets black, is no obstacle. When any clip is interlaced otherwise, the
// interlaced clips are deinterlaced and the result is progressive.
JoinFields joinFields(const JoinPlanRequest &request);

// "1 of 2 clips deinterlaced": said after "Done!" too, as the result no longer holds the fields
// those clips had.
QString deinterlacedInWords(int deinterlaced, int clips);

} // namespace qor::joining
