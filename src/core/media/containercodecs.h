#pragma once

#include "core/process/commandline.h"
#include "core/media/encodingsettings.h"

#include <QString>

namespace qor {

// The picture encoder a re-encoded result names for its kind of file (see OutputContainer), after
// the common options: VP9 in .webm, H.264 in .3gp and .ts, MPEG-2 in .mpg and .vob at a frame
// rate MPEG-2 has (the nearest to frameRate; 0 when unknown leaves the rate alone). The quality
// slider becomes the encoder's own quality scale where it has no "-crf". Empty for the kinds
// where ffmpeg's choice is right, and whenever "Force libx264" names the encoder, except for
// " -bf 0 -avoid_negative_ts disabled" in .avi (see OutputContainer::needsFramesInOrder).
CommandLine containerPictureOptions(const EncodingSettings &settings, const QString &destination, double frameRate);

// " -flags +ildct+ilme -top 1 -x264-params tff=1" (-top 0 and bff=1 for bottom field first) for an
// interlaced picture encoded as H.264 at its own size, so the result keeps its fields and their
// order; empty otherwise. A resized picture is scaled as whole frames and comes out progressive.
CommandLine interlacedPictureOptions(const EncodingSettings &settings, const QString &destination,
                                     const QString &fieldOrder);

// The field shown first of a picture with the field order ffprobe gives: "tff" for "tt" and "tb",
// "bff" for "bb" and "bt"; empty for a progressive picture or an unknown order.
QString firstField(const QString &fieldOrder);

// The filter that makes whole frames of an interlaced picture, one frame for each frame, with
// the field order ffprobe gives (the decoder's own flag is often wrong); empty for a progressive one.
QString deinterlacer(const QString &fieldOrder);
// The deinterlacer for a picture whose fields the result cannot keep: a resized one (its lines
// change), or one written in a codec other than H.264; empty when there is nothing to do.
QString deinterlacerFor(const EncodingSettings &settings, const QString &destination, const QString &fieldOrder);

// " -c:a aac" for a result whose every sound track is encoded again (the join); empty where
// ffmpeg's own choice works.
CommandLine containerSoundOptions(const QString &destination);

// Why a video result cannot be written to the destination's kind of file with these settings,
// in a sentence that names the extension; empty when it can.
QString destinationContainerProblem(const EncodingSettings &settings, const QString &destination);

// The frame rate MPEG-2 has nearest to the given one, as ffmpeg reads it ("30000/1001"); empty
// when the rate is one of them or unknown.
QString mpeg2FrameRate(double frameRate);

} // namespace qor
