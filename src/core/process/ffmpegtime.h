#pragma once

#include <QString>

#include <optional>

namespace qor {

// Seconds from a time as ffmpeg writes and reads one: [-][HH:]MM:SS[.m...] or S+[.m...]
// (minutes and seconds 0 to 59, one or two digits; hours any number). Blanks around it are
// ignored. Nothing for any other text ("N/A", "1,5", "1e1"), nor for a time longer than ffmpeg
// can hold (a 20-digit number of seconds). The one reader of times in the
// program: the progress lines, the lengths ffmpeg prints and the typed noise stretch.
std::optional<double> parseFfmpegTime(const QString &text);

} // namespace qor
