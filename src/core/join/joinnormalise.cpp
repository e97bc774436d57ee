#include "core/join/joinnormalise.h"

#include "core/join/joinclipfacts.h"
#include "core/join/joinextras.h"
#include "core/join/joingraphfile.h"
#include "core/jobs/recordingtags.h"
#include "core/join/joinsubtitles.h"
#include "core/join/joinsoundplace.h"
#include "core/jobs/keptstreams.h"

#include "core/media/containercodecs.h"
#include "core/media/encodingsettings.h"
#include "core/media/hdrpicture.h"
#include "core/media/videofit.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

#include <algorithm>

namespace qor::joining {

namespace {

// The picture every clip is brought to.
struct TargetPicture
{
    QSize size;
    QString rate;     // for the fps filter: "30000/1001"
    double rateValue; // the same as a number
};

// The first clip that has a picture sets size and frame rate; the box, when given, the size.
TargetPicture targetPictureOf(const QList<JoinClip> &clips, const std::optional<QSize> &box)
{
    StreamInfo model;
    for (const JoinClip &clip : clips) {
        if (const auto video = firstVideo(clip.info)) {
            model = *video;
            break;
        }
    }
    const Picture modelPicture = pictureOf(model);
    TargetPicture target;
    target.size = QSize(modelPicture.square.width() / 2 * 2, modelPicture.square.height() / 2 * 2);
    if (box)
        target.size = fitInside(modelPicture.square, *box);
    target.rate = model.frameRate > 0 ? model.frameRateText : QStringLiteral("25");
    target.rateValue = model.frameRate > 0 ? model.frameRate : 25.0;
    return target;
}

// The sound every clip is brought to, one entry per track of the joined video.
struct TargetSound
{
    QList<AudioFormat> formats;
    QList<StreamInfo> models; // the first clip's track, else the first that has it: names and languages

