/*
 * Gives the rules and the plain answers about a queue item, with no state of its own.
 * QueueModel::setState() asks queueStateMayChange() before it moves an item, so a move that is not
 * in that table is refused. The item's accessors pick one of the three requests it carries by its
 * kind and do not look at the other two. The return after each switch serves a value outside the
 * enum.
 */
#include "core/queue/queueitem.h"

#include "core/files/filenameparts.h"

#include <QCoreApplication>

namespace qor {

QString queueStateName(QueueState state)
{
    switch (state) {
    case QueueState::Waiting:
        return QCoreApplication::translate("qor::Queue", "Waiting");
    case QueueState::Reading:
        return QCoreApplication::translate("qor::Queue", "Reading");
    case QueueState::Ready:
        return QCoreApplication::translate("qor::Queue", "Ready");
    case QueueState::NeedsYou:
        return QCoreApplication::translate("qor::Queue", "Needs you");
    case QueueState::Running:
        return QCoreApplication::translate("qor::Queue", "Running");
    case QueueState::Done:
        return QCoreApplication::translate("qor::Queue", "Done");
    case QueueState::Failed:
        return QCoreApplication::translate("qor::Queue", "Failed");
    case QueueState::Cancelled:
        return QCoreApplication::translate("qor::Queue", "Cancelled");
    }
    return {};
}

QString queueJobName(QueueJobKind kind)
{
    switch (kind) {
    case QueueJobKind::Watermark:
        return QCoreApplication::translate("qor::Queue", "Watermark");
    case QueueJobKind::Join:
        return QCoreApplication::translate("qor::Queue", "Join");
    case QueueJobKind::NoiseRemoval:
        return QCoreApplication::translate("qor::Queue", "Noise removal");
    }
    return {};
}

// An item cannot skip a stage: Waiting to Running is refused, so it has to pass through Ready
// first. A state to itself is refused too, so setting Ready on an item that is Ready already gives
// false.
bool queueStateMayChange(QueueState from, QueueState to)
{
    using S = QueueState;
    switch (from) {
    case S::Waiting:
        return to == S::Reading || to == S::Ready;
    case S::Reading:
        // Back to waiting when the reading is abandoned (the program stopped while it read).
        return to == S::Ready || to == S::NeedsYou || to == S::Failed || to == S::Waiting;
    case S::Ready:
        // Cancelled: passed over because its destination exists and is not to be replaced.
        return to == S::Running || to == S::Cancelled;
    case S::NeedsYou:
        return to == S::Ready;
    case S::Running:
        // Back to waiting: the program stopped in the middle of it; ready: another job held the
        // window, it did not start.
        return to == S::Done || to == S::Failed || to == S::Cancelled || to == S::Waiting || to == S::Ready;
    case S::Failed:
    case S::Cancelled:
        return to == S::Waiting; // tried again
    // No way leads out of Done, and QueueModel::retry() keeps to that: it takes failed and
    // cancelled items only.
    case S::Done:
        return false;
    }
    return false;
}

// Finished is not the same as final: a failed or cancelled item can still go back to Waiting.
bool isFinished(QueueState state)
{
    return state == QueueState::Done || state == QueueState::Failed || state == QueueState::Cancelled;
}

QString QueueItem::source() const
{
    switch (kind) {
    case QueueJobKind::Watermark:
        return watermark.source;
    case QueueJobKind::Join:
        // value(0) gives an empty string for a join without clips, where at(0) would assert.
        return join.videos.value(0);
    case QueueJobKind::NoiseRemoval:
        return noise.source;
    }
    return {};
}

QStringList QueueItem::inputs() const
{
    switch (kind) {
    case QueueJobKind::Watermark:
        return {watermark.source, watermark.image};
    case QueueJobKind::Join:
        // The image counts as an input only when one is set, so that no empty path gets into the
        // list. Two clips and an image give three paths, the image last.
        return join.watermarkImage.isEmpty() ? join.videos : join.videos + QStringList{join.watermarkImage};
    case QueueJobKind::NoiseRemoval:
        return {noise.source};
    }
    return {};
}

QString QueueItem::destination() const
{
    switch (kind) {
    case QueueJobKind::Watermark:
        return watermark.destination;
    case QueueJobKind::Join:
        return join.destination;
    case QueueJobKind::NoiseRemoval:
        return noise.destination;
    }
    return {};
}

QString QueueItem::displayName() const
{
    // translate() fills %n from the count and picks the plural form by it; arg() then puts in the
    // destination's name.
    if (kind == QueueJobKind::Join)
        return QCoreApplication::translate("qor::Queue", "%n clips into %1", nullptr, int(join.videos.size()))
            .arg(bareName(join.destination) + fileExtension(join.destination));
    return bareName(source()) + fileExtension(source());
}

// Both values have to be there: a stretch marked by hand whose ratio was not measured still needs
// reading, because the suggestion is made from snrDb. The other kinds give false and go from
// Waiting straight to Ready.
bool QueueItem::needsReading() const
{
    return kind == QueueJobKind::NoiseRemoval && (!reading.stretch || !reading.snrDb);
}

} // namespace qor
