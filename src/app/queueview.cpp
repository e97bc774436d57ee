/*
 * Shows the queue model as a table of single selectable rows and turns keys, double clicks and
 * drops into moves or signals. Moves go straight to the model; removing and opening are only
 * requested by signal, for the receiver to carry out. Rows change as items move, so items are
 * known by their id, and a row is looked up just before it is used.
 */
#include "app/queueview.h"

#include "core/queue/queuemodel.h"

#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>

namespace qor {

QueueView::QueueView(QueueModel &model, QWidget *parent) : QTableView(parent), m_model(model)
{
    setObjectName(QStringLiteral("queueList"));
    setModel(&m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    setAlternatingRowColors(true);
    setWordWrap(false);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setSectionResizeMode(QueueModel::FileColumn, QHeaderView::Stretch);
    horizontalHeader()->setSectionResizeMode(QueueModel::ResultColumn, QHeaderView::Stretch);
    for (int column : {int(QueueModel::JobColumn), int(QueueModel::StateColumn), int(QueueModel::ProgressColumn)})
        horizontalHeader()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) { emit openRequested(index.data(QueueModel::IdRole).toULongLong()); });
}

// An id of 0 stands for no selection, so callers test for it before acting on an item.
quint64 QueueView::selectedId() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? 0 : rows.first().data(QueueModel::IdRole).toULongLong();
}

void QueueView::selectId(quint64 id)
{
    const int row = m_model.indexOf(id);
    if (row >= 0)
        selectRow(row);
}

// The target row is not checked here: with row 0 and by -1 the model is asked for row -1, and the
// selection is only set again when move() reports success.
void QueueView::moveSelected(int by)
{
    const quint64 id = selectedId();
    const int row = m_model.indexOf(id);
    if (row >= 0 && m_model.move(row, row + by))
        selectId(id);
}

void QueueView::keyPressEvent(QKeyEvent *event)
{
    const quint64 id = selectedId();
    // Taken even when the item cannot move, so that the table does not treat the key as its own
    // cursor movement.
    if (event->modifiers() & Qt::ControlModifier && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        moveSelected(event->key() == Qt::Key_Up ? -1 : 1);
        event->accept();
        return;
    }
    // With nothing selected, Delete and Enter fall through to the table's own handling.
    if (id != 0 && event->key() == Qt::Key_Delete) {
        emit removeRequested(id);
        event->accept();
        return;
    }
    if (id != 0 && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        emit openRequested(id);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void QueueView::dragMoveEvent(QDragMoveEvent *event)
{
    // The base class runs first for its scrolling and drop indicator, but it may refuse the
    // position; accepting afterwards lets a queue item be dropped anywhere in the list.
    QTableView::dragMoveEvent(event);
    if (event->mimeData()->hasFormat(QueueModel::mimeType()))
        event->acceptProposedAction();
}

void QueueView::dropEvent(QDropEvent *event)
{
    const QList<quint64> ids = QueueModel::draggedIds(event->mimeData());
    if (ids.isEmpty()) {
        event->ignore();
        return;
    }
    // The item takes the place of the row it is dropped on; below the last row, the end.
    const QModelIndex target = indexAt(event->position().toPoint());
    // With five rows, a drop on the third gives 2 and a drop below them all gives 4.
    const int to = target.isValid() ? target.row() : m_model.rowCount() - 1;
    if (m_model.move(m_model.indexOf(ids.first()), to))
        selectId(ids.first());
    // Told as a copy: the view must not remove the dragged row, the model has moved it.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

} // namespace qor
