#pragma once

#include <QList>

namespace qor {

// Small tools over a recording's bucket levels, shared by the noise finder and the
// speech-to-noise figure.

// Power sums of the buckets, so that any stretch's mean power is one subtraction.
QList<double> powerSums(const QList<float> &rms);

// RMS level in dBFS of buckets [first, last), from their power sums.
double levelOf(const QList<double> &sums, qsizetype first, qsizetype last);

// The value a share of the values lie under (0.5: the median); 0 for none.
double percentile(QList<double> values, double share);

// Each value replaced by the median of the values within halfWindow of it.
QList<double> medianSmoothed(const QList<double> &values, qsizetype halfWindow);

} // namespace qor
