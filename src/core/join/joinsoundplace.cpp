/*
 * Measures a clip's sound against its picture, then either tells whether the two already agree or
 * builds the filter chain that makes them agree. Both answers start from the same offset and
 * length.
 */
#include "core/join/joinsoundplace.h"

#include <QStringList>

#include <cmath>

namespace qor::joining {

SoundPlace soundPlaceOf(const MediaInfo &info, const StreamInfo &sound)
{
    SoundPlace place;
    if (const auto video = firstVideo(info)) {
        place.offset = sound.startTime - video->startTime;
        place.length = video->duration > 0 ? video->duration : clipLength(info);
    } else {
        // With no picture, the clip's own start and length take its place.
        place.offset = sound.startTime - info.startTime;
        place.length = clipLength(info);
    }
    return place;
}

bool soundInStep(const MediaInfo &info, const StreamInfo &sound)
{
    const SoundPlace place = soundPlaceOf(info, sound);
    // AAC and MP3 end within a frame or two of the picture (1152 samples at 44.1 kHz: 26 ms).
    const double soundLength = sound.duration > 0 ? sound.duration : place.length;
    // An unknown length on either side passes, so the offset alone decides.
    return std::abs(place.offset) < 0.005 && (place.length <= 0 || std::abs(soundLength - place.length) < 0.05);
}

QString soundPlacement(const MediaInfo &info, const StreamInfo &sound, const AudioFormat &format)
{
    const SoundPlace place = soundPlaceOf(info, sound);
    QStringList filters = {QStringLiteral("asetpts=PTS-STARTPTS")};
    // Below a tenth of a millisecond, nothing is moved.
    if (place.offset < -1e-4)
        filters.append(QStringLiteral("atrim=start=%1,asetpts=PTS-STARTPTS").arg(ffmpegSeconds(-place.offset)));
    filters.append(QStringLiteral("aresample=%1,aformat=sample_rates=%1:channel_layouts=%2")
                       .arg(format.sampleRate)
                       .arg(format.layout));
    // The delay is counted in samples of the target rate, so it must follow aresample: 0.5 s at
    // 48000 Hz gives 24000S.
    if (place.offset > 1e-4)
        filters.append(QStringLiteral("adelay=delays=%1S:all=1").arg(std::lround(place.offset * format.sampleRate)));
    // Last, because the length runs from the picture's start and so includes the silence adelay
    // put in.
    if (place.length > 0)
        filters.append(QStringLiteral("apad=whole_dur=%1,atrim=end=%1").arg(ffmpegSeconds(place.length)));
    return filters.join(QLatin1Char(','));
}

} // namespace qor::joining
