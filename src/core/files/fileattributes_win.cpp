#include "core/files/fileattributes_win.h"

#ifdef Q_OS_WIN
#include <QDir>

#include <windows.h>

namespace qor {

int windowsLinkCount(const QString &path)
{
    // No access rights asked for: this works on a file another program holds open.
    const HANDLE file = CreateFileW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(path).utf16()), 0,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 0;
    BY_HANDLE_FILE_INFORMATION info;
    const bool ok = GetFileInformationByHandle(file, &info);
    CloseHandle(file);
    return ok ? int(info.nNumberOfLinks) : 1;
}

} // namespace qor
#endif
