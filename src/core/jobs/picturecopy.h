#pragma once

#include "core/process/commandline.h"
#include "core/media/encodingsettings.h"
#include "core/media/mediaprobe.h"

#include <QString>

namespace qor {

// "Keep the original picture (no re-encoding)" on the noise page: the picture is copied into
// the destination as it is, packet for packet, where that can work.

// Why the source's picture cannot be copied into the destination; empty when it can. A
// resize needs a new picture; a kind of file that cannot hold the source's codec (VP9 in .avi,
// H.264 in .webm) would make ffmpeg refuse.
QString pictureCopyObstacle(const EncodingSettings &settings, const QString &destination, const MediaInfo &source);

// The picture's options in the step that puts the cleaned sound back: a copy when it is asked
// for and can work, the common encoding options otherwise.
CommandLine pictureOptions(bool keepPicture, const EncodingSettings &settings, const QString &destination,
                           const MediaInfo &source);

// For the status after "Done!": why the picture was re-encoded although it was to be kept;
// empty when it was kept or not asked to be.
QString pictureNotKept(bool keepPicture, const EncodingSettings &settings, const QString &destination,
                       const MediaInfo &source);

// For the status after "Done!" of a re-encoded picture: said when the source's fields could not
// be kept (a resize, a codec other than H.264) and it was deinterlaced; empty otherwise.
QString deinterlacedNote(const EncodingSettings &settings, const QString &destination, const MediaInfo &source);

} // namespace qor
