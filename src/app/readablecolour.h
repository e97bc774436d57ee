#pragma once

#include <QColor>

namespace qor {

// How far apart two colours stand for the eye: the ratio of their relative luminances (plus
// 0.05), from 1 (the same) to 21 (black on white). Text wants 4.5, a mark or a frame 3.
double contrastRatio(const QColor &a, const QColor &b);

// The wanted colour made darker on a light background, lighter on a dark one, until it stands
// out from the background by at least the ratio; its hue is kept.
QColor readableColour(const QColor &wanted, const QColor &background, double ratio = 4.5);

} // namespace qor
