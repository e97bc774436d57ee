#include "core/jobs/watermarkjob.h"

#include "core/jobs/filenameparts.h"
#include "core/jobs/keptstreams.h"
#include "core/jobs/samefile.h"
#include "core/mainpicture.h"
#include "core/containercodecs.h"

namespace qor {

CommandLine watermarkCommand(const QString &ffmpegProgram, const QString &source, const QString &image,
                             const QString &destination, const EncodingSettings &settings,
                             const MediaInfo &sourceInfo)
{
    CommandLine command = CommandLine(Tool::Ffmpeg, ffmpegProgram)
                              .literal(QStringLiteral(" -i "))
                              .quoted(source)
                              .literal(QStringLiteral(" -i "))
                              .quoted(image);
    // The image is laid over the picture at its own size, so the fit comes after the overlay.
    // A source with a cover or a second video stream names its main picture, and then the image too.
    const QString picture = mainPictureLabel(sourceInfo, 0);
    const QString inputs = picture.isEmpty() ? QString() : picture + QStringLiteral("[1:v:0]");
    if (const QString fit = resizeFilter(settings); !fit.isEmpty())
        command.literal(QStringLiteral(" -filter_complex ")).quoted(inputs + QStringLiteral("overlay=0:0,") + fit);
    else if (!inputs.isEmpty())
        command.literal(QStringLiteral(" -filter_complex ")).quoted(inputs + QStringLiteral("overlay=0:0"));
    else
        command.literal(QStringLiteral(" -filter_complex overlay=0:0"));
    // The graph's output is the picture; ffmpeg adds it to the result besides the mapped tracks.
    return command
        .literal(settings.ForceLibx264 ? QStringLiteral(" -c:v libx264 -preset ") : QStringLiteral(" -preset "))
        .value(settings.Preset)
        .append(keptStreams(sourceInfo, 0, destination).options)
        .append(watermarkVideoOptions(settings))
        .append(pictureOutputOptions(settings, destination))
        .append(containerPictureOptions(settings, destination, mainPicture(sourceInfo).value_or(StreamInfo()).frameRate))
        .append(interlacedPictureOptions(settings, destination, mainPicture(sourceInfo).value_or(StreamInfo()).fieldOrder))
        .literal(QStringLiteral(" "))
        .quoted(destination);
}

JobStep watermarkStep(const QString &ffmpegProgram, const QString &source, const QString &image,
                      const QString &destination, const EncodingSettings &settings, const MediaInfo &sourceInfo)
{
    return {QStringLiteral("Generating video..."),
            watermarkCommand(ffmpegProgram, source, image, destination, settings, sourceInfo)};
}

QString proposeWatermarkDestination(const QString &source)
{
    return folderPart(source) + bareName(source) + QStringLiteral("_watermark.mp4");
}

WatermarkJob::WatermarkJob(JobTools tools, WatermarkRequest request, QObject *parent)
    : Job(std::move(tools), parent), m_request(std::move(request)), m_result(m_request.destination)
{
}

QString WatermarkJob::refusal() const
{
    // Writing over an input is the worse fault: said first.
    if (const QString same = destinationProblem(m_request.destination, {m_request.source, m_request.image},
                                                tools().workFolder);
        !same.isEmpty())
        return same;
    return destinationKindProblem(m_request.settings, m_request.destination);
}

void WatermarkJob::begin()
{
    setStepCount(1);
    QString error;
    if (!m_result.prepare(&error)) {
        fail(stepFailureMessage(QStringLiteral("Generating video..."), error));
        return;
    }
    probe(m_request.source, [this](const MediaInfo &source) {
        const JobStep step = watermarkStep(tools().ffmpeg, m_request.source, m_request.image, m_result.path(),
                                           m_request.settings, source);
        const ResultExpectation expected{source.duration, QStringLiteral("the video"), true, source.hasAudio()};
        const QString done = doneText(keptStreams(source, 0, m_result.path()).lost);
        runStep(step, [this, step, expected, done] { saveResult(m_result, step.statusMessage, expected, done); });
    });
}

void WatermarkJob::cleanUp(JobResult)
{
    m_result.discard();
}

} // namespace qor
