#include "core/noise/speechlevel.h"

#include "core/noise/levelseries.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace qor {

namespace {

// The voice's level: it stands this far above the noise (above 250 Hz, dB), judged on levels
// smoothed over this long, and breaks of up to this long between its parts count as speech.
constexpr double SpeechClearDb = 6.0;
constexpr double SpeechSmoothingSeconds = 0.05;
constexpr double SpeechBridgeSeconds = 0.25;

// A sound that holds its smoothed level within HeldSpreadDb for HeldSeconds is a noise's burst or
// its on time (a motor, a compressor): syllables rise and fall faster than that. Digital zeros
// and a muted stretch are neither voice nor noise.
constexpr double HeldSpreadDb = 2.0;
constexpr double HeldSeconds = 0.35;
constexpr double NearSilenceDb = -80.0;

QList<bool> heldSounds(const QList<double> &level, qsizetype least)
{
    const qsizetype count = level.size();
    QList<bool> held(count, false);
    for (qsizetype i = 0; i < count;) {
        qsizetype end = i + 1;
        while (end < count && std::abs(level[end] - level[i]) <= HeldSpreadDb)
            ++end;
        if (end - i >= least) {
            std::fill(held.begin() + i, held.begin() + end, true);
            i = end;
        } else {
            ++i;
        }
    }
    return held;
}

} // namespace

SpeechAndNoiseLevels speechAndNoiseLevels(const SoundEnvelope &envelope, const NoiseStretch &noise, bool steadyNoise)
{
    const qsizetype count = envelope.size();
    const qsizetype first = envelope.bucketAt(noise.start);
    const qsizetype last = std::max(first + 1, std::min(count, envelope.bucketAt(noise.end)));
    if (count == 0)
        return {amplitudeToDb(0), amplitudeToDb(0)};
    const bool hasBand = envelope.bandRms.size() == count;
    const QList<float> &judged = hasBand ? envelope.bandRms : envelope.rms;
    QList<double> raw(count);
    for (qsizetype i = 0; i < count; ++i)
        raw[i] = amplitudeToDb(judged[i]);
    const qsizetype halfWindow = qsizetype(std::lround(SpeechSmoothingSeconds / envelope.bucketSeconds)) / 2;
    const QList<double> level = medianSmoothed(raw, halfWindow);
    const QList<double> judgedSums = powerSums(judged);
    const double noiseBandDb = levelOf(judgedSums, first, last);
    const QList<double> sums = powerSums(envelope.rms);
    const double stretchPower = (sums[last] - sums[first]) / double(last - first);

    // Buckets clear of the noise, and the short breaks between them (within a word, between
    // syllables), which are speech as much as the syllables are.
    const qsizetype bridge = qsizetype(std::lround(SpeechBridgeSeconds / envelope.bucketSeconds));
    QList<bool> speaking(count, false);
    qsizetype lastClear = -1;
    for (qsizetype i = 0; i < count; ++i) {
        if (level[i] <= noiseBandDb + SpeechClearDb)
            continue;
        if (lastClear >= 0 && i - lastClear <= bridge)
            std::fill(speaking.begin() + lastClear, speaking.begin() + i, true);
        speaking[i] = true;
        lastClear = i;
    }
    if (!steadyNoise) {
        const QList<bool> held = heldSounds(level, qsizetype(std::lround(HeldSeconds / envelope.bucketSeconds)));
        for (qsizetype i = 0; i < count; ++i)
            speaking[i] = speaking[i] && !held[i];
    }
    double power = 0, quietPower = 0;
    qsizetype buckets = 0, quietBuckets = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const double bucketPower = double(envelope.rms[i]) * envelope.rms[i];
        if (speaking[i]) {
            power += bucketPower;
            ++buckets;
        } else if (amplitudeToDb(envelope.rms[i]) > NearSilenceDb) {
            quietPower += bucketPower;
            ++quietBuckets;
        }
    }
    const double noisePower = steadyNoise || quietBuckets == 0 ? stretchPower : quietPower / double(quietBuckets);
    // The noise goes on under the voice: what the voice adds is the rest. A voice that adds less
    // than a tenth of the noise, or never stands clear of it, is read as that tenth.
    const double voicePower =
        std::max(buckets > 0 ? power / double(buckets) - noisePower : 0.0, 0.1 * noisePower);
    return {amplitudeToDb(std::sqrt(voicePower)), amplitudeToDb(std::sqrt(noisePower))};
}

double speechLevelDb(const SoundEnvelope &envelope, const NoiseStretch &noise)
{
    return speechAndNoiseLevels(envelope, noise).speechDb;
}

double speechLevelDb(const SoundEnvelope &envelope)
{
    QList<double> powers;
    powers.reserve(envelope.size());
    for (float rms : envelope.rms)
        powers.append(double(rms) * rms);
    if (powers.isEmpty())
        return amplitudeToDb(0);
    const qsizetype loudCount = std::max<qsizetype>(1, powers.size() / 10);
    std::nth_element(powers.begin(), powers.begin() + (loudCount - 1), powers.end(), std::greater<>());
    double loudPower = 0;
    for (qsizetype i = 0; i < loudCount; ++i)
        loudPower += powers[i];
    return amplitudeToDb(std::sqrt(loudPower / double(loudCount)));
}

} // namespace qor
