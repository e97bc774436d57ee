/*
 * Holds abandoned processes in a set behind one mutex, from reap() until an object's destroyed
 * signal takes it out again. One that has already ended is queued for deletion at once; a running
 * one is killed, and queued when it finishes or fails to start. The first reap() registers a post
 * routine that clears what is left at shutdown.
 */
#include "core/process/processreaper.h"

#include <QCoreApplication>
#include <QMutex>
#include <QProcess>
#include <QSet>

namespace qor {

namespace {

QMutex &guard()
{
    static QMutex mutex;
    return mutex;
}

QSet<QProcess *> &held()
{
    static QSet<QProcess *> processes;
    return processes;
}

// Runs as the application object is destroyed, after the event loop, where deleteLater() no
// longer deletes anything.
void reapTheRest()
{
    QSet<QProcess *> rest;
    {
        QMutexLocker lock(&guard());
        // Emptied by a swap so that the lock is released before the deletes: each emits destroyed,
        // and forget() would deadlock on this non-recursive mutex.
        rest.swap(held());
    }
    for (QProcess *process : std::as_const(rest)) {
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished(1000);
        }
        delete process;
    }
}

void forget(QProcess *process)
{
    QMutexLocker lock(&guard());
    held().remove(process);
}

} // namespace

void ProcessReaper::reap(QProcess *process)
{
    {
        QMutexLocker lock(&guard());
        static const bool routineAdded = [] {
            qAddPostRoutine(reapTheRest);
            return true;
        }();
        Q_UNUSED(routineAdded)
        held().insert(process);
    }
    process->setParent(nullptr);
    QObject::connect(process, &QObject::destroyed, [process] { forget(process); });
    if (process->state() == QProcess::NotRunning) {
        process->deleteLater();
        return;
    }
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    QObject::connect(process, &QProcess::errorOccurred, process, [process](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            process->deleteLater();
    });
    process->kill();
}

} // namespace qor