    int tracks() const { return int(formats.size()); }
};

// As many tracks as the clip with the most (as far as the container holds them, else a note);
// each in the first clip's format.
TargetSound targetSoundOf(const QList<JoinClip> &clips, const OutputContainer &container, QStringList &notes)
{
    int audioTracks = 0;
    for (const JoinClip &clip : clips)
        audioTracks = std::max(audioTracks, int(clip.info.audioStreams().size()));
    if (container.oneSoundTrack && audioTracks > 1) {
        notes.append(QCoreApplication::translate("qor::Jobs", "only the first sound track fits in %1 files")
                         .arg(container.extension));
        audioTracks = 1;
    }
    const QList<StreamInfo> firstAudio = clips.first().info.audioStreams();
    TargetSound sound;
    for (int track = 0; track < audioTracks; ++track) {
        sound.formats.append(track < firstAudio.size() ? audioFormatOf(firstAudio[track])
                             : firstAudio.isEmpty()    ? AudioFormat()
                                                       : audioFormatOf(firstAudio.first()));
        for (const JoinClip &clip : clips) {
            const QList<StreamInfo> audios = clip.info.audioStreams();
            if (track < audios.size()) {
                sound.models.append(audios[track]);
                break;
            }
        }
    }
    return sound;
}

// What the filters changed, counted in clips, for the status line.
struct Changes
{
    int pictures = 0;
    int sounds = 0;
    int silences = 0;
    int blacks = 0;
    int deinterlaced = 0;
};

// The chain that brings clip number i's picture to the target, labelled [v<i>]; a black
// picture for its length when it has none.
QString videoChain(int i, const MediaInfo &info, const TargetPicture &target, const JoinFields &fields,
                   Changes &changes)
{
    const QString picture = QStringLiteral("v%1").arg(i);
    const auto video = firstVideo(info);
    if (!video) {
        // Sound alone (or with a cover picture): black for its length.
        ++changes.blacks;
        return QStringLiteral("color=c=black:s=%1x%2:r=%3:d=%4,setsar=1,format=yuv420p [%5]")
            .arg(target.size.width())
            .arg(target.size.height())
            .arg(target.rate, ffmpegSeconds(clipLength(info)), picture);
    }
    const Picture shape = pictureOf(*video);
    // An HDR clip is mapped to SDR, as the joined picture is labelled (see normalisedPlan).
    QStringList filters = {QStringLiteral("setpts=PTS-STARTPTS"), fields.firstFilters(*video),
                           QStringLiteral("fps=") + target.rate, sdrToneMap(*video)};
    filters.removeAll(QString());
    changes.deinterlaced += fields.deinterlaces(*video);
    if (!shape.squarePixels())
        filters.append(QStringLiteral("scale=trunc(iw*sar/2)*2:ih,setsar=1"));
    if (shape.square != target.size)
        filters.append(QStringLiteral("scale=%1:%2:force_original_aspect_ratio=decrease:force_divisible_by=2,"
                                      "pad=%1:%2:(ow-iw)/2:(oh-ih)/2")
                           .arg(target.size.width())
                           .arg(target.size.height()));
    filters.append(QStringLiteral("setsar=1,format=yuv420p"));
    if (!shape.squarePixels() || shape.square != target.size || !sameRate(video->frameRate, target.rateValue))
        ++changes.pictures;
    return QStringLiteral("[%1:%2] %3 [%4]").arg(i).arg(video->index).arg(filters.join(QLatin1Char(',')), picture);
}

// The chains of clip number i's sound tracks, labelled [a<i>x<track>]; silence for its length
// in a track it does not have.
QStringList audioChains(int i, const MediaInfo &info, const TargetSound &sound, Changes &changes)
{
    const QList<StreamInfo> audios = info.audioStreams();
    QStringList chains;
    bool soundChanged = false;
    for (int track = 0; track < sound.tracks(); ++track) {
        const QString label = QStringLiteral("a%1x%2").arg(i).arg(track);
        const AudioFormat &format = sound.formats[track];
        if (track < audios.size()) {
            chains.append(QStringLiteral("[%1:%2] %3 [%4]")
                              .arg(i)
                              .arg(audios[track].index)
                              .arg(soundPlacement(info, audios[track], format), label));
            soundChanged |= !(audioFormatOf(audios[track]) == format);
        } else {
            chains.append(QStringLiteral("anullsrc=r=%1:cl=%2,atrim=duration=%3 [%4]")
                              .arg(format.sampleRate)
                              .arg(format.layout, ffmpegSeconds(clipLength(info)), label));
        }
    }
    changes.sounds += soundChanged;
    changes.silences += sound.tracks() > 0 && audios.isEmpty();
    return chains;
}

// The whole filter graph: each clip's chains, then the concat filter over them, which gives
// [v] and [a<track>].
// The sound's priming samples that players of the container do not skip are cut from the joined
// sound's start, so that the encoder's own put it back in step.
QString filterGraph(const QList<JoinClip> &clips, const TargetPicture &picture, const TargetSound &sound,
                    const JoinFields &fields, int unskippedPriming, Changes &changes)
{
    QStringList chains;
    QString concatInputs;
    for (int i = 0; i < clips.size(); ++i) {
        chains.append(videoChain(i, clips[i].info, picture, fields, changes));
        concatInputs += QStringLiteral("[v%1] ").arg(i);
        chains.append(audioChains(i, clips[i].info, sound, changes));
        for (int track = 0; track < sound.tracks(); ++track)
            concatInputs += QStringLiteral("[a%1x%2] ").arg(i).arg(track);
    }
    QString outputs = QStringLiteral(" [v]");
    QStringList primingCuts;
    for (int track = 0; track < sound.tracks(); ++track) {
        if (unskippedPriming > 0) {
            outputs += QStringLiteral(" [c%1]").arg(track);
            primingCuts.append(QStringLiteral("[c%1] atrim=start_sample=%2,asetpts=PTS-STARTPTS [a%1]")
                                   .arg(track)
                                   .arg(unskippedPriming));
        } else {
            outputs += QStringLiteral(" [a%1]").arg(track);
        }
    }
    chains.append(concatInputs + QStringLiteral("concat=n=%1:v=1:a=%2").arg(clips.size()).arg(sound.tracks())
                  + outputs);
    return (chains + primingCuts).join(QLatin1String("; "));
}

// The joining run: the clips and the subtitle lists as inputs, the filter graph, the mapping
// of picture, sound and subtitle tracks with their names and languages, and the encoding;
// afterPicture (the fields' options, the kept cover and attached files) follows the picture's.
CommandLine normalisingJoinCommand(const JoinPlanRequest &request, const OutputContainer &container, const CommandLine &graph,
                                   const TargetSound &sound, const QList<SubtitleTrack> &subtitles, double frameRate,
                                   const CommandLine &afterPicture, const QString &chapters)
{
    CommandLine command(Tool::Ffmpeg, request.ffmpegProgram);
    command.literal(QStringLiteral(" "));
    for (const JoinClip &clip : request.clips)
        command.input(clip.path).literal(QStringLiteral(" "));
    for (const SubtitleTrack &subtitle : subtitles) {
        if (subtitle.offset > 0)
            command.literal(QStringLiteral("-itsoffset %1 ").arg(ffmpegSeconds(subtitle.offset)));
        command.literal(QStringLiteral("-f concat -safe 0 -i ")).quoted(subtitle.list).literal(QStringLiteral(" "));
    }
    if (!chapters.isEmpty())
        command.append(chaptersInput(chapters)).literal(QStringLiteral(" -map_chapters %1 ").arg(
            request.clips.size() + subtitles.size()));
    command.append(graph);
    command.literal(QStringLiteral(" -map ")).quoted(QStringLiteral("[v]"));
    for (int track = 0; track < sound.tracks(); ++track)
        command.literal(QStringLiteral(" -map ")).quoted(QStringLiteral("[a%1]").arg(track));
    // The subtitle lists are the inputs after the clips.
    for (int track = 0; track < subtitles.size(); ++track)
        command.literal(QStringLiteral(" -map %1:0").arg(request.clips.size() + track));
    if (!subtitles.isEmpty())
        command.literal(QStringLiteral(" -c:s ") + container.textSubtitleCodec);
    for (int track = 0; track < sound.tracks(); ++track)
        nameTrack(command, container, QStringLiteral("a:%1").arg(track), sound.models[track]);
    for (int track = 0; track < subtitles.size(); ++track)
        nameTrack(command, container, QStringLiteral("s:%1").arg(track), subtitles[track].model);
    command.literal(QStringLiteral(" "));
    if (request.watermarkPass) {
        command.append(pictureEncoderOptions(PictureEncoderForm::LosslessIntermediate)).append(afterPicture);
        command.literal(QStringLiteral(" "));
    } else {
        // A resize is done by the filters above; the options' own "-s" would stretch the picture.
        EncodingSettings settings = request.settings;
        settings.resize = false;
        command.append(videoOptions(settings))
            .append(containerPictureOptions(settings, request.output, frameRate))
            .append(containerSoundOptions(request.output))
            .append(afterPicture)
            .literal(QStringLiteral(" "));
    }
    command.quoted(request.output);
    return command;
}

// "2 of 3 clips brought to 1280x720, 30 fps; sound brought to 48 kHz stereo; ..."; empty when
// nothing changed.
QString changesInWords(const Changes &changes, int clipCount, const TargetPicture &picture, const TargetSound &sound)
{
    QStringList said;
    if (changes.pictures > 0)
        said.append(QCoreApplication::translate("qor::Jobs", "%1 of %2 clips brought to %3x%4, %5 fps")
                        .arg(changes.pictures)
                        .arg(clipCount)
                        .arg(picture.size.width())
                        .arg(picture.size.height())
                        .arg(frameRateInWords(picture.rateValue)));
    if (changes.sounds > 0)
        said.append(
            QCoreApplication::translate("qor::Jobs", "sound brought to %1").arg(sound.formats.first().inWords()));
    if (changes.silences > 0)
        said.append(QCoreApplication::translate("qor::Jobs", "silence for %n clips without sound", nullptr,
                                                changes.silences));
    if (changes.blacks > 0)
        said.append(QCoreApplication::translate("qor::Jobs", "a black picture for %n clips without one", nullptr,
                                                changes.blacks));
    return said.join(QLatin1String("; "));
}

} // namespace

JoinPlan normalisedPlan(const JoinPlanRequest &request, const OutputContainer &container,
                        const std::optional<QSize> &box, const JoinFields &fields)
{
    JoinPlan plan;
    plan.method = JoinPlan::Method::Normalised;
    const QList<JoinClip> &clips = request.clips;

    const TargetPicture picture = targetPictureOf(clips, box);
    const TargetSound sound = targetSoundOf(clips, container, plan.notes);
    Changes changes;
    const QString graph = filterGraph(clips, picture, sound, fields, container.unskippedPrimingSamples, changes);
    plan.totalSeconds = totalPictureLength(clips);

    const int subtitleTracks = subtitleTrackCount(clips, container, plan.totalSeconds, plan.notes);
    const QList<SubtitleTrack> subtitles =
        subtitleTracks > 0 ? takeOutSubtitles(request, subtitleTracks, plan) : QList<SubtitleTrack>();
    const QString chapters = planChapters(plan, request, true);
    const CommandLine extras = joinExtras(request, plan);
    // The joined picture is SDR once any clip's HDR was mapped to it.
    CommandLine labels(Tool::Ffmpeg, QString());
    for (const JoinClip &clip : clips) {
        if (const auto video = firstVideo(clip.info); video && isHdrPicture(*video)) {
            labels = sdrLabels(*video);
            break;
        }
    }

    plan.runs.append({QCoreApplication::translate("qor::Jobs", "Joining videos..."),
                      normalisingJoinCommand(request, container, filterGraphOption(graph, request.workFolder, plan), sound, subtitles, picture.rateValue,
                                     fields.encoderOptions(request)
                                         .append(labels)
                                         .append(extras)
                                         .append(recordingTags(clips.first().info, 0, request.output).options),
                                     chapters),
                      plan.totalSeconds > 0 ? std::optional<double>(plan.totalSeconds) : std::nullopt});
    plan.description = changesInWords(changes, int(clips.size()), picture, sound);
    if (changes.deinterlaced > 0)
        plan.notes.append(deinterlacedInWords(changes.deinterlaced, int(clips.size())));
    return plan;
}

} // namespace qor::joining
