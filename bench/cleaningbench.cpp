// How well a recording is cleaned: "Find the noise" and sox's noisered at the suggested
// removal value, at the page's default 0.21 and at the best value for each recording, against
// ffmpeg's afftdn with its noise sampled on the same stretch, the reference method.
//
// On the set of noisy spoken recordings (tests/support/speechset), each made of a clean voice
// and a noise, every cleaning is measured against the clean voice:
//   seg   segmental SNR gain, dB: the mean over 20 ms frames of the voice (each clamped to
//         -10..35 dB) of the voice against what differs from it, cleaned less noisy;
//   snr   the same over the whole recording at once;
//   floor how much quieter the true pauses are after the cleaning, dB;
//   hf    the 3-8 kHz level of the voice after the cleaning against the clean voice's, dB
//         (negative: the cleaning took some of the voice's consonants).
// The held-back part of the set, never used to choose the finder's figures or the suggestion's
// steps, is reported apart.
//
//   qorcleanbench [--keep DIR]
//
// bench/noisebench.sh builds and runs it.

#include "core/noisefinder.h"
#include "core/removalsuggestion.h"

#include "support/media.h"
#include "support/speechset.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int Rate = 16000;
const QList<double> Values{0.02, 0.05, 0.1, 0.15, 0.21, 0.3};

