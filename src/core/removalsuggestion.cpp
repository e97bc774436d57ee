#include "core/removalsuggestion.h"

#include <cmath>

namespace qor {

namespace {

struct Step
{
    double fromSnrDb; // this value from this ratio up
    double value;
};

constexpr Step Steps[] = {{30.0, 0.05}, {22.0, 0.1}, {-1000.0, 0.15}};

} // namespace

double suggestedRemovalValue(double snrDb)
{
    for (const Step &step : Steps) {
        if (snrDb >= step.fromSnrDb)
            return step.value;
    }
    return Steps[std::size(Steps) - 1].value;
}

QString describeSuggestion(double snrDb)
{
    return QStringLiteral("Suggested for this recording: %1 (speech %2 dB above the noise)")
        .arg(QString::number(suggestedRemovalValue(snrDb)))
        .arg(std::lround(snrDb));
}

} // namespace qor
