/*
 * Checks one candidate against the queue in two passes and returns the first clash's message.
 * batchClashes() compares sources and destinations; the second loop compares each side's
 * destination with the other side's further inputs.
 */
#include "core/queue/queueclash.h"

#include "core/batch/batchdestinations.h"
#include "core/files/samefile.h"

#include <QCoreApplication>

namespace qor {

QString queueClash(const QList<QueueItem> &items, const QueueItem &added, quint64 replacedId)
{
    // The batch's own check, on each item's source and destination, the added item last.
    QList<BatchItem> batch;
    QList<const QueueItem *> others;
    for (const QueueItem &item : items) {
        // The item being replaced is left out, or the new version could clash with its own
        // predecessor.
        if (item.id == replacedId || item.state == QueueState::Done)
            continue;
        batch.append({item.source(), item.destination()});
        others.append(&item);
    }
    // Taken before the append, so it is the added item's index: 3 when three items were kept.
    // Clashes between two items already queued are passed over.
    const int addedIndex = int(batch.size());
    batch.append({added.source(), added.destination()});
    for (const BatchClash &clash : batchClashes(batch))
        if (clash.item == addedIndex || clash.other == addedIndex)
            return clash.message;
    // A job reads more than its source: a join's other clips, a watermark's image.
    for (const QueueItem *other : others) {
        // mid(1) skips the source, which the first pass has compared.
        if (const QString input = inputSameAsDestination(added.destination(), other->inputs().mid(1));
            !input.isEmpty())
            return QCoreApplication::translate("qor::Queue",
                                               "%1 is read by another item of the queue. Choose another destination.")
                .arg(input);
        if (const QString input = inputSameAsDestination(other->destination(), added.inputs().mid(1));
            !input.isEmpty())
            return QCoreApplication::translate("qor::Queue",
                                               "Another item of the queue writes over %1, which this one reads.")
                .arg(input);
    }
    return {};
}

} // namespace qor
