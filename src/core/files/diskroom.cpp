/*
 * Asks the file system for the room left on a folder's disk and words sizes and shortages for the
 * user.
 */
#include "core/files/diskroom.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>

#include <algorithm>
#include <cerrno>
#include <cstring>

#ifndef Q_OS_WIN
#include <sys/statvfs.h>
#include <unistd.h>
#else
#include <QStorageInfo>
#endif

namespace qor {

qint64 freeRoom(const QString &folder)
{
#ifndef Q_OS_WIN
    struct statvfs disk;
    if (::statvfs(QFile::encodeName(folder).constData(), &disk) != 0)
        return -1;
    // f_bfree includes the blocks reserved for root, f_bavail leaves them out. Both count in units
    // of f_frsize, and are widened first so that the product does not overflow 32 bits.
    const auto blocks = ::geteuid() == 0 ? disk.f_bfree : disk.f_bavail;
    return qint64(blocks) * qint64(disk.f_frsize);
#else
    const QStorageInfo disk(folder);
    return disk.isValid() ? disk.bytesAvailable() : -1;
#endif
}

QString sizeInWords(qint64 bytes)
{
    // A negative size is shown as zero.
    return QLocale().formattedDataSize(std::max<qint64>(bytes, 0), 1, QLocale::DataSizeSIFormat);
}

QString diskTooFullMessage(const QString &folder, const QString &what, qint64 bytesNeeded)
{
    // At least one byte, so the message does not ask for zero or less.
    return QCoreApplication::translate("qor::Jobs", "the disk of %1 is too full for %2: %3 more room is needed (%4).")
        .arg(QDir::toNativeSeparators(folder), what, sizeInWords(std::max<qint64>(bytesNeeded, 1)),
             QString::fromLocal8Bit(std::strerror(ENOSPC)));
}

} // namespace qor
