#include "core/noise/noisefinder.h"

#include "core/noise/levelseries.h"
#include "core/noise/noisecolour.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <vector>

namespace qor {

namespace {

// Steadiness: a pop holds nearly all of its 10 ms bucket's energy in a sample or two, so that
// its peak stands this many times above the bucket's RMS (at most 12.6 in the waveform's 160
// samples; hiss stays near 3.5, a raindrop in the rain's own hiss under 11), in this share of
// the stretch's buckets; a sound held within this spread of level and pitch (a share of its
// zero crossings) for this long is a second noise; a noise that falls this far under its usual
// level for that long, and stays audible, has switched off.
constexpr float PopCrest = 11.5f;
constexpr double PopShare = 0.03;
constexpr double HeldSpreadDb = 2.0;
constexpr double HeldCrossingShare = 0.25;
constexpr double CyclingHeldSeconds = 1.0;
constexpr double BurstHeldSeconds = 0.35;
constexpr double SwitchedOffDb = 12.0;

// A voice rising out of the noise: this many dB above the lowest level within this many seconds
// either side, for this long.
constexpr double RiseDb = 4.0;
constexpr double RiseWindowSeconds = 0.4;
constexpr double RiseSeconds = 0.1;

// A pause of any sound (not steadyOnly): this far under the recording's loud tenth. Music: a held note judged
// over this long either side of its change to the next (held chords are no noise, though each
// is as steady as one).
constexpr double UnderVoiceDb = 10.0;
constexpr double NoteSeconds = 0.3;

struct Run
{
    qsizetype first = 0;
    qsizetype last = 0; // one past
    qsizetype size() const { return last - first; }
};

// Whether the sound in a run is one steady noise: its level and its pitch hold.
bool isSteady(const QList<double> &level, const QList<double> &crossings, const Run &run,
              const NoiseFinderSettings &settings)
{
    const QList<double> levels = level.mid(run.first, run.size());
    if (percentile(levels, 0.9) - percentile(levels, 0.1) > settings.steadySpreadDb)
        return false;
    if (crossings.isEmpty())
        return true;
    const QList<double> counts = crossings.mid(run.first, run.size());
    const double low = percentile(counts, 0.1);
    const double high = percentile(counts, 0.9);
    // Under two crossings a bucket the count says little (a deep hum alone).
    return high < 2.0 || high <= settings.steadyCrossingRatio * std::max(low, 1.0);
}

// Where a sound rises out of the noise's own floor nearby: at least RiseDb above the lowest
// level within halfWindow, for at least `least` buckets running. A steady noise's smoothed level
// keeps within a dB or two of its lows; syllables rise above it even where they do not rise
// above its usual level by the finder's tolerance.
QList<bool> voiceRises(const QList<double> &level, qsizetype halfWindow, qsizetype least)
{
    const qsizetype count = level.size();
    QList<bool> rising(count, false);
    qsizetype run = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype first = std::max<qsizetype>(0, i - halfWindow), last = std::min(count, i + halfWindow + 1);
        const double low = *std::min_element(level.cbegin() + first, level.cbegin() + last);
        run = level[i] > low + RiseDb ? run + 1 : 0;
        if (run == least)
            std::fill(rising.begin() + (i - least + 1), rising.begin() + i + 1, true);
        else if (run > least)
            rising[i] = true;
    }
    return rising;
}

// A noise that is not one steady sound: pops in the stretch (crackle, clicks), or, above the
// pauses' level, stretches as steady as a noise and unlike a voice: a second noise that comes
// and goes, held for a second or more (a fridge's compressor), or in shorter bursts again and
// again (a lens's motors); or the noise falls silent for a second or more, far under the
// stretch, where the room is still heard (a fridge that has switched off).
NoiseSteadiness judgeSteadiness(const SoundEnvelope &envelope, const QList<double> &level,
                                const QList<double> &crossings, double ceiling, const Run &stretch, double bucket,
                                double nearSilenceDb)
{
    qsizetype pops = 0;
    for (qsizetype i = stretch.first; i < stretch.last; ++i)
        pops += envelope.peaks[i] > PopCrest * envelope.rms[i] ? 1 : 0;
    if (pops >= std::max<qsizetype>(2, qsizetype(PopShare * double(stretch.size()))))
        return NoiseSteadiness::Crackle;

    const qsizetype count = level.size();
    const auto buckets = [bucket](double seconds) { return qsizetype(std::lround(seconds / bucket)); };
    // Judged over the whole band: a compressor's hum lies mostly under 250 Hz.
    const double stretchDb = envelope.levelDb(stretch.first, stretch.last);
    qsizetype off = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const double db = amplitudeToDb(envelope.rms[i]);
        const bool switchedOff = db < stretchDb - SwitchedOffDb && db > nearSilenceDb;
        off = switchedOff ? off + 1 : 0;
        if (off >= buckets(CyclingHeldSeconds))
            return NoiseSteadiness::Cycling;
    }
    int bursts = 0;
    for (qsizetype i = 0; i < count;) {
        if (level[i] <= ceiling) {
            ++i;
            continue;
        }
        // How long the sound holds the level and pitch it starts with.
        qsizetype end = i + 1;
        while (end < count && level[end] > ceiling && std::abs(level[end] - level[i]) <= HeldSpreadDb
               && (crossings.isEmpty()
                   || std::abs(crossings[end] - crossings[i]) <= HeldCrossingShare * std::max(crossings[i], 4.0)))
            ++end;
        if (end - i >= buckets(CyclingHeldSeconds))
            return NoiseSteadiness::Cycling;
        bursts += end - i >= buckets(BurstHeldSeconds) ? 1 : 0;
        i = end;
    }
    return bursts >= 2 ? NoiseSteadiness::Bursts : NoiseSteadiness::Steady;
}

} // namespace

