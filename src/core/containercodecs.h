#pragma once

#include "core/commandline.h"
#include "core/encodingsettings.h"

#include <QString>

namespace qor {

// The picture encoder a re-encoded result names for its kind of file (see OutputContainer), after
// the common options: VP9 in .webm, H.264 in .3gp and .ts, MPEG-2 in .mpg and .vob at a frame
// rate MPEG-2 has (the nearest to frameRate; 0 when unknown leaves the rate alone). The quality
// slider becomes the encoder's own quality scale where it has no "-crf". Empty for the kinds
// where ffmpeg's choice is right, and whenever "Force libx264" names the encoder.
CommandLine containerPictureOptions(const EncodingSettings &settings, const QString &destination, double frameRate);

// " -c:a aac" for a result whose every sound track is encoded again (the join); empty where
// ffmpeg's own choice works.
CommandLine containerSoundOptions(const QString &destination);

// Why a video result cannot be written to the destination's kind of file with these settings,
// in a sentence that names the extension; empty when it can.
QString destinationKindProblem(const EncodingSettings &settings, const QString &destination);

// The frame rate MPEG-2 has nearest to the given one, as ffmpeg reads it ("30000/1001"); empty
// when the rate is one of them or unknown.
QString mpeg2FrameRate(double frameRate);

} // namespace qor
