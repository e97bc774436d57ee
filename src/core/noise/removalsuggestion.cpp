/*
 * Picks a cleaner and its removal value from three measures of a recording, and words that choice
 * for the user. The rule itself stands in one function, the suggestCleaning that takes the
 * measures one by one; the other functions that need a choice call it, so a change to its branches
 * reaches them all. The speech-to-noise ratio is rounded to whole decibels both for the rule and
 * for the text.
 */
#include "core/noise/removalsuggestion.h"

#include <QCoreApplication>

#include <cmath>

namespace qor {

namespace {

// The whole decibels the page shows, so that the words and the suggestion agree.
long shownDb(double snrDb)
{
    return std::lround(snrDb);
}

// Why a noise that is not steady gets the lighter cleaner.
QString unsteadyReason(NoiseSteadiness steadiness)
{
    switch (steadiness) {
    case NoiseSteadiness::Cycling:
        return QCoreApplication::translate("qor::RemovalSuggestion", "the noise cycles on and off, so a profile of one stretch would not fit the rest");
    case NoiseSteadiness::Bursts:
        return QCoreApplication::translate("qor::RemovalSuggestion", "the noise comes in bursts, so a profile of one stretch would not fit the rest");
    case NoiseSteadiness::Crackle:
        return QCoreApplication::translate("qor::RemovalSuggestion", "the noise crackles, so a profile of one stretch would not fit the rest and a light touch "
                          "keeps the voice");
    case NoiseSteadiness::Steady:
        break;
    }
    // Empty for a steady noise, which tells describeSuggestion to give the speech level as the
    // reason instead.
    return {};
}

} // namespace

CleaningSuggestion suggestCleaning(double snrDb, NoiseSteadiness steadiness, double lowShareDb)
{
    // Compared after rounding: 11.4 dB counts as 11 and is within the limit, 11.5 counts as 12 and
    // is not.
    const bool underVoice = double(shownDb(snrDb)) <= SuggestionRule::NoiseProfileUpToSnrDb;
    // The starting choice stands when no branch below changes it: a steady noise with the voice
    // well above it and little bass, or a lower voice with a low share from 3 up to 10 dB.
    CleaningSuggestion suggestion{Cleaner::Spectral, SuggestionRule::SpectralValue, snrDb, steadiness};
    // The order matters: crackle is also not steady, so it must be caught before the general
    // unsteady case, and rumble (13.75 and up) before the wider bass range (10 and up).
    if (steadiness == NoiseSteadiness::Crackle) {
        suggestion.value = SuggestionRule::CrackleSpectralValue;
    } else if (steadiness != NoiseSteadiness::Steady) {
        suggestion.value = SuggestionRule::UnsteadySpectralValue;
    } else if (lowShareDb >= SuggestionRule::RumbleDb) {
        suggestion.value = SuggestionRule::BassSpectralValue;
    } else if (lowShareDb >= SuggestionRule::BassHeavyDb) {
        if (underVoice)
            suggestion = {Cleaner::NoiseProfile, SuggestionRule::NoiseProfileValue, snrDb, steadiness};
        else
            suggestion.value = SuggestionRule::BassSpectralValue;
    } else if (underVoice && lowShareDb < SuggestionRule::BrightDb) {
        // At 8 dB with a low share of 1 this gives the noise profile at 0.1; at 20 dB the same
        // noise keeps the spectral cleaner at 0.21.
        suggestion = {Cleaner::NoiseProfile, SuggestionRule::BrightNoiseProfileValue, snrDb, steadiness};
    }
    return suggestion;
}

CleaningSuggestion suggestCleaning(const FoundNoise &noise)
{
    return suggestCleaning(noise.snrDb(), noise.steadiness, noise.lowShareDb);
}

double ruleValue(Cleaner cleaner, double snrDb, NoiseSteadiness steadiness, double lowShareDb)
{
    const CleaningSuggestion suggestion = suggestCleaning(snrDb, steadiness, lowShareDb);
    // An unsteady noise is always given the spectral cleaner, so a spectral choice that gets past
    // this line means a steady noise for which the rule prefers the profile.
    if (cleaner == Cleaner::Automatic || cleaner == suggestion.cleaner)
        return suggestion.value;
    // The other cleaner: a light touch of noisered, or afftdn as for such a noise's colour.
    if (cleaner == Cleaner::NoiseProfile)
        return SuggestionRule::NoiseProfileValue;
    // For hum with a low share of 12 dB under a voice at 5 dB, the rule says profile at 0.02; a
    // user who picks the spectral cleaner gets 0.03.
    return lowShareDb >= SuggestionRule::BassHeavyDb ? SuggestionRule::BassSpectralValue
                                                      : SuggestionRule::SpectralValue;
}

std::optional<double> suggestedRemovalValue(double snrDb)
{
    // With the default steady noise and low share of 0, this comes to 0.1 up to a rounded 11 dB
    // and 0.21 above it.
    const CleaningSuggestion suggestion = suggestCleaning(snrDb);
    return suggestion.cleans() ? std::optional(suggestion.value) : std::nullopt;
}

QString strengthWord(double value)
{
    // The small margin keeps a value that arithmetic left a hair off 0.1 or 0.21 in its own class:
    // 0.02 is very light, 0.1 light, 0.21 medium, 0.22 strong.
    if (value < 0.1 - 1e-9)
        return QCoreApplication::translate("qor::RemovalSuggestion", "very light");
    if (value <= 0.1 + 1e-9)
        return QCoreApplication::translate("qor::RemovalSuggestion", "light");
    if (value <= 0.21 + 1e-9)
        return QCoreApplication::translate("qor::RemovalSuggestion", "medium");
    return QCoreApplication::translate("qor::RemovalSuggestion", "strong");
}

QString describeSuggestion(const CleaningSuggestion &suggestion)
{
    const long shown = shownDb(suggestion.snrDb);
    if (!suggestion.cleans())
        return QCoreApplication::translate("qor::RemovalSuggestion", "Suggested for this recording: no cleaning (speech %1 dB above the noise: cleaning would "
                          "take more of the voice than of the noise)")
            .arg(shown);
    QString why = unsteadyReason(suggestion.steadiness);
    // The sign becomes a word: -3.2 dB reads "3 dB below the noise", while -0.4 rounds to 0 and
    // reads "0 dB above".
    if (why.isEmpty())
        why = shown < 0 ? QCoreApplication::translate("qor::RemovalSuggestion", "speech %1 dB below the noise").arg(-shown)
                        : QCoreApplication::translate("qor::RemovalSuggestion", "speech %1 dB above the noise").arg(shown);
    // The cleaner can be read here only because a suggestion without one has already returned.
    return QCoreApplication::translate("qor::RemovalSuggestion", "Suggested for this recording: %1, %2 (%3)")
        .arg(cleanerWord(*suggestion.cleaner), strengthWord(suggestion.value), why);
}

QString describeSuggestion(double snrDb)
{
    return describeSuggestion(suggestCleaning(snrDb));
}

} // namespace qor
