#include "app/joinvideolist.h"

#include "app/filedrop.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

namespace qor {

JoinVideoList::JoinVideoList(QWidget *parent)
    : QListWidget(parent), m_menu(new QMenu(this)), m_remove(m_menu->addAction(tr("Remove")))
{
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragDropMode(QAbstractItemView::DragDrop);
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
    qDeleteAll(selectedItems());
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
    addItems(droppedFiles(event->mimeData()));
    event->acceptProposedAction();
}

void JoinVideoList::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Delete) || event->key() == Qt::Key_Backspace) {
        removeSelected();
        return;
    }
    QListWidget::keyPressEvent(event);
}

void JoinVideoList::contextMenuEvent(QContextMenuEvent *event)
{
    m_remove->setEnabled(!selectedItems().isEmpty());
    m_menu->popup(event->globalPos());
}

} // namespace qor
