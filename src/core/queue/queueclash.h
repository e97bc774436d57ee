#pragma once

#include "core/queue/queueitem.h"

#include <QList>
#include <QString>

namespace qor {

// Why an item may not join the queue beside the others: its destination is another item's
// destination, or another item's input, or another item writes over one of its inputs. Empty
// when it may. Items that have finished count no more (their results are made).
QString queueClash(const QList<QueueItem> &items, const QueueItem &added, quint64 replacedId = 0);

} // namespace qor
