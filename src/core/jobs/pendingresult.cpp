#include "core/jobs/pendingresult.h"

#include "core/files/fileattributes.h"
#include "core/files/helddestination.h"
#include "core/program/ownedfolders.h"
#include "core/jobs/resultfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace qor {

const QString ResultFolderPrefix = QStringLiteral(".qorvideotools-");

static std::function<void(const PendingResult &)> &beforeCommit()
{
    static std::function<void(const PendingResult &)> hook;
    return hook;
}

void PendingResult::setBeforeCommit(std::function<void(const PendingResult &result)> hook)
{
    beforeCommit() = std::move(hook);
}

static std::function<void(const PendingResult &)> &beforePrepare()
{
    static std::function<void(const PendingResult &)> hook;
    return hook;
}

void PendingResult::setBeforePrepare(std::function<void(const PendingResult &result)> hook)
{
    beforePrepare() = std::move(hook);
}

PendingResult::PendingResult(QString destination) : m_destination(std::move(destination))
{
}

PendingResult::PendingResult(PendingResult &&other) noexcept = default;

PendingResult &PendingResult::operator=(PendingResult &&other) noexcept
{
    if (this == &other)
        return *this;
    discard();
    m_destination = std::move(other.m_destination);
    m_target = std::move(other.m_target);
    m_path = std::move(other.m_path);
    m_held = std::move(other.m_held);
    m_folder = std::move(other.m_folder);
    m_stillWanted = std::move(other.m_stillWanted);
    return *this;
}

PendingResult::~PendingResult()
{
    discard();
}

bool PendingResult::prepare(QString *error)
{
    if (beforePrepare())
        beforePrepare()(*this);
    // The destination as it is now, held open: the commit acts on this, not on its name.
    m_held = std::make_unique<HeldDestination>();
    if (!m_held->open(m_destination, error)) {
        m_held.reset();
        return false;
    }
    m_target = m_held->targetPath();
    const QString folder = m_held->folderPath();
    const int heldFolder = m_held->folderDescriptor();
    // What a killed run left here goes first.
    removeAbandonedResultFolders(folder, ResultFolderPrefix);
    // Hidden, unpredictable, created exclusively and readable by the user only.
    m_folder = std::make_unique<ResultFolder>();
    if (!m_folder->create(folder, ResultFolderPrefix, error, heldFolder)) {
        m_folder.reset();
        return false;
    }
    m_path = m_folder->filePath(QFileInfo(m_destination).fileName());
    // Marked as this run's own, for the next run to clean up should this one be killed.
    const QString owner = m_folder->filePath(ownerFileName());
    if (m_path != owner)
        markAsOwn(owner);
    return true;
}

bool PendingResult::commit(QString *error, const std::function<bool()> &stillWanted)
{
    if (!m_folder) {
        *error = QCoreApplication::translate("qor::Jobs", "there is no result to save.");
        return false;
    }
    if (beforeCommit())
        beforeCommit()(*this);
    m_stillWanted = stillWanted;
    const bool committed = commitOpened(error);
    m_stillWanted = nullptr;
    if (!committed)
        return false;
    discard();
    return true;
}

#ifndef Q_OS_WIN // Windows: pendingresult_win.cpp

bool PendingResult::commitOpened(QString *error)
{
    // The result as the tool left it in the private folder, through the folder's descriptor:
    // whatever its name leads to now, this is the folder that was made and checked.
    const QByteArray name = QFile::encodeName(QFileInfo(m_destination).fileName());
    const int result = ::openat(m_folder->descriptor(), name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat written;
    if (result < 0 || ::fstat(result, &written) != 0 || !S_ISREG(written.st_mode) || written.st_size == 0) {
        if (result >= 0)
            ::close(result);
        *error = QCoreApplication::translate("qor::Jobs", "the output file was not written.");
        return false;
    }
    const auto closeResult = qScopeGuard([result] { ::close(result); });
    if (!m_held->unchanged(error))
        return false;
    if (!mayReplace())
        return false;
    // A file with other names (hard links) is written over in place, so that every name sees the
    // new content; it keeps its owner, mode and attributes as it is the same file.
    if (m_held->existed() && m_held->linkCount() > 1) {
        const int target = m_held->openForWriting(error);
        if (target < 0)
            return false;
        const bool overwritten = overwriteInPlace(result, target, m_target, error);
        ::close(target);
        return overwritten;
    }
    // Otherwise the new file takes what the user set on the old one, then takes its place.
    // Through the user's link: the link stays and leads to the new result.
    if (m_held->existed() && !copyFileAttributes(m_held->fileDescriptor(), result, error))
        return false;
    if (::renameat(m_folder->descriptor(), name.constData(), m_held->folderDescriptor(),
                   m_held->entryName().constData())
        == 0)
        return true;
    *error = QCoreApplication::translate("qor::Jobs", "cannot replace %1: %2.")
                 .arg(QDir::toNativeSeparators(m_target), QString::fromLocal8Bit(std::strerror(errno)));
    return false;
}

#endif

void PendingResult::discard()
{
    m_folder.reset(); // removes the folder and whatever is left in it
    m_held.reset();
}

bool replaceFile(const QString &source, const QString &target, QString *error)
{
#ifdef Q_OS_WIN
    const auto *from = reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(source).utf16());
    const auto *to = reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(target).utf16());
    // ReplaceFileW gives the new file the old one's ACL, attributes and alternate streams, as
    // copyFileAttributes does on Linux; with nothing to replace, a plain move.
    if (QFileInfo::exists(target) ? ReplaceFileW(to, from, nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)
                                  : MoveFileExW(from, to, MOVEFILE_REPLACE_EXISTING))
        return true;
    *error = QCoreApplication::translate("qor::Jobs", "cannot replace %1 (error %2).").arg(target).arg(GetLastError());
    return false;
#else
    if (std::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) == 0)
        return true;
    *error = QCoreApplication::translate("qor::Jobs", "cannot replace %1: %2.")
                 .arg(target, QString::fromLocal8Bit(std::strerror(errno)));
    return false;
#endif
}

} // namespace qor
