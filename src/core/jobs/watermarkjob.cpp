#include "core/jobs/watermarkjob.h"

#include "core/jobs/filenameparts.h"
#include "core/jobs/keptstreams.h"
#include "core/jobs/samefile.h"

namespace qor {

QString watermarkGraph(const WatermarkPlacement &placement, const EncodingSettings &settings)
{
    // The image is laid over the picture at the source's size, so the fit comes after the overlay.
    const QString fit = resizeFilter(settings);
    const QString graph = watermarkFilterGraph(placement);
    return fit.isEmpty() ? graph : graph + QLatin1Char(',') + fit;
}

CommandLine watermarkCommand(const QString &ffmpegProgram, const QString &source, const QString &image,
                             const QString &destination, const EncodingSettings &settings,
                             const MediaInfo &sourceInfo, const WatermarkPlacement &placement)
{
    CommandLine command = CommandLine(Tool::Ffmpeg, ffmpegProgram)
                              .literal(QStringLiteral(" -i "))
                              .quoted(source)
                              .literal(QStringLiteral(" -i "))
                              .quoted(image);
    // The plain overlay stands bare, as it always did; any other graph is one quoted argument.
    if (const QString graph = watermarkGraph(placement, settings); graph == QLatin1String("overlay=0:0"))
        command.literal(QStringLiteral(" -filter_complex overlay=0:0"));
    else
        command.literal(QStringLiteral(" -filter_complex ")).quoted(graph);
    // The graph's output is the picture; ffmpeg adds it to the result besides the mapped tracks.
    return command
        .literal(settings.ForceLibx264 ? QStringLiteral(" -c:v libx264 -preset ") : QStringLiteral(" -preset "))
        .value(settings.Preset)
        .append(keptStreams(sourceInfo, 0, destination).options)
        .append(watermarkVideoOptions(settings))
        .append(pictureOutputOptions(settings, destination))
        .literal(QStringLiteral(" "))
        .quoted(destination);
}

JobStep watermarkStep(const QString &ffmpegProgram, const QString &source, const QString &image,
                      const QString &destination, const EncodingSettings &settings, const MediaInfo &sourceInfo,
                      const WatermarkPlacement &placement)
{
    return {QStringLiteral("Generating video..."),
            watermarkCommand(ffmpegProgram, source, image, destination, settings, sourceInfo, placement)};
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
    return destinationProblem(m_request.destination, {m_request.source, m_request.image}, tools().workFolder);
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
    const ResultExpectation expected{source.duration, QStringLiteral("the video"), true, source.hasAudio()};
    const QString done = doneText(keptStreams(source, 0, m_result.path()).lost);
    runStep(step, [this, step, expected, done] { saveResult(m_result, step.statusMessage, expected, done); });
}

void WatermarkJob::cleanUp(JobResult)
{
    m_result.discard();
}

} // namespace qor
