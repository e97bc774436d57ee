#pragma once

#include <QString>

namespace qor {

// File-name parts, as every part of the program splits a name. "\", "/" and ":" all end a folder
// part, so a name typed in any of the usual forms splits the same way on any system.

// From the last "." to the end, dot included, when no separator follows it; else empty.
QString fileExtension(const QString &path);
// Up to and including the last separator; empty when there is none.
QString folderPart(const QString &path);
// After the last separator, cut before its last "."; all of it when it has no dot.
QString bareName(const QString &path);

} // namespace qor
