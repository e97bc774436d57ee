#include "core/queue/queueclash.h"

#include "core/files/samefile.h"

#include <QCoreApplication>

namespace qor {

QString queueClash(const QList<QueueItem> &items, const QueueItem &added, quint64 replacedId)
{
    const QString destination = added.destination();
    for (const QueueItem &item : items) {
        if (item.id == replacedId || item.state == QueueState::Done)
            continue;
        if (isSameFile(item.destination(), destination))
            return QCoreApplication::translate("qor::Queue",
                                               "Another item of the queue already writes %1. Choose another "
                                               "destination.")
                .arg(destination);
        if (!inputSameAsDestination(destination, item.inputs()).isEmpty())
            return QCoreApplication::translate("qor::Queue",
                                               "%1 is read by another item of the queue. Choose another destination.")
                .arg(destination);
        if (const QString input = inputSameAsDestination(item.destination(), added.inputs()); !input.isEmpty())
            return QCoreApplication::translate("qor::Queue",
                                               "Another item of the queue writes over %1, which this one reads.")
                .arg(input);
    }
    return {};
}

} // namespace qor
