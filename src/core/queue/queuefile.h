#pragma once

#include "core/queue/queuemodel.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace qor {

// The queue as it is stored between program runs: one JSON file, "queue.json" in the user's data
// folder, written whole and atomically (QSaveFile) on every change. An empty queue stores
// nothing: the file is removed.
struct StoredQueue
{
    QList<QueueItem> items;
    QueueNoiseValue noiseValue = QueueNoiseValue::PageValue;
};

// <AppDataLocation>/queue.json.
QString defaultQueueFilePath();

QByteArray queueToJson(const StoredQueue &queue);
// Items that cannot be read (an unknown job, no destination) are left out; none when the text is
// not a queue at all.
StoredQueue queueFromJson(const QByteArray &json);

// Writes the queue, or removes the file when the queue is empty. False, with the reason, when the
// file cannot be written; the file as it was stays whole.
bool saveQueue(const QString &path, const StoredQueue &queue, QString *error = nullptr);
// What the file holds; an empty queue when there is none.
StoredQueue loadQueue(const QString &path);

// The queue as the next run takes it up: an item that was being read or run waits again, and
// the unfinished result of the one that ran (its hidden folder beside the destination, left by
// the run that stopped) is removed. Finished items keep their results.
StoredQueue takeUpStoredQueue(StoredQueue queue);

} // namespace qor
