/*
 * Builds ffprobe's arguments and turns its JSON answer into a MediaInfo. parseMergedProbeOutput()
 * cuts the report out of the mixed output and hands it to parseProbeOutput(), which reads each
 * stream through parseStream() and its small converters, then the container and the chapters.
 * Missing or malformed values fall back to 0, -1 or an empty text instead of stopping the parse.
 * unfinishedMovieError() and ffprobeBeside() stand apart from this path: they look at the disk,
 * while the parsers work only on the bytes they are given.
 */
#include "core/media/mediaprobe.h"

#include "core/files/filekind.h"
#include "core/process/toolrun.h"
#include "core/process/commandline.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>

namespace qor {

// Copies, in file order. A position in this list is not the stream's number: with a cover picture
// as stream 0 and the film as stream 1, the first entry here has index 1, and "-map" needs that
// index.
QList<StreamInfo> MediaInfo::videoStreams() const
{
    QList<StreamInfo> result;
    for (const StreamInfo &stream : streams)
        if (stream.isVideo())
            result.append(stream);
    return result;
}

QList<StreamInfo> MediaInfo::audioStreams() const
{
    QList<StreamInfo> result;
    for (const StreamInfo &stream : streams)
        if (stream.isAudio())
            result.append(stream);
    return result;
}

QList<StreamInfo> MediaInfo::subtitleStreams() const
{
    QList<StreamInfo> result;
    for (const StreamInfo &stream : streams)
        if (stream.isSubtitle())
            result.append(stream);
    return result;
}

bool MediaInfo::hasVideo() const
{
    return std::any_of(streams.cbegin(), streams.cend(), [](const StreamInfo &s) { return s.isVideo(); });
}

bool MediaInfo::hasAudio() const
{
    return std::any_of(streams.cbegin(), streams.cend(), [](const StreamInfo &s) { return s.isAudio(); });
}

// Subtitle and data streams make no difference; a file without any streams is not audio only.
bool MediaInfo::isAudioOnly() const
{
    return hasAudio() && !hasVideo();
}

// The options from literalInputOptions() stand before "-i" because ffmpeg's tools apply input
// options to the input that follows them. "-v error" keeps the messages down to those that can
// explain a failure.
QStringList probeArguments(const QString &path)
{
    // "-i" keeps a file name that starts with "-" from being read as an option.
    return QStringList{QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-print_format"),
                       QStringLiteral("json=compact=1"), QStringLiteral("-show_format"), QStringLiteral("-show_streams"),
                       QStringLiteral("-show_chapters")}
        + literalInputOptions(path) + QStringList{QStringLiteral("-i"), toolPath(path)};
}

namespace {

// ffprobe writes most numbers as strings ("48000", "1.001000") and some as numbers.
double number(const QJsonValue &value, double fallback = 0)
{
    // A missing key arrives here as an undefined value: it is no double, its text is empty, the
    // conversion fails and the fallback is returned. That is how callers tell "not given" (-1)
    // from a real 0.
    if (value.isDouble())
        return value.toDouble();
    bool ok = false;
    const double result = value.toString().toDouble(&ok);
    return ok ? result : fallback;
}

// "30000/1001" as a number; 0 for "0/0" and anything unreadable.
double rational(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('/'));
    bool okNumerator = false, okDenominator = false;
    const double numerator = parts.value(0).toDouble(&okNumerator);
    // A plain "25" has one part and is divided by 1. The zero test below must stay ahead of the
    // division, since "0/0" is what ffprobe writes for an unknown rate.
    const double denominator = parts.size() == 2 ? parts.at(1).toDouble(&okDenominator) : 1.0;
    if (!okNumerator || (parts.size() == 2 && !okDenominator) || parts.size() > 2 || denominator == 0)
        return 0;
    return numerator / denominator;
}

// "00:00:01.021000000", as Matroska keeps a stream's length in its tags.
double clockTime(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    // An absent tag comes in as an empty text, which splits into one part and so gives -1, the
    // same "unknown" that StreamInfo starts with.
    if (parts.size() != 3)
        return -1;
    bool okH = false, okM = false, okS = false;
    const double seconds = parts[0].toDouble(&okH) * 3600 + parts[1].toDouble(&okM) * 60 + parts[2].toDouble(&okS);
    return okH && okM && okS ? seconds : -1;
}

int quarterTurns(double degrees)
{
    // The remainder keeps its sign in C++, so 4 is added before the second one. For -90 degrees:
    // -1, then 3, then 270; for 450: 5, then 1, then 90.
    const int turns = int(std::lround(degrees / 90.0)) % 4;
    return (turns + 4) % 4 * 90;
}

// The clockwise turn a player gives the picture. The display matrix's angle is
// anticlockwise (ffmpeg itself turns by its negative); the older "rotate" tag is clockwise.
int rotationOf(const QJsonObject &stream)
{
    const QJsonArray sideData = stream.value(QLatin1String("side_data_list")).toArray();
    // The first side data entry with a rotation wins, and the tag is read only when there is none.
    // A matrix angle of 90 is negated to -90 and becomes 270 clockwise.
    for (const QJsonValue &entry : sideData) {
        const QJsonObject data = entry.toObject();
        if (data.contains(QLatin1String("rotation")))
            return quarterTurns(-number(data.value(QLatin1String("rotation"))));
    }
    const QJsonObject tags = stream.value(QLatin1String("tags")).toObject();
    if (tags.contains(QLatin1String("rotate")))
        return quarterTurns(number(tags.value(QLatin1String("rotate"))));
    return 0;
}

// Serves pictures and sound alike, from the most direct statement to the weakest: the raw sample
// size, the stored sample size, then the pixel format's name. Compressed sound usually states
// neither size and has no pixel format, so it ends as 0, unknown.
int bitDepthOf(const QJsonObject &stream, const QString &pixelFormat)
{
    const int raw = int(number(stream.value(QLatin1String("bits_per_raw_sample"))));
    if (raw > 0)
        return raw;
    const int perSample = int(number(stream.value(QLatin1String("bits_per_sample"))));
    if (perSample > 0)
        return perSample;
    // "yuv420p10le": the depth is in the name; the plain planar and packed YUV formats are 8-bit.
    static const QRegularExpression deep(QStringLiteral("p(\\d+)(le|be)$"));
    // Only digits right after a "p" and before the byte order count: "yuv420p10le" gives 10 and
    // "p010le" gives 010, read as 10. A name such as "gbrpf32le" does not match and falls through
    // to 0.
    if (const QRegularExpressionMatch match = deep.match(pixelFormat); match.hasMatch())
        return match.captured(1).toInt();
    static const QRegularExpression eightBit(
        QStringLiteral("^(yuvj?4[0-4][0-4]p|yuva?420p|nv12|nv21|gray|yuyv422|uyvy422)$"));
    if (eightBit.match(pixelFormat).hasMatch())
        return 8;
    return 0;
}

// Keys are passed in lower case; the exact name is tried first, then its capitals, so "duration"
// also finds "DURATION". A tag under neither name gives an empty text.
QString tag(const QJsonObject &tags, const QString &key)
{
    // Matroska writes tag names in capitals.
    const QJsonValue value = tags.contains(key) ? tags.value(key) : tags.value(key.toUpper());
    return value.toString();
}

StreamInfo parseStream(const QJsonObject &object)
{
    StreamInfo stream;
    stream.index = object.value(QLatin1String("index")).toInt();
    stream.type = object.value(QLatin1String("codec_type")).toString();
    stream.codec = object.value(QLatin1String("codec_name")).toString();
    stream.profile = object.value(QLatin1String("profile")).toString();
    stream.startTime = number(object.value(QLatin1String("start_time")));
    const QJsonObject tags = object.value(QLatin1String("tags")).toObject();
    // The fallback of -1 rather than 0 is what sends a stream without a length on to its tag; a
    // stated length of 0 is kept.
    stream.duration = number(object.value(QLatin1String("duration")), -1);
    if (stream.duration < 0)
        stream.duration = clockTime(tag(tags, QStringLiteral("duration")));

    stream.width = object.value(QLatin1String("width")).toInt();
    stream.height = object.value(QLatin1String("height")).toInt();
    stream.sampleAspect = object.value(QLatin1String("sample_aspect_ratio")).toString();
    stream.pixelFormat = object.value(QLatin1String("pix_fmt")).toString();
    stream.fieldOrder = object.value(QLatin1String("field_order")).toString();
    // Has to be read before the frame rate below, which checks it to decide whether the base rate
    // may stand in.
    stream.attachedPicture =
        object.value(QLatin1String("disposition")).toObject().value(QLatin1String("attached_pic")).toInt() != 0;
    // Tests the type itself, not isVideo(), so a cover picture also gets its average rate and its
    // rotation.
    if (stream.type == QLatin1String("video")) {
        stream.frameRateText = object.value(QLatin1String("avg_frame_rate")).toString();
        // An average of "0/0" becomes 0 here and leads to the base rate. Text and number are
        // replaced together, so frameRateText names the rate that frameRate holds.
        stream.frameRate = rational(stream.frameRateText);
        // Some containers give no average; the base rate is the next best guess.
        // A cover picture's base rate (90000/1) means nothing.
        if (stream.frameRate <= 0 && !stream.attachedPicture) {
            stream.frameRateText = object.value(QLatin1String("r_frame_rate")).toString();
            stream.frameRate = rational(stream.frameRateText);
        }
        stream.rotation = rotationOf(object);
    }
    stream.bitDepth = bitDepthOf(object, stream.pixelFormat);
    stream.colorTransfer = object.value(QLatin1String("color_transfer")).toString();
    stream.colorPrimaries = object.value(QLatin1String("color_primaries")).toString();
    stream.colorSpace = object.value(QLatin1String("color_space")).toString();

    // ffprobe writes the sample rate as a string, "48000", for which a plain toInt() would give 0;
    // width, height and channels are JSON numbers and need no conversion.
    stream.sampleRate = int(number(object.value(QLatin1String("sample_rate"))));
    stream.channels = object.value(QLatin1String("channels")).toInt();
    stream.channelLayout = object.value(QLatin1String("channel_layout")).toString();

    stream.language = tag(tags, QStringLiteral("language"));
    stream.title = tag(tags, QStringLiteral("title"));
    stream.fileName = tag(tags, QStringLiteral("filename"));
    stream.handlerName = tag(tags, QStringLiteral("handler_name"));
    stream.timecode = tag(tags, QStringLiteral("timecode"));
    return stream;
}

// What ffprobe said about a file it could not read: its verdict, the last line, read as every
// tool's messages are read.
QString probeMessage(const QByteArray &text)
{
    ToolMessages messages;
    messages.feed(text);
    messages.finish();
    return messages.finalLine();
}

} // namespace

