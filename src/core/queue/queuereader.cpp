/*
 * Looks at waiting items and takes them on to Ready, NeedsYou or Failed. Each change of the model
 * schedules update(), which passes on items that need no reading and starts a limited number of
 * readings. A reading goes from the waveform reader through envelopeRead() to the noise finder and
 * noiseFound(); finish() then frees its place and schedules the next round. Beside this,
 * readLengths() has media lengths probed for one item at a time. Readings hold ids and look the
 * item up again at each step, as it may be gone by then.
 */
#include "core/queue/queuereader.h"

#include "core/media/mediaprober.h"
#include "core/noise/noisefinderrun.h"
#include "core/noise/waveformreader.h"

#include <QCoreApplication>
#include <QTimer>

namespace qor {

// One recording being read, with the two workers that it owns. Their signal handlers hold its
// address, so it lives behind a pointer and does not move.
struct QueueReader::Reading
{
    quint64 id = 0;
    std::unique_ptr<WaveformReader> waveform;
    std::unique_ptr<NoiseFinderRun> finder;
    // Starts as a copy of the item's own reading, so a stretch marked by hand is carried along.
    QueueNoiseReading found;
    double speechDb = 0;
};

QueueReader::QueueReader(QueueModel &model, QString ffmpegProgram, QString ffprobeProgram, QObject *parent)
    : QObject(parent), m_model(model), m_ffmpeg(std::move(ffmpegProgram)), m_ffprobe(std::move(ffprobeProgram)),
      m_prober(new MediaListProber(this))
{
    connect(&m_model, &QueueModel::changed, this, &QueueReader::scheduleUpdate);
    connect(&m_model, &QAbstractItemModel::modelReset, this, &QueueReader::scheduleUpdate);
    connect(m_prober, &MediaListProber::finished, this, [this](const QList<MediaInfo> &infos) {
        double seconds = 0;
        // A join's length is the sum of its clips; a negative one adds nothing, so 10, -1 and 20
        // give 30.
        for (const MediaInfo &info : infos)
            seconds += qMax(0.0, info.duration);
        // Set back to 0 first, because readLengths() starts nothing while an item is being probed.
        const quint64 id = std::exchange(m_probed, 0);
        // A length that cannot be read counts as the usual one; it is not read again.
        if (m_model.item(id))
            m_model.setMediaSeconds(id, seconds > 0 ? seconds : -1);
        readLengths();
    });
    scheduleUpdate();
}

// Defined here, where Reading is a complete type, as destroying the list of unique pointers needs.
QueueReader::~QueueReader() = default;

void QueueReader::scheduleUpdate()
{
    // Not inside the model's own signal: the states changed here signal again.
    if (std::exchange(m_updateScheduled, true))
        return;
    QTimer::singleShot(0, this, [this] {
        // Cleared before update(), so the changes it makes schedule another round; the rounds end
        // when one changes nothing.
        m_updateScheduled = false;
        update();
    });
}

void QueueReader::update()
{
    // A reading whose item has gone is dropped.
    m_readings.remove_if([this](const std::unique_ptr<Reading> &reading) {
        // A dropped reading is destroyed at once with its workers. That works here because the
        // timer calls this, not one of their signals.
        const QueueItem *item = m_model.item(reading->id);
        return !item || item->state != QueueState::Reading;
    });
    // The ids are gathered first, since setState() changes the list that would be walked.
    QList<quint64> waiting;
    for (const QueueItem &item : m_model.items())
        if (item.state == QueueState::Waiting)
            waiting << item.id;
    for (const quint64 id : waiting) {
        // A copy, because startReading() still uses the item after it has changed the model. Items
        // beyond the limit stay Waiting until finish() brings another round.
        const QueueItem item = *m_model.item(id);
        if (!item.needsReading())
            m_model.setState(id, QueueState::Ready);
        else if (readingCount() < MostReadingsAtOnce)
            startReading(item);
    }
    readLengths();
}

void QueueReader::startReading(const QueueItem &item)
{
    auto reading = std::make_unique<Reading>();
    reading->id = item.id;
    reading->found = item.reading;
    reading->waveform = std::make_unique<WaveformReader>(m_ffmpeg);
    reading->finder = std::make_unique<NoiseFinderRun>();
    Reading *raw = reading.get();
    connect(raw->waveform.get(), &WaveformReader::finished, this,
            [this, raw](const SoundEnvelope &envelope) { envelopeRead(raw, envelope); });
    connect(raw->waveform.get(), &WaveformReader::noSound, this, [this, raw] {
        readingFailed(raw, QCoreApplication::translate("qor::Queue", "This file has no sound."));
    });
    connect(raw->waveform.get(), &WaveformReader::failed, this,
            [this, raw](const QString &message) { readingFailed(raw, message); });
    connect(raw->finder.get(), &NoiseFinderRun::finished, this,
            [this, raw](bool found, const FoundNoise &noise) { noiseFound(raw, found, noise); });
    m_readings.push_back(std::move(reading));
    m_model.setState(item.id, QueueState::Reading);
    // Comes last, when the signals are connected and the reading is in the list, so a failure told
    // from inside read() can be handled by finish().
    raw->waveform->read(item.noise.source);
}

void QueueReader::envelopeRead(Reading *reading, const SoundEnvelope &envelope)
{
    if (m_model.item(reading->id))
        m_model.setMediaSeconds(reading->id, envelope.duration);
    reading->speechDb = speechLevelDb(envelope);
    if (reading->found.markedByHand && reading->found.stretch) {
        // The user's stretch stays; it is measured as the page measures it.
        const NoiseStretch &stretch = *reading->found.stretch;
        const double levelDb = envelope.levelDb(envelope.bucketAt(stretch.start), envelope.bucketAt(stretch.end));
        // Speech at -20 dB over a stretch at -55 dB gives a ratio of 35 dB.
        reading->found.snrDb = speechLevelDb(envelope, stretch) - levelDb;
        reading->found.lowShareDb = lowShareDb(envelope, stretch);
    }
    // The finder runs for a marked stretch too, since the level of the pauses comes from it.
    reading->finder->find(envelope);
}

void QueueReader::noiseFound(Reading *reading, bool found, const FoundNoise &noise)
{
    if (found)
        reading->found.pausesDb = noise.levelDb;
    const QueueItem *item = m_model.item(reading->id);
    // The item was removed or moved on while the finder ran, so its result is dropped.
    if (!item || item->state != QueueState::Reading) {
        finish(reading);
        return;
    }
    const quint64 id = reading->id;
    // A marked stretch makes the item ready whether or not the finder found one of its own.
    if (reading->found.markedByHand && reading->found.stretch) {
        m_model.setReading(id, reading->found);
        m_model.setState(id, QueueState::Ready);
    } else if (found) {
        reading->found.stretch = noise.stretch;
        reading->found.snrDb = noise.snrDb();
        reading->found.steadiness = noise.steadiness;
        reading->found.lowShareDb = noise.lowShareDb;
        // The reading goes in before the state, so that the item already holds its values when it
        // is announced as Ready.
        m_model.setReading(id, reading->found);
        m_model.setState(id, QueueState::Ready, describeFoundNoise(noise));
    } else {
        m_model.setState(id, QueueState::NeedsYou, reading->finder->missingNoise());
    }
    finish(reading);
}

void QueueReader::readingFailed(Reading *reading, const QString &message)
{
    // An item that is no longer being read keeps the state it has.
    if (const QueueItem *item = m_model.item(reading->id); item && item->state == QueueState::Reading)
        m_model.setState(reading->id, QueueState::Failed, message);
    finish(reading);
}

void QueueReader::finish(Reading *reading)
{
    // Deleted later: this runs inside the reading's own signals.
    for (auto it = m_readings.begin(); it != m_readings.end(); ++it) {
        if (it->get() == reading) {
            // Ownership passes to the event loop, but the Reading itself is gone after the erase,
            // so callers must not touch it once finish() returns.
            it->get()->waveform.release()->deleteLater();
            it->get()->finder.release()->deleteLater();
            m_readings.erase(it);
            break;
        }
    }
    scheduleUpdate();
}

void QueueReader::readLengths()
{
    if (m_probed != 0)
        return;
    for (const QueueItem &item : m_model.items()) {
        // Noise removals get their length from envelopeRead(). Any value but 0 means the length
        // was tried, -1 included.
        if (item.mediaSeconds != 0 || item.kind == QueueJobKind::NoiseRemoval || isFinished(item.state))
            continue;
        m_probed = item.id;
        m_prober->start(m_ffprobe, item.kind == QueueJobKind::Join ? item.join.videos : QStringList{item.source()});
        return;
    }
}

} // namespace qor
