#include "core/noise/noisecolour.h"

#include <algorithm>
#include <cmath>

namespace qor {

namespace {

// The colour has left the noise's when it strays this many times as far as the noise's own
// median deviation, and at least this share of the crossings (or this many of them), or this
// many dB of the share under 250 Hz. Chosen on the speech set's tuned part: hiss, pink noise,
// fans, tape hiss and a car all stray less; a voice's tail under heavy rain strays more.
constexpr double StrayFactor = 4.0;
constexpr double LeastCrossingShare = 0.12;
constexpr double LeastCrossings = 2.0;
constexpr double LeastLowShareDb = 1.0;

// A held note: its crossings stray by at most this median deviation (a noise's by 1 to 3); a
// change of note: a step of at least this share and this number of crossings.
constexpr double HeldCrossings = 0.5;
constexpr double NoteStepShare = 0.15;
constexpr double NoteStepCrossings = 1.5;

double median(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    const auto middle = values.begin() + (values.size() - 1) / 2;
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

double medianDeviation(const QList<double> &values, double middle)
{
    QList<double> away;
    away.reserve(values.size());
    for (double value : values)
        away.append(std::abs(value - middle));
    return median(away);
}

} // namespace

void markColourChanges(const QList<double> &crossings, const QList<double> &lowShareDb, qsizetype first,
                       qsizetype last, qsizetype least, QList<bool> &changed)
{
    const QList<double> low = lowShareDb.mid(first, last - first);
    const QList<double> counts = crossings.isEmpty() ? QList<double>() : crossings.mid(first, last - first);
    const double crossingsMedian = median(counts);
    const double lowMedian = median(low);
    const double crossingsLimit = std::max({LeastCrossingShare * crossingsMedian, LeastCrossings,
                                            StrayFactor * medianDeviation(counts, crossingsMedian)});
    const double lowLimit = std::max(LeastLowShareDb, StrayFactor * medianDeviation(low, lowMedian));
    qsizetype held = 0;
    for (qsizetype i = first; i < last; ++i) {
        const bool away = std::abs(lowShareDb[i] - lowMedian) > lowLimit
            || (!crossings.isEmpty() && std::abs(crossings[i] - crossingsMedian) > crossingsLimit);
        held = away ? held + 1 : 0;
        if (held == least)
            std::fill(changed.begin() + (i - least + 1), changed.begin() + i + 1, true);
        else if (held > least)
            changed[i] = true;
    }
}

bool changesNote(const QList<double> &crossings, qsizetype first, qsizetype last, qsizetype window)
{
    window = std::max<qsizetype>(window, 1);
    if (crossings.isEmpty())
        return false;
    for (qsizetype at = first + window; at + window <= last; at += std::max<qsizetype>(1, window / 6)) {
        const QList<double> before = crossings.mid(at - window, window), after = crossings.mid(at, window);
        const double a = median(before), b = median(after);
        if (medianDeviation(before, a) <= HeldCrossings && medianDeviation(after, b) <= HeldCrossings
            && std::abs(a - b) >= std::max(NoteStepCrossings, NoteStepShare * std::max(a, b)))
            return true;
    }
    return false;
}

QList<bool> colourChanges(const QList<double> &crossings, const QList<double> &lowShareDb, const QList<bool> &atNoise,
                          qsizetype shortest, qsizetype least, qsizetype noteWindow)
{
    const qsizetype count = atNoise.size();
    QList<bool> changed(count, false);
    for (qsizetype i = 0; i < count;) {
        qsizetype end = i;
        while (end < count && atNoise[end])
            ++end;
        if (end - i >= shortest && changesNote(crossings, i, end, noteWindow))
            std::fill(changed.begin() + i, changed.begin() + end, true);
        else if (end - i >= shortest)
            markColourChanges(crossings, lowShareDb, i, end, least, changed);
        i = end + 1;
    }
    return changed;
}

} // namespace qor
