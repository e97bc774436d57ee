#include "core/join/joinplan.h"

#include "core/join/joinclipfacts.h"
#include "core/join/joinconcatreader.h"
#include "core/join/joinextras.h"
#include "core/join/joinfields.h"
#include "core/join/joingraphfile.h"
#include "core/join/joinnormalise.h"
#include "core/join/joinsoundplace.h"
#include "core/join/joinsoundsplice.h"
#include "core/jobs/keptstreams.h"
#include "core/jobs/recordingtags.h"
#include "core/join/joinstreamcopy.h"
#include "core/media/containercodecs.h"
#include "core/media/encodingsettings.h"
#include "core/media/hdrpicture.h"
#include "core/media/videofit.h"
#include "core/media/outputcontainer.h"

#include <QCoreApplication>
#include <QSaveFile>

namespace qor {

QString concatListEntry(const QString &path)
{
    QString escaped = path;
    escaped.replace(QLatin1String("'"), QLatin1String("'\\''"));
    return QStringLiteral("file '%1'").arg(escaped);
}

QString frameRateInWords(double framesPerSecond)
{
    // 29.970 is written 29.97, but 23.976 keeps its three decimals.
    return joining::trimmedDecimal(framesPerSecond, 3);
}

QString joinFilterGraph(int videoCount, const QList<double> &pictureLengths)
{
    QString sounds;
    QString graph;
    for (int i = 0; i < videoCount; ++i) {
        if (const double length = pictureLengths.value(i); length > 0) {
            sounds += QStringLiteral("[%1:1] apad=whole_dur=%2,atrim=end=%2 [s%1]; ")
                          .arg(i)
                          .arg(joining::ffmpegSeconds(length));
            graph += QStringLiteral("[%1:0] [s%1] ").arg(i);
        } else {
            graph += QStringLiteral("[%1:0] [%1:1] ").arg(i);
        }
    }
    graph += QStringLiteral("concat=n=%1:v=1:a=1 [v] [a]").arg(videoCount);
    return sounds + graph;
}

CommandLine concatFilterJoinCommand(const QString &ffmpegProgram, const QStringList &videos, const QString &output,
                                    bool watermarkPass, const CommandLine &videoOptions, const QString &chaptersFile,
                                    const QList<double> &pictureLengths, const CommandLine &tagOptions,
                                    const QString &graphFile)
{
    CommandLine command(Tool::Ffmpeg, ffmpegProgram);
    command.literal(QStringLiteral(" "));
    for (const QString &video : videos)
        command.input(video).literal(QStringLiteral(" "));
    if (!chaptersFile.isEmpty())
        command.append(joining::chaptersInput(chaptersFile)).literal(QStringLiteral(" "));
    if (graphFile.isEmpty())
        command.literal(QStringLiteral("-filter_complex ")).quoted(joinFilterGraph(int(videos.size()), pictureLengths));
    else
        command.literal(QStringLiteral("-filter_complex_script ")).quoted(graphFile);
    command.literal(QStringLiteral(" -map "))
        .quoted(QStringLiteral("[v]"))
        .literal(QStringLiteral(" -map "))
        .quoted(QStringLiteral("[a]"))
        .literal(QStringLiteral(" "));
    if (!chaptersFile.isEmpty())
        command.literal(QStringLiteral("-map_chapters %1 ").arg(videos.size()));
    if (watermarkPass)
        command.append(pictureEncoderOptions(PictureEncoderForm::LosslessIntermediate))
            .append(tagOptions)
            .literal(QStringLiteral(" "));
    else
        command.append(videoOptions).append(tagOptions).literal(QStringLiteral(" "));
    command.quoted(output);
    return command;
}

QString JoinPlan::statusText() const
{
    QStringList parts;
    if (!description.isEmpty())
        parts.append(description);
    parts.append(notes);
    return parts.isEmpty() ? QString() : QLatin1Char('(') + parts.join(QLatin1String("; ")) + QLatin1Char(')');
}

bool writePlanFiles(const JoinPlan &plan, QString *error)
{
    for (const PlannedFile &planned : plan.files) {
        QSaveFile file(planned.path);
        if (!file.open(QIODevice::WriteOnly) || file.write(planned.contents) != planned.contents.size()
            || !file.commit()) {
            if (error)
                *error = QCoreApplication::translate("qor::Jobs", "%1 cannot be written: %2")
                             .arg(planned.path, file.errorString());
            return false;
        }
    }
    return true;
}

using namespace joining;

namespace {

// The concat filter as it always was takes stream 0 as the picture and stream 1 as the sound
// of every clip; it works when every clip has just that and all share one picture and sound format.
bool matchesSimpleConcat(const QList<JoinClip> &clips)
{
    const auto fits = [](const MediaInfo &info) {
        const QList<StreamInfo> videos = info.videoStreams();
        const QList<StreamInfo> audios = info.audioStreams();
        if (videos.size() != 1 || audios.size() != 1 || !info.subtitleStreams().isEmpty())
            return false;
        if (videos.first().index != 0 || audios.first().index != 1)
            return false;
        // What players everywhere take; the re-encoding join makes every other picture format so.
        // An HDR picture is mapped to SDR by the re-encoding join's filters.
        const QString format = videos.first().pixelFormat;
        return (format == QLatin1String("yuv420p") || format == QLatin1String("yuvj420p"))
            && !isHdrPicture(videos.first());
    };
    for (const JoinClip &clip : clips)
        if (!fits(clip.info))
            return false;
    const StreamInfo v0 = clips.first().info.videoStreams().first();
    const StreamInfo a0 = clips.first().info.audioStreams().first();
    for (const JoinClip &clip : clips) {
        const StreamInfo v = clip.info.videoStreams().first();
        const StreamInfo a = clip.info.audioStreams().first();
        if (v.width != v0.width || v.height != v0.height || pixelShape(v.sampleAspect) != pixelShape(v0.sampleAspect)
            || v.rotation != v0.rotation || !sameRate(v.frameRate, v0.frameRate))
            return false;
        if (!(audioFormatOf(a) == audioFormatOf(a0)) || a.channels != a0.channels)
            return false;
        // A sound that starts apart from its picture, or ends early, is laid under it first.
        if (!soundInStep(clip.info, a))
            return false;
    }
    return true;
}

// Matching clips keep the join command exactly as it always was.
JoinPlan simpleConcatPlan(const JoinPlanRequest &request, const JoinFields &fields)
{
    JoinPlan plan;
    plan.method = JoinPlan::Method::Concat;
    QStringList paths;
    QList<double> pictureLengths;
    for (const JoinClip &clip : request.clips) {
        paths.append(clip.path);
        pictureLengths.append(soundPlaceOf(clip.info, clip.info.audioStreams().first()).length);
    }
    plan.totalSeconds = totalPictureLength(request.clips);
    // Each clip's sound is laid under its picture, so the clips follow one another by their pictures.
    const QString chapters = joining::planChapters(plan, request, true);
    const CommandLine extras = joining::joinExtras(request, plan);
    // A graph too long for one argument goes through a work file.
    const QString graphFile =
        graphFileFor(joinFilterGraph(int(paths.size()), pictureLengths), request.workFolder, plan);
    plan.runs.append(
        {QCoreApplication::translate("qor::Jobs", "Joining videos..."),
         concatFilterJoinCommand(request.ffmpegProgram, paths, request.output, request.watermarkPass,
                     videoOptions(request.settings)
                         .append(containerPictureOptions(request.settings, request.output,
                                                         request.clips.first().info.videoStreams().first().frameRate))
                         .append(containerSoundOptions(request.output))
                         .append(fields.encoderOptions(request))
                         .append(extras),
                     chapters, pictureLengths, recordingTags(request.clips.first().info, 0, request.output).options,
                     graphFile),
         plan.totalSeconds > 0 ? std::optional<double>(plan.totalSeconds) : std::nullopt});
    return plan;
}

JoinPlan refusal(const QString &why)
{
    JoinPlan plan;
    plan.error = QCoreApplication::translate("qor::Jobs", "Cannot join: %1").arg(why);
    return plan;
}

// ffprobe begins its message with the file's name; the refusal names the file once.
QString withoutPath(const QString &error, const QString &path)
{
    const QString prefix = path + QStringLiteral(": ");
    return error.startsWith(prefix) ? error.mid(prefix.size()) : error;
}

} // namespace

JoinPlan planJoin(const JoinPlanRequest &request)
{
    const QList<JoinClip> &clips = request.clips;
    if (clips.isEmpty())
        return refusal(QCoreApplication::translate("qor::Jobs", "there are no videos to join."));
    bool anyPicture = false;
    for (const JoinClip &clip : clips) {
        if (!clip.info.readable)
            return refusal(QCoreApplication::translate("qor::Jobs", "%1 cannot be read (%2).")
                               .arg(quotedName(clip.path), withoutPath(clip.info.error, clip.path)));
        if (!clip.info.hasVideo() && !clip.info.hasAudio())
            return refusal(QCoreApplication::translate("qor::Jobs", "%1 holds no picture and no sound.")
                               .arg(quotedName(clip.path)));
        // Silence or black is made for a clip's length, so the length must be known.
        if ((!clip.info.hasVideo() || !clip.info.hasAudio()) && clipLength(clip.info) <= 0)
            return refusal(
                QCoreApplication::translate("qor::Jobs", "the length of %1 is unknown.").arg(quotedName(clip.path)));
        anyPicture |= clip.info.hasVideo();
    }
    if (!anyPicture)
        return refusal(QCoreApplication::translate("qor::Jobs", "none of the clips holds a picture."));

    QStringList notes;
    std::optional<QSize> box;
    // Before a watermark pass the size is left to that pass.
    const bool resizeAsked = request.settings.resize && !request.watermarkPass;
    if (resizeAsked) {
        box = parseVideoSize(request.settings.resolution);
        if (!box)
            notes.append(
                QCoreApplication::translate("qor::Jobs", "the size \"%1\" is not understood, the clips keep their size")
                    .arg(request.settings.resolution));
    }
    const OutputContainer container = outputContainer(request.output);

    JoinPlan plan;
    QString lossless;
    if (request.keepOriginalQuality) {
        lossless = streamCopyObstacle(request);
        if (lossless.isEmpty())
            plan = streamCopyPlan(request, container);
        else
            notes.append(QCoreApplication::translate("qor::Jobs", "no lossless join: %1").arg(lossless));
    }
    if (plan.refused()) {
        // Interlaced clips are deinterlaced by the filters of each clip; the intermediate file of a
        // watermark pass, which the plain join writes progressive, keeps kept fields the same way.
        const JoinFields fields = joinFields(request);
        // The plain join's graph cannot cut the priming that the kind's sound encoder puts first.
        if (!resizeAsked && !fields.deinterlace && !(fields.keeps() && request.watermarkPass)
            && container.unskippedPrimingSamples == 0 && matchesSimpleConcat(clips))
            plan = concatReaderFits(clips) ? concatReaderPlan(request, fields) : simpleConcatPlan(request, fields);
        else
            plan = normalisedPlan(request, container, box, fields);
    }
    plan.notes = notes + plan.notes;
    if (!plan.refused()) {
        // Data streams go into no joined video, nor covers and attached files into the lossless
        // join or a watermark pass's work file; say so, once each.
        const bool extrasKept = plan.method != JoinPlan::Method::StreamCopy && !request.watermarkPass;
        // The joined video takes the first clip's date, place and timecode.
        const QString result = request.destination.isEmpty() ? request.output : request.destination;
        const bool timecodeKept = timecodeTrackKept(clips.first().info, result);
        QStringList leftOut;
        for (const JoinClip &clip : clips)
            leftOut.append(leftOutStreams(clip.info, plan.method == JoinPlan::Method::StreamCopy, extrasKept,
                                          timecodeKept));
        leftOut.append(recordingTags(clips.first().info, 0, result).lost);
        leftOut.removeDuplicates();
        plan.notes.append(leftOut);
    }
    return plan;
}

std::optional<SoundStartsRead> soundStartsRead(const JoinPlanRequest &request, const QString &ffprobeProgram)
{
    if (!request.keepOriginalQuality || !joining::streamCopyObstacle(request).isEmpty()
        || !joining::soundCanBeSpliced(request, outputContainer(request.output)))
        return std::nullopt;
    return soundStartsReadAhead(request, ffprobeProgram);
}

std::optional<SoundStartsRead> soundStartsReadAhead(const JoinPlanRequest &request, const QString &ffprobeProgram)
{
    // What soundStartsRead() asks that the request tells before the clips are read: of the
    // obstacles to a stream copy, only the request's own (a watermark, a resize, a name) stand then.
    if (!request.keepOriginalQuality || request.clips.isEmpty() || !outputContainer(request.output).keepsFrameTimes
        || !joining::streamCopyObstacle(request).isEmpty())
        return std::nullopt;
    SoundStartsRead read;
    read.list = joining::soundStartsList(request);
    read.command = joining::soundStartsCommand(ffprobeProgram, read.list.path);
    return read;
}

QList<int> soundPrimingOf(const JoinPlanRequest &request, const QByteArray &readOutput)
{
    return joining::soundPrimingFrom(readOutput, request);
}

} // namespace qor
