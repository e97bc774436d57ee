#include "core/files/fileattributes.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#ifdef Q_OS_WIN
#include "core/files/fileattributes_win.h"
#endif

#ifdef Q_OS_LINUX
#include <acl/libacl.h>
#include <attr/libattr.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace qor {

bool copyFileAttributes(const QString &from, const QString &to, QString *error)
{
#ifdef Q_OS_LINUX
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    struct stat old;
    if (::stat(source.constData(), &old) != 0)
        return true; // nothing was there to keep
    // Owner first: a change of owner clears the set-user-ID bits the mode then puts back. Only
    // root may give a file away; anyone may keep their own.
    if (::chown(target.constData(), old.st_uid, old.st_gid) != 0 && errno != EPERM)
        *error = qt_error_string(errno);
    // The mode and the ACL, which belong together.
    if (perm_copy_file(source.constData(), target.constData(), nullptr) != 0
        && ::chmod(target.constData(), old.st_mode & 07777) != 0) {
        *error = QCoreApplication::translate("qor::Jobs", "cannot give the result the rights of %1: %2")
                     .arg(from, qt_error_string(errno));
        return false;
    }
    // The other extended attributes (user.*, security.*), as "cp --preserve=all" copies them. A
    // volume that keeps none has none to lose.
    attr_copy_file(source.constData(), target.constData(), attr_copy_check_permissions, nullptr);
#else
    Q_UNUSED(from)
    Q_UNUSED(to)
    Q_UNUSED(error)
#endif
    return true;
}

int linkCount(const QString &path)
{
#ifdef Q_OS_LINUX
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return 0;
    return int(status.st_nlink);
#elif defined(Q_OS_WIN)
    return windowsLinkCount(path);
#else
    return QFileInfo::exists(path) ? 1 : 0;
#endif
}

bool overwriteInPlace(const QString &source, const QString &target, QString *error)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        *error = QCoreApplication::translate("qor::Jobs", "cannot read the result: %1.").arg(in.errorString());
        return false;
    }
    // The old content's room is freed by the truncation: the new one must fit in it and what is free.
    const QStorageInfo disk(QFileInfo(target).absolutePath());
    if (disk.isValid() && disk.bytesAvailable() >= 0
        && in.size() > disk.bytesAvailable() + QFileInfo(target).size()) {
        *error = QCoreApplication::translate("qor::Jobs", "not enough room on the disk to replace %1.").arg(target);
        return false;
    }
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::ExistingOnly)) {
        *error = QCoreApplication::translate("qor::Jobs", "cannot replace %1: %2.").arg(target, out.errorString());
        return false;
    }
    QByteArray chunk;
    while (!(chunk = in.read(1 << 20)).isEmpty()) {
        if (out.write(chunk) != chunk.size()) {
            *error = QCoreApplication::translate("qor::Jobs", "cannot replace %1: %2.").arg(target, out.errorString());
            return false;
        }
    }
    if (in.error() != QFileDevice::NoError || !out.flush()) {
        *error = QCoreApplication::translate("qor::Jobs", "cannot replace %1: %2.").arg(target, out.errorString());
        return false;
    }
    return true;
}

} // namespace qor
