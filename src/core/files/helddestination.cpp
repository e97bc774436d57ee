/*
 * Holds a job's destination by open descriptors on systems other than Windows, so that later steps
 * can tell whether its name still means the same file. open() comes first: it follows the user's
 * links, opens the folder and then the file in it, and notes the file's device and inode. The
 * other methods work from that state; a missing file is a valid outcome, shown by a file
 * descriptor of -1 beside an open folder. Closing, reopening or destroying the object ends the
 * hold.
 */
#include "core/files/helddestination.h"

#include "core/files/samefile.h"

#include <QtGlobal>

#ifndef Q_OS_WIN
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qor {

static QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

HeldDestination::~HeldDestination()
{
    close();
}

void HeldDestination::close()
{
    if (m_fileFd >= 0)
        ::close(m_fileFd);
    if (m_folderFd >= 0)
        ::close(m_folderFd);
    // With -1 in both, a second close does nothing, so open() and the destructor may call it at
    // any time.
    m_fileFd = m_folderFd = -1;
}

bool HeldDestination::open(const QString &destination, QString *error)
{
    close();
    // Beside the file itself, so that the result can be moved there in one step even when the
    // user's link leads to another disk.
    m_targetPath = linkedFile(destination);
    const QFileInfo target(m_targetPath);
    m_folderPath = target.absolutePath();
    m_entry = QFile::encodeName(target.fileName());
    // Later lookups start from this descriptor, so they stay in this folder even if its path is
    // renamed or replaced meanwhile.
    m_folderFd = ::open(QFile::encodeName(m_folderPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_folderFd < 0) {
        // Kept because the calls that build the message may change errno.
        const int reason = errno;
        *error = reason == ENOENT || reason == ENOTDIR
            ? QCoreApplication::translate("qor::Jobs", "the folder %1 does not exist.")
                  .arg(QDir::toNativeSeparators(m_folderPath))
            : QCoreApplication::translate("qor::Jobs", "cannot write in %1: %2")
                  .arg(QDir::toNativeSeparators(m_folderPath), systemError(reason));
        return false;
    }
    // Not through a link: the user's own links were followed above. Not waiting either, should
    // the name be a FIFO by now.
    m_fileFd = ::openat(m_folderFd, m_entry.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (m_fileFd < 0) {
        if (errno == ENOENT)
            return true; // nothing there yet
        *error = QCoreApplication::translate("qor::Jobs", "cannot open %1: %2")
                     .arg(QDir::toNativeSeparators(m_targetPath), systemError(errno));
        close();
        return false;
    }
    struct stat status;
    // Asks the opened file rather than its name, so the answer is about the very file that is
    // held.
    if (::fstat(m_fileFd, &status) != 0 || !S_ISREG(status.st_mode)) {
        *error = QCoreApplication::translate("qor::Jobs", "%1 is not a file.").arg(QDir::toNativeSeparators(m_targetPath));
        close();
        return false;
    }
    // Device and inode together identify a file. While the descriptor is open the inode cannot be
    // given to another file, so a later match is no coincidence.
    m_device = status.st_dev;
    m_inode = status.st_ino;
    return true;
}

bool HeldDestination::existed() const
{
    return m_fileFd >= 0;
}

int HeldDestination::linkCount() const
{
    struct stat status;
    if (m_fileFd < 0 || ::fstat(m_fileFd, &status) != 0)
        return 0;
    return int(status.st_nlink);
}

bool HeldDestination::unchanged(QString *error) const
{
    struct stat status;
    // A link put in the file's place is looked at itself, not followed, and so counts as a change.
    const bool present = ::fstatat(m_folderFd, m_entry.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0;
    // A file that was there must still be the same regular file; a name that was free must still
    // be free. Only ENOENT proves that: another lookup error counts as changed.
    const bool same = existed() ? present && S_ISREG(status.st_mode) && status.st_dev == m_device
                                      && status.st_ino == m_inode
                                : !present && errno == ENOENT;
    if (!same)
        *error = QCoreApplication::translate("qor::Jobs",
                                             "%1 was replaced or changed while the job ran, so it was left as it "
                                             "is and the result was not saved.")
                     .arg(QDir::toNativeSeparators(m_targetPath));
    return same;
}

// Needs a file found by open(), since device and inode are set only then. The caller owns the
// returned descriptor; -1 means failure. The old content is not truncated here.
int HeldDestination::openForWriting(QString *error) const
{
    // The opened file itself, through its descriptor: no name is looked up again.
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_fileFd);
    // The held descriptor is read-only, so writing takes a new one.
    int fd = ::open(self.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) // no /proc: the name, checked to lead to the same file
        fd = ::openat(m_folderFd, m_entry.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat status;
    if (fd >= 0 && (::fstat(fd, &status) != 0 || status.st_dev != m_device || status.st_ino != m_inode)) {
        ::close(fd);
        fd = -1;
        // Set after the close, which may itself change errno, so that the message below gives this
        // reason.
        errno = ESTALE;
    }
    if (fd < 0)
        *error = QCoreApplication::translate("qor::Jobs", "cannot replace %1: %2.")
                     .arg(QDir::toNativeSeparators(m_targetPath), systemError(errno));
    return fd;
}

} // namespace qor

#endif
