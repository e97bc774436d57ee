/*
 * Answers what a kind of file can hold by looking its extension up in one fixed table.
 * outputContainer() copies the matching row, adds the extension as typed in lower case and
 * translates the one field meant for sentences; the member functions then test codecs against that
 * copy. isAudioFile() goes through the same lookup, while lengthGuessedFromBitRate() searches the
 * table by ffprobe's format name instead. The two codec functions at the top stand apart from the
 * table and use short lists of their own.
 */
#include "core/media/outputcontainer.h"

#include "core/files/filenameparts.h"

#include <QCoreApplication>

namespace qor {

// The "*" is an ordinary list entry tested for by name, not a pattern, so something like "pcm_*"
// would match nothing. With an empty list, as the sound kinds have, every codec is refused.
bool OutputContainer::takesPictureAsItIs(const QString &codec) const
{
    return picturesTakenAsTheyAre.contains(QStringLiteral("*")) || picturesTakenAsTheyAre.contains(codec);
}

// Works as takesPictureAsItIs() does: .webm lists "opus" and "vorbis", so "aac" gives false, while
// .mkv's "*" accepts even a codec name that is empty.
bool OutputContainer::takesSoundAsItIs(const QString &codec) const
{
    return soundTakenAsItIs.contains(QStringLiteral("*")) || soundTakenAsItIs.contains(codec);
}

// There is no "*" here: a kind has to list each subtitle codec it takes, as MkvSubtitles does.
bool OutputContainer::takesSubtitleAsItIs(const QString &codec) const
{
    return subtitlesTakenAsTheyAre.contains(codec);
}

QString OutputContainer::inWords() const
{
    return extension.isEmpty() ? QCoreApplication::translate("qor::OutputContainer", "this kind of file") : extension;
}

// The match is exact and in lower case; an unknown codec counts as not text.
bool isTextSubtitleCodec(const QString &codec)
{
    static const QStringList text = {"subrip", "srt", "ass", "ssa", "mov_text", "webvtt", "text"};
    return text.contains(codec);
}

// Maps the codec's name to the encoder's, which differ for all but AAC: "mp3" gives "libmp3lame",
// "flac" gives an empty string. A codec added here must be one whose encoder really puts priming
// samples first.
QString primedSoundEncoder(const QString &codec)
{
    static const QList<std::pair<QString, QString>> primed = {
        {"aac", "aac"}, {"mp3", "libmp3lame"}, {"opus", "libopus"}, {"vorbis", "libvorbis"}};
    for (const auto &[primedCodec, encoder] : primed) {
        if (primedCodec == codec)
            return encoder;
    }
    return {};
}

// Each kind names only what it has; every other fact keeps its default, on purpose.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

// One kind of file: the extensions that name it, what it holds, and, for a kind ffprobe guesses
// the length of, the name ffprobe gives it.
struct ContainerKind
{
    // Lower case and without the dot, because outputContainer() compares them with a suffix
    // brought to that form. An extension belongs in one row only, since the first match wins.
    QStringList suffixes;
    // The extension field stays empty in the table; outputContainer() fills it, so .m4v and .mp4
    // share a row but each keeps its own name.
    OutputContainer facts;
    QString probedFormat = {}; // ffprobe's format_name, where its length is guessed from the bit rate
};

// The codecs each muxer of Debian's ffmpeg writes by default and takes without complaint.
const QStringList Mp4Pictures = {"h264", "hevc", "mpeg4", "av1", "vp9", "mjpeg", "mpeg2video", "prores"};
const QStringList Mp4Sound = {"aac", "mp3", "ac3", "eac3", "alac", "opus"};
// Unlike Mp4Sound this has the PCM codecs and no Opus, so the two lists cannot be merged.
const QStringList MovSound = {"aac", "mp3", "ac3", "eac3", "alac", "pcm_s16le", "pcm_s16be",
                              "pcm_s24le", "pcm_s24be", "pcm_f32le"};
// Both text and picture subtitles. "mov_text" is left out, so text coming from an .mp4 is not
// taken as it is and needs the kind's textSubtitleCodec, "srt".
const QStringList MkvSubtitles = {"subrip", "ass", "ssa", "webvtt", "dvd_subtitle", "hdmv_pgs_subtitle", "dvb_subtitle"};
// Shared by .mp4 and .m4a; .mov leaves its cover list empty.
const QStringList Mp4Covers = {"mjpeg", "png", "bmp"};

// Matroska's facts; .mka is the same, holding no picture of its own.
OutputContainer matroska(bool video)
{
    // Named fields must stay in the order the struct declares them, or this does not compile.
    // soundKind is not set, so isAudioFile() says false for .mka too.
    return {.knownVideoKind = video, .defaultVideoCodec = "h264", .picturesTakenAsTheyAre = {"*"},
            .textSubtitleCodec = "srt", .subtitlesTakenAsTheyAre = MkvSubtitles, .soundTakenAsItIs = {"*"},
            .keepsFrameTimes = true, .holdsChapters = true, .holdsAttachments = true,
            .holdsRecordingDate = true, .holdsPhoneTags = true};
}

// The table is built once, on the first call, and copies the lists above into its rows. That first
// call must therefore come after this file's globals are set up, not from another file's static
// initialiser.
const QList<ContainerKind> &containerKinds()
{
    // picturesInWords holds the English; outputContainer() translates it.
    static const QList<ContainerKind> kinds = {
        {{"mp4", "m4v"},
         {.knownVideoKind = true, .defaultVideoCodec = "h264", .picturesTakenAsTheyAre = Mp4Pictures,
          .textSubtitleCodec = "mov_text", .subtitlesTakenAsTheyAre = {"mov_text"}, .soundTakenAsItIs = Mp4Sound,
          .keepsFrameTimes = true, .namesTracksByHandler = true, .holdsChapters = true, .coverCodecs = Mp4Covers,
          .holdsRecordingDate = true, .holdsPhoneTags = true, .writesKeyedTags = true, .writesTimecodeTrack = true}},
        {{"mov"},
         {.knownVideoKind = true, .defaultVideoCodec = "h264",
          .picturesTakenAsTheyAre = Mp4Pictures + QStringList{"dvvideo", "rawvideo", "qtrle"},
          .textSubtitleCodec = "mov_text", .subtitlesTakenAsTheyAre = {"mov_text"}, .soundTakenAsItIs = MovSound,
          .keepsFrameTimes = true, .namesTracksByHandler = true, .holdsChapters = true, .holdsRecordingDate = true,
          .holdsPhoneTags = true, .writesKeyedTags = true, .writesTimecodeTrack = true}},
        {{"mkv"}, matroska(true)},
        {{"mka"}, matroska(false)},
        {{"webm"},
         {.knownVideoKind = true, .defaultVideoCodec = "vp9", .pictureEncoder = "libvpx-vp9",
          .picturesTakenAsTheyAre = {"vp8", "vp9", "av1"},
          .picturesInWords = QT_TRANSLATE_NOOP("qor::OutputContainer", "VP8, VP9 or AV1"),
          .soundEncoder = "libopus", .copiesOnlyListedSound = true, .textSubtitleCodec = "webvtt",
          .subtitlesTakenAsTheyAre = {"webvtt"}, .soundTakenAsItIs = {"opus", "vorbis"}, .keepsFrameTimes = true,
          .holdsChapters = true, .holdsRecordingDate = true, .holdsPhoneTags = true}},
        {{"avi"},
         {.knownVideoKind = true, .defaultVideoCodec = "mpeg4",
          .picturesTakenAsTheyAre = {"h264", "mpeg4", "mjpeg", "dvvideo", "msmpeg4v3", "rawvideo", "huffyuv"},
          .needsFramesInOrder = true, .unskippedPrimingSamples = 1105,
          .soundTakenAsItIs = {"mp3", "ac3", "pcm_s16le", "pcm_u8"}}},
        {{"flv"},
         {.knownVideoKind = true, .defaultVideoCodec = "flv1", .picturesTakenAsTheyAre = {"h264", "flv1"},
          .soundTakenAsItIs = {"mp3", "aac"}, .oneSoundTrack = true, .holdsRecordingDate = true,
          .holdsPhoneTags = true}},
        // ffmpeg's own choices, H.263 and AMR, take a few picture sizes and an encoder Debian leaves
        // out. 3GP keeps the date, but none of the keys a phone adds.
        {{"3gp"},
         {.knownVideoKind = true, .defaultVideoCodec = "h264", .pictureEncoder = "libx264",
          .picturesTakenAsTheyAre = {"h264", "h263", "mpeg4"}, .soundEncoder = "aac", .copiesOnlyListedSound = true,
          .textSubtitleCodec = "mov_text", .subtitlesTakenAsTheyAre = {"mov_text"},
          .soundTakenAsItIs = {"aac", "amr_nb", "amr_wb"}, .keepsFrameTimes = true, .namesTracksByHandler = true,
          .holdsRecordingDate = true}},
        // MPEG program streams, as DVDs hold them: H.264 in them loses its frames' times.
        {{"mpg", "mpeg", "vob"},
         {.knownVideoKind = true, .defaultVideoCodec = "mpeg2video", .pictureEncoder = "mpeg2video",
          .picturesTakenAsTheyAre = {"mpeg1video", "mpeg2video"},
          .picturesInWords = QT_TRANSLATE_NOOP("qor::OutputContainer", "MPEG-1 or MPEG-2"),
          .soundTakenAsItIs = {"mp2", "ac3"}}},
        {{"ts", "m2ts", "mts"},
         {.knownVideoKind = true, .defaultVideoCodec = "h264", .pictureEncoder = "libx264",
          .picturesTakenAsTheyAre = {"h264", "hevc", "mpeg2video"}, .soundEncoder = "aac",
          .soundTakenAsItIs = {"aac", "mp2", "mp3", "ac3", "eac3"}},
         "mpegts"},
        {{"ogv"},
         {.knownVideoKind = true, .defaultVideoCodec = "theora", .pictureEncoder = "libtheora",
          .picturesTakenAsTheyAre = {"theora", "vp8"},
          .picturesInWords = QT_TRANSLATE_NOOP("qor::OutputContainer", "Theora or VP8"), .copiesOnlyListedSound = true,
          .soundTakenAsItIs = {"vorbis", "opus", "flac"}, .holdsRecordingDate = true, .holdsPhoneTags = true}},
        {{"wmv", "asf"},
         {.knownVideoKind = true, .defaultVideoCodec = "msmpeg4v3",
          .picturesTakenAsTheyAre = {"h264", "msmpeg4v3", "wmv2", "mpeg4"}, .soundTakenAsItIs = {"wmav2", "mp3"},
          .holdsPhoneTags = true}},
        // Sound files.
        {{"m4a"},
         {.holdsChapters = true, .coverCodecs = Mp4Covers, .holdsRecordingDate = true, .holdsPhoneTags = true,
          .writesKeyedTags = true, .soundKind = true}},
        {{"mp3"},
         {.holdsChapters = true, .coverCodecs = {"mjpeg", "png"}, .holdsRecordingDate = true, .holdsPhoneTags = true,
          .soundKind = true},
         "mp3"},
        {{"flac"}, {.holdsRecordingDate = true, .holdsPhoneTags = true, .soundKind = true, .soxWritesIt = true}},
        {{"ogg", "oga", "opus"}, {.holdsRecordingDate = true, .holdsPhoneTags = true}},
        {{"wma"}, {.holdsPhoneTags = true, .soundKind = true}},
        {{"wav"}, {.soundKind = true, .soxWritesIt = true}},
        {{"aif", "aiff"}, {.soxWritesIt = true}},
        {{"amr"}, {.soundKind = true}, "amr"},
        {{"aac"}, {.soundKind = true}, "aac"},
        // Bare streams of other sound, known only for their guessed length.
        {{"ac3"}, {}, "ac3"},
        {{"eac3", "ec3"}, {}, "eac3"},
        {{"dts"}, {}, "dts"},
        {{"mp2"}, {}, "mp2"},
    };
    return kinds;
}

} // namespace

