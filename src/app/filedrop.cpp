/*
 * Turns a drag of local files over a widget into a signal carrying one path. The filter sees the
 * field's events first: it consumes drags with a local file and lets the others through.
 */
#include "app/filedrop.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace qor {

QStringList droppedFiles(const QMimeData *mime)
{
    QStringList files;
    if (!mime || !mime->hasUrls())
        return files;
    for (const QUrl &url : mime->urls()) {
        if (url.isLocalFile())
            files.append(url.toLocalFile());
    }
    return files;
}

FileDropFilter::FileDropFilter(QWidget *field) : QObject(field)
{
    field->setAcceptDrops(true);
    field->installEventFilter(this);
}

bool FileDropFilter::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    // Enter and move events both derive from QDropEvent, so one cast serves both.
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDropEvent *>(event);
        if (droppedFiles(drag->mimeData()).isEmpty())
            break; // plain text still drops as text
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const QStringList files = droppedFiles(drop->mimeData());
        if (files.isEmpty())
            break;
        drop->acceptProposedAction();
        // Of several files only the first is reported; the list is known not to be empty here.
        emit fileDropped(files.first());
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace qor
