#pragma once

#include "core/queue/queueitem.h"

#include <QList>
#include <QString>

namespace qor {

// Why an item may not join the queue beside the others, as a batch refuses it (batchClashes():
// its destination is another item's destination or source, or its source another's
// destination), or because it writes over another job's other inputs (a join's clips, a
// watermark image) or they write over its. Empty when it may. Items that are done count no more
// (their results are made).
QString queueClash(const QList<QueueItem> &items, const QueueItem &added, quint64 replacedId = 0);

} // namespace qor
