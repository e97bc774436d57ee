#include "core/jobs/watermarkjob.h"

#include "core/jobs/filenameparts.h"
#include "core/jobs/samefile.h"

namespace qor {

CommandLine watermarkCommand(const QString &ffmpegProgram, const QString &source, const QString &image,
                             const QString &destination, const EncodingSettings &settings)
{
    const QString overlay = settings.ForceLibx264
        ? QStringLiteral(" -filter_complex overlay=0:0 -c:v libx264 -preset ")
        : QStringLiteral(" -filter_complex overlay=0:0 -preset ");
    return CommandLine(Tool::Ffmpeg, ffmpegProgram)
        .literal(QStringLiteral(" -i "))
        .quoted(source)
        .literal(QStringLiteral(" -i "))
        .quoted(image)
        .literal(overlay)
        .value(settings.Preset)
        .append(watermarkVideoOptions(settings))
        .literal(QStringLiteral(" "))
        .quoted(destination);
}

JobStep watermarkStep(const QString &ffmpegProgram, const QString &source, const QString &image,
                      const QString &destination, const EncodingSettings &settings)
{
    return {QStringLiteral("Generating video..."),
            watermarkCommand(ffmpegProgram, source, image, destination, settings)};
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
        const JobStep step =
            watermarkStep(tools().ffmpeg, m_request.source, m_request.image, m_result.path(), m_request.settings);
        const ResultExpectation expected{source.duration, QStringLiteral("the video"), true, source.hasAudio()};
        runStep(step, [this, step, expected] { saveResult(m_result, step.statusMessage, expected); });
    });
}

void WatermarkJob::cleanUp(JobResult)
{
    m_result.discard();
}

} // namespace qor
