#include "core/jobs/watermarkjob.h"

#include "core/files/filekind.h"
#include "core/files/filenameparts.h"
#include "core/jobs/keptstreams.h"
#include "core/jobs/picturecopy.h"
#include "core/jobs/recordingtags.h"
#include "core/files/samefile.h"
#include "core/media/mainpicture.h"
#include "core/media/containercodecs.h"
#include "core/media/hdrpicture.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace qor {

QString watermarkGraph(const WatermarkPlacement &placement, const EncodingSettings &settings,
                       const QString &videoStream, const QString &imageStream, const QString &deinterlace,
                       const StreamInfo &picture)
{
    // The image is laid over the picture at the source's size, so the fit comes after the overlay,
    // and after the deinterlacer, which needs the fields as they were taken.
    QStringList filters = {watermarkFilterGraph(placement, videoStream, imageStream, picture), deinterlace,
                           resizeFilter(settings)};
    filters.removeAll(QString());
    return filters.join(QLatin1Char(','));
}

CommandLine watermarkCommand(const QString &ffmpegProgram, const QString &source, const QString &image,
                             const QString &destination, const EncodingSettings &settings,
                             const MediaInfo &sourceInfo, const WatermarkPlacement &placement)
{
    CommandLine command = CommandLine(Tool::Ffmpeg, ffmpegProgram)
                              .literal(QStringLiteral(" "))
                              .input(source)
                              .literal(QStringLiteral(" "))
                              .input(image);
    // A source with a cover or a second video stream names its main picture, and then the image too.
    const QString picture = mainPictureStream(sourceInfo, 0);
    const QString mark = picture.isEmpty() ? QString() : QStringLiteral("1:v:0");
    const KeptStreams kept = keptStreams(sourceInfo, 0, destination);
    // The plain overlay stands bare, as it always did; any other graph is one quoted argument.
    const StreamInfo shown = mainPicture(sourceInfo).value_or(StreamInfo());
    const QString fieldOrder = shown.fieldOrder;
    const QString deinterlace = deinterlacerFor(settings, destination, fieldOrder);
    if (const QString graph = watermarkGraph(placement, settings, picture, mark, deinterlace, shown);
        graph == QLatin1String("overlay=0:0"))
        command.literal(QStringLiteral(" -filter_complex overlay=0:0"));
    else if (!kept.coverKept)
        command.literal(QStringLiteral(" -filter_complex ")).quoted(graph);
    else // ffmpeg maps no video stream beside an unlabelled graph output, so the cover's copy needs the label
        command.literal(QStringLiteral(" -filter_complex ")).quoted(graph + QStringLiteral("[picture]"))
            .literal(QStringLiteral(" -map [picture]"));
    // The graph's output is the picture; ffmpeg adds it to the result besides the mapped tracks.
    return command
        .append(pictureEncoderOptions(PictureEncoderForm::EncoderAndPreset, settings))
        .append(kept.options)
        .append(watermarkVideoOptions(settings))
        .append(pictureOutputOptions(settings, destination))
        .append(sdrLabels(shown))
        .append(
            containerPictureOptions(settings, destination, mainPicture(sourceInfo).value_or(StreamInfo()).frameRate))
        .append(
            interlacedPictureOptions(settings, destination, mainPicture(sourceInfo).value_or(StreamInfo()).fieldOrder))
        .append(kept.extras)
        .append(recordingTags(sourceInfo, 0, destination).options)
        .literal(QStringLiteral(" "))
        .quoted(destination);
}

JobStep watermarkStep(const QString &ffmpegProgram, const QString &source, const QString &image,
                      const QString &destination, const EncodingSettings &settings, const MediaInfo &sourceInfo,
                      const WatermarkPlacement &placement)
{
    return {QCoreApplication::translate("qor::Jobs", "Generating video..."),
            watermarkCommand(ffmpegProgram, source, image, destination, settings, sourceInfo, placement)};
}

QString proposeWatermarkDestination(const QString &source)
{
    return folderPart(source) + bareName(source) + QStringLiteral("_watermark.mp4");
}

// A picture file (a PNG renamed .mp4, say) reads as one frame of video: ffmpeg would make a
// video of a twenty-fifth of a second from it.
static bool isStillPicture(const MediaInfo &source)
{
    const QString format = source.formatName;
    return source.readable && !source.hasAudio()
        && (format == QLatin1String("image2") || format.endsWith(QLatin1String("_pipe")));
}

// The files as the tools get them: plain absolute paths.
static WatermarkRequest withPaths(WatermarkRequest request)
{
    request.source = inputPath(request.source);
    request.image = inputPath(request.image);
    request.destination = destinationPath(request.destination, request.source);
    return request;
}

WatermarkJob::WatermarkJob(JobTools tools, WatermarkRequest request, QObject *parent)
    : Job(std::move(tools), parent), m_request(withPaths(std::move(request))), m_result(m_request.destination)
{
}

std::function<QString()> WatermarkJob::refusalCheck() const
{
    // Copies: the check runs on a thread of its own, and may outlive the job.
    return [tools = tools(), request = m_request] {
        if (const QString missing = probeProblem(tools); !missing.isEmpty())
            return missing;
        if (const QString problem =
                jobFilesProblem({request.source, request.image}, request.destination, tools.workFolder);
            !problem.isEmpty())
            return problem;
        return destinationContainerProblem(request.settings, request.destination);
    };
}

void WatermarkJob::begin()
{
    setStepCount(1);
    prepareResult(m_result, QCoreApplication::translate("qor::Jobs", "Generating video..."),
                  [this] { readFiles(); });
}

void WatermarkJob::readFiles()
{
    probe(m_request.source, [this](const MediaInfo &source) {
        if (refuseUnreadableSource(source))
            return;
        if (isStillPicture(source)) {
            fail(stepFailureMessage(
                QCoreApplication::translate("qor::Jobs", "Generating video..."),
                QCoreApplication::translate("qor::Jobs", "\"%1\" is a still picture, not a video. Choose a video file.")
                    .arg(QFileInfo(m_request.source).fileName())));
            return;
        }
        probe(m_request.image, [this, source](const MediaInfo &image) {
            // Without ffprobe nothing can be known of the image: ffmpeg says what it makes of it.
            if (!probeUnavailable()) {
                if (const QString problem = watermarkImageProblem(m_request.image, image); !problem.isEmpty()) {
                    fail(problem);
                    return;
                }
                for (const QString &text : watermarkImageNotes(source, image, m_request.placement))
                    emit note(text);
            }
            run(source);
        });
    });
}

void WatermarkJob::run(const MediaInfo &source)
{
    const JobStep step = watermarkStep(tools().ffmpeg, m_request.source, m_request.image, m_result.path(),
                                       m_request.settings, source, m_request.placement);
    const ResultExpectation expected{source.duration, QCoreApplication::translate("qor::Jobs", "the video"), true,
                                     source.hasAudio()};
    QStringList lost = keptStreams(source, 0, m_result.path()).lost + recordingTags(source, 0, m_result.path()).lost;
    if (const QString fields = deinterlacedNote(m_request.settings, m_result.path(), source); !fields.isEmpty())
        lost.prepend(fields);
    const QString done = doneText(lost);
    runStep(step, [this, step, expected, done] { saveResult(m_result, step.statusMessage, expected, done); });
}

std::function<void()> WatermarkJob::cleanUp(JobResult)
{
    return letGo(m_result);
}

} // namespace qor
