#pragma once

#include "core/jobs/job.h"
#include "core/queue/queuemodel.h"

#include <memory>
#include <optional>

namespace qor {

// The noise job's request for a queue item: the stretch found or marked, and the removal value
// the queue's choice gives it. None when the file is not to be cleaned: its suggestion says to
// leave it as it is.
std::optional<NoiseRemovalRequest> queueNoiseRequest(const QueueItem &item, QueueNoiseValue value);

// The item's job, the same job a page starts, with the request the item holds; none when the
// item is not to be run (see queueNoiseRequest()).
std::unique_ptr<Job> makeQueueJob(const QueueItem &item, QueueNoiseValue value, const JobTools &tools);

// Why an item is not run, as the item says it; empty when it is.
QString queueNotRunReason(const QueueItem &item, QueueNoiseValue value);

// What the item will do, a line for each thing the user set: shown beside the list.
QString describeQueueItem(const QueueItem &item, QueueNoiseValue value);

} // namespace qor
