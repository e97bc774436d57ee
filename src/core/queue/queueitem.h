#pragma once

#include "core/join/joinjob.h"
#include "core/jobs/noiseremovaljob.h"
#include "core/jobs/watermarkjob.h"
#include "core/noise/noisefinder.h"
#include "core/noise/noisestretch.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace qor {

// The jobs a queue item can run: the three jobs of the pages, each as it runs from its page.
enum class QueueJobKind { Watermark, Join, NoiseRemoval };

// Where an item stands. Waiting: added or brought back, not yet looked at. Reading: its
// recording is being read for the noise. Ready: it will run at its turn. NeedsYou: no noise-only
// stretch was found, the user marks one. Running, then Done, Failed or Cancelled.
enum class QueueState { Waiting, Reading, Ready, NeedsYou, Running, Done, Failed, Cancelled };

// "Waiting", "Reading", ... in the user's language.
QString queueStateName(QueueState state);
// "Watermark", "Join", "Noise removal" in the user's language.
QString queueJobName(QueueJobKind kind);
// Whether an item may go from one state to the other: the one table of the queue's moves.
bool queueStateMayChange(QueueState from, QueueState to);
bool isFinished(QueueState state);

// What the noise reading found in a recording.
struct QueueNoiseReading
{
    std::optional<NoiseStretch> stretch; // the noise-only stretch, found or marked by hand
    bool markedByHand = false;           // the page's stretch, as the user set it
    std::optional<double> snrDb;         // speech above the noise, for the suggested value
    std::optional<double> pausesDb;      // the level of the recording's pauses
    // What the suggestion goes on besides the ratio, as the finder judged the noise.
    NoiseSteadiness steadiness = NoiseSteadiness::Steady;
    double lowShareDb = 0;
};

// One file (one join) through one job: the job's request taken as the page had it when the item
// was added, and where the item stands.
struct QueueItem
{
    quint64 id = 0;
    QueueJobKind kind = QueueJobKind::Watermark;
    WatermarkRequest watermark;
    JoinRequest join;
    NoiseRemovalRequest noise;
    QueueNoiseReading reading; // noise removal only

    QueueState state = QueueState::Waiting;
    double progress = 0;     // 0 to 1, of the running item
    QString result;          // how it ended, or why it needs the user, as the job said it
    double mediaSeconds = 0; // the media's length; 0 while unknown
    double spentSeconds = 0; // how long its run took, once done

    QString source() const;      // the first input (the first clip of a join)
    QStringList inputs() const;  // every file the job reads
    QString destination() const;
    // The file name the list shows: the source's, or "3 clips" for a join.
    QString displayName() const;
    // Whether its recording must be read before it can be ready: a noise removal whose stretch or
    // suggestion is not known yet.
    bool needsReading() const;
};

} // namespace qor
