#include "core/files/fileattributes.h"

#include "core/files/diskroom.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

#ifdef Q_OS_LINUX
#include <acl/libacl.h>
#include <attr/libattr.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace qor {

#ifdef Q_OS_LINUX

bool copyFileAttributes(int fromFd, int toFd, QString *error)
{
    struct stat old;
    if (::fstat(fromFd, &old) != 0)
        return true; // nothing was there to keep
    // Owner first: a change of owner clears the set-user-ID bits the mode then puts back. Only
    // root may give a file away; anyone may keep their own.
    if (::fchown(toFd, old.st_uid, old.st_gid) != 0 && errno != EPERM)
        *error = qt_error_string(errno);
    // The mode and the ACL, which belong together.
    if (perm_copy_fd(nullptr, fromFd, nullptr, toFd, nullptr) != 0 && ::fchmod(toFd, old.st_mode & 07777) != 0) {
        *error = QCoreApplication::translate("qor::Jobs", "cannot give the result the rights of the file it replaces: %1")
                     .arg(qt_error_string(errno));
        return false;
    }
    // The other extended attributes (user.*, security.*), as "cp --preserve=all" copies them. A
    // volume that keeps none has none to lose.
    attr_copy_fd(nullptr, fromFd, nullptr, toFd, attr_copy_check_permissions, nullptr);
    return true;
}

// The room the new content needs beyond what the old one takes, and what the disk has left.
static bool roomIsThere(int targetFd, qint64 size, qint64 *missing)
{
    struct stat status;
    struct statvfs disk;
    if (::fstat(targetFd, &status) != 0 || ::fstatvfs(targetFd, &disk) != 0)
        return true; // nothing to judge by: the writes will tell
    const qint64 block = std::max<qint64>(qint64(disk.f_frsize), 512);
    const qint64 wanted = (size + block - 1) / block * block - qint64(status.st_blocks) * 512;
    const qint64 free = qint64(::geteuid() == 0 ? disk.f_bfree : disk.f_bavail) * qint64(disk.f_frsize);
    *missing = wanted - free;
    return *missing <= 0;
}

static QString replaceError(const QString &targetName, int error)
{
    return QCoreApplication::translate("qor::Jobs", "cannot replace %1: %2.")
        .arg(QDir::toNativeSeparators(targetName), QString::fromLocal8Bit(std::strerror(error)));
}

bool overwriteInPlace(int sourceFd, int targetFd, const QString &targetName, QString *error)
{
    struct stat source;
    if (::fstat(sourceFd, &source) != 0) {
        *error = QCoreApplication::translate("qor::Jobs", "cannot read the result: %1.").arg(qt_error_string(errno));
        return false;
    }
    const qint64 size = source.st_size;
    const QString folder = QFileInfo(targetName).absolutePath();
    const QString what = QCoreApplication::translate("qor::Jobs", "the result (%1)")
                             .arg(sizeInWords(size));
    // The whole result's room is taken before the old content is touched: a disk that fills
    // half-way would otherwise leave neither the old content nor the new.
    qint64 missing = 0;
    if (::fallocate(targetFd, FALLOC_FL_KEEP_SIZE, 0, size) != 0) {
        const int reason = errno;
        if (reason == ENOSPC || reason == EDQUOT) {
            roomIsThere(targetFd, size, &missing);
            *error = diskTooFullMessage(folder, what, missing);
            return false;
        }
        // A volume that cannot reserve room (FAT, some network shares): judged by its free room.
        if (!roomIsThere(targetFd, size, &missing)) {
            *error = diskTooFullMessage(folder, what, missing);
            return false;
        }
    }
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    qint64 done = 0;
    while (done < size) {
        const ssize_t got = ::pread(sourceFd, chunk.data(), size_t(std::min<qint64>(chunk.size(), size - done)), done);
        if (got <= 0) {
            *error = QCoreApplication::translate("qor::Jobs", "cannot read the result: %1.")
                         .arg(qt_error_string(got < 0 ? errno : EIO));
            return false;
        }
        for (ssize_t written = 0; written < got;) {
            const ssize_t put = ::pwrite(targetFd, chunk.constData() + written, size_t(got - written), done + written);
            if (put < 0) {
                *error = replaceError(targetName, errno);
                return false;
            }
            written += put;
        }
        done += got;
    }
    if (::ftruncate(targetFd, size) != 0 || ::fsync(targetFd) != 0) {
        *error = replaceError(targetName, errno);
        return false;
    }
    return true;
}

#else

bool copyFileAttributes(int, int, QString *)
{
    return true;
}

bool overwriteInPlace(int, int, const QString &targetName, QString *error)
{
    *error = QCoreApplication::translate("qor::Jobs", "cannot replace %1: %2.").arg(targetName, QStringLiteral("ENOSYS"));
    return false;
}

#endif

} // namespace qor
