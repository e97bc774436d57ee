#include "core/removalsuggestion.h"

#include <QCoreApplication>

#include <cmath>

namespace qor {

namespace {

struct Step
{
    double fromSnrDb; // this value from this ratio up
    double value;
};

// Measured on the finder's set (segmental SNR against the clean voice): sox's noisered harms a
// voice well above its noise at every amount, least at the lightest; below 15 dB a firmer 0.1
// gains more than it harms.
constexpr Step Steps[] = {{15.0, 0.02}, {-1000.0, 0.1}};

} // namespace

double suggestedRemovalValue(double snrDb)
{
    // Judged on the whole decibels the page shows, so that the words and the value agree.
    const double shown = double(std::lround(snrDb));
    for (const Step &step : Steps) {
        if (shown >= step.fromSnrDb)
            return step.value;
    }
    return Steps[std::size(Steps) - 1].value;
}

QString describeSuggestion(double snrDb)
{
    const long shown = std::lround(snrDb);
    const QString value = QString::number(suggestedRemovalValue(snrDb));
    if (shown < 0)
        return QCoreApplication::translate("qor::RemovalSuggestion",
                                           "Suggested for this recording: %1 (speech %2 dB below the noise)")
            .arg(value)
            .arg(-shown);
    return QCoreApplication::translate("qor::RemovalSuggestion",
                                       "Suggested for this recording: %1 (speech %2 dB above the noise)")
        .arg(value)
        .arg(shown);
}

} // namespace qor
