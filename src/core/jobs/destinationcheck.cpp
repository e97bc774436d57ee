/*
 * Refuses a destination that is one of the inputs or whose folder is in the work folder, with the
 * same message for both.
 */
#include "core/jobs/destinationcheck.h"

#include "core/jobs/samefile.h"

#include <QDir>
#include <QFileInfo>

namespace qor {

static bool liesInFolder(const QString &path, const QString &folder)
{
    if (folder.isEmpty())
        return false;
    const QFileInfo info(path);
    // The folder is resolved, not the file: canonicalFilePath() is empty for a result that does
    // not exist yet.
    QString parent = QFileInfo(info.absolutePath()).canonicalFilePath();
    const QString work = QFileInfo(folder).canonicalFilePath();
    if (parent.isEmpty() || work.isEmpty())
        return false;
    // The slash keeps /tmp/workshop from counting as inside /tmp/work.
    return parent == work || parent.startsWith(work + QLatin1Char('/'));
}

QString destinationRefusal(const QString &destination, const QStringList &inputs, const QString &workFolder)
{
    if (!inputSameAsDestination(destination, inputs).isEmpty() || liesInFolder(destination, workFolder))
        return sameFileMessage(destination);
    return {};
}

} // namespace qor