MediaInfo parseProbeOutput(const QByteArray &json, const QByteArray &errorOutput)
{
    MediaInfo info;
    // Broken or empty JSON gives an empty object, so no special case is needed: the loops below do
    // nothing, the times take their fallbacks and the result ends as unreadable.
    const QJsonObject root = QJsonDocument::fromJson(json).object();
    const QJsonObject format = root.value(QLatin1String("format")).toObject();
    const QJsonArray streams = root.value(QLatin1String("streams")).toArray();
    for (const QJsonValue &stream : streams)
        info.streams.append(parseStream(stream.toObject()));
    info.formatName = format.value(QLatin1String("format_name")).toString();
    info.duration = number(format.value(QLatin1String("duration")), -1);
    info.startTime = number(format.value(QLatin1String("start_time")));
    const QJsonArray chapters = root.value(QLatin1String("chapters")).toArray();
    info.chapters = int(chapters.size());
    for (const QJsonValue &chapter : chapters) {
        const QJsonObject marks = chapter.toObject();
        info.chapterMarks.append({number(marks.value(QLatin1String("start_time"))),
                                  number(marks.value(QLatin1String("end_time"))),
                                  marks.value(QLatin1String("tags")).toObject().value(QLatin1String("title")).toString()});
    }
    info.tagNames = format.value(QLatin1String("tags")).toObject().keys();

    // Both are required: a report can name a container without any stream in it. ffprobe's own
    // words come first as the error, and the two general texts are used only when it said nothing.
    info.readable = !format.isEmpty() && !info.streams.isEmpty();
    if (!info.readable) {
        info.error = probeMessage(errorOutput);
        if (info.error.isEmpty())
            info.error = format.isEmpty() ? QCoreApplication::translate("qor::MediaProbe", "ffprobe could not read it")
                                          : QCoreApplication::translate("qor::MediaProbe", "it holds no streams");
    }
    return info;
}

