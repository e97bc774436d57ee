#pragma once

#include <QString>
#include <QStringList>

namespace qor {

// Guards a job against writing over a file it still needs: one of its inputs, or anything in
// the program's own work folder (its work files are written and read back during the job).
//
// Two names are the same file when they resolve to the same path (relative paths, "." and
// "..", symbolic links of the file or of a folder on the way, and a dangling link's target,
// which writing through the link would create), or when both exist and are one file on disk:
// a hard link, the same file through a bind mount, or another letter case on a
// case-insensitive volume (FAT and exFAT camera cards and USB sticks). On disk means the
// device and inode on POSIX, the volume serial number and file index on Windows.
//
// A job checks its destination with destinationProblem(), passing its inputs and the work
// folder; the work files need not be listed, the whole folder is refused.

// The file a name leads to: the name itself, or the end of its chain of symbolic links, as an
// absolute path that need not exist yet (a dangling link leads to the file writing would create).
// A destination that is a link is written where it leads and the link stays (HeldDestination), so
// the check of the same file follows links the same way: this is the one rule for both.
QString linkedFile(const QString &path);

// The message shown when a job would write over one of its own inputs.
QString sameFileMessage(const QString &path);
// The message shown when a destination lies in the program's work folder.
QString workFolderMessage(const QString &path);

// True when both names lead to the same file (see above).
bool isSameFile(const QString &first, const QString &second);

// The first input that is the same file as the destination, or an empty string.
QString inputSameAsDestination(const QString &destination, const QStringList &inputs);

// True when path is the folder itself or lies anywhere below it, by any of the names that
// lead to the same file (so also through a link or bind mount of the folder). False when
// either is empty.
bool isInsideFolder(const QString &path, const QString &folder);

// Why the destination may not be written: sameFileMessage() when it is one of the inputs,
// workFolderMessage() when it lies in the work folder; an empty string when it may.
QString destinationProblem(const QString &destination, const QStringList &inputs, const QString &workFolder);

} // namespace qor
