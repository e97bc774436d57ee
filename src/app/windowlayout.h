#pragma once

#include <QSize>

#include <algorithm>

// The window's measures that are not left to its layouts: its smallest width, the banner's
// height and the common options' width, and the size it opens with on a given screen.
namespace qor::layout {

inline constexpr int ClientWidth = 985;
inline constexpr int ClientHeight = 613;
inline constexpr int BannerHeight = 90;
inline constexpr int OptionsWidth = 224;

// Wider and taller than the smallest window, so the texts have room to spare: four fifths of the
// screen's width (no wider than reads well) and a little more than the height the window needs,
// as long as the screen has it. The smallest size wins over the screen.
inline QSize openingSize(const QSize &available, const QSize &smallest)
{
    const int width = std::max(smallest.width(), std::min(available.width() * 4 / 5, 1360));
    const int height = std::max(smallest.height(), std::min(available.height() * 9 / 10, smallest.height() * 6 / 5));
    return {width, height};
}

} // namespace qor::layout
