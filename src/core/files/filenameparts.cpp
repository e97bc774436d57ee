/*
 * Splits a path purely as text, without asking the disk; the last separator, or -1 for none,
 * decides each part.
 */
#include "core/files/filenameparts.h"

namespace qor {

static bool isSeparator(QChar c)
{
    return c == QLatin1Char('\\') || c == QLatin1Char('/') || c == QLatin1Char(':');
}

static qsizetype lastSeparator(const QString &path)
{
    for (qsizetype i = path.size() - 1; i >= 0; --i) {
        if (isSeparator(path.at(i)))
            return i;
    }
    return -1;
}

QString fileExtension(const QString &path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // In "/v/clips.old/a" the last dot belongs to the folder, so there is no extension.
    if (dot < 0 || lastSeparator(path) > dot)
        return {};
    return path.mid(dot);
}

QString folderPart(const QString &path)
{
    // Without a separator -1 + 1 takes nothing.
    return path.left(lastSeparator(path) + 1);
}

QString bareName(const QString &path)
{
    const QString name = path.mid(lastSeparator(path) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // "a.tar.gz" gives "a.tar", and ".a" an empty name.
    return dot < 0 ? name : name.left(dot);
}

} // namespace qor
