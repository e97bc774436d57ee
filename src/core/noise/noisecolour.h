#pragma once

#include <QList>

namespace qor {

// A voice under a noise as loud as itself changes the sound's colour before its level. Within
// buckets [first, last) of a pause at the noise's level, marks in `changed` where the zero
// crossings above 250 Hz or the share of energy under 250 Hz (dB, both smoothed) leave the
// pause's usual values (its medians: the noise fills most of the pause) by more than the noise
// itself strays, for at least `least` buckets running. Crossings may be empty (not judged).
void markColourChanges(const QList<double> &crossings, const QList<double> &lowShareDb, qsizetype first,
                       qsizetype last, qsizetype least, QList<bool> &changed);

} // namespace qor
