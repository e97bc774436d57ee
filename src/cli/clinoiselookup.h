#pragma once

#include "core/noise/noisefinder.h"
#include "core/noise/waveformreader.h"

#include <QObject>

#include <optional>

namespace qor::cli {

// "Find the noise" for one file, as the page's strip does it: ffmpeg reads the whole sound,
// the noise finder proposes the noise-only stretch, and the voice's level gives the suggested
// removal value.
struct NoiseLookupResult
{
    std::optional<FoundNoise> found;
    double speechDb = 0;
    SoundEnvelope envelope;
    QString failure; // the file could not be read, or has no sound
};

class NoiseLookup : public QObject
{
    Q_OBJECT
public:
    explicit NoiseLookup(const QString &ffmpegProgram, QObject *parent = nullptr);

    void start(const QString &source);
    void cancel() { m_reader.cancel(); }
    bool isBusy() const { return m_reader.isBusy(); }

signals:
    void finished(const qor::cli::NoiseLookupResult &result);

private:
    WaveformReader m_reader;
    QString m_source;
};

// How far the voice stands above the stretch's noise, in dB.
double speechToNoiseDb(const NoiseLookupResult &lookup, const NoiseStretch &stretch);

} // namespace qor::cli
