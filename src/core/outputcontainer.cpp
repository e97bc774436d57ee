/*
 * Describes what an output file can hold, judged by its extension alone: the file is never opened.
 * outputContainer() fills in one record per known extension, and the record's methods then answer
 * from its lists whether a track can be copied or must be converted. Codec names are compared
 * exactly, case included.
 */
#include "core/outputcontainer.h"

#include <QFileInfo>

namespace qor {

bool OutputContainer::takesSoundAsItIs(const QString &codec) const
{
    // The entry "*" stands for every codec, so a container listing it also accepts names this code
    // has never heard of. The subtitle check below has no such entry.
    return soundTakenAsItIs.contains(QStringLiteral("*")) || soundTakenAsItIs.contains(codec);
}

bool OutputContainer::takesSubtitleAsItIs(const QString &codec) const
{
    return subtitlesTakenAsTheyAre.contains(codec);
}

QString OutputContainer::inWords() const
{
    return extension.isEmpty() ? QStringLiteral("this kind of file") : extension;
}

bool isTextSubtitleCodec(const QString &codec)
{
    static const QStringList text = {"subrip", "srt", "ass", "ssa", "mov_text", "webvtt", "text"};
    return text.contains(codec);
}

OutputContainer outputContainer(const QString &fileName)
{
    OutputContainer container;
    // Only the part after the last dot counts, in lower case: "Talk.v2.MP4" gives "mp4" and the
    // extension ".mp4". A name without a suffix matches no branch and keeps an empty extension.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (!suffix.isEmpty())
        container.extension = QLatin1Char('.') + suffix;

    // The codecs each muxer of Debian's ffmpeg writes by default and takes without complaint.
    if (suffix == QLatin1String("mp4") || suffix == QLatin1String("m4v")) {
        container.defaultVideoCodec = QStringLiteral("h264");
        container.textSubtitleCodec = QStringLiteral("mov_text");
        container.subtitlesTakenAsTheyAre = {"mov_text"};
        container.soundTakenAsItIs = {"aac", "mp3", "ac3", "eac3", "alac", "opus"};
        container.keepsFrameTimes = true;
        container.namesTracksByHandler = true;
    } else if (suffix == QLatin1String("mov")) {
        container.defaultVideoCodec = QStringLiteral("h264");
        container.textSubtitleCodec = QStringLiteral("mov_text");
        container.subtitlesTakenAsTheyAre = {"mov_text"};
        container.soundTakenAsItIs = {"aac", "mp3", "ac3", "eac3", "alac", "pcm_s16le", "pcm_s16be",
                                      "pcm_s24le", "pcm_s24be", "pcm_f32le"};
        container.keepsFrameTimes = true;
        container.namesTracksByHandler = true;
    } else if (suffix == QLatin1String("mkv") || suffix == QLatin1String("mka")) {
        container.defaultVideoCodec = QStringLiteral("h264");
        // "srt" names the encoder to ask for, while the list below has "subrip", the name ffmpeg
        // gives the codec of such a track.
        container.textSubtitleCodec = QStringLiteral("srt");
        container.subtitlesTakenAsTheyAre = {"subrip", "ass", "ssa", "webvtt", "dvd_subtitle", "hdmv_pgs_subtitle",
                                             "dvb_subtitle"};
        container.soundTakenAsItIs = {"*"};
        container.keepsFrameTimes = true;
    } else if (suffix == QLatin1String("webm")) {
        container.defaultVideoCodec = QStringLiteral("vp9");
        container.textSubtitleCodec = QStringLiteral("webvtt");
        container.subtitlesTakenAsTheyAre = {"webvtt"};
        container.soundTakenAsItIs = {"opus", "vorbis"};
        container.keepsFrameTimes = true;
    } else if (suffix == QLatin1String("avi")) {
        // No subtitle codecs are set here or for flv, so takesSubtitleAsItIs() relies on the
        // list's default.
        container.defaultVideoCodec = QStringLiteral("mpeg4");
        container.soundTakenAsItIs = {"mp3", "ac3", "pcm_s16le", "pcm_u8"};
    } else if (suffix == QLatin1String("flv")) {
        container.defaultVideoCodec = QStringLiteral("flv1");
        container.soundTakenAsItIs = {"mp3", "aac"};
        container.oneSoundTrack = true;
    }
    // An extension without a branch, such as ".ogg", comes back with the struct's defaults for
    // everything but the extension itself.
    return container;
}

} // namespace qor