void print(const QString &line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

// A file's sound as 16 kHz mono samples.
QList<float> samplesOf(const QString &path)
{
    QProcess process;
    process.start(QStringLiteral("ffmpeg"), {"-nostdin", "-loglevel", "error", "-i", path, "-ac", "1", "-ar",
                                             QString::number(Rate), "-f", "f32le", "-"});
    process.waitForFinished(-1);
    const QByteArray bytes = process.readAllStandardOutput();
    QList<float> samples(bytes.size() / 4);
    for (qsizetype i = 0; i < samples.size(); ++i)
        samples[i] = qFromLittleEndian<float>(bytes.constData() + 4 * i);
    return samples;
}

double db(double power)
{
    return 10.0 * std::log10(std::max(power, 1e-20));
}

// A cleaned version lined up with the noisy recording: afftdn's output comes later by its
// analysis window (400 samples here); sox's noisered comes on time.
QList<float> aligned(const QList<float> &noisy, const QList<float> &version)
{
    constexpr qsizetype MaxLag = 4096;
    const qsizetype from = std::min<qsizetype>(noisy.size() / 4, Rate);
    const qsizetype to = std::min(noisy.size(), version.size() - MaxLag);
    qsizetype best = 0;
    double bestSum = -1e300;
    for (qsizetype lag = 0; lag < MaxLag && to > from; lag += 1) {
        double sum = 0;
        for (qsizetype i = from; i < to; i += 4)
            sum += double(noisy[i]) * version[i + lag];
        if (sum > bestSum) {
            bestSum = sum;
            best = lag;
        }
    }
    return version.mid(best);
}

// Frames of 20 ms lying wholly inside the spans.
template<typename F>
void forFrames(const QList<speechset::Span> &spans, qsizetype length, F f)
{
    constexpr qsizetype Frame = Rate / 50;
    for (const auto &span : spans) {
        for (qsizetype at = qsizetype(span.start * Rate); at + Frame <= std::min(length, qsizetype(span.end * Rate));
             at += Frame)
            f(at, Frame);
    }
}

struct Measures
{
    double seg = 0, snr = 0, floor = 0, hf = 0;
};

// A second-order high-pass at 3 kHz: the consonants' band.
QList<float> highPassed(const QList<float> &x)
{
    const double w0 = 2 * M_PI * 3000.0 / Rate, alpha = std::sin(w0) / std::sqrt(2.0), a0 = 1 + alpha;
    const double b0 = (1 + std::cos(w0)) / 2 / a0, b1 = -(1 + std::cos(w0)) / a0, a1 = -2 * std::cos(w0) / a0,
                 a2 = (1 - alpha) / a0;
    QList<float> y(x.size());
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (qsizetype i = 0; i < x.size(); ++i) {
        const double out = b0 * x[i] + b1 * x1 + b0 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x[i], y2 = y1, y1 = out;
        y[i] = float(out);
    }
    return y;
}

// The measures of one version of a recording against its clean voice.
Measures measure(const QList<float> &clean, const QList<float> &version, const speechset::Recording &recording)
{
    const qsizetype length = std::min(clean.size(), version.size());
    Measures m;
    double segSum = 0;
    int frames = 0;
    forFrames(recording.speech, length, [&](qsizetype at, qsizetype n) {
        double signal = 0, error = 0;
        for (qsizetype i = at; i < at + n; ++i) {
            signal += double(clean[i]) * clean[i];
            error += double(version[i] - clean[i]) * (version[i] - clean[i]);
        }
        segSum += std::clamp(db(signal) - db(error), -10.0, 35.0);
        ++frames;
    });
    m.seg = frames ? segSum / frames : 0;
    double signal = 0, error = 0;
    for (qsizetype i = 0; i < length; ++i) {
        signal += double(clean[i]) * clean[i];
        error += double(version[i] - clean[i]) * (version[i] - clean[i]);
    }
    m.snr = db(signal) - db(error);
    double pause = 0;
    qsizetype pauseCount = 0;
    forFrames(recording.pauses, length, [&](qsizetype at, qsizetype n) {
        for (qsizetype i = at; i < at + n; ++i)
            pause += double(version[i]) * version[i];
        pauseCount += n;
    });
    m.floor = db(pause / std::max<qsizetype>(1, pauseCount));
    const QList<float> cleanHigh = highPassed(clean), versionHigh = highPassed(version);
    double cleanPower = 0, versionPower = 0;
    forFrames(recording.speech, length, [&](qsizetype at, qsizetype n) {
        for (qsizetype i = at; i < at + n; ++i) {
            cleanPower += double(cleanHigh[i]) * cleanHigh[i];
            versionPower += double(versionHigh[i]) * versionHigh[i];
        }
    });
    m.hf = db(versionPower) - db(cleanPower);
    return m;
}

// Gains of a cleaning over the noisy recording.
Measures gains(const Measures &noisy, const Measures &cleaned)
{
    return {cleaned.seg - noisy.seg, cleaned.snr - noisy.snr, noisy.floor - cleaned.floor, cleaned.hf};
}

QString row(const Measures &m)
{
    return QStringLiteral("%1 %2 %3 %4")
        .arg(m.seg, 6, 'f', 2).arg(m.snr, 6, 'f', 2).arg(m.floor, 6, 'f', 1).arg(m.hf, 6, 'f', 1);
}

bool soxClean(const QString &source, const QString &profile, double value, const QString &output)
{
    return media::run(QStringLiteral("sox"), {source, output, "noisered", profile, QString::number(value)});
}

// afftdn with its noise sampled on the stretch; its noise floor set to the stretch's level,
// without which ffmpeg 5.1's afftdn left these recordings as they were.
bool afftdnClean(const QString &source, const qor::NoiseStretch &stretch, double levelDb, const QString &output)
{
    const QString filter = QStringLiteral("asendcmd=c='%1 afftdn sn start;%2 afftdn sn stop',afftdn=nf=%3")
                               .arg(stretch.start, 0, 'f', 3).arg(stretch.end, 0, 'f', 3)
                               .arg(std::clamp(levelDb, -80.0, -20.0), 0, 'f', 1);
    return media::run(QStringLiteral("ffmpeg"), {"-nostdin", "-y", "-loglevel", "error", "-i", source, "-af", filter,
                                                 output});
}

struct Totals
{
    int recordings = 0, inside = 0, none = 0, rightlyNone = 0;
    QList<double> seg = QList<double>(Values.size() + 3, 0.0); // each value, suggested, best, afftdn
    int worseThanInput = 0;                                     // with the suggested value
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir temporary;
    QString folder = temporary.path();
    const QStringList args = app.arguments();
    if (const int keep = int(args.indexOf(QStringLiteral("--keep"))); keep >= 0 && keep + 1 < args.size()) {
        folder = args[keep + 1];
        QDir().mkpath(folder);
    }
    const QList<speechset::Recording> set = speechset::makeSet(folder);
    if (set.isEmpty())
        return 1;

    Totals parts[2];
    print(QStringLiteral("recording | part | snr est | found | inside | value: seg snr floor hf | 0.21 | best (v) | afftdn"));
    for (const auto &recording : set) {
        Totals &totals = parts[recording.heldBack ? 1 : 0];
        ++totals.recordings;
        const QList<float> noisySamples = samplesOf(recording.path);
        qor::EnvelopeBuilder builder(Rate);
        builder.add(noisySamples.constData(), noisySamples.size());
        const auto found = qor::findNoiseStretch(builder.envelope());
        const QString part = recording.heldBack ? QStringLiteral("held back") : QStringLiteral("tuned");
        if (!found) {
            ++totals.none;
            if (recording.noNoiseOnly)
                ++totals.rightlyNone;
            print(QStringLiteral("%1 | %2 | - | none | %3").arg(recording.name, part,
                                                               recording.noNoiseOnly ? "right (music)" : "MISSED"));
            continue;
        }
        const bool inside = recording.pauseHolding(found->stretch.start, found->stretch.end) != nullptr;
        totals.inside += inside ? 1 : 0;
        const QList<float> clean = samplesOf(recording.cleanPath);
        const Measures noisy = measure(clean, noisySamples, recording);

        const QString work = QDir(folder).filePath(recording.name);
        const QString sample = work + QStringLiteral("/sample.wav"), profile = work + QStringLiteral("/profile.prof");
        media::run(QStringLiteral("sox"), {recording.path, sample, "trim", QString::number(found->stretch.start),
                                           "=" + QString::number(found->stretch.end)});
        media::run(QStringLiteral("sox"), {sample, "-n", "noiseprof", profile});
        QList<Measures> byValue;
        for (double value : Values) {
            const QString output = work + QStringLiteral("/clean-%1.wav").arg(value);
            soxClean(recording.path, profile, value, output);
            byValue.append(gains(noisy, measure(clean, samplesOf(output), recording)));
        }
        const double suggested = qor::suggestedRemovalValue(found->snrDb());
        const QString suggestedFile = work + QStringLiteral("/clean-suggested.wav");
        soxClean(recording.path, profile, suggested, suggestedFile);
        const Measures atSuggested = gains(noisy, measure(clean, samplesOf(suggestedFile), recording));
        qsizetype best = 0;
        for (qsizetype i = 1; i < byValue.size(); ++i) {
            if (byValue[i].seg > byValue[best].seg)
                best = i;
        }
        const QString afftdn = work + QStringLiteral("/afftdn.wav");
        afftdnClean(recording.path, found->stretch, found->levelDb, afftdn);
        const Measures reference = gains(noisy, measure(clean, aligned(noisySamples, samplesOf(afftdn)), recording));

        for (qsizetype i = 0; i < byValue.size(); ++i)
            totals.seg[i] += byValue[i].seg;
        totals.seg[Values.size()] += atSuggested.seg;
        totals.seg[Values.size() + 1] += byValue[best].seg;
        totals.seg[Values.size() + 2] += reference.seg;
        totals.worseThanInput += atSuggested.seg < 0 ? 1 : 0;
        QStringList all;
        for (qsizetype i = 0; i < byValue.size(); ++i)
            all << QStringLiteral("%1:%2").arg(Values[i]).arg(byValue[i].seg, 0, 'f', 2);
        print(QStringLiteral("%1 | %2 | %3 | %4-%5 | %6 | %7: %8 | %9 | %10 (%11) | %12 | %13 | all seg %14")
                  .arg(recording.name, part)
                  .arg(found->snrDb(), 0, 'f', 1)
                  .arg(found->stretch.start, 0, 'f', 2).arg(found->stretch.end, 0, 'f', 2)
                  .arg(inside ? "yes" : "NO")
                  .arg(suggested).arg(row(atSuggested))
                  .arg(row(byValue[Values.indexOf(0.21)]))
                  .arg(row(byValue[best])).arg(Values[best])
                  .arg(row(reference))
                  .arg(reference.seg > atSuggested.seg + 1.0 ? QStringLiteral("afftdn +%1 dB").arg(reference.seg - atSuggested.seg, 0, 'f', 1) : QString("-"))
                  .arg(all.join(' ')));
    }
    for (int p = 0; p < 2; ++p) {
        const Totals &t = parts[p];
        const int cleaned = t.recordings - t.none;
        print(QStringLiteral("\n%1: %2 recordings; stretch inside a true pause in %3, none found in %4 (%5 of them "
                             "rightly: music all along); suggested value worse than the input in %6")
                  .arg(p ? "held back" : "tuned").arg(t.recordings).arg(t.inside).arg(t.none).arg(t.rightlyNone)
                  .arg(t.worseThanInput));
        QStringList means;
        for (qsizetype i = 0; i < Values.size(); ++i)
            means << QStringLiteral("%1: %2").arg(Values[i]).arg(t.seg[i] / std::max(1, cleaned), 0, 'f', 2);
        means << QStringLiteral("suggested: %1").arg(t.seg[Values.size()] / std::max(1, cleaned), 0, 'f', 2)
              << QStringLiteral("best: %1").arg(t.seg[Values.size() + 1] / std::max(1, cleaned), 0, 'f', 2)
              << QStringLiteral("afftdn: %1").arg(t.seg[Values.size() + 2] / std::max(1, cleaned), 0, 'f', 2);
        print(QStringLiteral("mean segmental SNR gain, dB: ") + means.join(QStringLiteral(", ")));
    }
    return 0;
}
