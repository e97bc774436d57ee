#pragma once

#include "core/queue/queueitem.h"

#include <QAbstractTableModel>
#include <QList>

namespace qor {

// Which removal value the queue's noise items get: the one on the noise page when each was
// added, or the value suggested for each recording.
enum class QueueNoiseValue { PageValue, Suggestion };

// The queue: its items in the order they run, and the one place their states change (each
// change checked against queueStateMayChange()). A table for the window's list: file, job,
// state, progress, result. changed() says the queue itself changed (an item, its state, its
// place), so that it is stored; progress alone does not count.
class QueueModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { FileColumn, JobColumn, StateColumn, ProgressColumn, ResultColumn, ColumnCount };
    static constexpr int IdRole = Qt::UserRole;

    explicit QueueModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Dragged to a new place: an item carries its id.
    static QString mimeType();
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    Qt::DropActions supportedDropActions() const override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    // The ids a drag carries.
    static QList<quint64> draggedIds(const QMimeData *mime);

    const QList<QueueItem> &items() const { return m_items; }
    bool isEmpty() const { return m_items.isEmpty(); }
    int indexOf(quint64 id) const;
    const QueueItem *item(quint64 id) const;
    // The first item in this state, in the queue's order; 0 when none.
    quint64 firstIn(QueueState state) const;

    // Adds the item at the end, with a new id, unless it clashes with another (queueClash()):
    // then the reason, and nothing is added.
    QString add(QueueItem item);
    // Puts a new request in an item's place (a stretch marked by hand), keeping its id and place.
    QString replace(quint64 id, QueueItem item);
    // Everything as stored: ids kept, the next id after the highest.
    void restore(const QList<QueueItem> &items, QueueNoiseValue value);
    // A running item cannot be removed: it is cancelled first.
    bool remove(quint64 id);
    void clear();
    // Moves the item at from to stand at to; false when either is out of range.
    bool move(int from, int to);
    // A failed or cancelled item waits again.
    bool retry(quint64 id);

    bool setState(quint64 id, QueueState state, const QString &result = QString());
    void setProgress(quint64 id, double fraction);
    void setReading(quint64 id, const QueueNoiseReading &reading);
    void setMediaSeconds(quint64 id, double seconds);
    // How long the item's run took; changed() comes with its state, set next.
    void setSpentSeconds(quint64 id, double seconds);

    QueueNoiseValue noiseValue() const { return m_noiseValue; }
    void setNoiseValue(QueueNoiseValue value);

signals:
    void changed();

private:
    QueueItem *find(quint64 id);
    void rowChanged(int row);

    QList<QueueItem> m_items;
    quint64 m_nextId = 1;
    QueueNoiseValue m_noiseValue = QueueNoiseValue::PageValue;
};

} // namespace qor
