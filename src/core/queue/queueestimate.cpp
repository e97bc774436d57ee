/*
 * Times the runs by item id and weighs the queue's progress by media length instead of by number
 * of items. The caller brackets a run with started() and ended(). figures() takes finished runs
 * from the items' own spentSeconds and needs m_startedAt only for a running one.
 */
#include "core/queue/queueestimate.h"

#include "core/process/ffmpegprogress.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cmath>
#include <memory>

namespace qor {

static QueueEstimate::Clock steadyClock()
{
    // Shared, because std::function copies its callable: copies of the clock then keep one common
    // starting point.
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    return [timer] { return timer->elapsed(); };
}

QueueEstimate::QueueEstimate(Clock clock) : m_clock(clock ? std::move(clock) : steadyClock())
{
}

void QueueEstimate::started(quint64 id)
{
    m_startedAt.insert(id, m_clock());
}

double QueueEstimate::ended(quint64 id)
{
    const auto start = m_startedAt.constFind(id);
    // An id that was not started, or has already ended, gives 0, a value figures() leaves out of
    // the pace.
    if (start == m_startedAt.cend())
        return 0;
    const double seconds = double(m_clock() - *start) / 1000.0;
    m_startedAt.erase(start);
    return seconds;
}

QueueEstimate::Figures QueueEstimate::figures(const QList<QueueItem> &items) const
{
    Figures figures;
    figures.total = int(items.size());
    // An item whose length is not known yet weighs as much as the known ones on average.
    double known = 0;
    int knownCount = 0;
    for (const QueueItem &item : items)
        if (item.mediaSeconds > 0) {
            known += item.mediaSeconds;
            ++knownCount;
        }
    // With lengths of 60, 120 and one unknown, the unknown counts as 90. When none is known each
    // counts as 1, so the percentage follows the number of items.
    const double usual = knownCount > 0 ? known / knownCount : 1.0;

    double all = 0, behind = 0, ahead = 0, doneMedia = 0, doneSeconds = 0;
    std::optional<double> runningPace;
    for (const QueueItem &item : items) {
        const double length = item.mediaSeconds > 0 ? item.mediaSeconds : usual;
        all += length;
        if (isFinished(item.state)) {
            ++figures.count;
            behind += length;
            // Only done items with both figures known feed the pace; the other finished ones still
            // count as behind.
            if (item.state == QueueState::Done && item.spentSeconds > 0 && item.mediaSeconds > 0) {
                doneMedia += item.mediaSeconds;
                doneSeconds += item.spentSeconds;
            }
        } else if (item.state == QueueState::Running) {
            ++figures.count;
            behind += length * item.progress;
            ahead += length * (1 - item.progress);
            const auto start = m_startedAt.constFind(item.id);
            const double elapsed = start == m_startedAt.cend() ? 0 : double(m_clock() - *start) / 1000.0;
            if (elapsed > 0 && item.progress > 0)
                runningPace = length * item.progress / elapsed;
        } else {
            ahead += length;
        }
    }
    // Rounded down, so 99.6 shows as 99; an empty queue gives 0 instead of a division by zero.
    figures.percent = all > 0 ? int(std::floor(100 * behind / all)) : 0;
    // 120 media seconds done in 60 s make a pace of 2, so 90 still ahead leave 45 s.
    const std::optional<double> pace = doneSeconds > 0 ? std::optional(doneMedia / doneSeconds) : runningPace;
    if (pace && *pace > 0)
        figures.secondsLeft = int(std::ceil(ahead / *pace));
    return figures;
}

QString QueueEstimate::describe(const Figures &figures)
{
    if (figures.secondsLeft)
        return QCoreApplication::translate("qor::Queue", "%1 of %2 \u00b7 %3 % \u00b7 %4 left")
            .arg(figures.count)
            .arg(figures.total)
            .arg(figures.percent)
            .arg(formatTimeLeft(*figures.secondsLeft));
    return QCoreApplication::translate("qor::Queue", "%1 of %2 \u00b7 %3 %")
        .arg(figures.count)
        .arg(figures.total)
        .arg(figures.percent);
}

} // namespace qor
