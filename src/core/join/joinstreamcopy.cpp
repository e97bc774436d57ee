#include "core/join/joinstreamcopy.h"

#include "core/join/joinconcatinput.h"
#include "core/join/joinsoundsplice.h"
#include "core/jobs/recordingtags.h"
#include "core/media/outputcontainer.h"

#include <QCoreApplication>

namespace qor::joining {

QString streamCopyObstacle(const JoinPlanRequest &request)
{
    if (request.watermarkPass)
        return QCoreApplication::translate("qor::Jobs", "a watermark is asked for");
    if (request.settings.resize)
        return QCoreApplication::translate("qor::Jobs", "a resize is asked for");
    const QList<JoinClip> &clips = request.clips;
    const QList<StreamInfo> &first = clips.first().info.streams;
    for (const JoinClip &clip : clips) {
        if (clip.path.contains(QLatin1Char('\n')) || clip.path.contains(QLatin1Char('\r')))
            return QCoreApplication::translate("qor::Jobs", "the name of %1 holds a line break")
                .arg(quotedName(clip.path));
    }
    // Copied streams must be ones the destination's kind of file holds as they are.
    const OutputContainer container = outputContainer(request.output);
    for (const StreamInfo &stream : first) {
        if ((stream.isVideo() && !container.takesPictureAsItIs(stream.codec))
            || (stream.isAudio() && container.copiesOnlyListedSound && !container.takesSoundAsItIs(stream.codec)))
            return QCoreApplication::translate("qor::Jobs", "%1 files cannot hold the clips' %2 as it is")
                .arg(container.inWords(), stream.codec);
    }
    for (const JoinClip &clip : clips) {
        const QList<StreamInfo> &streams = clip.info.streams;
        if (streams.size() != first.size())
            return QCoreApplication::translate("qor::Jobs", "the clips hold different streams");
        for (int i = 0; i < streams.size(); ++i) {
            const StreamInfo &a = first.at(i);
            const StreamInfo &b = streams.at(i);
            if (a.type != b.type || a.attachedPicture != b.attachedPicture)
                return QCoreApplication::translate("qor::Jobs", "the clips hold different streams");
            if (a.codec != b.codec || a.profile != b.profile)
                return QCoreApplication::translate("qor::Jobs", "the clips use different codecs");
            if (a.isVideo()) {
                if (a.width != b.width || a.height != b.height)
                    return QCoreApplication::translate("qor::Jobs", "the clips differ in size");
                if (pixelShape(a.sampleAspect) != pixelShape(b.sampleAspect))
                    return QCoreApplication::translate("qor::Jobs", "the clips differ in pixel shape");
                if (a.rotation != b.rotation)
                    return QCoreApplication::translate("qor::Jobs", "the clips are turned differently");
                if (!sameRate(a.frameRate, b.frameRate))
                    return QCoreApplication::translate("qor::Jobs", "the clips differ in frame rate");
                if (a.pixelFormat != b.pixelFormat)
                    return QCoreApplication::translate("qor::Jobs", "the clips differ in picture format");
            }
            if (a.isAudio() && (a.sampleRate != b.sampleRate || a.channels != b.channels
                                || layoutOf(a) != layoutOf(b)))
                return QCoreApplication::translate("qor::Jobs", "the clips differ in sound format");
        }
    }
    return {};
}

JoinPlan streamCopyPlan(const JoinPlanRequest &request, const OutputContainer &container)
{
    JoinPlan plan;
    plan.method = JoinPlan::Method::StreamCopy;
    plan.description = QCoreApplication::translate("qor::Jobs", "joined without re-encoding");

    // AAC sound whose every clip's priming is known is copied too, each clip laid on its picture.
    std::optional<SplicedSound> spliced;
    if (!request.soundPriming.isEmpty() && soundCanBeSpliced(request, container))
        spliced = splicedSound(request.clips, request.soundPriming);
    // Lengths given in the list place every clip exactly and let ffmpeg know the whole length.
    qsizetype clipNumber = 0;
    auto [command, tags] = concatInput(plan, request, [&spliced, &clipNumber](const JoinClip &clip) {
        if (spliced)
            return spliced->entries.at(clipNumber++);
        const double length = clipLength(clip.info);
        return length > 0 ? QStringLiteral("duration %1\n").arg(ffmpegSeconds(length)) : QString();
    }, false);
    plan.totalSeconds = spliced ? spliced->totalSeconds : totalLength(request.clips);
    command.append(tags.options);
    int audioTracks = 0;
    QStringList soundEncoding;
    bool droppedAudio = false, droppedSubtitles = false, textSubtitles = false;
    for (const StreamInfo &stream : request.clips.first().info.streams) {
        bool take = stream.isVideo();
        if (stream.isAudio()) {
            take = !container.oneSoundTrack || audioTracks < 1;
            droppedAudio |= !take;
            // Copied one clip after another, each clip's priming samples stay in the sound, and each
            // joint moves the sound later by that much (23 ms for AAC at 44.1 kHz), so such sound
            // is encoded again from the decoded clips.
            if (const QString encoder = primedSoundEncoder(stream.codec); take && !encoder.isEmpty() && !spliced) {
                soundEncoding.append(QStringLiteral(" -c:a:%1 %2 -b:a:%1 192k").arg(audioTracks).arg(encoder));
                // A clip's last sound frame reaches past the clip's end, and a clip's sound may
                // start late. Players lay sound by its samples' count, not its time stamps (and
                // .avi keeps none), so each joint would move the sound by the overlap or the gap:
                // the sound is laid at its time stamps first, silence filling any gap.
                soundEncoding.append(QStringLiteral(" -filter:a:%1 aresample=async=1:min_hard_comp=0.001")
                                         .arg(audioTracks));
            }
            audioTracks += take;
        } else if (stream.isSubtitle()) {
            const bool madeOfText = isTextSubtitleCodec(stream.codec);
            take = madeOfText ? !container.textSubtitleCodec.isEmpty() : container.takesSubtitleAsItIs(stream.codec);
            droppedSubtitles |= !take;
            textSubtitles |= take && madeOfText;
        }
        if (take)
            command.literal(QStringLiteral(" -map 0:%1").arg(stream.index));
    }
    command.literal(QStringLiteral(" -c copy"));
    // The first clip's priming stays before the start, where players skip it, as in the clip.
    if (spliced)
        command.literal(QStringLiteral(" -copyts"));
    for (const QString &encoding : std::as_const(soundEncoding))
        command.literal(encoding);
    if (!soundEncoding.isEmpty())
        plan.description = QCoreApplication::translate(
            "qor::Jobs", "picture joined without re-encoding, sound encoded again to stay in step");
    // Text subtitles are written in the container's own form; that costs nothing of the picture.
    if (textSubtitles && container.textSubtitleCodec != QLatin1String("srt"))
        command.literal(QStringLiteral(" -c:s ") + container.textSubtitleCodec);
    command.literal(QStringLiteral(" ")).quoted(request.output);

    if (droppedAudio)
        plan.notes.append(QCoreApplication::translate("qor::Jobs", "only the first sound track fits in %1 files")
                              .arg(container.extension));
    if (droppedSubtitles)
        plan.notes.append(
            QCoreApplication::translate("qor::Jobs", "the subtitles do not fit in %1 files").arg(container.extension));
    plan.runs.append({QCoreApplication::translate("qor::Jobs", "Joining videos..."), command, plan.totalSeconds > 0
                                                                        ? std::optional<double>(plan.totalSeconds)
                                                                        : std::nullopt});
    return plan;
}

} // namespace qor::joining
