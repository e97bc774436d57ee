#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace qor {

// One stream of a media file, as ffprobe reports it. Numbers ffprobe leaves out stay 0
// (or -1 for the times), texts stay empty.
struct StreamInfo
{
    int index = 0;                 // the stream's number in its file ("-map 0:index")
    QString type;                  // "video", "audio", "subtitle", "data", "attachment"
    QString codec;                 // "h264", "aac", "subrip", ...
    QString profile;               // "High", "LC", ...; empty when not given
    double startTime = 0;          // seconds
    double duration = -1;          // seconds; -1 when the container does not say

    // Picture
    int width = 0;
    int height = 0;
    QString sampleAspect;          // "1:1"; empty when not given
    double frameRate = 0;          // average frames per second; 0 when unknown
    QString frameRateText;         // the same as ffprobe gives it: "30000/1001"
    int rotation = 0;              // clockwise turn for display: 0, 90, 180 or 270
    QString pixelFormat;           // "yuv420p", "yuv420p10le", ...
    QString fieldOrder;            // "progressive", "tt" (top field first), "bb", ...; empty when not given
    int bitDepth = 0;              // bits per sample of the picture or the sound; 0 when unknown
    // The picture's colour as the file labels it, in ffmpeg's names; empty when not given.
    QString colorTransfer;         // "bt709", "smpte2084" (PQ), "arib-std-b67" (HLG), ...
    QString colorPrimaries;        // "bt709", "bt2020", ...
    QString colorSpace;            // "bt709", "bt2020nc", ...
    bool attachedPicture = false;  // a cover picture, not a moving picture

    // Sound
    int sampleRate = 0;
    int channels = 0;
    QString channelLayout;         // "stereo", "mono", "5.1(side)"; empty when not given

    QString language;              // "eng"; empty when not given
    QString title;
    QString fileName;              // an attached file's own name ("DejaVuSans.ttf")
    QString handlerName;           // an .mp4's or .mov's name for the track ("SoundHandler" by default)
    QString timecode;              // a timecode track's (or its picture's) start: "01:00:00:00"

    bool isVideo() const { return type == QLatin1String("video") && !attachedPicture; }
    bool isAudio() const { return type == QLatin1String("audio"); }
    bool isSubtitle() const { return type == QLatin1String("subtitle"); }
    // The size the picture is shown at: width and height swapped for a quarter turn.
    int displayWidth() const { return rotation % 180 ? height : width; }
    int displayHeight() const { return rotation % 180 ? width : height; }
};

// One chapter of a file, in the file's own time.
struct ChapterMark
{
    double start = 0;
    double end = 0;
    QString title;
};

// What ffprobe says about one file.
struct MediaInfo
{
    bool readable = false;
    bool timedOut = false;         // ffprobe gave no answer in the prober's time
    QString error;                 // why it is not readable, in ffprobe's words when it said any
    double duration = -1;          // seconds; -1 when unknown
    double startTime = 0;
    QString formatName;            // "mov,mp4,m4a,3gp,3g2,mj2", "matroska,webm", ...
    QList<StreamInfo> streams;
    int chapters = 0;              // chapter marks (an audiobook's, a camera's)
    QList<ChapterMark> chapterMarks;
    QStringList tagNames;          // the file's own tags: "title", "artist", "major_brand", ...

    QList<StreamInfo> videoStreams() const;    // moving pictures only, no cover pictures
    QList<StreamInfo> audioStreams() const;
    QList<StreamInfo> subtitleStreams() const;
    bool hasVideo() const;
    bool hasAudio() const;
    // Sound without a moving picture (a cover picture does not count as one).
    bool isAudioOnly() const;
};

// ffprobe's arguments for one file: every stream and the container, as JSON.
QStringList probeArguments(const QString &path);

// Reads ffprobe's JSON. The error output, when given, explains a file ffprobe could not read.
MediaInfo parseProbeOutput(const QByteArray &json, const QByteArray &errorOutput = {});
// The same for ffprobe's two outputs merged, as a tool run gives them: the report is the part from
// the line that opens it to the line that closes it, and what comes before or after explains a failure.
MediaInfo parseMergedProbeOutput(const QByteArray &output);

// ffprobe ends with "<file>: Invalid data found when processing input" whatever the cause, and
// says "moov atom not found" for a text file named .mp4 too. A file that begins as an MP4 or a
// MOV does (with its "ftyp" box) but has no index is a recording cut off before its end was
// written: for it, "<file>: moov atom not found", which the plain words tell as a damaged or
// unfinished file. Empty for any other file or output.
QString unfinishedMovieError(const QString &path, const QByteArray &probeOutput);

// The ffprobe that comes with the given ffmpeg: in ffmpeg's folder when it is there,
// else the one on the PATH, else plain "ffprobe".
QString ffprobeBeside(const QString &ffmpegProgram);

} // namespace qor
