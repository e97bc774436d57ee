/*
 * Gathers a run's input paths from wildcard arguments, matched against their folder, and from a
 * text list read line by line. Order is kept: matches take the place of their wildcard, sorted by
 * name, and the list's lines are appended to what the caller's list already holds.
 */
#include "cli/cliinputs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace qor::cli {

static bool hasWildcard(const QString &name)
{
    return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?')) || name.contains(QLatin1Char('['));
}

QStringList expandWildcards(const QStringList &arguments)
{
    QStringList inputs;
    for (const QString &argument : arguments) {
        // A file whose name holds a "*" is that file.
        if (!hasWildcard(argument) || QFileInfo::exists(argument)) {
            inputs << argument;
            continue;
        }
        const QFileInfo pattern(argument);
        const QDir folder = pattern.dir();
        // Only the last part of the path is matched; a wildcard in the folder part is not
        // expanded.
        const QStringList names =
            folder.entryList({pattern.fileName()}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        if (names.isEmpty()) {
            inputs << argument;
            continue;
        }
        const QString prefix = argument.left(argument.size() - pattern.fileName().size());
        for (const QString &name : names)
            inputs << prefix + name;
    }
    return inputs;
}

bool readInputList(const QString &listFile, QStringList *paths, QString *error)
{
    QFile file;
    const bool opened = listFile == QLatin1String("-") ? file.open(stdin, QIODevice::ReadOnly)
                                                       : (file.setFileName(listFile), file.open(QIODevice::ReadOnly));
    if (!opened) {
        *error = QCoreApplication::translate("qor::Cli", "The input list %1 cannot be read: %2.")
                     .arg(QDir::toNativeSeparators(listFile), file.errorString());
        return false;
    }
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        // Only the line's end is cut. Spaces around a name belong to it, so trimmed() serves the
        // blank test alone.
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        if (!line.trimmed().isEmpty())
            paths->append(QFile::decodeName(line));
    }
    return true;
}

} // namespace qor::cli
