#pragma once

// What a job may leave behind once it has ended: its result and nothing else.

#include <QDir>
#include <QString>
#include <QStringList>

namespace leftovers {

// Everything in a folder, hidden entries included, sorted by name.
inline QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The private folders (".qorvideotools-XXXXXX") in which jobs write a result before it
// replaces the destination.
inline QStringList pendingResultFolders(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral(".qorvideotools-*")},
                                  QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace leftovers
