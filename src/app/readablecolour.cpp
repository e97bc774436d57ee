/*
 * Computes the contrast of two colours from their linearised red, green and blue, and shifts a
 * colour's lightness until that contrast is reached. Alpha plays no part in the contrast.
 */
#include "app/readablecolour.h"

#include <algorithm>
#include <cmath>

namespace qor {

static double channel(double value)
{
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

static double luminance(const QColor &colour)
{
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

double contrastRatio(const QColor &a, const QColor &b)
{
    const double first = luminance(a);
    const double second = luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor readableColour(const QColor &wanted, const QColor &background, double ratio)
{
    // Near 0.18 white and black contrast equally: 1.05 / 0.23 is about 4.57 and 0.23 / 0.05 is
    // 4.6, so the default ratio can be met on either side.
    const bool darkBackground = luminance(background) < 0.18;
    QColor colour = wanted.toHsl();
    // Lightness in small steps towards white or black: the first that reads is the closest to the wish.
    for (int step = 0; step <= 100 && contrastRatio(colour, background) < ratio; ++step) {
        const float lightness = std::clamp(colour.lightnessF() + (darkBackground ? 0.01f : -0.01f), 0.0f, 1.0f);
        colour.setHslF(colour.hslHueF(), colour.hslSaturationF(), lightness, colour.alphaF());
    }
    return colour.toRgb();
}

} // namespace qor
