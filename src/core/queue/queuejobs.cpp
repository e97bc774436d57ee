/*
 * Turns a queue item into the job that runs it and into the text that describes it. Everything
 * hangs on queueNoiseRequest(): when it gives none, makeQueueJob() returns null,
 * queueNotRunReason() gives its sentence and describeQueueItem() shows that sentence in place of a
 * removal value, so the three agree. The answers are worked out anew from the item and the queue's
 * choice at each call, and nothing is kept here.
 */
#include "core/queue/queuejobs.h"

#include "core/noise/removalsuggestion.h"

#include <QCoreApplication>

namespace qor {

namespace {

// The suggestion for a read recording, as the page makes it.
CleaningSuggestion queueSuggestion(const QueueNoiseReading &reading)
{
    // Both callers check snrDb first, so the 0 stands in only for a caller that does not.
    return suggestCleaning(reading.snrDb.value_or(0), reading.steadiness, reading.lowShareDb);
}

} // namespace

std::optional<NoiseRemovalRequest> queueNoiseRequest(const QueueItem &item, QueueNoiseValue value)
{
    // Worked on as a copy: the item keeps the page's own cleaner and value, so the queue's choice
    // can be switched to the suggestion and back.
    NoiseRemovalRequest request = item.noise;
    // A known stretch takes the place of the times the page had; without one those times stay as
    // they are.
    if (item.reading.stretch) {
        request.noiseStart = formatFieldTime(item.reading.stretch->start);
        request.noiseEnd = formatFieldTime(item.reading.stretch->end);
    }
    // While the ratio is unknown there is nothing to suggest from, so the page's cleaner and value
    // stay even when the queue is set to suggestions.
    if (value == QueueNoiseValue::Suggestion && item.reading.snrDb) {
        // The suggestion names a cleaner and its value: the job runs both, as "Automatic" does.
        const CleaningSuggestion suggested = queueSuggestion(item.reading);
        if (!suggested.cleans())
            return std::nullopt;
        request.cleaner = Cleaner::Automatic;
        request.suggestion = suggested;
        // The value is set as text too, so describeQueueItem() can read removalValue whichever way
        // it was chosen.
        request.removalValue = QString::number(suggested.value);
    }
    return request;
}

std::unique_ptr<Job> makeQueueJob(const QueueItem &item, QueueNoiseValue value, const JobTools &tools)
{
    switch (item.kind) {
    case QueueJobKind::Watermark:
        return std::make_unique<WatermarkJob>(tools, item.watermark);
    case QueueJobKind::Join:
        return std::make_unique<JoinJob>(tools, item.join);
    case QueueJobKind::NoiseRemoval:
        if (const auto request = queueNoiseRequest(item, value))
            return std::make_unique<NoiseRemovalJob>(tools, *request);
        // Null here is a decision, not a failure; queueNotRunReason() has the words for it.
        return nullptr;
    }
    return nullptr;
}

QString queueNotRunReason(const QueueItem &item, QueueNoiseValue value)
{
    if (item.kind != QueueJobKind::NoiseRemoval || queueNoiseRequest(item, value))
        return {};
    return QCoreApplication::translate("qor::Queue",
                                       "Not cleaned: the suggestion for this recording is to leave it as it is.");
}

QString describeQueueItem(const QueueItem &item, QueueNoiseValue value)
{
    QStringList lines;
    switch (item.kind) {
    case QueueJobKind::Watermark:
        lines << QCoreApplication::translate("qor::Queue", "Lays %1 over every frame of %2.")
                     .arg(item.watermark.image, item.watermark.source);
        break;
    case QueueJobKind::Join:
        lines << QCoreApplication::translate("qor::Queue", "Joins %n clips: %1.", nullptr, int(item.join.videos.size()))
                     .arg(item.join.videos.join(QStringLiteral(", ")));
        if (!item.join.watermarkImage.isEmpty())
            lines << QCoreApplication::translate("qor::Queue", "Then lays %1 over the joined video.")
                         .arg(item.join.watermarkImage);
        break;
    case QueueJobKind::NoiseRemoval: {
        lines << QCoreApplication::translate("qor::Queue", "Takes the noise out of %1.").arg(item.noise.source);
        // The stretch and the suggestion appear only once they are known, so an item not yet read
        // has fewer lines. The suggestion is also told when the queue uses the page's value.
        if (item.reading.stretch)
            lines << QCoreApplication::translate("qor::Queue", "Noise-only stretch: %1 to %2.")
                         .arg(formatFieldTime(item.reading.stretch->start), formatFieldTime(item.reading.stretch->end));
        if (item.reading.snrDb)
            lines << describeSuggestion(queueSuggestion(item.reading));
        // With the page's value there is always a request, so the other branch is reached only
        // when the queue is set to suggestions.
        if (const auto request = queueNoiseRequest(item, value))
            lines << QCoreApplication::translate("qor::Queue", "Removal value: %1.").arg(request->removalValue);
        else
            lines << queueNotRunReason(item, value);
        break;
    }
    }
    lines << QCoreApplication::translate("qor::Queue", "Writes %1.").arg(item.destination());
    return lines.join(QLatin1Char('\n'));
}

} // namespace qor
