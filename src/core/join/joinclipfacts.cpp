/*
 * Turns what was probed of each clip into the lengths, picture shapes and sound formats a join
 * works with, and builds the joined video's chapters. An unknown length travels as a value that is
 * not above 0, while an unknown pixel shape, layout or sample rate falls back to a usual one.
 * planChapters decides whether chapters are kept and joinedChapters places them by adding up clip
 * lengths. Its byPicture must match how the join lays the clips, or the chapters drift away from
 * them.
 */
#include "core/join/joinclipfacts.h"

#include "core/files/filenameparts.h"
#include "core/media/mainpicture.h"
#include "core/media/outputcontainer.h"
#include "core/jobs/keptstreams.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

namespace qor::joining {

QString trimmedDecimal(double value, int decimals)
{
    QString text = QString::number(value, 'f', decimals);
    // Only zeros behind a point may go: with 0 decimals, 100 is "100" and would otherwise shrink
    // to "1". With 3 decimals, 12 goes from "12.000" to "12." and then "12".
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

QString ffmpegSeconds(double value)
{
    return trimmedDecimal(value, 6);
}

QString quotedName(const QString &path)
{
    return QLatin1Char('"') + QFileInfo(path).fileName() + QLatin1Char('"');
}

double clipLength(const MediaInfo &info)
{
    if (info.duration > 0)
        return info.duration;
    double longest = -1;
    for (const StreamInfo &stream : info.streams)
        longest = std::max(longest, stream.duration);
    return longest;
}

double totalLength(const QList<JoinClip> &clips)
{
    double total = 0;
    for (const JoinClip &clip : clips) {
        const double length = clipLength(clip.info);
        // Once the total is -1 it stays so, because total >= 0 then fails: lengths 5, unknown, 7
        // give 5, -1, -1. No clips give 0.
        total = total >= 0 && length > 0 ? total + length : -1;
    }
    return total;
}

double totalPictureLength(const QList<JoinClip> &clips)
{
    double total = 0;
    for (const JoinClip &clip : clips) {
        const std::optional<StreamInfo> picture = mainPicture(clip.info);
        const double length = picture && picture->duration > 0 ? picture->duration : clipLength(clip.info);
        total = total >= 0 && length > 0 ? total + length : -1;
    }
    return total;
}

double pixelShape(const QString &sampleAspect)
{
    const QStringList parts = sampleAspect.split(QLatin1Char(':'));
    if (parts.size() != 2)
        return 1.0;
    const double width = parts[0].toDouble();
    const double height = parts[1].toDouble();
    // Text that is not a number reads as 0, so it ends up as 1.0 like "0:1" does, and nothing is
    // divided by zero.
    return width > 0 && height > 0 ? width / height : 1.0;
}

bool sameRate(double a, double b)
{
    // The tolerance grows with the rate: 25 and 25.00001 are the same, 29.97 and 30 are not.
    return std::abs(a - b) <= 1e-6 * std::max(1.0, std::abs(a));
}

std::optional<StreamInfo> firstVideo(const MediaInfo &info)
{
    const QList<StreamInfo> videos = info.videoStreams();
    return videos.isEmpty() ? std::nullopt : std::optional<StreamInfo>(videos.first());
}

Picture pictureOf(const StreamInfo &video)
{
    Picture picture;
    picture.stored = QSize(video.displayWidth(), video.displayHeight());
    const double shape = pixelShape(video.sampleAspect);
    // A quarter turn makes a wide pixel tall.
    picture.pixelShape = video.rotation % 180 ? 1.0 / shape : shape;
    // Halving, cutting and doubling gives an even width: 720 wide at 16:11 is 1047.27, which
    // becomes 1046. Square pixels keep the stored size, even an odd one.
    picture.square = picture.squarePixels()
        ? picture.stored
        : QSize(int(std::trunc(picture.stored.width() * picture.pixelShape / 2)) * 2, picture.stored.height());
    return picture;
}

QString AudioFormat::inWords() const
{
    // The two layouts everyone knows by name are said in the user's words; others ("5.1(side)")
    // as ffmpeg names them.
    QString words = layout;
    if (layout == QLatin1String("stereo"))
        words = QCoreApplication::translate("qor::Jobs", "stereo");
    else if (layout == QLatin1String("mono"))
        words = QCoreApplication::translate("qor::Jobs", "mono");
    // Divided by 1000.0 because a whole-number division would turn 44100 into 44.
    return QCoreApplication::translate("qor::Jobs", "%1 kHz %2").arg(frameRateInWords(sampleRate / 1000.0), words);
}

QString layoutOf(const StreamInfo &audio)
{
    if (!audio.channelLayout.isEmpty())
        return audio.channelLayout;
    // Reached only when no layout was named; a count of 0 or above 8 is taken as stereo.
    switch (audio.channels) {
    case 1: return QStringLiteral("mono");
    case 2: return QStringLiteral("stereo");
    case 3: return QStringLiteral("2.1");
    case 4: return QStringLiteral("quad");
    case 5: return QStringLiteral("5.0");
    case 6: return QStringLiteral("5.1");
    case 7: return QStringLiteral("6.1");
    case 8: return QStringLiteral("7.1");
    default: return QStringLiteral("stereo");
    }
}

AudioFormat audioFormatOf(const StreamInfo &audio)
{
    return {audio.sampleRate > 0 ? audio.sampleRate : 48000, layoutOf(audio)};
}

namespace {

// A metadata file's value: its special characters behind a backslash.
QString metadataValue(const QString &text)
{
    // Built in one pass, so an added backslash is not escaped again: "a=b;c" becomes "a\=b\;c". A
    // bare line break would end the value early.
    QString escaped;
    for (const QChar c : text) {
        if (c == QLatin1Char('=') || c == QLatin1Char(';') || c == QLatin1Char('#') || c == QLatin1Char('\\')
            || c == QLatin1Char('\n'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return escaped;
}

// Follows the same rule as totalPictureLength when byPicture is set, so that chapter offsets agree
// with the plan's total. May return -1.
double lengthInResult(const JoinClip &clip, bool byPicture)
{
    const std::optional<StreamInfo> picture = byPicture ? mainPicture(clip.info) : std::nullopt;
    return picture && picture->duration > 0 ? picture->duration : clipLength(clip.info);
}

} // namespace

QByteArray joinedChapters(const QList<JoinClip> &clips, bool byPicture)
{
    QString text = QStringLiteral(";FFMETADATA1\n");
    double offset = 0;
    for (const JoinClip &clip : clips) {
        // An unknown length counts as 0, as std::clamp needs an upper bound not below the lower.
        // All marks of such a clip then fall on one point and are skipped, and the next clip
        // starts at the same offset.
        const double length = std::max(lengthInResult(clip, byPicture), 0.0);
        // In milliseconds from the joined video's start, kept inside the clip's own stretch.
        const auto at = [&](double seconds) {
            // With an offset of 10, a clip starting at 1.5 and a mark at 4, this gives 12.5 s, so
            // 12500.
            return std::llround((offset + std::clamp(seconds - clip.info.startTime, 0.0, length)) * 1000);
        };
        QList<ChapterMark> marks = clip.info.chapterMarks;
        // A player shows a chapter until the next one: a clip's start without one of its own
        // would belong to the chapter before (an .mp4's first chapter always starts at 0). It
        // gets one named after the clip.
        const auto first = std::min_element(marks.begin(), marks.end(),
                                            [](const ChapterMark &a, const ChapterMark &b) { return a.start < b.start; });
        // A first chapter less than 10 ms after the clip's start counts as being at the start. The
        // empty test comes first because first then points at no mark. A first chapter 5 s in
        // leaves the added one covering 0 to 5 s.
        if (marks.isEmpty() || at(first->start) - at(clip.info.startTime) >= 10)
            marks.prepend({clip.info.startTime, marks.isEmpty() ? clip.info.startTime + length : first->start,
                           bareName(clip.path)});
        for (const ChapterMark &mark : std::as_const(marks)) {
            // Marks beyond the clip's length collapse when clamped: in a 60 s clip, one from 61 to
            // 65 starts and ends at 60.
            if (at(mark.end) <= at(mark.start))
                continue;
            text += QStringLiteral("[CHAPTER]\nTIMEBASE=1/1000\nSTART=%1\nEND=%2\n").arg(at(mark.start)).arg(at(mark.end));
            if (!mark.title.isEmpty())
                text += QStringLiteral("title=") + metadataValue(mark.title) + QLatin1Char('\n');
        }
        // Added up in unrounded seconds, so rounding to milliseconds does not pile up from clip to
        // clip.
        offset += length;
    }
    return text.toUtf8();
}

QString planChapters(JoinPlan &plan, const JoinPlanRequest &request, bool byPicture)
{
    const bool any = std::any_of(request.clips.begin(), request.clips.end(),
                                 [](const JoinClip &clip) { return !clip.info.chapterMarks.isEmpty(); });
    if (!any)
        return {};
    // A watermark pass writes a work file that keeps them for the watermark's run.
    if (!request.watermarkPass && !outputContainer(request.output).holdsChapters) {
        plan.notes.append(chaptersLeftOut());
        return {};
    }
    const QString file = QDir(request.workFolder).filePath(QStringLiteral("qorjoin-chapters.txt"));
    plan.files.append({file, joinedChapters(request.clips, byPicture)});
    plan.workFiles.append(file);
    return file;
}

CommandLine chaptersInput(const QString &chaptersFile)
{
    // No program is named here, since concatInput appends this piece to a command that has one.
    CommandLine input(Tool::Ffmpeg, QString());
    input.literal(QStringLiteral(" -f ffmetadata -i ")).quoted(chaptersFile);
    return input;
}

} // namespace qor::joining
