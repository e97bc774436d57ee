/*
 * Wraps the waveform reader so that its three outcomes all arrive as one finished() signal. A
 * success carries the envelope with what was found in it, and the failure text stays empty;
 * otherwise only that text is filled.
 */
#include "cli/clinoiselookup.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace qor::cli {

NoiseLookup::NoiseLookup(const QString &ffmpegProgram, QObject *parent) : QObject(parent), m_reader(ffmpegProgram)
{
    connect(&m_reader, &WaveformReader::finished, this, [this](const SoundEnvelope &envelope) {
        NoiseLookupResult result;
        result.envelope = envelope;
        result.found = findNoiseStretch(envelope);
        result.speechDb = speechLevelDb(envelope);
        emit finished(result);
    });
    connect(&m_reader, &WaveformReader::noSound, this, [this] {
        NoiseLookupResult result;
        result.failure = QCoreApplication::translate("qor::Jobs", "\"%1\" has no sound to clean.")
                             .arg(QFileInfo(m_source).fileName());
        emit finished(result);
    });
    connect(&m_reader, &WaveformReader::failed, this, [this](const QString &message) {
        NoiseLookupResult result;
        result.failure = message;
        emit finished(result);
    });
}

void NoiseLookup::start(const QString &source)
{
    // Kept before the reading starts, because the handler for a file without sound names it.
    m_source = source;
    m_reader.read(source);
}

double speechToNoiseDb(const NoiseLookupResult &lookup, const NoiseStretch &stretch)
{
    const SoundEnvelope &envelope = lookup.envelope;
    // A difference of two levels: a voice at -20 dB over noise at -55 dB gives 35. The voice's
    // level is worked out for the stretch passed in, not taken from lookup.speechDb.
    return speechLevelDb(envelope, stretch) - envelope.levelDb(envelope.bucketAt(stretch.start), envelope.bucketAt(stretch.end));
}

} // namespace qor::cli
