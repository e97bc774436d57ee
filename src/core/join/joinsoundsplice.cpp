#include "core/join/joinsoundsplice.h"

#include "core/join/joinsoundplace.h"

#include <QDir>
#include <QMap>

#include <cmath>
#include <cstdlib>

namespace qor::joining {

namespace {

constexpr int SoundFrame = 1024; // samples in an AAC-LC frame
// In the read of the clips' starts, clip n is laid n times this many seconds in, far past any
// priming, so that each packet tells its clip by its time alone.
constexpr int StartsApart = 1000;
// No encoder puts more priming than this (Apple's: 2112); more is a clip that starts later.
constexpr int LargestPriming = 4 * SoundFrame;

std::optional<StreamInfo> onlySound(const MediaInfo &info)
{
    const QList<StreamInfo> sounds = info.audioStreams();
    if (sounds.size() != 1)
        return std::nullopt;
    return sounds.first();
}

// The outpoint ends a clip at the first packet past it in any stream, even one left out: besides
// the picture and the sound, only streams whose packets all lie well before the clip's end.
bool onlyEarlyPackets(const MediaInfo &info)
{
    if (info.videoStreams().size() != 1)
        return false;
    int chapterTracks = 0;
    for (const StreamInfo &stream : info.streams) {
        if (stream.isVideo() || stream.isAudio() || stream.attachedPicture)
            continue;
        if (stream.type != QLatin1String("data"))
            return false;
        // A timecode is one packet at the start; an .mp4's chapters are a data track of one
        // packet at each chapter's start (ffmpeg writes them so).
        if (stream.timecode.isEmpty() && ++chapterTracks > 1)
            return false;
    }
    if (chapterTracks == 0)
        return true;
    if (info.chapters == 0)
        return false;
    for (const ChapterMark &chapter : info.chapterMarks) {
        if (chapter.start > clipLength(info) - 0.5)
            return false;
    }
    return true;
}

// "12.345678": whole microseconds as the concat list takes seconds.
QString microseconds(qint64 value)
{
    return QStringLiteral("%1.%2").arg(value / 1000000).arg(value % 1000000, 6, 10, QLatin1Char('0'));
}

qint64 samplesToMicroseconds(qint64 samples, int sampleRate)
{
    return std::llround(double(samples) * 1e6 / sampleRate);
}

} // namespace

bool soundCanBeSpliced(const JoinPlanRequest &request, const OutputContainer &container)
{
    if (!container.keepsFrameTimes || request.clips.isEmpty())
        return false;
    for (const JoinClip &clip : request.clips) {
        const std::optional<StreamInfo> sound = onlySound(clip.info);
        const std::optional<StreamInfo> picture = firstVideo(clip.info);
        if (!sound || !picture || sound->codec != QLatin1String("aac") || sound->profile != QLatin1String("LC")
            || sound->sampleRate <= 0 || picture->frameRate <= 0 || picture->duration <= 0)
            return false;
        if (!onlyEarlyPackets(clip.info))
            return false;
        // The clip's own times are the list's: the outpoint is read in them.
        if (std::abs(clip.info.startTime) > 1e-3 || std::abs(picture->startTime) > 1e-3
            || !soundInStep(clip.info, *sound))
            return false;
    }
    return true;
}

PlannedFile soundStartsList(const JoinPlanRequest &request)
{
    QString text = QStringLiteral("ffconcat version 1.0\n");
    for (const JoinClip &clip : request.clips)
        text += concatListEntry(clip.path) + QStringLiteral("\nduration %1\noutpoint 0.1\n").arg(StartsApart);
    return {QDir(request.workFolder).filePath(QStringLiteral("qorjoin-soundstarts.txt")), text.toUtf8()};
}

CommandLine soundStartsCommand(const QString &ffprobeProgram, const QString &listPath)
{
    CommandLine command(Tool::Ffprobe, ffprobeProgram);
    command.literal(QStringLiteral(" -v error -f concat -safe 0 -i ")).quoted(listPath);
    command.literal(QStringLiteral(" -select_streams a:0 -show_entries packet=pts -of csv=p=0"));
    return command;
}

QList<int> soundPrimingFrom(const QByteArray &output, const JoinPlanRequest &request)
{
    const QList<JoinClip> &clips = request.clips;
    if (clips.isEmpty() || !onlySound(clips.first().info))
        return {};
    const qint64 apart = qint64(StartsApart) * onlySound(clips.first().info)->sampleRate;
    QMap<qsizetype, qint64> firstPacket; // clip -> its earliest packet's time
    for (const QByteArray &line : output.split('\n')) {
        bool number = false;
        const qint64 pts = line.split(',').first().trimmed().toLongLong(&number);
        if (!number)
            continue; // ffprobe's warnings and empty lines
        const qsizetype clip = qsizetype(std::floor((double(pts) + apart / 2.0) / double(apart)));
        if (clip < 0 || clip >= clips.size())
            return {};
        if (!firstPacket.contains(clip) || pts < firstPacket.value(clip))
            firstPacket[clip] = pts;
    }
    QList<int> priming;
    for (qsizetype clip = 0; clip < clips.size(); ++clip) {
        if (!firstPacket.contains(clip))
            return {};
        const qint64 samples = clip * apart - firstPacket.value(clip);
        if (samples < 0 || samples > LargestPriming)
            return {};
        priming.append(int(samples));
    }
    return priming;
}

std::optional<SplicedSound> splicedSound(const QList<JoinClip> &clips, const QList<int> &priming)
{
    if (clips.isEmpty() || priming.size() != clips.size())
        return std::nullopt;
    const int rate = onlySound(clips.first().info)->sampleRate;
    // Chapters are placed by the clips' lengths: with any, the joints stay within a frame of them.
    bool chapters = false;
    for (const JoinClip &clip : clips)
        chapters |= clip.info.chapters > 0;
    SplicedSound spliced;
    qint64 start = 0;  // where the clip's first sample is laid, in samples
    qint64 wanted = 0; // where the clips' lengths put it
    for (qsizetype i = 0; i + 1 < clips.size(); ++i) {
        const MediaInfo &info = clips.at(i).info;
        const StreamInfo sound = *onlySound(info);
        const StreamInfo picture = *firstVideo(info);
        const qint64 pictureLength = std::llround(picture.duration * rate);
        const qint64 soundLength = sound.duration > 0 ? std::llround(sound.duration * rate) : pictureLength;
        const double pictureFrame = rate / picture.frameRate;
        const int delay = priming.at(i);
        const int nextDelay = priming.at(i + 1);
        // The kept frames reach past the last picture's time stamp, or the outpoint, which ends
        // every stream, would cut that picture; the last picture is shown at least half its time;
        // and the clip holds only so many frames.
        const double shortest = std::max(double(pictureLength) - pictureFrame + rate / 1000.0,
                                         double(pictureLength) - pictureFrame / 2 - nextDelay);
        const qint64 fewest = qint64(std::ceil((shortest + delay) / SoundFrame));
        const qint64 most = (soundLength + delay + SoundFrame - 1) / SoundFrame;
        if (fewest > most)
            return std::nullopt;
        wanted += pictureLength;
        qint64 kept = fewest;
        for (qint64 frames = fewest + 1; frames <= most; ++frames) {
            if (std::abs(start + frames * SoundFrame - delay + nextDelay - wanted)
                < std::abs(start + kept * SoundFrame - delay + nextDelay - wanted))
                kept = frames;
        }
        const qint64 outpoint = kept * SoundFrame - delay; // the first frame left out, in the clip's time
        const qint64 next = start + outpoint + nextDelay;
        // A priming longer than a picture (Apple's 2112 samples) holds the last picture longer:
        // by at most a picture and a sound frame at each joint.
        if (next - start - pictureLength > pictureFrame + SoundFrame)
            return std::nullopt;
        const qint64 shift = std::abs(next - wanted);
        if (chapters && shift > SoundFrame)
            return std::nullopt;
        spliced.largestShiftSamples = std::max(spliced.largestShiftSamples, int(shift));
        // Lengths from rounded starts, so that no rounding adds up over many clips; the outpoint
        // a microsecond before the first frame left out.
        const qint64 length = samplesToMicroseconds(next, rate) - samplesToMicroseconds(start, rate);
        const qint64 cut = qint64(std::floor(double(outpoint) * 1e6 / rate)) - 1;
        spliced.entries.append(QStringLiteral("duration %1\noutpoint %2\n").arg(microseconds(length), microseconds(cut)));
        start = next;
    }
    const double lastLength = clipLength(clips.last().info);
    spliced.entries.append(QStringLiteral("duration %1\n").arg(ffmpegSeconds(lastLength)));
    spliced.totalSeconds = double(start) / rate + lastLength;
    return spliced;
}

} // namespace qor::joining
