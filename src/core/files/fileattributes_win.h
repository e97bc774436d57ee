#pragma once

#include <QString>

namespace qor {

// linkCount() on Windows: the number of hard links NTFS keeps for the file, 0 when it does not exist.
int windowsLinkCount(const QString &path);

} // namespace qor
