#pragma once

#include <QString>

#include <optional>

namespace qor {

// From this many dB of speech above the noise (as the page shows it, in whole dB) sox's noisered
// takes more of the voice than of the noise at every removal value: the recording is best left
// as it is. Chosen by measuring the cleaning against the clean voice on the noise finder's set of
// recordings (see docs/benchmarks.md).
constexpr double NoCleaningFromSnrDb = 15.0;

// The removal value that suits a recording, from how far its voice stands above its noise (dB,
// as the noise finder measures it: the loudest tenth of the recording against the noise-only
// stretch); none when cleaning would leave the recording worse than it is.
std::optional<double> suggestedRemovalValue(double snrDb);

// "Suggested for this recording: 0.1 (speech 12 dB above the noise)", or "Suggested for this
// recording: no cleaning (speech 23 dB above the noise: cleaning would take more of the voice
// than of the noise)".
QString describeSuggestion(double snrDb);

} // namespace qor
