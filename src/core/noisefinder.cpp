#include "core/noisefinder.h"

#include <algorithm>
#include <cmath>

namespace qor {

namespace {

// Power sums of the buckets, so that any stretch's mean power is one subtraction.
QList<double> powerSums(const SoundEnvelope &envelope)
{
    QList<double> sums(envelope.size() + 1, 0.0);
    for (qsizetype i = 0; i < envelope.size(); ++i)
        sums[i + 1] = sums[i] + double(envelope.rms[i]) * envelope.rms[i];
    return sums;
}

double levelOf(const QList<double> &sums, qsizetype first, qsizetype last)
{
    return amplitudeToDb(std::sqrt((sums[last] - sums[first]) / double(last - first)));
}

struct Run
{
    qsizetype first = 0;
    qsizetype last = 0; // one past
    qsizetype size() const { return last - first; }
};

} // namespace

std::optional<FoundNoise> findNoiseStretch(const SoundEnvelope &envelope, const NoiseFinderSettings &settings)
{
    const double bucket = envelope.bucketSeconds;
    const qsizetype count = envelope.size();
    const auto buckets = [bucket](double seconds) { return qsizetype(std::lround(seconds / bucket)); };
    const qsizetype shortest = std::max<qsizetype>(1, buckets(settings.shortest));
    const qsizetype longest = std::max(shortest, buckets(settings.longest));
    const qsizetype marginAfterVoice = buckets(settings.marginAfterVoice);
    const qsizetype marginBeforeVoice = buckets(settings.marginBeforeVoice);
    const qsizetype halfWindow = std::max<qsizetype>(0, buckets(settings.smoothing) / 2);
    if (count < shortest)
        return std::nullopt;

    // The level of each bucket averaged with its neighbours, so that a single loud bucket in
    // the noise does not split a pause while a word still stands out by many dB.
    const QList<double> sums = powerSums(envelope);
    QList<double> level(count);
    for (qsizetype i = 0; i < count; ++i)
        level[i] = levelOf(sums, std::max<qsizetype>(0, i - halfWindow), std::min(count, i + halfWindow + 1));

    // The floor: the level a small share of the recording stays under, digital silence aside.
    QList<double> audible;
    for (double value : level) {
        if (value > settings.silenceDb)
            audible.append(value);
    }
    if (audible.size() < shortest)
        return std::nullopt;
    const auto floorAt = audible.begin() + qsizetype(settings.floorPercentile * double(audible.size() - 1));
    std::nth_element(audible.begin(), floorAt, audible.end());
    const double ceiling = *floorAt + settings.tolerance;

    // The pauses: runs of buckets at the floor, with a margin off each end.
    QList<Run> pauses;
    for (qsizetype i = 0; i < count;) {
        if (level[i] > ceiling || level[i] <= settings.silenceDb) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < count && level[end] <= ceiling && level[end] > settings.silenceDb)
            ++end;
        // No margin where the recording itself begins or ends: no voice lies beyond.
        const Run run{i == 0 ? 0 : i + marginAfterVoice, end == count ? count : end - marginBeforeVoice};
        if (run.size() >= shortest)
            pauses.append(run);
        i = end;
    }
    if (pauses.isEmpty())
        return std::nullopt;

    // The longest pause says most about the noise (up to `longest`); among equally useful
    // ones, the quietest.
    const Run *best = nullptr;
    double bestLevel = 0;
    for (const Run &pause : pauses) {
        const qsizetype useful = std::min(pause.size(), longest);
        const double pauseLevel = levelOf(sums, pause.first, pause.last);
        const qsizetype bestUseful = best ? std::min(best->size(), longest) : 0;
        if (!best || useful > bestUseful || (useful == bestUseful && pauseLevel < bestLevel)) {
            best = &pause;
            bestLevel = pauseLevel;
        }
    }

    // In the pause, the quietest stretch of the length used.
    const qsizetype length = std::min(best->size(), longest);
    qsizetype first = best->first;
    double quietest = levelOf(sums, first, first + length);
    for (qsizetype start = best->first + 1; start + length <= best->last; ++start) {
        const double candidate = levelOf(sums, start, start + length);
        if (candidate < quietest) {
            quietest = candidate;
            first = start;
        }
    }
    const double start = double(first) * bucket;
    const double end = std::min(envelope.duration, double(first + length) * bucket);
    return FoundNoise{{start, end}, quietest};
}

QString describeFoundNoise(const std::optional<FoundNoise> &found)
{
    if (!found)
        return QStringLiteral("No noise-only stretch found: there is no pause in the speech.");
    const long level = std::lround(found->levelDb);
    const QString levelText = level < 0 ? QStringLiteral("\u2212%1").arg(-level) : QString::number(level);
    return QStringLiteral("Noise-only stretch found: %1\u2013%2 (%3 dB)")
        .arg(formatStretchPoint(found->stretch.start), formatStretchPoint(found->stretch.end), levelText);
}

} // namespace qor
