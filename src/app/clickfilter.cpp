/*
 * Turns left-button releases on the watched object into a clicked signal.
 */
#include "app/clickfilter.h"

#include <QEvent>
#include <QMouseEvent>

namespace qor {

// The watched object is also the parent, so the filter is deleted with it.
ClickFilter::ClickFilter(QObject *watched) : QObject(watched)
{
    watched->installEventFilter(this);
}

bool ClickFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        emit clicked();
    return QObject::eventFilter(watched, event);
}

} // namespace qor
