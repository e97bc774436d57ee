/*
 * Replaces a file's content through two open handles, so the target stays the same file under all
 * its names. The order matters: the source's length is read, room for it is reserved, and only
 * then is the target written from its start, cut to the new length and flushed. A reservation that
 * fails is weighed against the volume's free room before the job is refused. The remaining helpers
 * turn paths and system error codes into the forms that the calls and messages need.
 */
#include "core/files/fileattributes_win.h"

#ifdef Q_OS_WIN
#include "core/files/diskroom.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <windows.h>

#include <algorithm>

namespace qor {

std::wstring windowsPath(const QString &path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

QString windowsErrorText(unsigned long code)
{
    // The system allocates this buffer, so it must go back through LocalFree. It stays null when
    // the code has no text, which LocalFree accepts. Inserts are ignored because no arguments are
    // passed for them.
    wchar_t *text = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                                            | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, code, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    QString words = length ? QString::fromWCharArray(text, int(length)).trimmed() : QString();
    LocalFree(text);
    // The sentences these words are put into bring their own full stop.
    if (words.endsWith(QLatin1Char('.')))
        words.chop(1);
    return words.isEmpty() ? QStringLiteral("error %1").arg(code) : words;
}

static QString replaceError(const QString &targetName, DWORD code)
{
    return QCoreApplication::translate("qor::Jobs", "cannot replace %1: %2.")
        .arg(QDir::toNativeSeparators(targetName), windowsErrorText(code));
}

// The room the new content needs beyond what the old one takes, against what the disk has left
// for this user.
static qint64 roomMissing(const QString &folder, qint64 size, qint64 allocated)
{
    const std::wstring path = windowsPath(folder);
    ULARGE_INTEGER available;
    if (!GetDiskFreeSpaceExW(path.c_str(), &available, nullptr, nullptr))
        return 0; // nothing to judge by: the writes will tell
    // Used when the volume does not tell its cluster size.
    qint64 cluster = 4096;
    wchar_t root[MAX_PATH + 1];
    DWORD sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, clusters = 0;
    if (GetVolumePathNameW(path.c_str(), root, MAX_PATH + 1)
        && GetDiskFreeSpaceW(root, &sectorsPerCluster, &bytesPerSector, &freeClusters, &clusters))
        cluster = std::max<qint64>(qint64(sectorsPerCluster) * bytesPerSector, 512);
    // Files take whole clusters, so the size is rounded up first: 10000 bytes with clusters of
    // 4096 take 12288, and if the old content holds 4096 of them, 8192 more are wanted. The result
    // below is zero or negative when that fits.
    const qint64 wanted = (size + cluster - 1) / cluster * cluster - allocated;
    return wanted - qint64(available.QuadPart);
}

// Takes the room for size bytes before the old content is touched: a disk that fills half-way
// would otherwise leave neither the old content nor the new. Never shrinks the file (a smaller
// allocation than its length would cut it).
static bool reserveRoom(HANDLE target, const QString &targetName, qint64 size, QString *error)
{
    const QString folder = QFileInfo(targetName).absolutePath();
    const QString what = QCoreApplication::translate("qor::Jobs", "the result (%1)").arg(sizeInWords(size));
    FILE_STANDARD_INFO standard;
    if (!GetFileInformationByHandleEx(target, FileStandardInfo, &standard, sizeof standard))
        return true;
    const qint64 allocated = standard.AllocationSize.QuadPart;
    // This is also what keeps the reservation from ever shrinking the file.
    if (size <= allocated)
        return true;
    FILE_ALLOCATION_INFO reserve;
    reserve.AllocationSize.QuadPart = size;
    if (SetFileInformationByHandle(target, FileAllocationInfo, &reserve, sizeof reserve))
        return true;
    // Read at once, because the calls inside roomMissing would overwrite it.
    const DWORD reason = GetLastError();
    const qint64 missing = roomMissing(folder, size, allocated);
    // A volume that cannot reserve room (some network shares) is judged by its free room.
    if (reason == ERROR_DISK_FULL || reason == ERROR_HANDLE_DISK_FULL || missing > 0) {
        *error = diskTooFullMessage(folder, what, std::max<qint64>(missing, 1));
        return false;
    }
    // Refused for another reason while the room seems sufficient: the copy goes ahead, and its
    // writes report any failure.
    return true;
}

bool overwriteInPlace(void *source, void *target, const QString &targetName, QString *error)
{
    LARGE_INTEGER length;
    if (!GetFileSizeEx(source, &length)) {
        *error = QCoreApplication::translate("qor::Jobs", "cannot read the result: %1.")
                     .arg(windowsErrorText(GetLastError()));
        return false;
    }
    const qint64 size = length.QuadPart;
    if (!reserveRoom(target, targetName, size, error))
        return false;
    LARGE_INTEGER start;
    start.QuadPart = 0;
    // Handles keep their position from earlier use, so both are put back to the start.
    if (!SetFilePointerEx(source, start, nullptr, FILE_BEGIN) || !SetFilePointerEx(target, start, nullptr, FILE_BEGIN)) {
        *error = replaceError(targetName, GetLastError());
        return false;
    }
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    // Copies exactly the length measured above, in pieces of at most 1 MiB. A read that yields
    // nothing before that length is reached counts as a failure, otherwise the loop would not end.
    for (qint64 done = 0; done < size;) {
        DWORD got = 0;
        const DWORD wanted = DWORD(std::min<qint64>(chunk.size(), size - done));
        if (!ReadFile(source, chunk.data(), wanted, &got, nullptr) || got == 0) {
            *error = QCoreApplication::translate("qor::Jobs", "cannot read the result: %1.")
                         .arg(windowsErrorText(got == 0 ? ERROR_HANDLE_EOF : GetLastError()));
            return false;
        }
        DWORD put = 0;
        if (!WriteFile(target, chunk.constData(), got, &put, nullptr) || put != got) {
            *error = replaceError(targetName, GetLastError());
            return false;
        }
        done += got;
    }
    // The position now equals size, so this cuts off the tail of a longer old content. Flushing
    // makes write errors that the system held back show up here, while they can still be reported.
    if (!SetEndOfFile(target) || !FlushFileBuffers(target)) {
        *error = replaceError(targetName, GetLastError());
        return false;
    }
    return true;
}

} // namespace qor
#endif
