#pragma once

// What the tests need of the system that differs between Linux and Windows.

#include <QFile>
#include <QString>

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
