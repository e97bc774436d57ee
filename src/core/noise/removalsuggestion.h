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

// The rule, chosen by measuring both cleaners against the clean voice on the tuned part of the
// noise finder's set of recordings (see docs/benchmarks-noise.md), on the speech-to-noise ratio
// in the whole dB the page shows and on how much of the noise lies under 250 Hz (the finder's
// lowShareDb):
// - a noise that is not steady: the spectral cleaner without the stretch's spectrum, light
//   (very light for crackle); a profile of one stretch does not fit the rest of such a noise,
//   and sox's noisered made every one of them worse;
// - deep rumble (a car, an air handler: BassHeavyDb and more under its whole level, RumbleDb
//   and more): the spectral cleaner, very light; noisered took the voice's low harmonics with it
//   at every value, and afftdn from 0.05 on;
// - mains hum (BassHeavyDb up to RumbleDb): with the voice at most NoiseProfileUpToSnrDb above
//   it the noise profile, very light (more took the voice's spectrum); further above it the
//   spectral cleaner, very light (from 0.05 on it took the voice under hum mixed with a fan);
// - any other steady noise with the voice at most NoiseProfileUpToSnrDb above it: hiss, rain or
//   a tone (under BrightDb low): the noise profile, light; fan-coloured noise: the spectral
//   cleaner, medium, which gained more there and did no harm to a fan that ramps up;
// - any other steady noise under a voice further above it: the spectral cleaner, medium, which
//   gained there on every kind of steady noise where noisered lost.
struct SuggestionRule
{
    static constexpr double NoiseProfileUpToSnrDb = 11.0;
    static constexpr double BassHeavyDb = 10.0;
    static constexpr double RumbleDb = 13.75;
    static constexpr double BrightDb = 3.0;
    static constexpr double NoiseProfileValue = 0.02;
    static constexpr double BrightNoiseProfileValue = 0.1;
    static constexpr double SpectralValue = 0.21;
    static constexpr double BassSpectralValue = 0.03;
    static constexpr double UnsteadySpectralValue = 0.1;
    static constexpr double CrackleSpectralValue = 0.05;
};

// What the suggestion goes on: the speech-to-noise ratio (dB), whether the noise is steady, and
// how far the noise's level above 250 Hz lies under its whole level (dB; 0 when not known).
CleaningSuggestion suggestCleaning(double snrDb, NoiseSteadiness steadiness = NoiseSteadiness::Steady,
                                   double lowShareDb = 0);
CleaningSuggestion suggestCleaning(const FoundNoise &noise);
// The value the rule gives a cleaner the user chose for such a recording (Automatic: the
// suggestion's own).
double ruleValue(Cleaner cleaner, double snrDb, NoiseSteadiness steadiness = NoiseSteadiness::Steady,
                 double lowShareDb = 0);

// The removal value suggested for a recording with a steady noise, from how far its voice stands
// above its noise (dB, as the noise finder measures it); the cleaner that goes with it is
// suggestCleaning's.
std::optional<double> suggestedRemovalValue(double snrDb);

// "very light", "light", "medium", "strong": how a removal value reads in a suggestion.
QString strengthWord(double value);

// "Suggested for this recording: spectral, light (speech 22 dB above the noise)", "Suggested for
// this recording: spectral, light (the noise cycles on and off: ...)", or "Suggested for this
// recording: no cleaning (speech 63 dB above the noise: cleaning would take more of the voice
// than of the noise)".
QString describeSuggestion(const CleaningSuggestion &suggestion);
QString describeSuggestion(double snrDb);

} // namespace qor

Q_DECLARE_METATYPE(qor::CleaningSuggestion)
