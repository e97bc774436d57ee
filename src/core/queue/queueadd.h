#pragma once

#include "core/queue/queueitem.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace qor {

// The items a page adds to the queue, built from the request the page would start its job with.

QueueItem watermarkQueueItem(const WatermarkRequest &request);
QueueItem joinQueueItem(const JoinRequest &request);
// The page's own recording: the stretch in its fields is the user's, kept as marked by hand.
QueueItem noiseQueueItem(const NoiseRemovalRequest &request);

// The destination the page proposes for a file, moved into the chosen folder when one is given
// (as a batch names it: destinationInFolder()).
QString queueDestination(const QString &proposed, const QString &source, const QString &outputFolder);

// "Add files...": one item per file, with the page's options and the destination the page would
// propose for it. The noise items' stretches are found when they are read.
QList<QueueItem> noiseQueueItems(const NoiseRemovalRequest &page, const QStringList &files,
                                 const QString &outputFolder);
QList<QueueItem> watermarkQueueItems(const WatermarkRequest &page, const QStringList &files,
                                     const QString &outputFolder);

} // namespace qor
