#include "core/media/outputcontainer.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace qor {

bool OutputContainer::takesPictureAsItIs(const QString &codec) const
{
    return picturesTakenAsTheyAre.contains(QStringLiteral("*")) || picturesTakenAsTheyAre.contains(codec);
}

bool OutputContainer::takesSoundAsItIs(const QString &codec) const
{
    return soundTakenAsItIs.contains(QStringLiteral("*")) || soundTakenAsItIs.contains(codec);
}

bool OutputContainer::takesSubtitleAsItIs(const QString &codec) const
{
    return subtitlesTakenAsTheyAre.contains(codec);
}

QString OutputContainer::inWords() const
{
    return extension.isEmpty() ? QCoreApplication::translate("qor::OutputContainer", "this kind of file") : extension;
}

bool isTextSubtitleCodec(const QString &codec)
{
    static const QStringList text = {"subrip", "srt", "ass", "ssa", "mov_text", "webvtt", "text"};
    return text.contains(codec);
}

OutputContainer outputContainer(const QString &fileName)
{
    OutputContainer container;
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (!suffix.isEmpty())
        container.extension = QLatin1Char('.') + suffix;

    // The codecs each muxer of Debian's ffmpeg writes by default and takes without complaint.
    const QStringList mp4Pictures = {"h264", "hevc", "mpeg4", "av1", "vp9", "mjpeg", "mpeg2video", "prores"};
    container.knownVideoKind = true;
    if (suffix == QLatin1String("mp4") || suffix == QLatin1String("m4v")) {
        container.defaultVideoCodec = QStringLiteral("h264");
        container.picturesTakenAsTheyAre = mp4Pictures;
        container.textSubtitleCodec = QStringLiteral("mov_text");
        container.subtitlesTakenAsTheyAre = {"mov_text"};
        container.soundTakenAsItIs = {"aac", "mp3", "ac3", "eac3", "alac", "opus"};
        container.keepsFrameTimes = true;
        container.namesTracksByHandler = true;
    } else if (suffix == QLatin1String("mov")) {
        container.defaultVideoCodec = QStringLiteral("h264");
        container.picturesTakenAsTheyAre = mp4Pictures + QStringList{"dvvideo", "rawvideo", "qtrle"};
        container.textSubtitleCodec = QStringLiteral("mov_text");
        container.subtitlesTakenAsTheyAre = {"mov_text"};
        container.soundTakenAsItIs = {"aac", "mp3", "ac3", "eac3", "alac", "pcm_s16le", "pcm_s16be",
                                      "pcm_s24le", "pcm_s24be", "pcm_f32le"};
        container.keepsFrameTimes = true;
        container.namesTracksByHandler = true;
    } else if (suffix == QLatin1String("mkv") || suffix == QLatin1String("mka")) {
        container.knownVideoKind = suffix == QLatin1String("mkv");
        container.defaultVideoCodec = QStringLiteral("h264");
        container.picturesTakenAsTheyAre = {"*"};
        container.textSubtitleCodec = QStringLiteral("srt");
        container.subtitlesTakenAsTheyAre = {"subrip", "ass", "ssa", "webvtt", "dvd_subtitle", "hdmv_pgs_subtitle",
                                             "dvb_subtitle"};
        container.soundTakenAsItIs = {"*"};
        container.keepsFrameTimes = true;
    } else if (suffix == QLatin1String("webm")) {
        container.defaultVideoCodec = QStringLiteral("vp9");
        container.pictureEncoder = QStringLiteral("libvpx-vp9");
        container.picturesTakenAsTheyAre = {"vp8", "vp9", "av1"};
        container.picturesInWords = QCoreApplication::translate("qor::OutputContainer", "VP8, VP9 or AV1");
        container.soundEncoder = QStringLiteral("libopus");
        container.copiesOnlyListedSound = true;
        container.textSubtitleCodec = QStringLiteral("webvtt");
        container.subtitlesTakenAsTheyAre = {"webvtt"};
        container.soundTakenAsItIs = {"opus", "vorbis"};
        container.keepsFrameTimes = true;
    } else if (suffix == QLatin1String("avi")) {
        container.defaultVideoCodec = QStringLiteral("mpeg4");
        container.picturesTakenAsTheyAre = {"h264", "mpeg4", "mjpeg", "dvvideo", "msmpeg4v3", "rawvideo", "huffyuv"};
        container.soundTakenAsItIs = {"mp3", "ac3", "pcm_s16le", "pcm_u8"};
        container.needsFramesInOrder = true;
        container.unskippedPrimingSamples = 1105;
    } else if (suffix == QLatin1String("flv")) {
        container.defaultVideoCodec = QStringLiteral("flv1");
        container.picturesTakenAsTheyAre = {"h264", "flv1"};
        container.soundTakenAsItIs = {"mp3", "aac"};
        container.oneSoundTrack = true;
    } else if (suffix == QLatin1String("3gp")) {
        // ffmpeg's own choices, H.263 and AMR, take a few picture sizes and an encoder Debian leaves out.
        container.defaultVideoCodec = QStringLiteral("h264");
        container.pictureEncoder = QStringLiteral("libx264");
        container.picturesTakenAsTheyAre = {"h264", "h263", "mpeg4"};
        container.soundEncoder = QStringLiteral("aac");
        container.textSubtitleCodec = QStringLiteral("mov_text");
        container.copiesOnlyListedSound = true;
        container.subtitlesTakenAsTheyAre = {"mov_text"};
        container.soundTakenAsItIs = {"aac", "amr_nb", "amr_wb"};
        container.keepsFrameTimes = true;
        container.namesTracksByHandler = true;
    } else if (QStringList{"mpg", "mpeg", "vob"}.contains(suffix)) {
        // MPEG program streams, as DVDs hold them: H.264 in them loses its frames' times.
        container.defaultVideoCodec = QStringLiteral("mpeg2video");
        container.pictureEncoder = QStringLiteral("mpeg2video");
        container.picturesTakenAsTheyAre = {"mpeg1video", "mpeg2video"};
        container.picturesInWords = QCoreApplication::translate("qor::OutputContainer", "MPEG-1 or MPEG-2");
        container.soundTakenAsItIs = {"mp2", "ac3"};
    } else if (QStringList{"ts", "m2ts", "mts"}.contains(suffix)) {
        container.defaultVideoCodec = QStringLiteral("h264");
        container.pictureEncoder = QStringLiteral("libx264");
        container.picturesTakenAsTheyAre = {"h264", "hevc", "mpeg2video"};
        container.soundEncoder = QStringLiteral("aac");
        container.soundTakenAsItIs = {"aac", "mp2", "mp3", "ac3", "eac3"};
    } else if (suffix == QLatin1String("ogv")) {
        container.defaultVideoCodec = QStringLiteral("theora");
        container.pictureEncoder = QStringLiteral("libtheora");
        container.picturesTakenAsTheyAre = {"theora", "vp8"};
        container.picturesInWords = QCoreApplication::translate("qor::OutputContainer", "Theora or VP8");
        container.copiesOnlyListedSound = true;
        container.soundTakenAsItIs = {"vorbis", "opus", "flac"};
    } else if (suffix == QLatin1String("wmv") || suffix == QLatin1String("asf")) {
        container.defaultVideoCodec = QStringLiteral("msmpeg4v3");
        container.picturesTakenAsTheyAre = {"h264", "msmpeg4v3", "wmv2", "mpeg4"};
        container.soundTakenAsItIs = {"wmav2", "mp3"};
    } else {
        container.knownVideoKind = false;
    }
    // What the kinds hold besides their tracks, sound files among them.
    const QStringList chapterKinds = {"mp4", "m4v", "m4a", "mov", "mkv", "mka", "webm", "mp3"};
    container.holdsChapters = chapterKinds.contains(suffix);
    if (QStringList{"mp4", "m4v", "m4a"}.contains(suffix))
        container.coverCodecs = {"mjpeg", "png", "bmp"};
    else if (suffix == QLatin1String("mp3"))
        container.coverCodecs = {"mjpeg", "png"};
    container.holdsAttachments = suffix == QLatin1String("mkv") || suffix == QLatin1String("mka");
    const QStringList datedKinds = {"mp4", "m4v", "m4a", "mov", "mkv", "mka", "webm",
                                    "flv", "mp3", "flac", "ogg", "oga", "opus", "ogv", "3gp"};
    container.holdsRecordingDate = datedKinds.contains(suffix);
    // 3GP keeps the date, but none of the keys a phone adds.
    container.holdsPhoneTags = (container.holdsRecordingDate && suffix != QLatin1String("3gp"))
        || QStringList{"wmv", "asf", "wma"}.contains(suffix);
    container.writesKeyedTags = QStringList{"mp4", "m4v", "m4a", "mov"}.contains(suffix);
    container.writesTimecodeTrack = QStringList{"mp4", "m4v", "mov"}.contains(suffix);
    return container;
}

} // namespace qor
