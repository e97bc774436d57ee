#pragma once

#include <QString>
#include <QStringList>

namespace qor {

// The message shown when a job would write over one of its own inputs.
QString sameFileMessage(const QString &path);

// True when both names lead to the same file, after resolving relative paths,
// "." and "..", and symbolic links (of the file or of a folder on the way).
bool isSameFile(const QString &first, const QString &second);

// The first input that is the same file as the destination, or an empty string.
QString inputSameAsDestination(const QString &destination, const QStringList &inputs);

} // namespace qor
