/*
 * Finds the file behind a program name, tests whether it can be started, and keeps the startable
 * ones in a table shared between threads. check() does the disk work and updates the table;
 * knownFile() only reads it.
 */
#include "core/process/programcheck.h"

#include "core/process/toolrun.h"

#include <QHash>
#include <QMutex>
#include <QStandardPaths>

namespace qor {

namespace {

struct KnownPrograms
{
    QMutex mutex;
    QHash<QString, QString> files; // the program as named → its file
};

KnownPrograms &knownPrograms()
{
    static KnownPrograms known;
    return known;
}

} // namespace

QString ProgramCheck::programFile(const QString &program)
{
    if (program.contains(QLatin1Char('/')) || program.contains(QLatin1Char('\\')))
        return program;
    const QString found = QStandardPaths::findExecutable(program);
    return found.isEmpty() ? program : found;
}

int ProgramCheck::check(const QString &program)
{
    const QString file = programFile(program);
    const int error = ProcessToolRun::launchErrorNumber(file);
    KnownPrograms &known = knownPrograms();
    // Taken after the disk work, so that a slow disk does not make knownFile() wait.
    QMutexLocker lock(&known.mutex);
    // A failed check also drops what an earlier one kept.
    if (error == 0)
        known.files.insert(program, file);
    else
        known.files.remove(program);
    return error;
}

QString ProgramCheck::knownFile(const QString &program)
{
    KnownPrograms &known = knownPrograms();
    QMutexLocker lock(&known.mutex);
    return known.files.value(program);
}

} // namespace qor
