#include "core/jobs/pendingresult.h"

#include "core/files/fileattributes.h"
#include "core/program/ownedfolders.h"
#include "core/jobs/resultfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <cstdio>
#include <cstring>
#endif

namespace qor {

const QString ResultFolderPrefix = QStringLiteral(".qorvideotools-");

PendingResult::PendingResult(QString destination) : m_destination(std::move(destination))
{
}

PendingResult::~PendingResult()
{
    discard();
}

// The file a name finally leads to: the name itself, or the end of its chain of symbolic links,
// which need not exist yet.
static QString linkedFile(const QString &path)
{
    QFileInfo info(path);
    for (int hops = 0; hops < 40 && info.isSymLink(); ++hops)
        info = QFileInfo(info.symLinkTarget());
    return info.absoluteFilePath();
}

bool PendingResult::prepare(QString *error)
{
    // Beside the file itself, so that the result can be moved there in one step even when the
    // user's link leads to another disk.
    m_target = linkedFile(m_destination);
    const QString folder = QFileInfo(m_target).absolutePath();
    if (!QFileInfo(folder).isDir()) {
        *error = QCoreApplication::translate("qor::Jobs", "the folder %1 does not exist.")
                     .arg(QDir::toNativeSeparators(folder));
        return false;
    }
    // What a killed run left here goes first.
    removeAbandonedResultFolders(folder, ResultFolderPrefix);
    // Hidden, unpredictable, created exclusively and readable by the user only.
    m_folder = std::make_unique<ResultFolder>();
    if (!m_folder->create(folder, ResultFolderPrefix, error)) {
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

bool PendingResult::commit(QString *error)
{
    if (!m_folder) {
        *error = QCoreApplication::translate("qor::Jobs", "there is no result to save.");
        return false;
    }
    // A file with other names (hard links) is written over in place, so that every name sees the
    // new content; it keeps its owner, mode and attributes as it is the same file.
    if (linkCount(m_target) > 1) {
        if (!overwriteInPlace(m_path, m_target, error))
            return false;
        discard();
        return true;
    }
    // Otherwise the new file takes what the user set on the old one, then takes its place.
    // Through the user's link: the link stays and leads to the new result.
    if (QFileInfo::exists(m_target) && !copyFileAttributes(m_target, m_path, error))
        return false;
    if (!replaceFile(m_path, m_target, error))
        return false;
    discard();
    return true;
}

void PendingResult::discard()
{
    m_folder.reset(); // removes the folder and whatever is left in it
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
