#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaType>

namespace qor {

// A recording's sound reduced to what a waveform and the noise finder need: for each short
// bucket of time (10 ms) the highest sample and the RMS, both as fractions of full scale, and
// for the finder the RMS above about 250 Hz and how often that part crosses zero.
// The sound is ffmpeg's mono mix: the same signal on both channels of a stereo file reads
// 3 dB above either channel, as ffmpeg's down-mix adds them at -3 dB each.
struct SoundEnvelope
{
    static constexpr double DefaultBucketSeconds = 0.01;

    double bucketSeconds = DefaultBucketSeconds;
    QList<float> peaks;
    QList<float> rms;
    // Bass-heavy noise (a fan, mains hum) would hide the voice in the whole band's level; the
    // voice stands out above 250 Hz. Empty when built by hand: the finder then uses rms.
    QList<float> bandRms;
    // Zero crossings of that band per bucket: steady for a noise, changing with music's notes.
    QList<quint16> crossings;
    double duration = 0; // seconds of sound read

    qsizetype size() const { return peaks.size(); }
    bool isEmpty() const { return peaks.isEmpty(); }
    // Nothing louder than -80 dBFS from start to end: a silent track, nothing to clean.
    bool isSilent() const;
    // The bucket holding a point of time, clamped to the envelope.
    qsizetype bucketAt(double seconds) const;
    // RMS level in dBFS over buckets [first, last); -120 for digital silence.
    double levelDb(qsizetype first, qsizetype last) const;
};

// What one column of a drawn waveform shows: the highest peak and the RMS of the buckets
// under it.
struct EnvelopeColumn
{
    float peak = 0;
    float rms = 0;
    bool operator==(const EnvelopeColumn &) const = default;
};

// The envelope spread over a number of columns, each taking the buckets of its share of time;
// when there are more columns than buckets, neighbouring columns repeat a bucket.
QList<EnvelopeColumn> envelopeColumns(const SoundEnvelope &envelope, int columnCount);

// Level in dBFS of an amplitude (fraction of full scale), floored at -120 dB.
double amplitudeToDb(double amplitude);

// Builds an envelope from mono samples as they arrive, in pieces of any size.
class EnvelopeBuilder
{
public:
    explicit EnvelopeBuilder(int sampleRate, double bucketSeconds = SoundEnvelope::DefaultBucketSeconds);

    void add(const float *samples, qsizetype count);
    // Raw 32-bit float little-endian samples (ffmpeg's f32le); a sample cut between two
    // pieces is kept until its other bytes come.
    void addBytes(const QByteArray &bytes);

    double secondsRead() const;
    // The envelope so far, including the last, partly filled bucket.
    SoundEnvelope envelope() const;

private:
    void addSample(float sample);
    void closeBucket();
    float highPass(float sample);

    int m_sampleRate;
    int m_bucketSamples;
    SoundEnvelope m_envelope;
    QByteArray m_partialSample;
    qint64 m_samplesRead = 0;
    int m_inBucket = 0;
    float m_peak = 0;
    double m_sumOfSquares = 0;
    double m_bandSumOfSquares = 0;
    int m_crossings = 0;
    bool m_lastPositive = false;
    // A second-order high-pass (Butterworth, 250 Hz): coefficients and state.
    double m_b0 = 1, m_b1 = 0, m_b2 = 0, m_a1 = 0, m_a2 = 0;
    double m_x1 = 0, m_x2 = 0, m_y1 = 0, m_y2 = 0;
};

} // namespace qor

Q_DECLARE_METATYPE(qor::SoundEnvelope)
