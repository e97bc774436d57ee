#pragma once

#include "core/commandline.h"

#include <QString>

namespace qor {

// A copy of the common options panel, taken when a job starts; later changes to the
// panel do not reach a job that is already running.
struct EncodingSettings
{
    bool ForceLibx264 = false;
    QString Preset;
    bool Resize = false;
    QString Resolution;
    QString Quality;
};

// The encoding options for the noise removal and join command lines:
// [" -c:v libx264 "] [" -s " Resolution] " -crf " Quality " " " -preset " Preset.
// The typed size and preset are one argument each.
CommandLine videoOptions(const EncodingSettings &settings);
QString BuildVideoOptions(const EncodingSettings &settings); // the same as text

// The watermark command line carries codec and preset itself, so its options hold
// only the size and the quality: [" -s " Resolution] " -crf " Quality " ".
CommandLine watermarkVideoOptions(const EncodingSettings &settings);
QString BuildWatermarkVideoOptions(const EncodingSettings &settings);

} // namespace qor
