#pragma once

#include "core/noise/noisefinder.h"

#include <QString>

namespace qor {

// What the page says when the finder proposes nothing, and why: "No steady noise-only stretch
// found." where the recording has no pause (speech all along, silence, too short), and that
// the pauses' sound keeps changing where it has pauses that hold no steady noise (babble,
// gusting wind, music).
QString describeMissingNoise(const SoundEnvelope &envelope, const NoiseFinderSettings &settings = {});

} // namespace qor
