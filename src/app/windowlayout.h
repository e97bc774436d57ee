#pragma once

// The window's measures that are not left to its layouts: its size when it first opens (as
// long as everything fits in it), the banner's height and the common options' width.
namespace qor::layout {

inline constexpr int ClientWidth = 985;
inline constexpr int ClientHeight = 613;
inline constexpr int BannerHeight = 90;
inline constexpr int OptionsWidth = 224;

} // namespace qor::layout
