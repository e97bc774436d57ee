/*
 * Holds the queue's items in running order and tells of changes in two ways: the table signals are
 * for views, changed() is for those who store the queue or act on it. Items are looked up by id
 * because rows shift when items are moved or removed; ids start at 1, so 0 can mean no item.
 * Requests are checked with queueClash() and state moves with queueStateMayChange() before
 * anything is touched. A pointer from item() or find() points into the list, so it must not be
 * kept across a change to the list.
 */
#include "core/queue/queuemodel.h"

#include "core/queue/queueclash.h"

#include <QCoreApplication>
#include <QMimeData>

namespace qor {

QueueModel::QueueModel(QObject *parent) : QAbstractTableModel(parent)
{
}

int QueueModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : int(m_items.size());
}

int QueueModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant QueueModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_items.size())
        return {};
    const QueueItem &item = m_items.at(index.row());
    // Answered for each column, so mimeData() gets the id from whichever cell was selected.
    if (role == IdRole)
        return item.id;
    if (role == Qt::ToolTipRole && index.column() == FileColumn)
        return item.source();
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case FileColumn:
        return item.displayName();
    case JobColumn:
        return queueJobName(item.kind);
    case StateColumn:
        return queueStateName(item.state);
    case ProgressColumn:
        if (item.state == QueueState::Done)
            return QStringLiteral("100 %");
        // The fraction is cut, not rounded: 0.996 shows as 99 %.
        if (item.state == QueueState::Running)
            return QStringLiteral("%1 %").arg(int(item.progress * 100));
        return QString();
    case ResultColumn:
        return item.result;
    default:
        return {};
    }
}

QVariant QueueModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case FileColumn:
        return QCoreApplication::translate("qor::Queue", "File");
    case JobColumn:
        return QCoreApplication::translate("qor::Queue", "Job");
    case StateColumn:
        return QCoreApplication::translate("qor::Queue", "State");
    case ProgressColumn:
        return QCoreApplication::translate("qor::Queue", "Progress");
    case ResultColumn:
        return QCoreApplication::translate("qor::Queue", "Result");
    default:
        return {};
    }
}

QString QueueModel::mimeType()
{
    return QStringLiteral("application/x-qorvideotools-queue-items");
}

Qt::ItemFlags QueueModel::flags(const QModelIndex &index) const
{
    const Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // Only the invalid index, the space outside the items, takes a drop, so a dragged item lands
    // between rows and not on one.
    return index.isValid() ? flags | Qt::ItemIsDragEnabled : flags | Qt::ItemIsDropEnabled;
}

Qt::DropActions QueueModel::supportedDropActions() const
{
    return Qt::MoveAction | Qt::CopyAction;
}

QStringList QueueModel::mimeTypes() const
{
    return {mimeType()};
}

QMimeData *QueueModel::mimeData(const QModelIndexList &indexes) const
{
    QStringList ids;
    for (const QModelIndex &index : indexes) {
        // A selected row comes as one index for each selected column, so its id can turn up
        // several times and is taken once. Rows with the ids 7 and 3 give "7,3", in the order of
        // the indexes.
        const QString id = QString::number(data(index, IdRole).toULongLong());
        if (!ids.contains(id))
            ids << id;
    }
    auto *mime = new QMimeData;
    mime->setData(mimeType(), ids.join(QLatin1Char(',')).toLatin1());
    return mime;
}

QList<quint64> QueueModel::draggedIds(const QMimeData *mime)
{
    QList<quint64> ids;
    if (!mime)
        return ids;
    // toULongLong() gives 0 for text that is no number, and 0 is no id, so such parts drop out:
    // "7,x,3" gives 7 and 3. Data without this format gives no ids.
    for (const QByteArray &id : mime->data(mimeType()).split(','))
        if (const quint64 value = id.toULongLong())
            ids << value;
    return ids;
}

int QueueModel::indexOf(quint64 id) const
{
    for (int i = 0; i < m_items.size(); ++i)
        if (m_items.at(i).id == id)
            return i;
    return -1;
}

const QueueItem *QueueModel::item(quint64 id) const
{
    const int row = indexOf(id);
    return row < 0 ? nullptr : &m_items.at(row);
}

QueueItem *QueueModel::find(quint64 id)
{
    const int row = indexOf(id);
    // The non-const access detaches the list when it is shared, so a copy handed to the writer
    // keeps its old values.
    return row < 0 ? nullptr : &m_items[row];
}

quint64 QueueModel::firstIn(QueueState state) const
{
    for (const QueueItem &item : m_items)
        if (item.state == state)
            return item.id;
    return 0;
}

