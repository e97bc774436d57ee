#pragma once

#include "core/noise/noisestretch.h"
#include "core/noise/soundenvelope.h"

namespace qor {

// The level of a recording's voice: the RMS of its loudest tenth, dBFS. A first guess, before the
// noise is known; it reads high by the voice's peaks.
double speechLevelDb(const SoundEnvelope &envelope);

// The voice's and the noise's levels over a recording, dBFS: what the speech-to-noise figure is
// made of.
struct SpeechAndNoiseLevels
{
    double speechDb = 0;
    double noiseDb = 0;
};

// The level of the voice alone where it speaks: the mean power of the stretches that stand clear
// of the noise (judged above 250 Hz, short breaks within words bridged), less the noise's power;
// 10 dB under the noise when nothing stands clear of it. A steady noise's power is the
// noise-only stretch's. A noise that is not steady (bursts, a compressor that switches on and
// off) is louder elsewhere than in its quiet stretch: its power is the mean of all that is not
// the voice, and a sound that holds its level as a voice does not is the noise, not the voice.
SpeechAndNoiseLevels speechAndNoiseLevels(const SoundEnvelope &envelope, const NoiseStretch &noise,
                                          bool steadyNoise = true);
double speechLevelDb(const SoundEnvelope &envelope, const NoiseStretch &noise);

} // namespace qor
