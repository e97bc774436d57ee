#pragma once

#include "core/media/mediaprobe.h"

#include <QString>
#include <QStringList>

namespace qor {

// Where and how the watermark image is laid over the video, as the user set it. ffmpeg works
// every size and position out from the video's and the image's real sizes; nothing here
// knows them. The defaults lay the image at its own size, opaque, in the top-left corner,
// which gives the plain "overlay=0:0" the watermark job has always used.
struct WatermarkPlacement
{
    // The nine places: the corners, the middle of each edge, the centre.
    enum class Position {
        TopLeft,
        TopCentre,
        TopRight,
        MiddleLeft,
        Centre,
        MiddleRight,
        BottomLeft,
        BottomCentre,
        BottomRight,
    };
    static constexpr int PositionCount = 9;

    Position position = Position::TopLeft;
    // From the edges the image sits against, in per cent of the video's height, so the same
    // setting looks the same on any size of video.
    double marginPercent = 0;
    // The image's width in per cent of the video's width, its shape kept; 0: as the image is.
    double widthPercent = 0;
    // 100: as the image is; lower values multiply its alpha, so it shows through.
    double opacityPercent = 100;

    bool keepsImageSize() const { return widthPercent <= 0; }
    bool isDefault() const { return *this == WatermarkPlacement(); }
    bool operator==(const WatermarkPlacement &other) const = default;
};

// "Top left", "Centre", "Bottom right", ... as the page lists them.
QString positionName(WatermarkPlacement::Position position);

// The filter graph that lays the image over the video. videoStream and imageStream are ffmpeg
// stream specifiers ("0:v:0", "1:v"); empty ones leave the choice of the input's picture to
// ffmpeg, as the plain overlay always did. With the defaults and no streams named this is
// exactly "overlay=0:0". The graph's one output is the marked picture, so filters that follow
// it can be added after a comma.
// picture is the video's main picture as ffprobe read it. Its pixel shape lays the image as the
// viewer sees the picture: on a DVD's 720x576 16:9 picture (pixels 64:45 wide) the image is
// stored narrower by that much, and its size and margin are measured on the picture as shown.
// An HDR picture is mapped to SDR before the image is laid on it (see sdrToneMap).
QString watermarkFilterGraph(const WatermarkPlacement &placement, const QString &videoStream = {},
                             const QString &imageStream = {}, const StreamInfo &picture = {});

// The filters after the graph that show its picture as the viewer sees it, in square pixels
// (for the preview's frame); empty for a picture of square pixels.
QString squarePixelsFilter(const StreamInfo &picture);

// Why the image cannot be laid over a video, naming it: it is not a picture ffmpeg can read.
// Empty when it can.
QString watermarkImageProblem(const QString &imagePath, const MediaInfo &image);

// Said before the job runs, which runs all the same: the image is larger than the video at
// its own size, or it is opaque and hides more than a quarter of the picture. Nothing is said
// when a size is unknown.
QStringList watermarkImageNotes(const MediaInfo &video, const MediaInfo &image, const WatermarkPlacement &placement);

QString imageLargerThanVideoNote();
QString opaqueImageNote();

} // namespace qor
