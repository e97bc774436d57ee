#pragma once

#include "core/queue/queuefile.h"

#include <QMutex>
#include <QObject>
#include <QString>
#include <QThreadPool>

#include <optional>

namespace qor {

class QueueModel;

// Keeps the queue in its file: every change is handed, as a copy of the queue, to a writer
// thread of its own that writes it (saveQueue(), atomically), so that neither the disk's sync nor
// a slow file system holds up the window or the next job. The changes one event makes (an item
// ends, the next starts) are written together, once; a newer queue waiting to be written
// replaces an older one that was not written yet. A file that cannot be written costs the queue
// nothing but being offered at the next start.
class QueueKeeper : public QObject
{
    Q_OBJECT
public:
    QueueKeeper(QueueModel &model, QString path, QObject *parent = nullptr);
    ~QueueKeeper() override; // what is still to be written is written first

    void setPath(const QString &path);
    QString path() const;
    // Writes what is still to be written, and waits until it is.
    void flush();
    int writes() const;
    // How long the writes have taken so far, in seconds (the benchmark's measure).
    double writingSeconds() const;

private:
    void handOver();
    void write();

    QueueModel &m_model;
    bool m_changed = false;
    QThreadPool m_writer;
    mutable QMutex m_mutex; // guards what follows
    QString m_path;
    std::optional<StoredQueue> m_next;
    bool m_writing = false;
    int m_writes = 0;
    double m_writingSeconds = 0;
};

} // namespace qor
