/*
 * Finds out whether a job would write over one of its inputs by bringing both names to one
 * resolved form and comparing the text, which also works for a destination that does not exist
 * yet.
 */
#include "core/jobs/samefile.h"

#include <QDir>
#include <QFileInfo>

namespace qor {

QString sameFileMessage(const QString &path)
{
    return QStringLiteral("The destination is the same file as an input: %1. Choose another destination.")
        .arg(path);
}

static QString resolvedPath(const QString &path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    // canonicalFilePath() is empty for a missing file. With /link leading to /data, a missing
    // /link/new.mp4 becomes /data/new.mp4.
    if (!canonical.isEmpty())
        return canonical;
    // A file that does not exist yet: resolve the folder it would be written in.
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (!folder.isEmpty())
        return QDir(folder).filePath(info.fileName());
    // The folder is missing too, so the name is only tidied as text.
    return QDir::cleanPath(info.absoluteFilePath());
}

bool isSameFile(const QString &first, const QString &second)
{
    if (first.isEmpty() || second.isEmpty())
        return false;
#ifdef Q_OS_WIN
    const Qt::CaseSensitivity cs = Qt::CaseInsensitive;
#else
    const Qt::CaseSensitivity cs = Qt::CaseSensitive;
#endif
    return resolvedPath(first).compare(resolvedPath(second), cs) == 0;
}

QString inputSameAsDestination(const QString &destination, const QStringList &inputs)
{
    for (const QString &input : inputs) {
        if (isSameFile(destination, input))
            return input;
    }
    return {};
}

} // namespace qor