#pragma GCC diagnostic pop

// "Film.M4V" gives the suffix "m4v", the .mp4 row's facts and the extension ".m4v". An unlisted
// "film.xyz" gets the default facts, with knownVideoKind false, but still carries ".xyz"; a name
// without an extension gets the defaults and an empty extension.
OutputContainer outputContainer(const QString &fileName)
{
    const QString suffix = fileExtension(fileName).mid(1).toLower();
    OutputContainer container;
    for (const ContainerKind &kind : containerKinds()) {
        if (!suffix.isEmpty() && kind.suffixes.contains(suffix)) {
            container = kind.facts;
            break;
        }
    }
    // Set outside the loop so that an unknown kind also has its extension, which inWords() can
    // then put in a message.
    if (!suffix.isEmpty())
        container.extension = QLatin1Char('.') + suffix;
    // The English text is the key of the translation, so the context here must match the one in
    // the table's QT_TRANSLATE_NOOP. Only the copy is changed: the table keeps its English, and a
    // later call translates from it afresh.
    if (!container.picturesInWords.isEmpty())
        container.picturesInWords =
            QCoreApplication::translate("qor::OutputContainer", container.picturesInWords.toUtf8().constData());
    return container;
}

static QString asciiLower(const QString &text)
{
    QString lowered = text;
    for (QChar &c : lowered) {
        // 'a' - 'A' is 32, so 'W' (87) becomes 'w' (119); letters outside A to Z, such as 'É',
        // pass unchanged.
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    }
    return lowered;
}

// "Take.WAV" becomes ".wav", is looked up as "sound.wav" and finds soundKind set. "take.ogg" finds
// its row too, but that row leaves soundKind false, so the answer is false.
bool isAudioFile(const QString &fileName)
{
    const QString extension = asciiLower(fileExtension(fileName));
    // The made-up "sound" turns the bare extension back into a file name, which is what
    // outputContainer() expects.
    return !extension.isEmpty() && outputContainer(QStringLiteral("sound") + extension).soundKind;
}

// The whole format name is compared, case included: "mpegts" gives true, "wav" false. A new kind
// with a guessed length needs probedFormat filled in its row, even when it has no other facts, as
// the "dts" row shows.
bool lengthGuessedFromBitRate(const QString &probedFormat)
{
    for (const ContainerKind &kind : containerKinds()) {
        // Most rows have no probedFormat; without the first test an empty name from ffprobe would
        // match the .mp4 row and count as guessed.
        if (!kind.probedFormat.isEmpty() && kind.probedFormat == probedFormat)
            return true;
    }
    return false;
}

} // namespace qor
