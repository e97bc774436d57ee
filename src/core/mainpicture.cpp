/*
 * Picks one video stream of a probed source and words it as ffmpeg's map, specifier or label, all
 * resting on mainPicture so that they agree.
 */
#include "core/mainpicture.h"

namespace qor {

std::optional<StreamInfo> mainPicture(const MediaInfo &info)
{
    if (!info.readable)
        return std::nullopt;
    for (const StreamInfo &stream : info.streams)
        if (stream.isVideo())
            return stream;
    return std::nullopt;
}

double mainPictureRate(const MediaInfo &info)
{
    const std::optional<StreamInfo> picture = mainPicture(info);
    return picture ? picture->frameRate : 0;
}

bool holdsOtherPictures(const MediaInfo &info)
{
    const auto main = mainPicture(info);
    if (!main)
        return false;
    // Compares the type itself, not isVideo(), so that a cover, which mainPicture passes over,
    // counts too.
    for (const StreamInfo &stream : info.streams)
        if (stream.type == QLatin1String("video") && stream.index != main->index)
            return true;
    return false;
}

QString mainPictureMap(const MediaInfo &info, int input)
{
    // True only when mainPicture found a stream, so its result is dereferenced unchecked: stream 1
    // beside cover 0 in input 2 gives "2:1".
    if (holdsOtherPictures(info))
        return QStringLiteral("%1:%2").arg(input).arg(mainPicture(info)->index);
    return QStringLiteral("%1:V").arg(input);
}

QString mainPictureStream(const MediaInfo &info, int input)
{
    if (holdsOtherPictures(info))
        return QStringLiteral("%1:%2").arg(input).arg(mainPicture(info)->index);
    return {};
}

QString mainPictureLabel(const MediaInfo &info, int input)
{
    const QString stream = mainPictureStream(info, input);
    // An empty specifier stays empty, since "[]" would name no input.
    return stream.isEmpty() ? QString() : QLatin1Char('[') + stream + QLatin1Char(']');
}

} // namespace qor
