// How well a recording is cleaned, by each of the program's two cleaners and under the suggestion.
//
// On the set of noisy spoken recordings (tests/support/speechset), each made of a clean voice
// and a noise, for each recording:
//   - the stretch "Find the noise" proposes, against the true pauses, and what it says of the
//     noise's steadiness;
//   - the speech-to-noise figure it gives against the true one (the clean voice's power over its
//     speech against the power of what the noise added, over the whole recording);
//   - the segmental SNR gain (20 ms frames of the voice, each clamped to -10..35 dB) and the
//     log-spectral distance gain (how much closer the cleaned voice's spectrum comes to the clean
//     voice's, 32 ms frames, dB) of the noise profile (sox, as the job runs it) and the spectral
//     cleaner (ffmpeg's afftdn, as the job runs it: its delay compensated, checked here by
//     cross-correlation), each at every value tried, at its value under the rule, under the
//     suggestion, and the better of the two at their values.
// The held-back part of the set is reported apart.
//
//   qorcleanbench [--keep DIR] [--raw FILE] [--only NAME,...] [--finder-only]
//
// bench/noisebench.sh builds and runs it.

#include "cleaningmeasures.h"
#include "cleaningtables.h"

#include "core/noise/noisefinder.h"
#include "core/noise/removalsuggestion.h"
#include "core/noise/spectralcleaning.h"

#include "support/media.h"
#include "support/speechset.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>

using namespace cleaning;

