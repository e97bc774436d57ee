#include "core/jobs/watermarkjob.h"

#include "core/jobs/filenameparts.h"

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
        .value(BuildWatermarkVideoOptions(settings))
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

} // namespace qor
