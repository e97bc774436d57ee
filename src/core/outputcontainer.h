#pragma once

#include <QString>
#include <QStringList>

namespace qor {

// What the container of a file to be written can hold, judged as ffmpeg judges it: from the
// extension of its name.
struct OutputContainer
{
    QString extension;                // ".mp4", in lower case; empty when the name has none
    QString defaultVideoCodec;        // what ffmpeg encodes a picture with when no codec is named
    QString textSubtitleCodec;        // what text subtitles become in it; empty: it holds none
    QStringList subtitlesTakenAsTheyAre; // subtitle codecs written unchanged
    QStringList soundTakenAsItIs;     // sound codecs written unchanged; "*" for any
    bool oneSoundTrack = false;       // .flv
    // Every frame carries its own time (mp4, mov, mkv, webm), so a picture that starts between
    // two frames of its rate keeps its start.
    bool keepsFrameTimes = false;
    // mp4 and mov keep no track titles; players show the handler name instead.
    bool namesTracksByHandler = false;

    bool takesSoundAsItIs(const QString &codec) const;
    bool takesSubtitleAsItIs(const QString &codec) const;
    // ".avi", or "this kind of file" when the name has no extension, for a sentence.
    QString inWords() const;
};

OutputContainer outputContainer(const QString &fileName);

// Subtitles that are text (SubRip, ASS, mov_text, WebVTT), as against pictures (DVD, Blu-ray).
bool isTextSubtitleCodec(const QString &codec);

} // namespace qor
