#pragma once

#include <QString>
#include <QStringList>

namespace qor {

// What the container of a file to be written can hold, judged as ffmpeg judges it: from the
// extension of its name.
struct OutputContainer
{
    QString extension;                // ".mp4", in lower case; empty when the name has none
    // A kind of video file the jobs know how to write; any other is refused before work.
    bool knownVideoKind = false;
    // What a re-encoded picture becomes when "Force libx264" is cleared.
    QString defaultVideoCodec;
    // The encoder named for it where ffmpeg's own choice fails or does not suit the kind (H.263
    // in .3gp takes a few sizes only, MPEG-1 in .mpg); empty: ffmpeg's own choice.
    QString pictureEncoder;
    QStringList picturesTakenAsTheyAre; // picture codecs it holds; "*" for any
    QString picturesInWords;          // "VP8, VP9 or AV1", for a sentence
    // The encoder named for sound that is encoded again; empty: ffmpeg's own choice works.
    QString soundEncoder;
    // ffmpeg refuses to copy other sound into it (.webm, .ogv, .3gp); elsewhere the list holds
    // what players take, and ffmpeg copies more.
    bool copiesOnlyListedSound = false;
    // AVI keeps no time for each frame, only their order: a picture encoded with B-frames shows
    // late by the frames held back, so none are used.
    bool needsFramesInOrder = false;
    // The priming samples its own sound encoder puts before the sound, which players of the kind
    // do not skip (MP3 in .avi: 1105); they are cut from the sound's start before encoding.
    int unskippedPrimingSamples = 0;
    QString textSubtitleCodec;        // what text subtitles become in it; empty: it holds none
    QStringList subtitlesTakenAsTheyAre; // subtitle codecs written unchanged
    QStringList soundTakenAsItIs;     // sound codecs written unchanged; "*" for any
    bool oneSoundTrack = false;       // .flv
    // Every frame carries its own time (mp4, mov, mkv, webm), so a picture that starts between
    // two frames of its rate keeps its start.
    bool keepsFrameTimes = false;
    // mp4 and mov keep no track titles; players show the handler name instead.
    bool namesTracksByHandler = false;
    // Chapter marks (mp4, mov, m4a, mkv, webm, mp3).
    bool holdsChapters = false;
    // The picture codecs it keeps as a cover (an attached picture): mp4, m4a and mp3. ffmpeg's
    // mov and Matroska muxers would drop it or write it as a one-frame video track.
    QStringList coverCodecs;
    // Attached files, such as an .mkv's fonts.
    bool holdsAttachments = false;
    // The recording's date (creation_time) and a phone's make, model and place, as ffmpeg writes
    // them: mp4 and mov as QuickTime keys, Matroska, FLV, MP3, FLAC and Ogg as tags. Windows Media
    // files keep the tags but not the date; MPEG, AVI, WAV and AIFF keep neither.
    bool holdsRecordingDate = false;
    bool holdsPhoneTags = false;
    // mp4 and mov write the keys they do not know themselves ("com.apple.quicktime.make") only
    // when asked to write every tag as a QuickTime key.
    bool writesKeyedTags = false;
    // A timecode track made again from the picture's starting timecode (mp4, mov).
    bool writesTimecodeTrack = false;
    // A kind of sound file: a source of this kind is sound alone, and its noise is removed into one.
    bool soundKind = false;
    // sox writes it itself (WAV, FLAC, AIFF): the noise removal's last step needs no ffmpeg.
    bool soxWritesIt = false;

    bool takesPictureAsItIs(const QString &codec) const;
    bool takesSoundAsItIs(const QString &codec) const;
    bool takesSubtitleAsItIs(const QString &codec) const;
    // ".avi", or "this kind of file" when the name has no extension, for a sentence.
    QString inWords() const;
};

// The facts of the kind of file a name stands for, from its extension: one table holds them all.
OutputContainer outputContainer(const QString &fileName);

// True for the kinds of sound file (OutputContainer::soundKind), compared ignoring ASCII case:
// .wav .mp3 .wma .amr .aac .m4a .flac
bool isAudioFile(const QString &fileName);

// Whether ffprobe guesses the length of a file it names so (its format_name) from the bit rate:
// bare sound streams (aac, mp3, amr, ac3, eac3, dts, mp2) and MPEG transport streams.
bool lengthGuessedFromBitRate(const QString &probedFormat);

// The encoder of a sound codec whose encoder starts the sound with priming samples (AAC: 1024,
// MP3: 1105, Opus: 312, Vorbis), which a player skips once, at the start of a file; empty for
// sound without them.
QString primedSoundEncoder(const QString &codec);

// Subtitles that are text (SubRip, ASS, mov_text, WebVTT), as against pictures (DVD, Blu-ray).
bool isTextSubtitleCodec(const QString &codec);

} // namespace qor
