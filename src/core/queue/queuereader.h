#pragma once

#include "core/noise/noisefinder.h"
#include "core/queue/queuemodel.h"

#include <QObject>

#include <list>
#include <memory>

namespace qor {

class MediaListProber;
class NoiseFinderRun;
class WaveformReader;

// Gets the queue's waiting items ready, beside the window: a noise item's recording is read as
// the noise page reads it (its waveform, then "Find the noise" and the suggested value), at most
// two at a time; it becomes ready with the stretch found, or "needs you" when none is. A stretch
// the user marked is kept, and measured for the suggestion. Every other item is ready at once,
// its media's length read for the queue's time left.
class QueueReader : public QObject
{
    Q_OBJECT
public:
    static constexpr int MostReadingsAtOnce = 2;

    QueueReader(QueueModel &model, QString ffmpegProgram, QString ffprobeProgram, QObject *parent = nullptr);
    ~QueueReader() override;

    int readingCount() const { return int(m_readings.size()); }

private:
    struct Reading;
    void scheduleUpdate();
    void update();
    void startReading(const QueueItem &item);
    void envelopeRead(Reading *reading, const SoundEnvelope &envelope);
    void noiseFound(Reading *reading, bool found, const FoundNoise &noise);
    void readingFailed(Reading *reading, const QString &message);
    void finish(Reading *reading);
    void readLengths();

    QueueModel &m_model;
    QString m_ffmpeg;
    QString m_ffprobe;
    std::list<std::unique_ptr<Reading>> m_readings;
    MediaListProber *m_prober;
    quint64 m_probed = 0; // the item whose length is being read
    bool m_updateScheduled = false;
};

} // namespace qor
