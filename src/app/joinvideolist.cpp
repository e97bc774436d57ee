/*
 * Keeps an ordered list of video paths that can be filled by dropping files and rearranged by
 * mouse, keys or menu. Each item's text is the path itself, and the row order is the join order.
 * Keys and menu actions end in the same two methods, removeSelected and moveSelected. Drags are
 * split by isFileDrop: files from outside are appended here, and the rest is left to QListWidget.
 */
#include "app/joinvideolist.h"

#include "app/filedrop.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

#include <algorithm>

namespace qor {

JoinVideoList::JoinVideoList(QWidget *parent)
    : QListWidget(parent), m_menu(new QMenu(this)), m_moveUp(m_menu->addAction(tr("Move up"))),
      m_moveDown(m_menu->addAction(tr("Move down"))), m_remove(m_menu->addAction(tr("Remove")))
{
    setAccessibleName(tr("Videos to join"));
    setAccessibleDescription(tr("Joined from top to bottom. Ctrl+Up and Ctrl+Down move the selected videos; "
                                "Delete removes them."));
    m_moveUp->setObjectName(QStringLiteral("moveVideosUp"));
    // keyPressEvent tests for these keys itself, so a shortcut changed here has to be changed
    // there too.
    m_moveUp->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Up));
    m_moveDown->setObjectName(QStringLiteral("moveVideosDown"));
    m_moveDown->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Down));
    connect(m_moveUp, &QAction::triggered, this, [this] { moveSelected(-1); });
    connect(m_moveDown, &QAction::triggered, this, [this] { moveSelected(+1); });
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragDropMode(QAbstractItemView::DragDrop);
    // Without this, dragging an item within the list could copy it instead of moving it.
    setDefaultDropAction(Qt::MoveAction);
    setDropIndicatorShown(true);
    m_menu->setObjectName(QStringLiteral("joinListMenu"));
    m_remove->setObjectName(QStringLiteral("removeSelectedVideos"));
    m_remove->setShortcut(QKeySequence::Delete);
    connect(m_remove, &QAction::triggered, this, &JoinVideoList::removeSelected);
}

QStringList JoinVideoList::paths() const
{
    QStringList result;
    for (int i = 0; i < count(); ++i)
        result.append(item(i)->text());
    return result;
}

void JoinVideoList::removeSelected()
{
    // Deleting a QListWidgetItem also takes it out of its list. selectedItems returns a separate
    // list, so the loop isn't disturbed.
    qDeleteAll(selectedItems());
}

void JoinVideoList::moveSelected(int by)
{
    QList<int> rows;
    for (const QListWidgetItem *selected : selectedItems())
        rows.append(row(selected));
    if (rows.isEmpty())
        return;
    std::sort(rows.begin(), rows.end());
    // One selected row at the edge holds back the whole selection, which keeps its gaps: rows 0
    // and 2 don't move up at all. It also keeps from + by within the list.
    if ((by < 0 && rows.first() == 0) || (by > 0 && rows.last() == count() - 1))
        return; // the block is at the end already
    const int current = currentRow();
    // Moving down starts with the lowest row, so no move shifts a row still to come. With B and C
    // selected in A B C D, C goes first, then B, giving A D B C; the other way round, B would be
    // moved twice, giving A C D B.
    if (by > 0)
        std::reverse(rows.begin(), rows.end());
    for (const int from : rows) {
        QListWidgetItem *moved = takeItem(from);
        insertItem(from + by, moved);
        // Taking an item out of the list loses its selection.
        moved->setSelected(true);
    }
    // NoUpdate keeps the selection just restored; the plain call would select this row alone.
    setCurrentRow(current + by, QItemSelectionModel::NoUpdate);
}

bool JoinVideoList::isFileDrop(const QDropEvent *event) const
{
    return event->source() != this && !droppedFiles(event->mimeData()).isEmpty();
}

void JoinVideoList::dragEnterEvent(QDragEnterEvent *event)
{
    if (isFileDrop(event))
        event->acceptProposedAction();
    else
        QListWidget::dragEnterEvent(event);
}

void JoinVideoList::dragMoveEvent(QDragMoveEvent *event)
{
    if (isFileDrop(event))
        event->acceptProposedAction();
    else
        QListWidget::dragMoveEvent(event);
}

void JoinVideoList::dropEvent(QDropEvent *event)
{
    if (!isFileDrop(event)) {
        QListWidget::dropEvent(event); // moving the list's own items
        return;
    }
    // Appended at the end, wherever in the list they were dropped.
    addItems(droppedFiles(event->mimeData()));
    event->acceptProposedAction();
}

void JoinVideoList::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Delete) || event->key() == Qt::Key_Backspace) {
        removeSelected();
        return;
    }
    // Control must be the only modifier; Ctrl+Shift+Up, for one, goes on to QListWidget.
    if (event->modifiers() == Qt::ControlModifier && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        moveSelected(event->key() == Qt::Key_Up ? -1 : +1);
        return;
    }
    QListWidget::keyPressEvent(event);
}

void JoinVideoList::contextMenuEvent(QContextMenuEvent *event)
{
    // The move actions stay enabled at the edges too, where moveSelected does nothing.
    const bool any = !selectedItems().isEmpty();
    m_remove->setEnabled(any);
    m_moveUp->setEnabled(any);
    m_moveDown->setEnabled(any);
    m_menu->popup(event->globalPos());
}

} // namespace qor
