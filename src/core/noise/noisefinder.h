#pragma once

#include "core/noise/noisestretch.h"
#include "core/noise/soundenvelope.h"
#include "core/noise/speechlevel.h"

#include <QString>

#include <optional>

namespace qor {

// How the noise finder judges a recording.
struct NoiseFinderSettings
{
    double shortest = 0.45;        // seconds: a shorter pause says too little about the noise
    double longest = 2.0;          // seconds: more adds nothing to sox's profile
    // Seconds over which the median of the 10 ms levels is taken before it is judged: a click
    // of a keyboard or a cough in a pause is outvoted; a word is not.
    double smoothing = 0.11;
    double floorPercentile = 0.05; // the share of the recording quieter than its noise floor
    double tolerance = 6.0;        // dB above the noise's usual level that still count as the noise alone
    // Seconds kept clear of the voice at each end of a pause: a voice dies away slowly, with a
    // tail that sinks under the noise long before it ends, but starts at once. A short pause
    // gives up a share of its length instead, so that it is not thrown away.
    double marginAfterVoice = 0.3;
    double marginBeforeVoice = 0.15;
    double marginAfterShare = 0.2;
    double marginBeforeShare = 0.07;
    // Near-silence (a muted stretch, digital zeros): there is no noise to profile in it.
    double nearSilenceDb = -80.0;
    // A noise is steady: within a pause its smoothed level spreads by no more than this (10th
    // to 90th percentile), and its pitch (zero crossings) by no more than this ratio. Music
    // changes both from note to note.
    double steadySpreadDb = 8.0;
    double steadyCrossingRatio = 1.6;
    // false: any pause at the noise's level will do, steady or not, voice rising in it or not
    // (to tell a recording whose pauses hold a changing sound from one without pauses).
    bool steadyOnly = true;
};

// Whether the recording's noise holds its level: a fridge that cycles on and off, or one with
// bursts (a camera's motors) or pops (crackle), is not one steady noise that a profile of one
// stretch describes.
enum class NoiseSteadiness { Steady, Cycling, Bursts, Crackle };

struct FoundNoise
{
    NoiseStretch stretch;
    double levelDb = 0;  // RMS level of the stretch, dBFS
    double speechDb = 0; // RMS level of the voice alone where it speaks, dBFS (see speechAndNoiseLevels)
    NoiseSteadiness steadiness = NoiseSteadiness::Steady;
    // How far the stretch's level above 250 Hz lies under its whole level, dB: about 0 for hiss,
    // 10 for a fan, 14 and more for mains hum, a car or an air handler's rumble.
    double lowShareDb = 0;
    // The noise's level over the whole recording where it is not steady (its bursts, its on times),
    // dBFS; a steady noise's is the stretch's.
    std::optional<double> meanNoiseDb = std::nullopt;
    // How far the voice stands above the noise, in dB: the recording's speech-to-noise ratio.
    double snrDb() const { return speechDb - meanNoiseDb.value_or(levelDb); }
};

// Proposes the noise-only stretch of a recording: the longest steady pause at the noise's
// usual level (the level, above 250 Hz, most of the quiet parts of the recording have),
// trimmed of a margin at each end that touches the voice, and in it the quietest stretch of
// up to `longest` seconds. Nothing when no steady pause is `shortest` long: speech without a
// pause, music under the pauses, a recording of silence or near-silence.
std::optional<FoundNoise> findNoiseStretch(const SoundEnvelope &envelope, const NoiseFinderSettings &settings = {});

// How far a stretch's level above 250 Hz lies under its whole level, dB (0 without the band).
double lowShareDb(const SoundEnvelope &envelope, const NoiseStretch &stretch);

// "Noise-only stretch found: 0:07.2–0:09.4 (−48 dB)", or that none was found.
QString describeFoundNoise(const std::optional<FoundNoise> &found);

} // namespace qor
