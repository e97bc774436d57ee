#pragma once

#include <QSize>
#include <QString>

#include <optional>

namespace qor {

// A size as typed in the common options, read one way for all three jobs: "1280x720" (also
// "1280X720", blanks around), or one of ffmpeg's own names for a size, written as ffmpeg's "-s"
// takes it ("hd720", "vga", "pal"), which stands for the same size there.
struct TypedVideoSize
{
    QSize size;         // empty: not a size
    bool named = false; // written as ffmpeg's name
};
TypedVideoSize readVideoSize(const QString &text);

// The size readVideoSize finds, written either way; nothing for anything else.
std::optional<QSize> parseVideoSize(const QString &text);

// The largest size with the source's shape inside the box, with even sides (as 4:2:0
// pictures need), rounded down as ffmpeg's scale filter rounds with force_divisible_by=2:
// 720x1280 inside 1280x720 gives 404x720. Smaller pictures grow to the box.
QSize fitInside(const QSize &source, const QSize &box);

// An ffmpeg filter chain that fits any picture inside the box the same way: pixels made
// square first (a DVD's 720x576 with a 16:11 sample aspect is really 1047 wide), never
// stretched, even sides, square pixels. For -vf or a filter graph:
// "scale=trunc(iw*sar/2)*2:ih,setsar=1,scale=1280:720:force_original_aspect_ratio=decrease:force_divisible_by=2,setsar=1"
QString fitInsideFilter(int maxWidth, int maxHeight);

} // namespace qor
