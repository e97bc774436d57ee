#pragma once

#include <QObject>
#include <QString>

namespace qor {

class QueueModel;

// Keeps the queue in its file: every change is written (saveQueue(), atomically) before the
// program goes on to anything else, and the changes one event makes (an item ends, the next
// starts) are written together, once. A file that cannot be written costs the queue nothing but
// being offered at the next start.
class QueueKeeper : public QObject
{
    Q_OBJECT
public:
    QueueKeeper(QueueModel &model, QString path, QObject *parent = nullptr);
    ~QueueKeeper() override; // what is still to be written is written

    void setPath(const QString &path) { m_path = path; }
    QString path() const { return m_path; }
    // Writes now what is still to be written.
    void flush();
    int writes() const { return m_writes; }

private:
    QueueModel &m_model;
    QString m_path;
    bool m_pending = false;
    int m_writes = 0;
};

} // namespace qor
