/*
 * Makes a randomly named folder, gives out paths in it and deletes it again, working through one
 * descriptor for the parent and one for the folder. create() sets both, filePath() needs the
 * folder's to be open, and remove(), which the destructor also calls, closes them. On Windows only
 * the constructor and destructor here are compiled.
 */
#include "core/jobs/resultfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#ifndef Q_OS_WIN
#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace qor {

ResultFolder::ResultFolder() = default;

ResultFolder::~ResultFolder()
{
    remove();
}

#ifndef Q_OS_WIN // Windows: resultfolder_win.cpp

static QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

bool ResultFolder::create(const QString &parent, const QString &prefix, QString *error, int parentFd)
{
    remove();
    // The duplicate belongs to this object, so remove() can close it while the caller's descriptor
    // stays open.
    m_parentFd = parentFd >= 0 ? ::fcntl(parentFd, F_DUPFD_CLOEXEC, 0)
                               : ::open(QFile::encodeName(parent).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_parentFd < 0) {
        *error = QCoreApplication::translate("qor::Jobs", "cannot write in %1: %2")
                     .arg(QDir::toNativeSeparators(parent), systemError());
        return false;
    }
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray name = QFile::encodeName(prefix);
        // The array's size is 63 with its closing null, so bounded(62) picks an index from 0 to
        // 61.
        for (int i = 0; i < 6; ++i)
            name += letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
        if (::mkdirat(m_parentFd, name.constData(), 0700) != 0) {
            // mkdirat() never reuses an existing entry: a taken name costs one of the 100
            // attempts, any other error ends them.
            if (errno == EEXIST)
                continue;
            break;
        }
        // O_NOFOLLOW makes this fail if a symbolic link has taken the name since mkdirat().
        m_fd = ::openat(m_parentFd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (m_fd < 0) {
            ::unlinkat(m_parentFd, name.constData(), AT_REMOVEDIR);
            break;
        }
        m_name = name;
        m_path = QDir(parent).filePath(QFile::decodeName(name));
        return true;
    }
    *error = QCoreApplication::translate("qor::Jobs", "cannot write in %1: %2")
                 .arg(QDir::toNativeSeparators(parent), systemError());
    ::close(m_parentFd);
    m_parentFd = -1;
    return false;
}

// The length is measured in encoded bytes, and PATH_MAX includes the closing null: with 4096, a
// path of 4095 bytes is used plainly and one of 4096 goes through /proc. That form names this
// process's id, as "self" would mean the tool's own process, and works only while m_fd is open.
QString ResultFolder::filePath(const QString &name) const
{
    if (m_fd < 0)
        return {};
    const QString plain = QDir(m_path).filePath(name);
    if (QFile::encodeName(plain).size() < PATH_MAX)
        return plain;
    // The folder through its descriptor: a short path that the tools this program starts can use too.
    return QStringLiteral("/proc/%1/fd/%2/%3").arg(QCoreApplication::applicationPid()).arg(m_fd).arg(name);
}

// The folder must be emptied before AT_REMOVEDIR can take it, and the parent's descriptor is
// closed last because m_name is resolved against it. Both end at -1, so a second call does
// nothing.
void ResultFolder::remove()
{
    if (m_fd >= 0) {
        // What the tool wrote and the owner file: plain files, removed through the descriptor.
        if (DIR *entries = ::fdopendir(::dup(m_fd))) {
            // closedir() closes the duplicate it was given, leaving m_fd usable.
            while (const dirent *entry = ::readdir(entries)) {
                if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                    ::unlinkat(m_fd, entry->d_name, 0);
            }
            ::closedir(entries);
        }
        ::unlinkat(m_parentFd, m_name.constData(), AT_REMOVEDIR);
        ::close(m_fd);
        m_fd = -1;
    }
    if (m_parentFd >= 0) {
        ::close(m_parentFd);
        m_parentFd = -1;
    }
}

#endif

} // namespace qor
