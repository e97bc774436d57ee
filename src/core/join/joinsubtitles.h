#pragma once

// The text subtitle tracks of a re-encoding join: each clip's tracks taken out as SubRip, then read
// back one track at a time, each part at its clip's start. Internal to the join plan.

#include "core/join/joinplan.h"
#include "core/media/outputcontainer.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace qor::joining {

// One subtitle track of the joined video: the time before its first part (clips without it),
// and its parts, one SubRip file per clip that has it.
struct SubtitlePart
{
    QString file;
    double length;
};

struct SubtitleTrack
{
    double offset = 0;
    QList<SubtitlePart> parts;
    StreamInfo model; // language and title
    QString list;     // the concat demuxer's list of the parts
};

// How many text subtitle tracks the joined video gets: as many as the clip with the most, none
// when the container holds none or a clip's length (which places the next clip's part) is
// unknown. Says so in the notes, and that subtitles made of pictures are left out.
int subtitleTrackCount(const QList<JoinClip> &clips, const OutputContainer &container, double totalSeconds,
                       QStringList &notes);

// A first run takes each clip's text tracks out as SubRip into the work folder; the parts of
// each track are later read through the concat demuxer, each placed at its clip's start.
QList<SubtitleTrack> takeOutSubtitles(const JoinPlanRequest &request, int tracks, JoinPlan &plan);

} // namespace qor::joining
