#pragma once

#include <QString>

namespace qor {

// What the user set on a file that a result replaces: its owner and group (where this process
// may set them), its mode, its ACL and its extended attributes. They are copied with Debian's
// libacl and libattr, which know which attributes belong to the mode and which must not be copied.
// Both files are given by open descriptors, so that nothing but the two files opened is changed,
// whatever their names lead to meanwhile. True when the mode could be set at least; *error says
// why not otherwise.
bool copyFileAttributes(int fromFd, int toFd, QString *error);

// Writes the content of the file open on sourceFd into the file open on targetFd (targetName
// names it in messages), so that every name of the target sees it and the target keeps its
// owner, mode and attributes. The room for the whole result is taken on the disk before a byte
// of the old content is changed: when the disk cannot give it, the old content stays as it was
// and *error says, in words, how much more room is needed.
bool overwriteInPlace(int sourceFd, int targetFd, const QString &targetName, QString *error);

} // namespace qor