QString unfinishedMovieError(const QString &path, const QByteArray &probeOutput)
{
    static const QByteArray noIndex = QByteArrayLiteral("moov atom not found");
    // The cheap tests come first, so a file is opened only when the message is there and the path
    // is a regular file; opening a FIFO here could block.
    if (!probeOutput.contains(noIndex) || !QFileInfo(path).isFile())
        return {};
    // A file shorter than 8 bytes gives a shorter piece, which cannot equal "ftyp", so it needs no
    // length check.
    QFile file(path);
    // An ISO media file opens with a box: its size in 4 bytes, then its type.
    if (!file.open(QIODevice::ReadOnly) || file.read(8).mid(4) != QByteArrayLiteral("ftyp"))
        return {};
    return path + QStringLiteral(": ") + QString::fromLatin1(noIndex);
}

QString ffprobeBeside(const QString &ffmpegProgram)
{
    const QFileInfo ffmpeg(ffmpegProgram);
    // The name follows the given program, not the system this runs on: "ffmpeg.exe" looks for
    // "ffprobe.exe", anything else for "ffprobe".
    const QString name = ffmpeg.suffix().compare(QLatin1String("exe"), Qt::CaseInsensitive) == 0
        ? QStringLiteral("ffprobe.exe")
        : QStringLiteral("ffprobe");
    // A bare "ffmpeg" names no folder: it is looked up on the PATH like ffprobe.
    if (ffmpegProgram.contains(QLatin1Char('/')) || ffmpegProgram.contains(QLatin1Char('\\'))) {
        const QFileInfo beside(ffmpeg.dir(), name);
        if (beside.isFile() && beside.isExecutable())
            return beside.filePath();
    }
    const QString onPath = QStandardPaths::findExecutable(QStringLiteral("ffprobe"));
    return onPath.isEmpty() ? QStringLiteral("ffprobe") : onPath;
}

MediaInfo parseMergedProbeOutput(const QByteArray &output)
{
    // The opening brace must begin a line, so a brace inside a message is not taken for the
    // report. With no such line the whole output is treated as messages.
    qsizetype start = output.startsWith('{') ? 0 : output.indexOf("\n{");
    if (start < 0)
        return parseProbeOutput(QByteArray(), output);
    if (start > 0)
        ++start;
    // The report closes with a "}" line of its own. The messages may come after it: Windows
    // ffprobe's stdout reaches the pipe first ("{\r\n\r\n}\r\nnotes.txt: Invalid data...").
    const qsizetype close = output.indexOf("\n}", start);
    // The 2 takes in the newline and the brace. For "x: bad\n{\n\n}\n" the start is 7, the close 9
    // and the end 11: the report is "{\n\n}" and "x: bad" stays as the message. Nested braces are
    // indented and do not match. A report cut off before its close runs to the end, fails to parse
    // and ends as unreadable.
    const qsizetype end = close < 0 ? output.size() : close + 2;
    return parseProbeOutput(output.mid(start, end - start), output.left(start) + output.mid(end));
}

} // namespace qor
