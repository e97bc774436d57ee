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

// Whether a pause holds music: a held note or chord changes to another. Somewhere in buckets
// [first, last), the zero crossings above 250 Hz (smoothed) hold still on each side, over
// `window` buckets, as only a tone's do, and step from one side to the other. Mains hum and a
// test tone never step; a noise's crossings stray too much to be called held.
bool changesNote(const QList<double> &crossings, qsizetype first, qsizetype last, qsizetype window);

// Over runs of buckets at the noise's level (`atNoise`) of at least `shortest`: the whole run
// where it changes note (changesNote over noteWindow: held chords, of which no part is the
// noise, though the colour would split them by chord), else markColourChanges in it.
QList<bool> colourChanges(const QList<double> &crossings, const QList<double> &lowShareDb, const QList<bool> &atNoise,
                          qsizetype shortest, qsizetype least, qsizetype noteWindow);

} // namespace qor
