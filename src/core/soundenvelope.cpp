#include "core/soundenvelope.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace qor {

namespace {
constexpr float SilentPeak = 1e-4f; // -80 dBFS
constexpr double FloorDb = -120.0;
} // namespace

double amplitudeToDb(double amplitude)
{
    if (amplitude <= 0)
        return FloorDb;
    return std::max(FloorDb, 20.0 * std::log10(amplitude));
}

bool SoundEnvelope::isSilent() const
{
    return std::all_of(peaks.cbegin(), peaks.cend(), [](float peak) { return peak < SilentPeak; });
}

qsizetype SoundEnvelope::bucketAt(double seconds) const
{
    if (peaks.isEmpty())
        return 0;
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
    m_envelope.bucketSeconds = double(m_bucketSamples) / sampleRate;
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
    m_partialSample = bytes.mid(offset);
}

void EnvelopeBuilder::addSample(float sample)
{
    m_peak = std::max(m_peak, std::abs(sample));
    m_sumOfSquares += double(sample) * sample;
    ++m_samplesRead;
    if (++m_inBucket == m_bucketSamples)
        closeBucket();
}

void EnvelopeBuilder::closeBucket()
{
    m_envelope.peaks.append(m_peak);
    m_envelope.rms.append(float(std::sqrt(m_sumOfSquares / m_inBucket)));
    m_peak = 0;
    m_sumOfSquares = 0;
    m_inBucket = 0;
}

double EnvelopeBuilder::secondsRead() const
{
    return double(m_samplesRead) / m_sampleRate;
}

SoundEnvelope EnvelopeBuilder::envelope() const
{
    SoundEnvelope result = m_envelope;
    if (m_inBucket > 0) {
        result.peaks.append(m_peak);
        result.rms.append(float(std::sqrt(m_sumOfSquares / m_inBucket)));
    }
    result.duration = secondsRead();
    return result;
}

} // namespace qor
