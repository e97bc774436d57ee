#pragma once

#include <QString>

namespace qor {

// How Windows reads the last part of a path that a job would read or write.
enum class WindowsName {
    Plain,
    Device,         // CON, PRN, AUX, NUL, COM0-9, LPT0-9 (with any extension: "aux.mp4"), CONIN$, CONOUT$
    LosesItsEnding, // ends in a dot or a blank, which Windows drops: "clip.mp4." is "clip.mp4"
};

// Pure, so that it is tested on every system; the file checks apply it on Windows, where such a
// name is a device or another file than the one shown, as a device file is on Linux.
WindowsName windowsNameKind(const QString &path);

} // namespace qor
