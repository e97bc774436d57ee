#pragma once

#include "core/noisestretch.h"
#include "core/soundenvelope.h"

#include <QString>

#include <optional>

namespace qor {

// How the noise finder judges a recording.
struct NoiseFinderSettings
{
    double shortest = 0.5;         // seconds: a shorter pause says too little about the noise
    double longest = 2.0;          // seconds: more adds nothing to sox's profile
    double smoothing = 0.1;        // seconds over which the level is averaged before it is judged
    double floorPercentile = 0.05; // the share of the recording quieter than its noise floor
    double tolerance = 6.0;        // dB above the floor that still count as the noise alone
    // Seconds kept clear of the voice at each end of a pause: a voice dies away slowly, with a
    // tail that sinks under the noise long before it ends, but starts at once.
    double marginAfterVoice = 0.3;
    double marginBeforeVoice = 0.1;
    double silenceDb = -90.0;      // digital silence: there is no noise to profile in it
};

struct FoundNoise
{
    NoiseStretch stretch;
    double levelDb = 0; // RMS level of the stretch, dBFS
};

// Proposes the noise-only stretch of a recording: the longest pause in which the level stays
// within the tolerance of the recording's floor (so nothing is said there), trimmed of a margin
// at each end that touches the voice, and in it the quietest stretch of up to `longest` seconds. Nothing when no pause
// is `shortest` long: speech without a pause, or a recording of digital silence.
std::optional<FoundNoise> findNoiseStretch(const SoundEnvelope &envelope, const NoiseFinderSettings &settings = {});

// "Noise-only stretch found: 0:07.2–0:09.4 (−48 dB)", or that none was found.
QString describeFoundNoise(const std::optional<FoundNoise> &found);

} // namespace qor
