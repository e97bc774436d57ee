#pragma once

// What the tests need of the system that differs between Linux and Windows.

#include <QFile>
#include <QString>
#include <QStringList>

#ifdef Q_OS_WIN
#include <QDir>

#include <windows.h>
// windows.h still defines the 16-bit pointer words, which the tests' helpers use as names.
#undef near
#undef far
#else
#include <unistd.h>
#endif

namespace platform {

// Root passes every permission check on Linux; nobody does on Windows.
inline bool runningAsRoot()
{
#ifdef Q_OS_WIN
    return false;
#else
    return ::geteuid() == 0;
#endif
}

// A second name for the same file (link(2); CreateHardLinkW on NTFS).
inline bool makeHardLink(const QString &existing, const QString &newName)
{
#ifdef Q_OS_WIN
    return CreateHardLinkW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(newName).utf16()),
                           reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(existing).utf16()), nullptr);
#else
    return ::link(QFile::encodeName(existing).constData(), QFile::encodeName(newName).constData()) == 0;
#endif
}

// A test's absolute path ("/rec/a.mp4") as the program makes it absolute: on Windows a path from
// the root names no drive, and takes the current one ("Z:/rec/a.mp4").
inline QString onCurrentDrive(const QString &path)
{
#ifdef Q_OS_WIN
    if (path.startsWith(QLatin1Char('/')) && !path.startsWith(QLatin1String("//")))
        return QDir::currentPath().left(2) + path;
#endif
    return path;
}

inline QStringList onCurrentDrive(const QStringList &paths)
{
    QStringList onDrive;
    for (const QString &path : paths)
        onDrive << onCurrentDrive(path);
    return onDrive;
}

// Rights for the owner, the group and others, as QFileInfo::permissions() reads them. On Windows
// a file's rights are its ACL, which Qt does not read unless asked (qt_ntfs_permission_lookup) and
// Wine does not enforce: a private folder there is private by the ACL it inherits from TEMP.
inline constexpr bool ownerGroupOtherRights()
{
#ifdef Q_OS_WIN
    return false;
#else
    return true;
#endif
}

// QFile::link makes a symbolic link on Linux, and a shortcut (.lnk) on Windows, which no tool follows.
inline constexpr bool symbolicLinks()
{
#ifdef Q_OS_WIN
    return false;
#else
    return true;
#endif
}

// Names differing in letter case only are one file on Windows.
inline constexpr bool caseSensitiveNames()
{
#ifdef Q_OS_WIN
    return false;
#else
    return true;
#endif
}

// A program that does nothing and succeeds: /bin/true, or the tests' own stand-in tool on Windows.
inline QString programThatSucceeds()
{
#ifdef Q_OS_WIN
    return QStringLiteral(FAKETOOL_PATH);
#else
    return QStringLiteral("/bin/true");
#endif
}

// What a program's file name ends with: Windows starts only ".exe" files.
inline QString executableSuffix()
{
#ifdef Q_OS_WIN
    return QStringLiteral(".exe");
#else
    return {};
#endif
}

} // namespace platform
