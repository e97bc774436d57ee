#pragma once

#include "core/jobs/jobrunner.h"
#include "core/commandline.h"
#include "core/encodingsettings.h"

#include <QString>

namespace qor {

// The image dialog's filter, set every time before it opens so the PNG choice is selected.
inline const QString WatermarkImageFilter = QStringLiteral("PNG images (*.png)|*.png|All files (*)|*");

// One ffmpeg run laying the image over every frame at the top-left corner.
CommandLine watermarkCommand(const QString &ffmpegProgram, const QString &source, const QString &image,
                             const QString &destination, const EncodingSettings &settings);

// The watermark job's one step: "Generating video...".
JobStep watermarkStep(const QString &ffmpegProgram, const QString &source, const QString &image,
                      const QString &destination, const EncodingSettings &settings);

// "<folder><name>_watermark.mp4", whatever the source's extension.
QString proposeWatermarkDestination(const QString &source);

} // namespace qor
