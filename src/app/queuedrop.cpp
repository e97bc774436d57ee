/*
 * Watches a page's drag and drop events and emits the paths of files dropped on it.
 */
#include "app/queuedrop.h"

#include "app/filedrop.h"

#include <QDropEvent>
#include <QWidget>

namespace qor {

FilesDropFilter::FilesDropFilter(QWidget *page) : QObject(page)
{
    page->setAcceptDrops(true);
    page->installEventFilter(this);
}

bool FilesDropFilter::eventFilter(QObject *watched, QEvent *event)
{
    // Qt derives the enter and move events from QDropEvent, so one cast serves all three.
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove || event->type() == QEvent::Drop) {
        auto *drop = static_cast<QDropEvent *>(event);
        const QStringList files = droppedFiles(drop->mimeData());
        if (!files.isEmpty()) {
            // Accepted while hovering too, or Qt would not deliver the drop.
            drop->acceptProposedAction();
            if (event->type() == QEvent::Drop)
                emit filesDropped(files);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace qor
