#pragma once

#include <QString>

namespace qor {

// The removal value that suits a recording, from how far its voice stands above its noise (dB,
// as the noise finder measures it: the loudest tenth of the recording against the noise-only
// stretch). A clean recording needs a light touch, or sox takes the voice's quiet parts with
// the noise; a noisy one needs more. The steps were chosen by measuring the cleaning against
// the clean voice on the noise finder's set of recordings (see the README).
double suggestedRemovalValue(double snrDb);

// "Suggested for this recording: 0.02 (speech 18 dB above the noise)".
QString describeSuggestion(double snrDb);

} // namespace qor
