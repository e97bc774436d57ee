/*
 * Takes the queue from the model's thread to the file in steps: changed() sets a timer, handOver()
 * copies the queue into m_next, and write() saves it on the writer thread. m_changed belongs to
 * the model's thread and needs no lock; the members shared with the writer are touched under
 * m_mutex.
 */
#include "core/queue/queuekeeper.h"

#include "core/queue/queuemodel.h"

#include <QElapsedTimer>
#include <QMutexLocker>
#include <QTimer>

namespace qor {

QueueKeeper::QueueKeeper(QueueModel &model, QString path, QObject *parent)
    : QObject(parent), m_model(model), m_path(std::move(path))
{
    // One thread: the queues are written in the order they were handed over.
    m_writer.setMaxThreadCount(1);
    connect(&m_model, &QueueModel::changed, this, [this] {
        if (std::exchange(m_changed, true))
            return;
        QTimer::singleShot(0, this, &QueueKeeper::handOver);
    });
}

QueueKeeper::~QueueKeeper()
{
    // The mutex and the data are declared after m_writer and so are destroyed before it; waiting
    // here keeps write() from using them after that.
    flush();
}

void QueueKeeper::setPath(const QString &path)
{
    QMutexLocker lock(&m_mutex);
    m_path = path;
}

QString QueueKeeper::path() const
{
    QMutexLocker lock(&m_mutex);
    return m_path;
}

int QueueKeeper::writes() const
{
    QMutexLocker lock(&m_mutex);
    return m_writes;
}

double QueueKeeper::writingSeconds() const
{
    QMutexLocker lock(&m_mutex);
    return m_writingSeconds;
}

void QueueKeeper::flush()
{
    // The timer may not have fired yet. When it does, it finds m_changed false and does nothing.
    handOver();
    m_writer.waitForDone();
}

void QueueKeeper::handOver()
{
    if (!std::exchange(m_changed, false))
        return;
    QMutexLocker lock(&m_mutex);
    m_next = StoredQueue{m_model.items(), m_model.noiseValue()};
    // write() clears m_writing under the same lock in which it saw m_next empty, so a queue handed
    // over is either taken by the running loop or starts a new one.
    if (!std::exchange(m_writing, true))
        m_writer.start([this] { write(); });
}

void QueueKeeper::write()
{
    // On the writer thread: the latest queue handed over, until none is left.
    QMutexLocker lock(&m_mutex);
    while (m_next) {
        const StoredQueue queue = *std::exchange(m_next, std::nullopt);
        const QString path = m_path;
        // Unlocked while saving, so handOver() does not wait for the disk. A path set meanwhile
        // counts from the next write.
        lock.unlock();
        QElapsedTimer clock;
        clock.start();
        saveQueue(path, queue);
        lock.relock();
        m_writingSeconds += clock.nsecsElapsed() / 1e9;
        ++m_writes;
    }
    m_writing = false;
}

} // namespace qor
