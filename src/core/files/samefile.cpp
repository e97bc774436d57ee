#include "core/files/samefile.h"

#include "core/process/backgroundcall.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace qor {

QString sameFileMessage(const QString &path)
{
    return QCoreApplication::translate("qor::Jobs",
                                       "The destination is the same file as an input: %1. Choose another destination.")
        .arg(path);
}

QString workFolderMessage(const QString &path)
{
    return QCoreApplication::translate(
               "qor::Jobs", "The destination is in this program's work folder: %1. Choose another destination.")
        .arg(path);
}

namespace {

#ifdef Q_OS_WIN
constexpr Qt::CaseSensitivity PathCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity PathCase = Qt::CaseSensitive;
#endif

// Which file on which volume a name leads to, whatever the name.
struct FileId
{
    quint64 volume = 0;
    quint64 file = 0;
    bool operator==(const FileId &) const = default;
};

// Nothing when there is no file (a dangling link included).
std::optional<FileId> fileIdOf(const QString &path)
{
    BackgroundCall::noteAskedFile(path);
#ifdef Q_OS_WIN
    // No access rights asked for: this works on files others hold open, and on folders.
    const HANDLE handle = CreateFileW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(path).utf16()), 0,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info;
    const bool ok = GetFileInformationByHandle(handle, &info);
    CloseHandle(handle);
    if (!ok)
        return std::nullopt;
    return FileId{info.dwVolumeSerialNumber, (quint64(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
#else
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return FileId{quint64(status.st_dev), quint64(status.st_ino)};
#endif
}

// The path a name leads to, without links or dots. A file that does not exist yet resolves
// through the folder it would be written in.
QString resolvedPath(const QString &path)
{
    BackgroundCall::noteAskedFile(path);
    const QFileInfo info(linkedFile(path));
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (!folder.isEmpty())
        return QDir(folder).filePath(info.fileName());
    return QDir::cleanPath(info.absoluteFilePath());
}

// Two existing paths that differ only in letter case yet gave different identities: FUSE
// drivers (exfat-fuse) number each name they are asked for on their own. On a case-sensitive
// volume both spellings are entries of their folder; where one of them is not, the folder
// matched it ignoring case, and both name the same entry.
bool sameEntryIgnoringCase(const QString &first, const QString &second)
{
    if (first.compare(second, Qt::CaseInsensitive) != 0)
        return false;
    const QStringList a = first.split(QLatin1Char('/'));
    const QStringList b = second.split(QLatin1Char('/'));
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 1; i < a.size(); ++i) {
        if (a.at(i) == b.at(i))
            continue;
        const QString folder = a.mid(0, i).join(QLatin1Char('/')) + QLatin1Char('/');
        const QStringList entries = QDir(folder).entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
        if (entries.contains(a.at(i)) && entries.contains(b.at(i)))
            return false;
    }
    return true;
}

// A name looked at once, to be compared with many.
struct FileName
{
    explicit FileName(const QString &path) : resolved(resolvedPath(path)), id(fileIdOf(path)) {}

    QString resolved;
    std::optional<FileId> id;
};

bool sameFile(const FileName &first, const FileName &second)
{
    if (first.id && second.id && *first.id == *second.id)
        return true;
    if (first.resolved.compare(second.resolved, PathCase) == 0)
        return true;
    return first.id && second.id && first.id->volume == second.id->volume
        && sameEntryIgnoringCase(first.resolved, second.resolved);
}

} // namespace

QString linkedFile(const QString &path)
{
    QFileInfo info(path);
    // As many as the system itself follows; a loop of links ends here.
    for (int hops = 0; hops < 40 && info.isSymLink(); ++hops)
        info = QFileInfo(info.symLinkTarget());
    return info.absoluteFilePath();
}

bool isSameFile(const QString &first, const QString &second)
{
    if (first.isEmpty() || second.isEmpty())
        return false;
    return sameFile(FileName(first), FileName(second));
}

QString inputSameAsDestination(const QString &destination, const QStringList &inputs)
{
    if (destination.isEmpty())
        return {};
    const FileName target(destination);
    for (const QString &input : inputs) {
        if (!input.isEmpty() && sameFile(target, FileName(input)))
            return input;
    }
    return {};
}

bool isInsideFolder(const QString &path, const QString &folder)
{
    if (path.isEmpty() || folder.isEmpty())
        return false;
    const FileName container(folder);
    QString current = resolvedPath(path);
    for (;;) {
        if (sameFile(FileName(current), container))
            return true;
        const QString parent = QFileInfo(current).path();
        if (parent.size() >= current.size())
            return false; // the root
        current = parent;
    }
}

QString destinationProblem(const QString &destination, const QStringList &inputs, const QString &workFolder)
{
    if (!inputSameAsDestination(destination, inputs).isEmpty())
        return sameFileMessage(destination);
    if (isInsideFolder(destination, workFolder))
        return workFolderMessage(destination);
    return {};
}

} // namespace qor