namespace {

// Cleans the whole recording as the job does, from a profile of the stretch: sox pads the end
// with silence for noisered's last window and trims back to the length that went in.
bool soxClean(const QString &source, const QString &profile, double value, double length, const QString &output)
{
    return media::run(QStringLiteral("sox"), {source, output, "pad", "0", "4096s", "noisered", profile,
                                              QString::number(value), "trim", "0", QString::number(length, 'f', 6)});
}

bool spectralClean(const QString &source, const qor::FoundNoise &found, double value, int rate, const QString &output)
{
    qor::SpectralCleaning cleaning = qor::SpectralCleaning::fromStretch(found.levelDb, value);
    // As the job runs it for the suggestion: the stretch's spectrum sampled for a steady noise.
    cleaning.sampled = found.steadiness == qor::NoiseSteadiness::Steady && qgetenv("QOR_BENCH_UNSAMPLED").isEmpty();
    const auto command = qor::spectralCleanCommand(QStringLiteral("ffmpeg"), source, output, cleaning, rate,
                                                   found.stretch.start, found.stretch.end);
    return media::run(QStringLiteral("ffmpeg"), QStringList{"-nostdin", "-y", "-loglevel", "error"} + command.arguments());
}

// --try "sox:0.1" or "sp:0.21:EXTRA" / "spu:0.1:EXTRA" (afftdn sampled or not, EXTRA ahead of its
// own options, e.g. "nt=w:ad=0.5"): one line of gains per recording and cleaning, to explore a rule.
void tryCleanings(const QStringList &tries, const speechset::Recording &recording, const qor::FoundNoise &found,
                  const QString &profile, double length, const QString &work, const QList<float> &clean,
                  const Measures &before)
{
    int n = 0;
    for (const QString &tried : tries) {
        const QStringList parts = tried.split(QLatin1Char(':'));
        const QString output = work + QStringLiteral("/try-%1.wav").arg(n++);
        const double value = parts.value(1).toDouble();
        if (parts[0] == QLatin1String("sox")) {
            soxClean(recording.path, profile, value, length, output);
        } else {
            qor::SpectralCleaning cleaning = qor::SpectralCleaning::fromStretch(found.levelDb, value);
            cleaning.sampled = parts[0] == QLatin1String("sp");
            QString graph = qor::spectralFilter(cleaning, recording.rate, found.stretch.start, found.stretch.end);
            if (parts.size() > 2)
                graph.replace(QStringLiteral("afftdn=nf="), QStringLiteral("afftdn=%1:nf=").arg(parts.mid(2).join(':')));
            media::run(QStringLiteral("ffmpeg"), {"-nostdin", "-y", "-loglevel", "error", "-i", recording.path,
                                                 "-filter_complex", graph, output});
        }
        const Gains g = gains(before, measure(clean, samplesOf(output), recording));
        printf("%-24s %5.1f %4.1f %d %-28s %6.2f / %6.2f%s\n", qPrintable(recording.name), found.snrDb(),
               found.lowShareDb, int(found.steadiness), qPrintable(tried),
               g.seg, g.lsd, g.harmless() ? "" : " WORSE");
        fflush(stdout);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir temporary;
    QString folder = temporary.path();
    QString rawPath;
    QStringList only;
    QStringList tries;
    const QStringList args = app.arguments();
    const bool finderOnly = args.contains(QStringLiteral("--finder-only"));
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--keep"))
            folder = args[++i];
        else if (args[i] == QLatin1String("--raw"))
            rawPath = args[++i];
        else if (args[i] == QLatin1String("--try"))
            tries << args[++i];
        else if (args[i] == QLatin1String("--only"))
            only = args[++i].split(QLatin1Char(','));
    }
    QDir().mkpath(folder);
    const QList<speechset::Recording> set = speechset::makeSet(folder);
    if (set.isEmpty())
        return 1;
    QFile raw(rawPath);
    if (!rawPath.isEmpty() && !raw.open(QIODevice::WriteOnly | QIODevice::Text))
        return 1;

    QList<RecordingResult> results;
    for (const auto &recording : set) {
        if (!only.isEmpty() && !only.contains(recording.name))
            continue;
        RecordingResult result;
        result.recording = recording;
        const QList<float> noisy = samplesOf(recording.path);
        const QList<float> clean = samplesOf(recording.cleanPath);
        qor::EnvelopeBuilder builder(Rate);
        builder.add(noisy.constData(), noisy.size());
        result.found = qor::findNoiseStretch(builder.envelope());
        result.trueSnrDb = trueSnrDb(clean, noisy, recording);
        if (!result.found || finderOnly) {
            results << result;
            continue;
        }
        const Measures before = measure(clean, noisy, recording);
        const QString work = QDir(folder).filePath(recording.name);
        QDir().mkpath(work);
        const QString sample = work + QStringLiteral("/sample.wav"), profile = work + QStringLiteral("/profile.prof");
        const auto &stretch = result.found->stretch;
        media::run(QStringLiteral("ffmpeg"), {"-nostdin", "-y", "-loglevel", "error", "-i", recording.path, "-ss",
                                             QString::number(stretch.start), "-to", QString::number(stretch.end), sample});
        media::run(QStringLiteral("sox"), {sample, "-n", "noiseprof", profile});
        const double length = media::duration(recording.path);
        if (!tries.isEmpty()) {
            tryCleanings(tries, recording, *result.found, profile, length, work, clean, before);
            continue;
        }
        for (double value : SoxValues) {
            const QString output = work + QStringLiteral("/sox-%1.wav").arg(value);
            soxClean(recording.path, profile, value, length, output);
            result.sox << gains(before, measure(clean, samplesOf(output), recording));
        }
        for (double value : SpectralValues) {
            const QString output = work + QStringLiteral("/spectral-%1.wav").arg(value);
            spectralClean(recording.path, *result.found, value, recording.rate, output);
            const QList<float> cleaned = samplesOf(output);
            result.spectral << gains(before, measure(clean, cleaned, recording));
            if (value == SpectralValues.first()) {
                result.spectralLag = lagOf(noisy, cleaned);
                result.spectralLengthDiff = int(cleaned.size() - noisy.size());
            }
        }
        if (raw.isOpen()) {
            QStringList fields{recording.name, recording.secondHeldBack ? "held2" : recording.heldBack ? "held" : "tuned", recording.noise,
                               QString::number(result.found->snrDb(), 'f', 2), QString::number(result.trueSnrDb, 'f', 2),
                               QString::number(int(result.found->steadiness))};
            for (const Gains &g : std::as_const(result.sox))
                fields << QString::number(g.seg, 'f', 3) << QString::number(g.lsd, 'f', 3);
            for (const Gains &g : std::as_const(result.spectral))
                fields << QString::number(g.seg, 'f', 3) << QString::number(g.lsd, 'f', 3);
            raw.write(fields.join(QLatin1Char('\t')).toUtf8() + '\n');
            raw.flush();
        }
        results << result;
    }
    printTables(results);
    return 0;
}
