#pragma once

// Where things stand in the window, in pixels. The window has a fixed design: these are its
// measures, named once.
namespace qor::layout {

inline constexpr int ClientWidth = 985;
inline constexpr int ClientHeight = 613;
inline constexpr int StatusBarHeight = 23;
inline constexpr int BannerHeight = 90;
inline constexpr int BottomLabelsTop = 560;

// The page control and the common options panel beside it.
inline constexpr int PagesLeft = 16;
inline constexpr int PagesTop = 96;
inline constexpr int PagesWidth = 720;
inline constexpr int PagesHeight = 448;
inline constexpr int OptionsLeft = 744;
inline constexpr int OptionsTop = 112;
inline constexpr int OptionsWidth = 224;
inline constexpr int OptionsHeight = 384;

// Inside a page: file fields at the left with their button on the same row, help buttons and
// big action buttons in the right column.
inline constexpr int FieldLeft = 24;
inline constexpr int FieldWidth = 552;
inline constexpr int FieldButtonLeft = 592;
inline constexpr int FieldButtonWidth = 104;
inline constexpr int ButtonHeight = 25;
inline constexpr int RightColumnLeft = 536;
inline constexpr int RightColumnWidth = 160;
inline constexpr int RightColumnRight = RightColumnLeft + RightColumnWidth;
inline constexpr int PageTextWidth = 672;
inline constexpr int HeadingWidth = 500;
inline constexpr int HeadingTop = 16;
inline constexpr int SecondHelpTop = 56;

} // namespace qor::layout
