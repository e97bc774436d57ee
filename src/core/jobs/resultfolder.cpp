#include "core/jobs/resultfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#ifdef Q_OS_WIN
#include "core/files/fileattributes_win.h"

#include <windows.h>
#else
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

#ifdef Q_OS_WIN

bool ResultFolder::create(const QString &parent, const QString &prefix, QString *error, int parentFd)
{
    Q_UNUSED(parentFd)
    m_dir = std::make_unique<QTemporaryDir>(QDir(parent).filePath(prefix + QStringLiteral("XXXXXX")));
    if (m_dir->isValid()) {
        // Held open without FILE_SHARE_DELETE: nobody can move it away and put another folder
        // under its name while the tool writes in it.
        const HANDLE held = CreateFileW(QDir::toNativeSeparators(m_dir->path()).toStdWString().c_str(),
                                        FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT,
                                        nullptr);
        if (held != INVALID_HANDLE_VALUE) {
            m_held = held;
            return true;
        }
        m_dir.reset();
        *error = QCoreApplication::translate("qor::Jobs", "cannot write in %1: %2")
                     .arg(QDir::toNativeSeparators(parent), windowsErrorText(GetLastError()));
        return false;
    }
    *error = QCoreApplication::translate("qor::Jobs", "cannot write in %1: %2")
                 .arg(QDir::toNativeSeparators(parent), m_dir->errorString());
    m_dir.reset();
    return false;
}

QString ResultFolder::filePath(const QString &name) const
{
    return m_dir ? m_dir->filePath(name) : QString();
}

void ResultFolder::remove()
{
    if (m_held)
        CloseHandle(m_held);
    m_held = nullptr;
    m_dir.reset();
}

#else

static QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

bool ResultFolder::create(const QString &parent, const QString &prefix, QString *error, int parentFd)
{
    remove();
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
        for (int i = 0; i < 6; ++i)
            name += letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
        if (::mkdirat(m_parentFd, name.constData(), 0700) != 0) {
            if (errno == EEXIST)
                continue;
            break;
        }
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

void ResultFolder::remove()
{
    if (m_fd >= 0) {
        // What the tool wrote and the owner file: plain files, removed through the descriptor.
        if (DIR *entries = ::fdopendir(::dup(m_fd))) {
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
