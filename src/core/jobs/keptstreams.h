#pragma once

#include "core/process/commandline.h"
#include "core/media/mediaprobe.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace qor {

// How a re-encoding job carries the source's sound tracks and subtitles into its result.
struct KeptStreams
{
    CommandLine options{Tool::Ffmpeg, QString()}; // " -map 1:2 -c:a:1 copy -map 1:3 -c:s:0 mov_text"
    QStringList lost; // what the result's container cannot hold: "the subtitles could not be kept in .avi"
    // The cover, attached files and chapters, given after the picture's own options: the cover's
    // "-c:v:1 copy" must come after "-c:v libx264" to win over it.
    CommandLine extras{Tool::Ffmpeg, QString()};
    bool coverKept = false;
};

// Where the source's cover picture goes in the result: the output video stream it becomes (1
// after the main picture, 0 for sound alone), and whether the result's picture options allow
// a copied cover beside it (a "-vf" resize would apply to the cover too, which ffmpeg refuses).
struct CoverPlace
{
    int outputStream = 1;
    bool copyable = true;
};

// Every sound track and subtitle of the source (ffmpeg's input number sourceInput) that the
// destination's container can hold: sound unchanged where the container takes its codec, else
// encoded with the container's own; subtitles unchanged or turned into the container's text
// subtitles. With cleanedSoundInput, the sound of that input takes the place of the source's
// first sound track, with its language and title. A source ffprobe could not read gives the
// cleaned sound alone, or nothing, so ffmpeg chooses as it always did.
// The cover picture, attached files and chapters go along where the destination holds them
// (see keptExtras).
struct OutputContainer;

// A track's language and name as the destination's kind keeps them, the one way every job names
// its tracks: a title, and in mp4 and mov the handler name too, which players show instead.
// copyLanguageAndTitle is false where ffmpeg copies them itself (a track mapped as it is).
void nameTrack(CommandLine &options, const OutputContainer &container, const QString &outputStream,
               const StreamInfo &stream, bool copyLanguageAndTitle = true);

KeptStreams keptStreams(const MediaInfo &source, int sourceInput, const QString &destination,
                        std::optional<int> cleanedSoundInput = std::nullopt, CoverPlace cover = {});

// The cover and the attached files a result keeps of its sources (ffmpeg's inputs firstInput,
// firstInput + 1, ...), the one rule of every job: the first cover the destination's kind holds,
// copied as it is (players show the first; a second would need options of its own), and every
// source's attached files (an .mkv's fonts, into .mkv). A file whose name an earlier source
// already carries is kept once: the clips of one series carry the same fonts. The cover is said
// left out only when the result has none; the attached files it cannot hold are counted.
KeptStreams keptCoverAndAttachments(const QList<MediaInfo> &sources, int firstInput, const QString &destination,
                                    CoverPlace cover);

// The source's cover and attached files (see keptCoverAndAttachments) and its chapters, where the
// destination's kind holds them; what it cannot hold is named in lost.
KeptStreams keptExtras(const MediaInfo &source, int sourceInput, const QString &destination, CoverPlace cover);

// What a re-encoded result leaves out of the source, in words for the status: video streams
// besides the main picture (a second camera angle), its cover picture, attached files (an .mkv's fonts) and data
// streams (timecode, GPS, KLV). Empty when it leaves out none of them. A result that copies every moving picture (the
// lossless join) leaves out no video stream. A result that keeps covers and attached files where
// it can (the re-encoding join, see joinExtras) says of them itself.
// timecodeKept: the result writes its own timecode track from the source's (see timecodeTrackKept),
// so a timecode track is not left out.
QStringList leftOutStreams(const MediaInfo &source, bool keepsEveryPicture = false, bool extrasSaidElsewhere = false,
                           bool timecodeKept = false);

// For the status after "Done!" of a result whose kind holds no chapters, no cover, no attached files.
QString chaptersLeftOut();
QString coversLeftOut();
QString attachmentsLeftOut(int attachments);

// "Done!", then what could not be kept: "Done! (the subtitles could not be kept in .avi)".
QString doneText(const QStringList &lost);

} // namespace qor
