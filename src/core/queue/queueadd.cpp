/*
 * Wraps a page's request in a QueueItem of the matching kind, either for the page's own job or
 * once per chosen file. The per-file functions copy the whole page request, then replace what
 * belongs to a single recording. No id is assigned here.
 */
#include "core/queue/queueadd.h"

#include "core/batch/batchdestinations.h"
#include "core/media/outputcontainer.h"
#include "core/process/ffmpegtime.h"

#include <QDir>

namespace qor {

QueueItem watermarkQueueItem(const WatermarkRequest &request)
{
    QueueItem item;
    item.kind = QueueJobKind::Watermark;
    item.watermark = request;
    return item;
}

QueueItem joinQueueItem(const JoinRequest &request)
{
    QueueItem item;
    item.kind = QueueJobKind::Join;
    item.join = request;
    return item;
}

QueueItem noiseQueueItem(const NoiseRemovalRequest &request)
{
    QueueItem item;
    item.kind = QueueJobKind::NoiseRemoval;
    item.noise = request;
    const auto start = parseFfmpegTime(request.noiseStart);
    const auto end = parseFfmpegTime(request.noiseEnd);
    // Both times must parse and the end must lie after the start: 2 s to 5 s makes a stretch, 5 s
    // to 5 s does not. Otherwise stretch and markedByHand keep their defaults.
    if (start && end && *end > *start) {
        item.reading.stretch = NoiseStretch{*start, *end};
        item.reading.markedByHand = true;
    }
    item.reading.pausesDb = request.pausesDb;
    return item;
}

QString queueDestination(const QString &proposed, const QString &source, const QString &outputFolder)
{
    return destinationInFolder(proposed, source, outputFolder);
}

QList<QueueItem> noiseQueueItems(const NoiseRemovalRequest &page, const QStringList &files,
                                 const QString &outputFolder)
{
    QList<QueueItem> items;
    for (const QString &file : files) {
        QueueItem item;
        item.kind = QueueJobKind::NoiseRemoval;
        // The page's noiseStart and noiseEnd come along as text, but no reading.stretch is made
        // from them, unlike in noiseQueueItem().
        item.noise = page;
        item.noise.source = file;
        // Set before the destination, whose proposal depends on it.
        item.noise.audio = isAudioFile(file);
        item.noise.destination = queueDestination(proposeNoiseDestination(file, item.noise.audio), file, outputFolder);
        item.noise.pausesDb.reset(); // the page's recording's, not this one's
        item.noise.suggestion.reset();
        items << item;
    }
    return items;
}

QList<QueueItem> watermarkQueueItems(const WatermarkRequest &page, const QStringList &files,
                                     const QString &outputFolder)
{
    QList<QueueItem> items;
    for (const QString &file : files) {
        WatermarkRequest request = page;
        request.source = file;
        request.destination = queueDestination(proposeWatermarkDestination(file), file, outputFolder);
        items << watermarkQueueItem(request);
    }
    return items;
}

} // namespace qor