std::optional<FoundNoise> findNoiseStretch(const SoundEnvelope &envelope, const NoiseFinderSettings &settings)
{
    const double bucket = envelope.bucketSeconds;
    const qsizetype count = envelope.size();
    const auto buckets = [bucket](double seconds) { return qsizetype(std::lround(seconds / bucket)); };
    const qsizetype shortest = std::max<qsizetype>(1, buckets(settings.shortest));
    const qsizetype longest = std::max(shortest, buckets(settings.longest));
    const qsizetype halfWindow = std::max<qsizetype>(0, buckets(settings.smoothing) / 2);
    if (count < shortest)
        return std::nullopt;

    const bool hasBand = envelope.bandRms.size() == count;
    const QList<float> &judged = hasBand ? envelope.bandRms : envelope.rms;
    QList<double> raw(count);
    for (qsizetype i = 0; i < count; ++i)
        raw[i] = amplitudeToDb(judged[i]);
    const QList<double> level = medianSmoothed(raw, halfWindow);
    QList<double> crossings;
    if (envelope.crossings.size() == count) {
        QList<double> rawCrossings(count);
        for (qsizetype i = 0; i < count; ++i)
            rawCrossings[i] = envelope.crossings[i];
        crossings = medianSmoothed(rawCrossings, halfWindow);
    }
    const QList<double> sums = powerSums(envelope.rms);
    QList<bool> audible(count);
    for (qsizetype i = 0; i < count; ++i)
        audible[i] = amplitudeToDb(envelope.rms[i]) > settings.nearSilenceDb;

    // The floor: the level a small share of the recording stays under, near-silence aside.
    // The noise's usual level: the middle of what lies near the floor; a noise that swells and
    // fades (traffic) has its lulls at the floor and its pauses around the usual level.
    QList<double> heard;
    for (qsizetype i = 0; i < count; ++i) {
        if (audible[i])
            heard.append(level[i]);
    }
    if (heard.size() < shortest)
        return std::nullopt;
    const double floor = percentile(heard, settings.floorPercentile);
    QList<double> nearFloor;
    for (double value : std::as_const(heard)) {
        if (value <= floor + settings.tolerance)
            nearFloor.append(value);
    }
    const double usual = percentile(nearFloor, 0.5);
    const double ceiling = settings.steadyOnly ? usual + settings.tolerance
                                               : std::max(usual + settings.tolerance,
                                                          percentile(heard, 0.9) - UnderVoiceDb);

    // The pauses: runs of buckets at the noise's level, with a margin off each end; a voice that
    // barely rises out of the noise (under rain, a tone, hiss as loud as it) ends a run too, and
    // so does one that only changes the sound's colour (a voice's tail under heavy rain).
    const QList<bool> rises = voiceRises(level, buckets(RiseWindowSeconds), buckets(RiseSeconds));
    QList<bool> atNoise(count);
    for (qsizetype i = 0; i < count; ++i)
        atNoise[i] = audible[i] && level[i] <= ceiling && (!rises[i] || !settings.steadyOnly);
    QList<bool> changed(count, false); // the colour: judged where the envelope has the band
    if (hasBand && settings.steadyOnly) {
        QList<double> rawLow(count);
        for (qsizetype i = 0; i < count; ++i)
            rawLow[i] = amplitudeToDb(envelope.rms[i]) - raw[i];
        changed = colourChanges(crossings, medianSmoothed(rawLow, halfWindow), atNoise, shortest,
                                buckets(RiseSeconds), buckets(NoteSeconds));
    }
    QList<Run> pauses;
    const auto quiet = [&](qsizetype i) { return atNoise[i] && !changed[i]; };
    for (qsizetype i = 0; i < count;) {
        if (!quiet(i)) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < count && quiet(end))
            ++end;
        const qsizetype length = end - i;
        const qsizetype after =
            std::min(buckets(settings.marginAfterVoice), qsizetype(settings.marginAfterShare * length));
        const qsizetype before =
            std::min(buckets(settings.marginBeforeVoice), qsizetype(settings.marginBeforeShare * length));
        // No margin where the recording itself begins or ends: no voice lies beyond.
        const Run run{i == 0 ? 0 : i + after, end == count ? count : end - before};
        if (run.size() >= shortest
            && (!settings.steadyOnly
                || (isSteady(level, crossings, run, settings)
                    && !changesNote(crossings, run.first, run.last, buckets(NoteSeconds)))))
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
    const NoiseStretch stretch{start, end};
    FoundNoise result{stretch, quietest};
    result.lowShareDb = lowShareDb(envelope, stretch);
    result.steadiness = judgeSteadiness(envelope, level, crossings, ceiling, {first, first + length}, bucket,
                                        settings.nearSilenceDb);
    // A noise that comes and goes is louder elsewhere than in its quiet stretch.
    const bool comesAndGoes =
        result.steadiness == NoiseSteadiness::Cycling || result.steadiness == NoiseSteadiness::Bursts;
    const SpeechAndNoiseLevels levels = speechAndNoiseLevels(envelope, stretch, !comesAndGoes);
    result.speechDb = levels.speechDb;
    if (comesAndGoes)
        result.meanNoiseDb = levels.noiseDb;
    return result;
}

double lowShareDb(const SoundEnvelope &envelope, const NoiseStretch &stretch)
{
    const qsizetype first = envelope.bucketAt(stretch.start);
    const qsizetype last = std::max(first + 1, std::min(envelope.size(), envelope.bucketAt(stretch.end)));
    if (envelope.bandRms.size() != envelope.size() || envelope.isEmpty())
        return 0;
    const QList<double> band = powerSums(envelope.bandRms);
    return envelope.levelDb(first, last) - levelOf(band, first, last);
}

QString describeFoundNoise(const std::optional<FoundNoise> &found)
{
    if (!found)
        return QCoreApplication::translate("qor::NoiseFinder", "No steady noise-only stretch found.");
    const long level = std::lround(found->levelDb);
    const QString levelText = level < 0 ? QStringLiteral("\u2212%1").arg(-level) : QString::number(level);
    return QCoreApplication::translate("qor::NoiseFinder", "Noise-only stretch found: %1\u2013%2 (%3 dB)")
        .arg(formatStretchPoint(found->stretch.start), formatStretchPoint(found->stretch.end), levelText);
}

} // namespace qor
