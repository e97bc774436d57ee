#pragma once

#include "core/mediaprobe.h"

#include <QString>

#include <optional>

namespace qor {

// The picture a job works on: the first video stream that is not an attached picture (the
// cover art of an .mp4, .m4a or .mkv). Nothing for sound alone or an unreadable file.
std::optional<StreamInfo> mainPicture(const MediaInfo &info);

// The main picture's frame rate; 0 when unknown or when there is no picture.
double mainPictureRate(const MediaInfo &info);

// Whether the source holds a video stream besides its main picture: a cover, a thumbnail or a
// second camera angle. Left to choose, ffmpeg takes the first video stream it finds, which may
// be the cover; such a source has its picture named by its stream number.
bool holdsOtherPictures(const MediaInfo &info);

// The "-map" specifier of the main picture of the given input: "1:V" (every moving picture, no
// cover) for an ordinary source, "1:3" when the source holds other video streams.
QString mainPictureMap(const MediaInfo &info, int input);

// The same as a stream specifier, without brackets: empty or "0:3".
QString mainPictureStream(const MediaInfo &info, int input);

// The filter-graph input label of the main picture: empty for an ordinary source, where ffmpeg's
// own choice is the main picture, "[0:3]" otherwise.
QString mainPictureLabel(const MediaInfo &info, int input);

} // namespace qor
