#pragma once

#include "core/queue/queueitem.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace qor {

// The whole queue's progress: how many items have run, how much of the media, and the time left,
// worked out from each item's length and the speed measured on the items done so far (media
// seconds per second of work). Until one is done the running item's own pace stands in. The
// clock is a seam: the window's is a steady clock, tests turn their own.
class QueueEstimate
{
public:
    using Clock = std::function<qint64()>; // milliseconds, steadily increasing
    explicit QueueEstimate(Clock clock = {});

    // When an item starts and ends; ended() returns the seconds its run took.
    void started(quint64 id);
    double ended(quint64 id);

    struct Figures
    {
        int count = 0;    // items finished, and the running one
        int total = 0;    // items in the queue
        int percent = 0;  // of the whole queue's media
        std::optional<int> secondsLeft;
    };
    Figures figures(const QList<QueueItem> &items) const;
    // "3 of 12 · 41 % · 0:18 left", or without the time while no speed is known yet.
    static QString describe(const Figures &figures);

private:
    Clock m_clock;
    QHash<quint64, qint64> m_startedAt;
};

} // namespace qor
