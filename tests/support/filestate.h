#pragma once

// Everything of a file that a job must not change, to prove a file that nobody may touch untouched.

#include "support/media.h"

#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QString>
#include <QtTest>

#ifdef Q_OS_WIN
#include <QDir>

#include <windows.h>
#else
#include <sys/stat.h>
#include <sys/xattr.h>
#endif

#include <algorithm>

namespace filestate {

// Its content, kind, mode, owner, names (hard links) and extended attributes (the ACL among them).
// On Windows: its content, file attributes (as the mode) and names; Wine keeps no ACL or
// alternate stream faithfully to compare.
struct FileState
{
    QByteArray hash;
    unsigned mode = 0;
    unsigned uid = 0;
    unsigned gid = 0;
    unsigned links = 0;
    unsigned long long device = 0; // what a device node stands for
    QMap<QByteArray, QByteArray> attributes;

    bool operator==(const FileState &) const = default;
};

#ifdef Q_OS_WIN

inline FileState stateOf(const QString &path)
{
    FileState state;
    const HANDLE file = CreateFileW(QDir::toNativeSeparators(path).toStdWString().c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return state;
    BY_HANDLE_FILE_INFORMATION info;
    if (GetFileInformationByHandle(file, &info)) {
        state.mode = info.dwFileAttributes;
        state.links = info.nNumberOfLinks;
    }
    CloseHandle(file);
    if (!(state.mode & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)))
        state.hash = media::fileHash(path);
    return state;
}

#else

inline QMap<QByteArray, QByteArray> attributesOf(const QByteArray &path)
{
    QMap<QByteArray, QByteArray> attributes;
    QByteArray names(4096, '\0');
    const ssize_t size = ::llistxattr(path.constData(), names.data(), names.size());
    for (const QByteArray &name : names.left(std::max<ssize_t>(size, 0)).split('\0')) {
        if (name.isEmpty())
            continue;
        QByteArray value(4096, '\0');
        const ssize_t length = ::lgetxattr(path.constData(), name.constData(), value.data(), value.size());
        attributes.insert(name, value.left(std::max<ssize_t>(length, 0)));
    }
    return attributes;
}

// The state of the file a path names, not following a link.
inline FileState stateOf(const QString &path)
{
    FileState state;
    const QByteArray name = QFile::encodeName(path);
    struct stat status;
    if (::lstat(name.constData(), &status) != 0)
        return state;
    state.mode = status.st_mode;
    state.uid = status.st_uid;
    state.gid = status.st_gid;
    state.links = status.st_nlink;
    state.device = status.st_rdev;
    if (S_ISREG(status.st_mode))
        state.hash = media::fileHash(path);
    state.attributes = attributesOf(name);
    return state;
}

#endif

// QCOMPARE's text for a FileState.
inline char *toString(const FileState &state)
{
    return qstrdup(QStringLiteral("mode %1 owner %2:%3 links %4 attributes %5 hash %6")
                       .arg(state.mode, 0, 8)
                       .arg(state.uid)
                       .arg(state.gid)
                       .arg(state.links)
                       .arg(QString::fromLatin1(state.attributes.keys().join(',')))
                       .arg(QString::fromLatin1(state.hash.toHex().left(12)))
                       .toUtf8()
                       .constData());
}

} // namespace filestate
