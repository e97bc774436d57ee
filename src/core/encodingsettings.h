#pragma once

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
QString BuildVideoOptions(const EncodingSettings &settings);

// The watermark command line carries codec and preset itself, so its options hold
// only the size and the quality: [" -s " Resolution] " -crf " Quality " ".
QString BuildWatermarkVideoOptions(const EncodingSettings &settings);

} // namespace qor
