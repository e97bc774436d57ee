#include "core/jobs/fulldisk.h"

#include "core/files/diskroom.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cmath>
#include <cstring>

namespace qor {

QString fullDiskReason(const QString &resultPath, const QString &destination, double fractionWritten)
{
    const QFileInfo result(resultPath);
    const QString folder = QFileInfo(destination).absolutePath();
    const qint64 free = freeRoom(result.absolutePath());
    if (free < 0 || free >= FullDiskMargin)
        return {};
    // What the whole result will take, judged from what was written and how far the tool got,
    // with a tenth more for what the estimate cannot know; the old file keeps its room meanwhile.
    const qint64 written = result.exists() ? result.size() : 0;
    const QFileInfo old(destination);
    double whole = fractionWritten > 0.05 ? written / std::min(fractionWritten, 1.0) : 2.0 * written;
    if (fractionWritten <= 0.05 && old.exists())
        whole = std::max(whole, double(old.size()));
    const qint64 needed = std::max<qint64>(qint64(std::ceil(whole * 1.1)) - written - free, FullDiskMargin);
    const QString reason = QString::fromLocal8Bit(std::strerror(ENOSPC));
    if (old.exists())
        return QCoreApplication::translate("qor::Jobs",
                                           "the disk of %1 is too full to hold the new %2 beside the old one, which "
                                           "is kept until the new one is complete: about %3 more room is needed (%4).")
            .arg(QDir::toNativeSeparators(folder), old.fileName(), sizeInWords(needed), reason);
    return QCoreApplication::translate("qor::Jobs", "the disk of %1 is too full for %2: about %3 more room is needed (%4).")
        .arg(QDir::toNativeSeparators(folder), QFileInfo(destination).fileName(), sizeInWords(needed), reason);
}

} // namespace qor
