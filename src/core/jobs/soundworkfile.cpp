#include "core/jobs/soundworkfile.h"

#include "core/media/outputcontainer.h"

#include <QStringList>

#include <algorithm>

namespace qor {

QString workSoundCodec(const MediaInfo &source)
{
    const QList<StreamInfo> sounds = source.audioStreams();
    if (sounds.isEmpty())
        return {};
    const StreamInfo &sound = sounds.first();
    if (sound.codec.startsWith(QLatin1String("pcm_f")))
        return QStringLiteral("pcm_f32le");
    // Lossless sound says how many bits it holds; lossy sound says nothing and keeps 16 bits.
    if (sound.bitDepth > 24)
        return QStringLiteral("pcm_s32le");
    if (sound.bitDepth > 16)
        return QStringLiteral("pcm_s24le");
    return {};
}

bool soxDecodesSound(const MediaInfo &source)
{
    // Narrowband only: the calls phones record. Wideband (.awb) stays with ffmpeg.
    return source.readable && source.formatName == QLatin1String("amr") && !source.audioStreams().isEmpty()
        && source.audioStreams().first().codec == QLatin1String("amr_nb");
}

CommandLine soxDecodeCommand(const QString &soxProgram, const QString &source, const QString &workFile)
{
    return CommandLine(Tool::Sox, soxProgram)
        .literal(QStringLiteral(" -t amr-nb "))
        .quoted(source)
        .literal(QStringLiteral(" "))
        .quoted(workFile);
}

QString fileStartOrigin(const MediaInfo &source)
{
    static const QStringList discontinuous = {"mpegts", "mpeg"};
    return source.readable && discontinuous.contains(source.formatName) ? QStringLiteral(" -itsoffset 0.000001")
                                                                         : QString();
}

double workSoundLength(const MediaInfo &source, bool fromFileStart)
{
    const QList<StreamInfo> sounds = source.audioStreams();
    if (!source.readable || sounds.isEmpty())
        return -1;
    const StreamInfo &sound = sounds.first();
    // Bare sound streams and MPEG transport streams have their length guessed from the bit rate;
    // a cut there would leave silence on, or cut sound off.
    if (lengthGuessedFromBitRate(source.formatName))
        return -1;
    double length = sound.duration;
    if (length <= 0)
        return -1;
    if (fromFileStart)
        length += std::max(0.0, sound.startTime - source.startTime);
    return length;
}

} // namespace qor
