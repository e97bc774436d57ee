#pragma once

// A stand-in tool that only writes the lines a test chose and ends with exit code 0, made as a
// program of the running system: a shell script on Linux, a copy of the tests' fake tool beside
// a ".say" file of its own name on Windows (which starts no "#!" script).

#include "support/platform.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

namespace standin {

// Makes the tool at path (no ".exe": it is added where the system wants it); returns the path
// to start it by, empty when it could not be made.
inline QString makeSayingTool(const QString &path, const QStringList &lines)
{
    const QString program = path + platform::executableSuffix();
#ifdef Q_OS_WIN
    QFile said(path + QStringLiteral(".say"));
    QFile::remove(program);
    if (!QFile::copy(QStringLiteral(FAKETOOL_PATH), program) || !said.open(QIODevice::WriteOnly))
        return {};
    for (const QString &line : lines)
        said.write(line.toUtf8() + '\n'); // "\r\n" on the way out, as a Windows tool writes
    return program;
#else
    QFile script(program);
    if (!script.open(QIODevice::WriteOnly))
        return {};
    script.write("#!/bin/sh\n");
    for (const QString &line : lines)
        script.write("echo '" + line.toUtf8() + "'\n");
    script.close();
    return script.setPermissions(script.permissions() | QFileDevice::ExeOwner) ? program : QString();
#endif
}

} // namespace standin
