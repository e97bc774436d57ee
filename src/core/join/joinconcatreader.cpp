#include "core/join/joinconcatreader.h"

#include "core/join/joinclipfacts.h"
#include "core/join/joinconcatinput.h"
#include "core/join/joinsoundplace.h"
#include "core/jobs/recordingtags.h"
#include "core/media/containercodecs.h"
#include "core/media/encodingsettings.h"

#include <QCoreApplication>

namespace qor::joining {

bool concatReaderFits(const QList<JoinClip> &clips)
{
    if (clips.size() < ConcatReaderFromClips)
        return false;
    const StreamInfo v0 = clips.first().info.videoStreams().first();
    const StreamInfo a0 = clips.first().info.audioStreams().first();
    for (const JoinClip &clip : clips) {
        if (clip.path.contains(QLatin1Char('\n')) || clip.path.contains(QLatin1Char('\r')))
            return false;
        // Covers, attached files and data streams are taken from the clips as inputs of their own.
        if (clip.info.streams.size() != 2)
            return false;
        const StreamInfo v = clip.info.videoStreams().first();
        const StreamInfo a = clip.info.audioStreams().first();
        // One decoder reads every clip: it must be the same codec with the same layout of samples.
        if (v.codec != v0.codec || v.profile != v0.profile || v.pixelFormat != v0.pixelFormat
            || a.codec != a0.codec || a.sampleRate != a0.sampleRate || a.channels != a0.channels
            || layoutOf(a) != layoutOf(a0))
            return false;
    }
    return true;
}

JoinPlan concatReaderPlan(const JoinPlanRequest &request, const JoinFields &fields)
{
    JoinPlan plan;
    plan.method = JoinPlan::Method::ConcatReader;
    // Each clip is placed by its picture, as the concat filter's join places them. Without an
    // in point the reader starts the joined sound at the first clip's priming, 23 ms before its
    // picture (AAC at 44.1 kHz), and so every clip's sound 23 ms late.
    auto [command, tags] = concatInput(plan, request, [](const JoinClip &clip) {
        const double start = clip.info.videoStreams().first().startTime;
        QString placed = QStringLiteral("inpoint %1\n").arg(ffmpegSeconds(start > 0 ? start : 0));
        const double length = soundPlaceOf(clip.info, clip.info.audioStreams().first()).length;
        if (length > 0)
            placed += QStringLiteral("duration %1\n").arg(ffmpegSeconds(length));
        return placed;
    }, true);
    plan.totalSeconds = totalPictureLength(request.clips);
    // An AAC or MP3 clip's last sound frame reaches a few ms past its picture, and the reader
    // hands those samples on: laid one after another they would put every later clip's sound
    // 20 ms later per joint. Laid at their time stamps, the excess is dropped at each joint; the
    // last clip's is cut where the pictures end.
    QString sound = QStringLiteral("aresample=async=1:min_hard_comp=0.01:first_pts=0");
    if (plan.totalSeconds > 0)
        sound += QStringLiteral(",atrim=end=%1").arg(ffmpegSeconds(plan.totalSeconds));
    command.literal(QStringLiteral(" -map 0:0 -map 0:1 -af %1 ").arg(sound));
    if (request.watermarkPass) {
        command.append(pictureEncoderOptions(PictureEncoderForm::LosslessIntermediate)).append(tags.options);
    } else {
        const StreamInfo picture = request.clips.first().info.videoStreams().first();
        command.append(videoOptions(request.settings))
            .append(containerPictureOptions(request.settings, request.output, picture.frameRate))
            .append(containerSoundOptions(request.output))
            .append(fields.encoderOptions(request))
            .append(tags.options);
    }
    command.literal(QStringLiteral(" ")).quoted(request.output);
    plan.runs.append({QCoreApplication::translate("qor::Jobs", "Joining videos..."), command,
                      plan.totalSeconds > 0 ? std::optional<double>(plan.totalSeconds) : std::nullopt});
    return plan;
}

} // namespace qor::joining
