#pragma once

#include "core/noise/cleaner.h"
#include "core/noise/noisefinder.h"

#include <QMetaType>
#include <QString>

#include <optional>

namespace qor {

// What the page suggests for a recording: a cleaner that runs (never Automatic) and its removal
// value, or to leave the recording as it is.
struct CleaningSuggestion
{
    std::optional<Cleaner> cleaner; // none: no cleaning
    double value = 0;
    double snrDb = 0;
    NoiseSteadiness steadiness = NoiseSteadiness::Steady;

    bool cleans() const { return cleaner.has_value(); }
    bool operator==(const CleaningSuggestion &) const = default;
};

// The rule, chosen by measuring both cleaners against the clean voice on the noise finder's set
// of recordings (see docs/benchmarks-noise.md), on the speech-to-noise ratio in the whole dB the
// page shows:
// - a noise that is not steady (cycling, bursts, crackle): the spectral cleaner, light; a profile
//   of one stretch does not fit the rest of such a noise, and noisered made every one worse;
// - a steady noise with the voice at most NoiseProfileUpToSnrDb above it: the noise profile;
// - above that, the spectral cleaner, lighter the cleaner the recording;
// - from NoCleaningFromSnrDb: no cleaning, where both cleaners took more of the voice than of the noise.
struct SuggestionRule
{
    static constexpr double NoiseProfileUpToSnrDb = 16.0;
    static constexpr double NoiseProfileValue = 0.1;
    static constexpr double SpectralValue = 0.21;
    static constexpr double LightSpectralValue = 0.1;
    static constexpr double LightSpectralFromSnrDb = 30.0;
    static constexpr double NoCleaningFromSnrDb = 60.0;
};

// Kept for callers that know the ratio alone: the removal value of the suggestion for a steady noise.
constexpr double NoCleaningFromSnrDb = SuggestionRule::NoCleaningFromSnrDb;

CleaningSuggestion suggestCleaning(double snrDb, NoiseSteadiness steadiness = NoiseSteadiness::Steady);
CleaningSuggestion suggestCleaning(const FoundNoise &noise);
// The value the rule gives a cleaner the user chose for such a recording (Automatic: the
// suggestion's own, or the noise profile's when it suggests no cleaning).
double ruleValue(Cleaner cleaner, double snrDb, NoiseSteadiness steadiness = NoiseSteadiness::Steady);

// The removal value that suits a recording with a steady noise, from how far its voice stands
// above its noise (dB, as the noise finder measures it); none when cleaning would leave the
// recording worse than it is. The cleaner that goes with it is suggestCleaning's.
std::optional<double> suggestedRemovalValue(double snrDb);

// "light", "medium", "strong": how a removal value reads in a suggestion.
QString strengthWord(double value);

// "Suggested for this recording: spectral, light (speech 22 dB above the noise)", "Suggested for
// this recording: spectral, light (the noise cycles on and off: ...)", or "Suggested for this
// recording: no cleaning (speech 63 dB above the noise: cleaning would take more of the voice
// than of the noise)".
QString describeSuggestion(const CleaningSuggestion &suggestion);
QString describeSuggestion(double snrDb);

} // namespace qor

Q_DECLARE_METATYPE(qor::CleaningSuggestion)
