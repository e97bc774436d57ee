// The Windows form of the commit: the result is reached by a handle that does not follow a
// reparse point and keeps it where it is, the destination is checked by its file ID, and the old
// file is replaced by ReplaceFileW, which gives the result the old file's ACL, attributes and
// alternate streams (the owner, mode, ACL and xattrs that Linux copies by descriptor); a new file
// takes the rights its folder gives.
#include "core/jobs/pendingresult.h"

#ifdef Q_OS_WIN
#include "core/files/fileattributes_win.h"
#include "core/files/helddestination.h"
#include "core/jobs/resultfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QScopeGuard>

#include <windows.h>
#include <aclapi.h>

#include <cstring>
#include <vector>

namespace qor {

// The result as the tool left it: one plain file of one name, not a link to something else,
// held so that nobody moves it until it is let go.
static HANDLE openWrittenResult(const QString &path)
{
    const HANDLE result = CreateFileW(windowsPath(path).c_str(), GENERIC_READ | DELETE, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    BY_HANDLE_FILE_INFORMATION info;
    if (result != INVALID_HANDLE_VALUE && GetFileInformationByHandle(result, &info)
        && !(info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))
        && info.nNumberOfLinks == 1 && (info.nFileSizeHigh != 0 || info.nFileSizeLow != 0))
        return result;
    if (result != INVALID_HANDLE_VALUE)
        CloseHandle(result);
    return INVALID_HANDLE_VALUE;
}

// Gives the result the destination's name, which must still be free: something that appeared
// there meanwhile is never replaced.
static bool moveToFreeName(HANDLE result, const QString &target)
{
    const std::wstring name = windowsPath(target);
    std::vector<char> buffer(sizeof(FILE_RENAME_INFO) + (name.size() + 1) * sizeof(wchar_t), 0);
    auto *rename = reinterpret_cast<FILE_RENAME_INFO *>(buffer.data());
    rename->ReplaceIfExists = FALSE;
    rename->RootDirectory = nullptr;
    rename->FileNameLength = DWORD(name.size() * sizeof(wchar_t));
    std::memcpy(rename->FileName, name.c_str(), (name.size() + 1) * sizeof(wchar_t));
    return SetFileInformationByHandle(result, FileRenameInfo, rename, DWORD(buffer.size()));
}

// A result moved out of its private folder takes the rights of the folder it is in now, as a file
// made there would, instead of the private folder's user-only ones. Where this fails it stays
// the user's alone, which is safe.
static void inheritRights(const QString &target)
{
    ACL empty;
    if (!InitializeAcl(&empty, sizeof empty, ACL_REVISION))
        return;
    std::wstring name = windowsPath(target);
    SetNamedSecurityInfoW(name.data(), SE_FILE_OBJECT,
                          DACL_SECURITY_INFORMATION | UNPROTECTED_DACL_SECURITY_INFORMATION, nullptr, nullptr,
                          &empty, nullptr);
}

bool PendingResult::commitOpened(QString *error)
{
    HANDLE result = openWrittenResult(m_path);
    if (result == INVALID_HANDLE_VALUE) {
        *error = QCoreApplication::translate("qor::Jobs", "the output file was not written.");
        return false;
    }
    const auto closeResult = qScopeGuard([&result] {
        if (result != INVALID_HANDLE_VALUE)
            CloseHandle(result);
    });
    if (!m_held->unchanged(error))
        return false;
    if (!mayReplace())
        return false;
    // A file with other names (hard links) is written over in place, so that every name sees the
    // new content; it keeps its ACL and attributes as it is the same file.
    if (m_held->existed() && m_held->linkCount() > 1) {
        const HANDLE target = m_held->openForWriting(error);
        if (!target)
            return false;
        const bool overwritten = overwriteInPlace(result, target, m_target, error);
        CloseHandle(target);
        return overwritten;
    }
    if (!m_held->existed()) {
        if (moveToFreeName(result, m_target)) {
            CloseHandle(result);
            result = INVALID_HANDLE_VALUE;
            inheritRights(m_target);
            return true;
        }
        const DWORD reason = GetLastError();
        if (m_held->unchanged(error)) // else something took the name meanwhile
            *error = QCoreApplication::translate("qor::Jobs", "cannot replace %1: %2.")
                         .arg(QDir::toNativeSeparators(m_target), windowsErrorText(reason));
        return false;
    }
    // Windows moves no file to a name that is open, and ReplaceFileW opens both files itself.
    CloseHandle(result);
    result = INVALID_HANDLE_VALUE;
    m_held->releaseFile();
    if (ReplaceFileW(windowsPath(m_target).c_str(), windowsPath(m_path).c_str(), nullptr,
                     REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr))
        return true;
    *error = QCoreApplication::translate("qor::Jobs", "cannot replace %1: %2.")
                 .arg(QDir::toNativeSeparators(m_target), windowsErrorText(GetLastError()));
    return false;
}

} // namespace qor
#endif