QString QueueModel::add(QueueItem item)
{
    if (const QString clash = queueClash(m_items, item); !clash.isEmpty())
        return clash;
    // Any id the caller set is overwritten. The counter only goes up here, so the id of a removed
    // item is not given to a new one.
    item.id = m_nextId++;
    const int row = int(m_items.size());
    beginInsertRows({}, row, row);
    m_items.append(std::move(item));
    endInsertRows();
    emit changed();
    return {};
}

QString QueueModel::replace(quint64 id, QueueItem item)
{
    const int row = indexOf(id);
    // An unknown id or a running item also gives empty text, with nothing replaced; only a clash
    // is told as a reason.
    if (row < 0 || m_items.at(row).state == QueueState::Running)
        return {};
    if (const QString clash = queueClash(m_items, item, id); !clash.isEmpty())
        return clash;
    item.id = id;
    // The whole item is swapped, its state, progress and result included, so the caller decides
    // the state it starts from.
    m_items[row] = std::move(item);
    rowChanged(row);
    return {};
}

void QueueModel::restore(const QList<QueueItem> &items, QueueNoiseValue value)
{
    beginResetModel();
    m_items = items;
    m_noiseValue = value;
    // Stored ids of 4, 9 and 2 make the next one 10; an empty queue starts again at 1.
    m_nextId = 1;
    for (const QueueItem &item : m_items)
        m_nextId = qMax(m_nextId, item.id + 1);
    endResetModel();
    emit changed();
}

bool QueueModel::remove(quint64 id)
{
    const int row = indexOf(id);
    if (row < 0 || m_items.at(row).state == QueueState::Running)
        return false;
    beginRemoveRows({}, row, row);
    m_items.removeAt(row);
    endRemoveRows();
    emit changed();
    return true;
}

// Unlike remove(), this takes running items too. The id counter is left alone, so an id from
// before does not come to mean a new item.
void QueueModel::clear()
{
    beginResetModel();
    m_items.clear();
    endResetModel();
    emit changed();
}

bool QueueModel::move(int from, int to)
{
    const int count = int(m_items.size());
    if (from < 0 || from >= count || to < 0 || to >= count || from == to)
        return false;
    // Qt counts the destination before the move: one further down when moving down.
    beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
    // The list wants the final place, Qt the row to insert before: moving 1 to 3 tells Qt 4 and
    // the list 3, while moving 3 to 1 uses 1 for both.
    m_items.move(from, to);
    endMoveRows();
    emit changed();
    return true;
}

bool QueueModel::retry(quint64 id)
{
    QueueItem *item = find(id);
    // Checked here as well because the state table also lets a reading or running item go back to
    // Waiting, which is not a retry.
    if (!item || (item->state != QueueState::Failed && item->state != QueueState::Cancelled))
        return false;
    return setState(id, QueueState::Waiting);
}

bool QueueModel::setState(quint64 id, QueueState state, const QString &result)
{
    QueueItem *item = find(id);
    if (!item || !queueStateMayChange(item->state, state))
        return false;
    item->state = state;
    // The text is replaced at each move, so trying again also clears the old failure message.
    item->result = result;
    item->progress = state == QueueState::Done ? 1.0 : 0.0;
    rowChanged(indexOf(id));
    return true;
}

void QueueModel::setProgress(quint64 id, double fraction)
{
    const int row = indexOf(id);
    if (row < 0)
        return;
    m_items[row].progress = qBound(0.0, fraction, 1.0);
    emit dataChanged(index(row, ProgressColumn), index(row, ProgressColumn));
}

void QueueModel::setReading(quint64 id, const QueueNoiseReading &reading)
{
    if (QueueItem *item = find(id)) {
        item->reading = reading;
        // The job is made from the request, so the level of the pauses has to be there too. A
        // reading without one leaves the request's own value.
        if (reading.pausesDb)
            item->noise.pausesDb = reading.pausesDb;
        rowChanged(indexOf(id));
    }
}

void QueueModel::setMediaSeconds(quint64 id, double seconds)
{
    if (QueueItem *item = find(id)) {
        item->mediaSeconds = seconds;
        // No column shows the length, so the views are not told.
        emit changed();
    }
}

void QueueModel::setSpentSeconds(quint64 id, double seconds)
{
    if (QueueItem *item = find(id))
        item->spentSeconds = seconds; // told with the item's end, which follows
}

void QueueModel::setNoiseValue(QueueNoiseValue value)
{
    if (value == m_noiseValue)
        return;
    m_noiseValue = value;
    // An empty table has no last cell to name. changed() is still sent, since the choice is stored
    // with the queue.
    if (!m_items.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
    emit changed();
}

// For changes that are both shown and stored; setProgress() tells only the views,
// setMediaSeconds() only the listeners of changed().
void QueueModel::rowChanged(int row)
{
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
    emit changed();
}

} // namespace qor
