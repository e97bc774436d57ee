#pragma once

#include "core/process/commandline.h"
#include "core/media/mediaprobe.h"

#include <QString>
#include <QStringList>

namespace qor {

// What a result keeps of the tags that tell when, where and with what a recording was made: the
// date ("creation_time", by which gallery apps sort), a phone's make, model and place
// ("com.apple.quicktime.make", "location", "com.android.version", ...) and its timecode.
struct RecordingTags
{
    // " -map_metadata 0 -movflags +use_metadata_tags -metadata timecode=01:00:00:00", as the
    // destination needs; empty when the source has none of them.
    CommandLine options{Tool::Ffmpeg, QString()};
    // What the destination's kind cannot hold: "the recording date was left out".
    QStringList lost;
};

// The tags of ffmpeg's input sourceInput, for the destination. ffmpeg copies the first input's
// tags on its own, but never its date; tagsMapped: the command maps the source's tags itself
// already (" -map_metadata 1").
RecordingTags recordingTags(const MediaInfo &source, int sourceInput, const QString &destination,
                            bool tagsMapped = false);

// Whether the result has the source's timecode track again: mp4 and mov write one from the
// timecode that recordingTags() hands on.
bool timecodeTrackKept(const MediaInfo &source, const QString &destination);

// The source's starting timecode: its timecode track's, else its picture's; empty when it has none.
QString startTimecode(const MediaInfo &source);

} // namespace qor
