#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace qor {

// The two ways the noise is taken out, and the choice the noise page offers:
// - NoiseProfile: sox's noiseprof on the marked stretch, then noisered with the removal value
//   (what the program has always done, and the default);
// - Spectral: ffmpeg's afftdn, its noise floor set from the marked stretch's level and its
//   reduction from the removal value, lined up to the sample with the source;
// - Automatic: the one the suggestion names for the recording.
enum class Cleaner { NoiseProfile, Spectral, Automatic };

// The page's entries, in order: "Noise profile (sox)", "Spectral (ffmpeg)", "Automatic".
QList<Cleaner> cleanerChoices();
QString cleanerName(Cleaner cleaner);
// The word a suggestion or a note uses for a cleaner that runs: "noise profile", "spectral".
QString cleanerWord(Cleaner cleaner);
// The stable key a choice is kept under ("sox", "spectral", "automatic"), and back.
QString cleanerKey(Cleaner cleaner);
std::optional<Cleaner> cleanerFromKey(const QString &key);

} // namespace qor
