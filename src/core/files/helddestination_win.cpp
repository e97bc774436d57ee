// The Windows form of HeldDestination: handles instead of descriptors. The folder is held open
// without FILE_SHARE_DELETE, so that nobody can move it (or swap its name for another folder)
// while the job runs, and what is done by name in it reaches the folder that was checked, as
// renameat() does in the folder's descriptor on Linux. The file is held without following a
// reparse point, and known by its volume and file ID.
#include "core/files/helddestination.h"

#include "core/files/samefile.h"

#ifdef Q_OS_WIN
#include "core/files/fileattributes_win.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <windows.h>

namespace qor {

namespace {

// The entry a name is, not what it leads to; INVALID_HANDLE_VALUE when it cannot be opened.
HANDLE openEntry(const QString &path, DWORD access, DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE)
{
    return CreateFileW(windowsPath(path).c_str(), access, share, nullptr, OPEN_EXISTING,
                       FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// A plain file: not a folder, and not a link or junction (the reparse points that stand for a
// name elsewhere; a cloud or deduplicated file is a file all the same).
bool isPlainFile(HANDLE file, const BY_HANDLE_FILE_INFORMATION &info)
{
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return false;
    if (!(info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return true;
    FILE_ATTRIBUTE_TAG_INFO tag;
    return GetFileInformationByHandleEx(file, FileAttributeTagInfo, &tag, sizeof tag)
        && !IsReparseTagNameSurrogate(tag.ReparseTag);
}

unsigned long long fileIndex(const BY_HANDLE_FILE_INFORMATION &info)
{
    return (static_cast<unsigned long long>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
}

} // namespace

HeldDestination::~HeldDestination()
{
    close();
}

void HeldDestination::close()
{
    releaseFile();
    if (m_folderHandle)
        CloseHandle(m_folderHandle);
    m_folderHandle = nullptr;
    m_existed = false;
}

void HeldDestination::releaseFile()
{
    if (m_fileHandle)
        CloseHandle(m_fileHandle);
    m_fileHandle = nullptr;
}

bool HeldDestination::existed() const
{
    return m_existed;
}

bool HeldDestination::open(const QString &destination, QString *error)
{
    close();
    m_targetPath = linkedFile(destination);
    const QFileInfo target(m_targetPath);
    m_folderPath = target.absolutePath();
    m_entry = target.fileName().toUtf8();
    // Listing rights, so that the share mode counts: without FILE_SHARE_DELETE the folder
    // cannot be renamed or removed while it is held.
    const HANDLE folder = CreateFileW(windowsPath(m_folderPath).c_str(), FILE_LIST_DIRECTORY,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (folder == INVALID_HANDLE_VALUE) {
        const DWORD reason = GetLastError();
        *error = reason == ERROR_FILE_NOT_FOUND || reason == ERROR_PATH_NOT_FOUND || reason == ERROR_DIRECTORY
            ? QCoreApplication::translate("qor::Jobs", "the folder %1 does not exist.")
                  .arg(QDir::toNativeSeparators(m_folderPath))
            : QCoreApplication::translate("qor::Jobs", "cannot write in %1: %2")
                  .arg(QDir::toNativeSeparators(m_folderPath), windowsErrorText(reason));
        return false;
    }
    m_folderHandle = folder;
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(folder, &info) || !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        *error = QCoreApplication::translate("qor::Jobs", "the folder %1 does not exist.")
                     .arg(QDir::toNativeSeparators(m_folderPath));
        close();
        return false;
    }
    // The file itself, with no rights but reading its attributes: another program may still
    // open, write, rename or delete it, and the commit sees whether it did.
    const HANDLE file = openEntry(m_targetPath, FILE_READ_ATTRIBUTES);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD reason = GetLastError();
        if (reason == ERROR_FILE_NOT_FOUND)
            return true; // nothing there yet
        *error = QCoreApplication::translate("qor::Jobs", "cannot open %1: %2")
                     .arg(QDir::toNativeSeparators(m_targetPath), windowsErrorText(reason));
        close();
        return false;
    }
    m_fileHandle = file;
    m_existed = true;
    if (!GetFileInformationByHandle(file, &info) || !isPlainFile(file, info)) {
        *error = QCoreApplication::translate("qor::Jobs", "%1 is not a file.").arg(QDir::toNativeSeparators(m_targetPath));
        close();
        return false;
    }
    m_device = info.dwVolumeSerialNumber;
    m_inode = fileIndex(info);
    return true;
}

int HeldDestination::linkCount() const
{
    BY_HANDLE_FILE_INFORMATION info;
    if (!m_fileHandle || !GetFileInformationByHandle(m_fileHandle, &info))
        return 0;
    return int(info.nNumberOfLinks);
}

bool HeldDestination::unchanged(QString *error) const
{
    bool same = false;
    const HANDLE now = openEntry(m_targetPath, FILE_READ_ATTRIBUTES);
    if (now != INVALID_HANDLE_VALUE) {
        BY_HANDLE_FILE_INFORMATION info;
        same = existed() && GetFileInformationByHandle(now, &info) && isPlainFile(now, info)
            && info.dwVolumeSerialNumber == m_device && fileIndex(info) == m_inode;
        CloseHandle(now);
    } else {
        same = !existed() && GetLastError() == ERROR_FILE_NOT_FOUND;
    }
    if (!same)
        *error = QCoreApplication::translate("qor::Jobs",
                                             "%1 was replaced or changed while the job ran, so it was left as it "
                                             "is and the result was not saved.")
                     .arg(QDir::toNativeSeparators(m_targetPath));
    return same;
}

void *HeldDestination::openForWriting(QString *error) const
{
    // The opened file itself, through its handle: no name is looked up again.
    HANDLE file = m_fileHandle ? ReOpenFile(m_fileHandle, GENERIC_READ | GENERIC_WRITE,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                            FILE_FLAG_OPEN_REPARSE_POINT)
                               : INVALID_HANDLE_VALUE;
    if (file == INVALID_HANDLE_VALUE && m_fileHandle) // the name, checked to lead to the same file
        file = openEntry(m_targetPath, GENERIC_READ | GENERIC_WRITE);
    DWORD reason = GetLastError();
    BY_HANDLE_FILE_INFORMATION info;
    if (file != INVALID_HANDLE_VALUE
        && (!GetFileInformationByHandle(file, &info) || info.dwVolumeSerialNumber != m_device
            || fileIndex(info) != m_inode)) {
        CloseHandle(file);
        file = INVALID_HANDLE_VALUE;
        reason = ERROR_FILE_INVALID;
    }
    if (file != INVALID_HANDLE_VALUE)
        return file;
    *error = QCoreApplication::translate("qor::Jobs", "cannot replace %1: %2.")
                 .arg(QDir::toNativeSeparators(m_targetPath), windowsErrorText(reason));
    return nullptr;
}

} // namespace qor
#endif
