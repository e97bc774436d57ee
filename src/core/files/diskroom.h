#pragma once

#include <QString>

namespace qor {

// What the file system says of the room on the disk that holds a folder: never guessed from a
// tool's words or a file's length.

// The bytes this process may still write there (root may use the blocks kept for it); -1 when
// the file system does not say.
qint64 freeRoom(const QString &folder);

// A tool that stopped writing with less than this left found the disk full: its last write
// (ffmpeg's are up to a few hundred kilobytes) did not fit.
constexpr qint64 FullDiskMargin = 1024 * 1024;

// "the disk of <folder> is too full for <what>: <n> more room is needed (No space left on
// device)." The system's own words for ENOSPC close it.
QString diskTooFullMessage(const QString &folder, const QString &what, qint64 bytesNeeded);

// A size in bytes as people read it, in the user's language: "85.7 kB", "1.4 MB".
QString sizeInWords(qint64 bytes);

} // namespace qor
