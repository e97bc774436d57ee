#pragma once

#include "core/commandline.h"
#include "core/mediaprobe.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace qor {

// How a re-encoding job carries the source's sound tracks and subtitles into its result.
struct KeptStreams
{
    CommandLine options{Tool::Ffmpeg, QString()}; // " -map 1:2 -c:a:1 copy -map 1:3 -c:s:0 mov_text"
    QStringList lost; // what the result's container cannot hold: "the subtitles could not be kept in .avi"
};

// Every sound track and subtitle of the source (ffmpeg's input number sourceInput) that the
// destination's container can hold: sound unchanged where the container takes its codec, else
// encoded with the container's own; subtitles unchanged or turned into the container's text
// subtitles. With cleanedSoundInput, the sound of that input takes the place of the source's
// first sound track, with its language and title. A source ffprobe could not read gives the
// cleaned sound alone, or nothing, so ffmpeg chooses as it always did.
KeptStreams keptStreams(const MediaInfo &source, int sourceInput, const QString &destination,
                        std::optional<int> cleanedSoundInput = std::nullopt);

// What a re-encoded result leaves out of the source, in words for the status: video streams
// besides the main picture (a second camera angle), its cover picture, attached files (an .mkv's fonts) and data streams (timecode, GPS, KLV). Empty when
// it leaves out none of them.
// A result that copies every moving picture (the lossless join) leaves out no video stream.
QStringList leftOutStreams(const MediaInfo &source, bool keepsEveryPicture = false);

// "Done!", then what could not be kept: "Done! (the subtitles could not be kept in .avi)".
QString doneText(const QStringList &lost);

} // namespace qor
