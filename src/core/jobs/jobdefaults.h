#pragma once

#include "core/media/encodingsettings.h"

#include <QString>

namespace qor {

// What the window's fields hold before the user changes them, and what "Reset all settings"
// brings back: the command line starts from the same values.

// The common options: preset "medium", quality 23, libx264 forced, no resize (1280x720 offered).
inline const QString DefaultPreset = QStringLiteral("medium");
inline constexpr int DefaultQuality = 23;
inline constexpr int LowestQuality = 0;
inline constexpr int HighestQuality = 51;
inline const QString DefaultResolution = QStringLiteral("1280x720");

inline EncodingSettings defaultEncodingSettings()
{
    return {true, DefaultPreset, false, DefaultResolution, QString::number(DefaultQuality)};
}

// Noise removal: the first second as the noise, removal value 0.21.
inline const QString DefaultNoiseStart = QStringLiteral("00:00:00");
inline const QString DefaultNoiseEnd = QStringLiteral("00:00:01");
inline const QString DefaultRemovalValue = QStringLiteral("0.21");

// The watermark's placement fields, in per cent (the defaults are WatermarkPlacement's own).
inline constexpr int HighestMarginPercent = 40;
inline constexpr int HighestWidthPercent = 100;
inline constexpr int LowestOpacityPercent = 1;

} // namespace qor
