/*
 * Reduces a stream of mono samples to a few figures per short bucket of time, and answers
 * questions about the result. Raw bytes are joined into floats, and each sample updates the
 * running peak, power and crossing counts, the last two also through a high-pass filter. A full
 * bucket is appended to the envelope's parallel lists, so one index means the same stretch of time
 * in each. The reading functions then turn buckets into levels, positions or drawn columns,
 * averaging power rather than decibels.
 */
#include "core/soundenvelope.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace qor {

namespace {
constexpr float SilentPeak = 1e-4f; // -80 dBFS
constexpr double FloorDb = -120.0;
constexpr double BandEdgeHz = 250.0;
} // namespace

double amplitudeToDb(double amplitude)
{
    // The logarithm of zero is minus infinity, so zero gets the floor directly; 0.5 gives about -6
    // dB.
    if (amplitude <= 0)
        return FloorDb;
    return std::max(FloorDb, 20.0 * std::log10(amplitude));
}

bool SoundEnvelope::isSilent() const
{
    // An envelope without buckets counts as silent too.
    return std::all_of(peaks.cbegin(), peaks.cend(), [](float peak) { return peak < SilentPeak; });
}

qsizetype SoundEnvelope::bucketAt(double seconds) const
{
    if (peaks.isEmpty())
        return 0;
    // Times before the start give bucket 0, and times past the end give the last one.
    const auto bucket = qsizetype(std::floor(seconds / bucketSeconds));
    return std::clamp<qsizetype>(bucket, 0, peaks.size() - 1);
}

double SoundEnvelope::levelDb(qsizetype first, qsizetype last) const
{
    first = std::max<qsizetype>(first, 0);
    last = std::min(last, rms.size());
    if (last <= first)
        return FloorDb;
    double power = 0;
    for (qsizetype i = first; i < last; ++i)
        power += double(rms[i]) * rms[i];
    return amplitudeToDb(std::sqrt(power / double(last - first)));
}

QList<EnvelopeColumn> envelopeColumns(const SoundEnvelope &envelope, int columnCount)
{
    QList<EnvelopeColumn> columns;
    const qsizetype buckets = envelope.size();
    if (buckets == 0 || columnCount <= 0)
        return columns;
    columns.reserve(columnCount);
    for (int column = 0; column < columnCount; ++column) {
        // With 3 buckets and 6 columns, columns 0 and 1 both show bucket 0. The lower bound of
        // first + 1 on the end keeps every column at least one bucket wide, so the division below
        // is never by zero.
        const qsizetype first = std::min(buckets - 1, column * buckets / columnCount);
        const qsizetype last = std::max(first + 1, (column + 1) * buckets / columnCount);
        EnvelopeColumn result;
        double power = 0;
        for (qsizetype i = first; i < last; ++i) {
            result.peak = std::max(result.peak, envelope.peaks[i]);
            power += double(envelope.rms[i]) * envelope.rms[i];
        }
        result.rms = float(std::sqrt(power / double(last - first)));
        columns.append(result);
    }
    return columns;
}

EnvelopeBuilder::EnvelopeBuilder(int sampleRate, double bucketSeconds)
    : m_sampleRate(sampleRate), m_bucketSamples(std::max(1, int(std::lround(sampleRate * bucketSeconds))))
{
    // Taken back from the whole number of samples, so that times don't drift: 22050 Hz at 10 ms
    // gives 221 samples, or about 10.02 ms.
    m_envelope.bucketSeconds = double(m_bucketSamples) / sampleRate;
    // The biquad high-pass of the audio EQ cookbook, Q = 1/sqrt(2).
    const double w0 = 2.0 * M_PI * std::min(BandEdgeHz, 0.45 * sampleRate) / sampleRate;
    const double alpha = std::sin(w0) / std::sqrt(2.0);
    const double a0 = 1.0 + alpha;
    // Dividing by a0 here spares highPass() a division per sample.
    m_b0 = (1.0 + std::cos(w0)) / 2.0 / a0;
    m_b1 = -(1.0 + std::cos(w0)) / a0;
    m_b2 = m_b0;
    m_a1 = -2.0 * std::cos(w0) / a0;
    m_a2 = (1.0 - alpha) / a0;
}

float EnvelopeBuilder::highPass(float sample)
{
    const double y = m_b0 * sample + m_b1 * m_x1 + m_b2 * m_x2 - m_a1 * m_y1 - m_a2 * m_y2;
    // The older value moves first, or it would be overwritten before it is kept.
    m_x2 = m_x1;
    m_x1 = sample;
    m_y2 = m_y1;
    m_y1 = y;
    return float(y);
}

void EnvelopeBuilder::add(const float *samples, qsizetype count)
{
    for (qsizetype i = 0; i < count; ++i)
        addSample(samples[i]);
}

void EnvelopeBuilder::addBytes(const QByteArray &bytes)
{
    constexpr qsizetype SampleBytes = sizeof(float);
    qsizetype offset = 0;
    if (!m_partialSample.isEmpty()) {
        // Takes only the bytes the cut sample lacks; the loop below goes on from there.
        offset = std::min(SampleBytes - m_partialSample.size(), bytes.size());
        m_partialSample += bytes.left(offset);
        if (m_partialSample.size() < SampleBytes)
            return;
        addSample(qFromLittleEndian<float>(m_partialSample.constData()));
        m_partialSample.clear();
    }
    const char *data = bytes.constData();
    for (; offset + SampleBytes <= bytes.size(); offset += SampleBytes)
        addSample(qFromLittleEndian<float>(data + offset));
    // Keeps the 0 to 3 bytes left over for the next piece.
    m_partialSample = bytes.mid(offset);
}

void EnvelopeBuilder::addSample(float sample)
{
    m_peak = std::max(m_peak, std::abs(sample));
    m_sumOfSquares += double(sample) * sample;
    const float band = highPass(sample);
    m_bandSumOfSquares += double(band) * band;
    // Zero counts as not positive, so digital silence adds no crossings.
    if ((band > 0) != m_lastPositive) {
        ++m_crossings;
        m_lastPositive = band > 0;
    }
    ++m_samplesRead;
    if (++m_inBucket == m_bucketSamples)
        closeBucket();
}

void EnvelopeBuilder::closeBucket()
{
    m_envelope.peaks.append(m_peak);
    m_envelope.rms.append(float(std::sqrt(m_sumOfSquares / m_inBucket)));
    m_envelope.bandRms.append(float(std::sqrt(m_bandSumOfSquares / m_inBucket)));
    m_envelope.crossings.append(quint16(std::min(m_crossings, 65535)));
    // The filter's state and the last sign are kept, as the sound runs on across the bucket's
    // edge.
    m_peak = 0;
    m_sumOfSquares = 0;
    m_bandSumOfSquares = 0;
    m_crossings = 0;
    m_inBucket = 0;
}

double EnvelopeBuilder::secondsRead() const
{
    return double(m_samplesRead) / m_sampleRate;
}

SoundEnvelope EnvelopeBuilder::envelope() const
{
    // Works on a copy, so more samples can still be added to the open bucket afterwards.
    SoundEnvelope result = m_envelope;
    if (m_inBucket > 0) {
        result.peaks.append(m_peak);
        result.rms.append(float(std::sqrt(m_sumOfSquares / m_inBucket)));
        result.bandRms.append(float(std::sqrt(m_bandSumOfSquares / m_inBucket)));
        result.crossings.append(quint16(std::min(m_crossings, 65535)));
    }
    result.duration = secondsRead();
    return result;
}

} // namespace qor
