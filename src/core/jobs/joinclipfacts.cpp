/*
 * Works out from probed clips the facts that a join compares and calculates with: lengths, the
 * displayed picture, the sound format and whether chapters need care. The functions keep no state,
 * and the larger ones build on the smaller, as pictureOf() does on pixelShape(). A length that is
 * not known travels as a number that is not above zero, so callers test for > 0.
 */
#include "core/jobs/joinclipfacts.h"

#include "core/media/mainpicture.h"
#include "core/media/outputcontainer.h"
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

namespace qor::joining {

QString trimmedDecimal(double value, int decimals)
{
    QString text = QString::number(value, 'f', decimals);
    // Only digits after a point may go: with no decimals, 100 must not shrink to 1. With six, 3.5
    // is first "3.500000" and ends as "3.5".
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

// One clip of unknown length turns the sum to -1, and the test for total >= 0 keeps it there
// whatever follows: 10, unknown, 5 gives -1, not 15.
double totalLength(const QList<JoinClip> &clips)
{
    double total = 0;
    for (const JoinClip &clip : clips) {
        const double length = clipLength(clip.info);
        total = total >= 0 && length > 0 ? total + length : -1;
    }
    return total;
}

// Prefers the main picture's own duration, since the clip as a whole can run longer than its
// picture.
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
    // Text that is no number reads as 0, so it falls back to 1.0 like "0:1" and nothing is divided
    // by zero.
    return width > 0 && height > 0 ? width / height : 1.0;
}

bool sameRate(double a, double b)
{
    // The tolerance grows with the rate: at 60 fps it is 0.00006, so 59.94 is a different rate.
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
    // A 720x576 picture with 16:11 pixels becomes 1046x576: 720 * 16 / 11 / 2 is 523.6, cut to 523
    // and doubled.
    picture.square = picture.squarePixels()
        ? picture.stored
        : QSize(int(std::trunc(picture.stored.width() * picture.pixelShape / 2)) * 2, picture.stored.height());
    return picture;
}

QString AudioFormat::inWords() const
{
    return QStringLiteral("%1 kHz %2").arg(frameRateInWords(sampleRate / 1000.0), layout);
}

QString layoutOf(const StreamInfo &audio)
{
    if (!audio.channelLayout.isEmpty())
        return audio.channelLayout;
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

bool laterClipsHaveChapters(const QList<JoinClip> &clips)
{
    // The min() keeps the start of the search within an empty list.
    return std::any_of(clips.begin() + std::min<qsizetype>(1, clips.size()), clips.end(),
                       [](const JoinClip &clip) { return clip.info.chapters > 0; });
}

QString joinChapterOptions(const QList<JoinClip> &clips)
{
    // Left to itself, ffmpeg takes the chapters of the first input that has any, which may be a
    // later clip whose times do not count from the start of the joined file. Naming input 0 rules
    // that out.
    return laterClipsHaveChapters(clips) ? QStringLiteral(" -map_chapters 0") : QString();
}

} // namespace qor::joining
