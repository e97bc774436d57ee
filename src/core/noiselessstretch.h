#pragma once

#include "core/commandline.h"
#include "core/noisestretch.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace qor {

// A stretch that holds no noise gives sox a flat profile, and cleaning with it takes the voice
// out instead: digital zeros (a recording that starts silent leaves the default 0–1 s on
// them), a muted stretch, or one far quieter than the recording's pauses.
struct NoiselessStretchRule
{
    static constexpr double NearSilenceDb = -80.0;  // RMS: nothing audible to profile
    static constexpr double BelowPausesDb = 20.0;   // this much under the pauses' noise: not that noise
};

// Why a stretch at levelDb (RMS, dBFS) holds no noise to profile, or empty when it does.
// pausesDb is the level of the recording's noise-only pauses, when known.
QString noiselessStretchProblem(const NoiseStretch &stretch, double levelDb, std::optional<double> pausesDb = {});

// The quiet ffmpeg run that measures a stretch of the source's first sound track.
CommandLine measureStretchCommand(const QString &ffmpegProgram, const QString &source, const NoiseStretch &stretch);

// The stretch's RMS level from that run's messages (volumedetect's "mean_volume"); nothing
// when they do not say it (no sound in the stretch, an unreadable source).
std::optional<double> measuredStretchDb(const QByteArray &messages);

} // namespace qor
