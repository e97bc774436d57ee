#pragma once

#include "core/process/commandline.h"
#include "core/media/encodingsettings.h"
#include "core/media/mediaprobe.h"

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

namespace qor {

// The join page's check box for the lossless join; cleared by default. Translated where it is shown.
inline constexpr const char *KeepOriginalQualityText =
    QT_TRANSLATE_NOOP("qor::JoinPage", "Keep the original quality when the clips match (no re-encoding)");

// One video of the join list with what ffprobe found in it.
struct JoinClip
{
    QString path;
    MediaInfo info;
};

struct JoinPlanRequest
{
    QString ffmpegProgram;
    QList<JoinClip> clips;            // in the order they are joined
    QString output;                   // the joined video, or the intermediate file of a watermark pass
    QString destination;              // the file the watermark pass writes from output; empty: output itself
    QString workFolder;               // where the list files and the subtitles taken out of the clips go
    EncodingSettings settings;        // the common options, as captured when the job started
    bool watermarkPass = false;       // a watermark pass follows: write the intermediate file losslessly
    bool keepOriginalQuality = false; // join by stream copy when the clips allow it
    // Each clip's sound priming in samples, as soundStartsRead() found it; empty when not read.
    // With it the lossless join copies AAC sound too, every joint still in step.
    QList<int> soundPriming;
};

// A file the plan's commands read; written before the first command runs.
struct PlannedFile
{
    QString path;
    QByteArray contents;
};

// One ffmpeg run of the join.
struct PlannedRun
{
    QString statusMessage;               // "Joining videos..."
    CommandLine command;
    std::optional<double> knownSeconds;  // the length the run writes, for its progress
};

// How the clips are joined, decided from what ffprobe found in them.
struct JoinPlan
{
    enum class Method {
        Refused,     // nothing runs: see error
        Concat,      // the clips match: the concat filter as it always was, command unchanged
        ConcatReader, // many clips that match, codecs too: ffmpeg's concat reader feeds one encoder
        Normalised,  // every clip brought to the first clip's picture and sound, then concatenated
        StreamCopy,  // no re-encoding: ffmpeg's concat demuxer copies the streams
    };

    Method method = Method::Refused;
    QString error;               // Refused: why, naming the clip: "Cannot join: \"b.mp4\" cannot be read (...)"
    QList<PlannedFile> files;    // write these first (writePlanFiles)
    QList<PlannedRun> runs;      // in order; the last one writes the output
    QStringList workFiles;       // made for the join in the work folder; remove them afterwards
    QString description;         // "2 of 3 clips brought to 1280x720, 30 fps"; empty when nothing changed
    QStringList notes; // "no lossless join: the clips differ in size", "the subtitles do not fit in .avi files"
    double totalSeconds = -1;    // the joined length; -1 when a clip's length is unknown

    bool refused() const { return method == Method::Refused; }
    // For the status line, after "Joining videos...": "(2 of 3 clips brought to 1280x720, 30 fps; ...)";
    // empty when there is nothing to say.
    QString statusText() const;
};

// "[0:0] [0:1] [1:0] [1:1] concat=n=2:v=1:a=1 [v] [a]": picture and sound of each video in turn.
// With each clip's picture length known (pictureLengths, one per video, 0 where unknown), each
// clip's sound is first padded or cut to it: an AAC or MP3 track decodes to whole frames of
// samples, a few milliseconds past its picture, and the concat filter would carry that excess into
// every clip after it ("[0:1] apad=whole_dur=2,atrim=end=2 [s0]; ... [0:0] [s0] ...").
QString joinFilterGraph(int videoCount, const QList<double> &pictureLengths = {});

// One ffmpeg run joining the videos in order. Before a watermark pass it writes the
// intermediate file quickly and losslessly; otherwise it applies the user's options. A chapters
// file (ffmpeg's metadata form) is read after the videos and gives the result's chapters.
// tagOptions (the first clip's date and tags) go into either file. With a graphFile (a work file
// that holds joinFilterGraph's text), ffmpeg reads the graph from it: "-filter_complex_script".
CommandLine concatFilterJoinCommand(const QString &ffmpegProgram, const QStringList &videos, const QString &output,
                                    bool watermarkPass, const CommandLine &videoOptions, const QString &chaptersFile = QString(),
                                    const QList<double> &pictureLengths = {}, const CommandLine &tagOptions = {},
                                    const QString &graphFile = QString());

JoinPlan planJoin(const JoinPlanRequest &request);

// What the lossless join reads before it is planned when it could copy the clips' sound as it
// is: where each clip's first sound packet lies (an ffprobe run over a list of the clips).
struct SoundStartsRead
{
    PlannedFile list; // write it first; a work file, removed afterwards
    CommandLine command;
};
// Nothing when the join would not use it.
std::optional<SoundStartsRead> soundStartsRead(const JoinPlanRequest &request, const QString &ffprobeProgram);
// The same read before the clips are known (only their paths are needed), so that it runs beside
// the reads of the clips: nothing when the join could not use it whatever the clips hold. Whether
// it is used is still soundStartsRead()'s to say, once the clips are read.
std::optional<SoundStartsRead> soundStartsReadAhead(const JoinPlanRequest &request, const QString &ffprobeProgram);
// The read's answer for JoinPlanRequest::soundPriming; empty when it does not tell every clip's.
QList<int> soundPrimingOf(const JoinPlanRequest &request, const QByteArray &readOutput);

// Writes the plan's files (QSaveFile); false and the reason in words when one cannot be written.
bool writePlanFiles(const JoinPlan &plan, QString *error = nullptr);

// One line of a concat demuxer list: file '...' with every ' written as '\''.
QString concatListEntry(const QString &path);

// "30", "29.97", "23.976": a frame rate as people write it.
QString frameRateInWords(double framesPerSecond);

} // namespace qor
