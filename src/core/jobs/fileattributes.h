#pragma once

#include <QString>

namespace qor {

// What the user set on a file that a result replaces: its owner and group (where this process
// may set them), its mode, its ACL and its extended attributes. They are copied with Debian's
// libacl and libattr, which know which attributes belong to the mode and which must not be copied.
// True when the mode could be set at least; *error says why not otherwise.
bool copyFileAttributes(const QString &from, const QString &to, QString *error);

// How many names the file has (hard links); 0 when it does not exist.
int linkCount(const QString &path);

// Writes the content of source into target's own file, so that every name of target sees it and
// target keeps its owner, mode and attributes. Refused before a byte is written when the disk
// cannot take the new content.
bool overwriteInPlace(const QString &source, const QString &target, QString *error);

} // namespace qor
