#pragma once

#include <QString>

#include <string>

namespace qor {

// The Windows forms of fileattributes.h, on handles (HANDLE, given as void * so that this header
// needs no windows.h). A file replaced as a whole takes the old one's ACL, attributes and
// alternate streams from ReplaceFileW; only the in-place write has a form of its own.

// Writes the content of the file open on source into the file open on target (targetName names
// it in messages), so that every name of the target sees it. The room for the whole result is
// reserved on the disk, or judged by the disk's free room where it cannot be, before a byte of
// the old content is changed: when the disk cannot give it, the old content stays as it was and
// *error says, in words, how much more room is needed.
bool overwriteInPlace(void *source, void *target, const QString &targetName, QString *error);

// A path as the wide-character functions of Windows take it: backslashes, UTF-16.
std::wstring windowsPath(const QString &path);

// The system's own words for a Windows error code.
QString windowsErrorText(unsigned long code);

} // namespace qor
