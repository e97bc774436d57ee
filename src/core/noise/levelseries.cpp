/*
 * Computes levels, percentiles and running medians over bucket values. A caller builds the power
 * sums once, then asks for the level of many stretches from them.
 */
#include "core/noise/levelseries.h"

#include "core/noise/soundenvelope.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qor {

QList<double> powerSums(const QList<float> &rms)
{
    // One entry more than the buckets, starting at 0: levels 0.5, 0.5 give 0, 0.25, 0.5.
    QList<double> sums(rms.size() + 1, 0.0);
    for (qsizetype i = 0; i < rms.size(); ++i)
        sums[i + 1] = sums[i] + double(rms[i]) * rms[i];
    return sums;
}

double levelOf(const QList<double> &sums, qsizetype first, qsizetype last)
{
    // Needs last > first, as an empty stretch would divide by zero.
    return amplitudeToDb(std::sqrt((sums[last] - sums[first]) / double(last - first)));
}

double percentile(QList<double> values, double share)
{
    if (values.isEmpty())
        return 0;
    // The index is rounded down: the median of ten values is the fifth smallest.
    const auto at = values.begin() + qsizetype(share * double(values.size() - 1));
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

// One buffer for every window: an hour of buckets is smoothed in a blink.
QList<double> medianSmoothed(const QList<double> &values, qsizetype halfWindow)
{
    const qsizetype count = values.size();
    QList<double> result(count);
    std::vector<double> window;
    window.reserve(2 * halfWindow + 1);
    for (qsizetype i = 0; i < count; ++i) {
        // The window shrinks at both ends: 1, 9, 2 with halfWindow 1 becomes 1, 2, 2.
        const qsizetype first = std::max<qsizetype>(0, i - halfWindow);
        const qsizetype last = std::min(count, i + halfWindow + 1);
        window.assign(values.cbegin() + first, values.cbegin() + last);
        const auto middle = window.begin() + qsizetype(window.size() - 1) / 2;
        std::nth_element(window.begin(), middle, window.end());
        result[i] = *middle;
    }
    return result;
}

} // namespace qor
