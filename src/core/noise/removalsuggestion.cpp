#include "core/noise/removalsuggestion.h"

#include <QLocale>
#include <QCoreApplication>

#include <cmath>

namespace qor {

namespace {

// Under the no-cleaning step every recording of the finder's set gained, most at 0.1 (it had the
// best mean there against 0.02 to 0.3).
constexpr double NoisyValue = 0.1;

// The whole decibels the page shows, so that the words and the suggestion agree.
long shownDb(double snrDb)
{
    return std::lround(snrDb);
}

} // namespace

std::optional<double> suggestedRemovalValue(double snrDb)
{
    if (double(shownDb(snrDb)) >= NoCleaningFromSnrDb)
        return std::nullopt;
    return NoisyValue;
}

QString describeSuggestion(double snrDb)
{
    const long shown = shownDb(snrDb);
    const std::optional<double> value = suggestedRemovalValue(snrDb);
    if (!value)
        return QCoreApplication::translate("qor::RemovalSuggestion",
                                           "Suggested for this recording: no cleaning (speech %1 dB above the "
                                           "noise: cleaning would take more of the voice than of the noise)")
            .arg(shown);
    const QString ratio =
        shown < 0 ? QCoreApplication::translate("qor::RemovalSuggestion", "speech %1 dB below the noise").arg(-shown)
                  : QCoreApplication::translate("qor::RemovalSuggestion", "speech %1 dB above the noise").arg(shown);
    return QCoreApplication::translate("qor::RemovalSuggestion", "Suggested for this recording: %1 (%2)")
        .arg(QLocale().toString(*value), ratio);
}

} // namespace qor
