#pragma once

#include <QString>

namespace qor {

// Whether the file system that holds path has (next to) no room left for the user, as it says
// itself (statvfs). A short or unreadable result is blamed on a full disk only when it is one.
bool fileSystemIsFull(const QString &path);

} // namespace qor
