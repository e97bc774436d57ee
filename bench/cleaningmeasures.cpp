/*
 * Decodes sound files to samples and scores a version of a recording against its clean voice. A
 * caller loads its files through samplesOf, measures the noisy and the cleaned version against the
 * same clean voice, and hands both results to gains, which turns them into differences where
 * positive is better. Samples are compared index by index and nothing is aligned first, so a delay
 * in a version counts as error; lagOf is the separate check for that. Lists of unequal length are
 * compared over the shorter one.
 */
#include "cleaningmeasures.h"

#include <QProcess>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

namespace cleaning {

namespace {

constexpr double LsdRangeDb = 50.0;

// The floor keeps the logarithm finite: zero power gives -200 dB instead of minus infinity.
double db(double power)
{
    return 10.0 * std::log10(std::max(power, 1e-20));
}

// Frames of a length lying wholly inside the spans, every hop samples.
template<typename F>
void forFrames(const QList<speechset::Span> &spans, qsizetype length, qsizetype frame, qsizetype hop, F f)
{
    // A frame that would cross the end of its span or of the samples is dropped, not padded. A
    // span from 1.0 to 1.25 s covers samples 16000 to 20000: it holds twelve 320-sample frames
    // side by side, and the last 160 samples go unused.
    for (const auto &span : spans) {
        const qsizetype end = std::min(length, qsizetype(span.end * Rate));
        for (qsizetype at = qsizetype(span.start * Rate); at + frame <= end; at += hop)
            f(at);
    }
}

// In-place radix-2 transform: the length must be a power of two.
void fft(std::vector<std::complex<double>> &x)
{
    const size_t n = x.size();
    // Puts the input in bit-reversed order, j counting up from its top bit: with 8 points, 1
    // changes places with 4 and 3 with 6. The test i < j swaps each pair once; without it the
    // second visit would undo the first.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(x[i], x[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> w = std::polar(1.0, -2 * M_PI / double(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> wn(1);
            for (size_t k = 0; k < len / 2; ++k, wn *= w) {
                const auto u = x[i + k], v = x[i + k + len / 2] * wn;
                x[i + k] = u + v;
                x[i + k + len / 2] = u - v;
            }
        }
    }
}

// Power spectrum in dB of a Hann-windowed frame.
std::vector<double> spectrumDb(const QList<float> &x, qsizetype at, qsizetype n)
{
    std::vector<std::complex<double>> bins(static_cast<size_t>(n));
    for (qsizetype i = 0; i < n; ++i)
        bins[size_t(i)] = x[at + i] * (0.5 - 0.5 * std::cos(2 * M_PI * double(i) / double(n)));
    fft(bins);
    // The input is real, so the upper half mirrors the lower one: 512 samples give 257 bins. The
    // levels are not scaled for window or length, which cancels out when two spectra made alike
    // are subtracted.
    std::vector<double> result(size_t(n / 2 + 1));
    for (size_t k = 0; k < result.size(); ++k)
        result[k] = db(std::norm(bins[k]));
    return result;
}

} // namespace

QList<float> samplesOf(const QString &path)
{
    QProcess process;
    process.start(QStringLiteral("ffmpeg"), {"-nostdin", "-loglevel", "error", "-i", path, "-ac", "1", "-ar",
                                             QString::number(Rate), "-f", "f32le", "-"});
    // Waits without a limit, as the default of 30 seconds could end the wait before a long file is
    // decoded. If ffmpeg cannot start, the list is empty, and measure then finds no frame and
    // returns zeros.
    process.waitForFinished(-1);
    const QByteArray bytes = process.readAllStandardOutput();
    QList<float> samples(bytes.size() / 4);
    for (qsizetype i = 0; i < samples.size(); ++i)
        samples[i] = qFromLittleEndian<float>(bytes.constData() + 4 * i);
    return samples;
}

Measures measure(const QList<float> &clean, const QList<float> &version, const speechset::Recording &recording)
{
    const qsizetype length = std::min(clean.size(), version.size());
    Measures m;
    double segSum = 0;
    int frames = 0;
    constexpr qsizetype Frame = Rate / 50;
    forFrames(recording.speech, length, Frame, Frame, [&](qsizetype at) {
        double signal = 0, error = 0;
        for (qsizetype i = at; i < at + Frame; ++i) {
            signal += double(clean[i]) * clean[i];
            error += double(version[i] - clean[i]) * (version[i] - clean[i]);
        }
        // A frame with signal energy 1 and error energy 0.1 scores 10 dB. Without the clamp an
        // identical frame, whose error sits at -200 dB, would outweigh the rest of the mean.
        segSum += std::clamp(db(signal) - db(error), -10.0, 35.0);
        ++frames;
    });
    m.seg = frames ? segSum / frames : 0;

    constexpr qsizetype Window = 512;
    double lsdSum = 0;
    int lsdFrames = 0;
    forFrames(recording.speech, length, Window, Window / 2, [&](qsizetype at) {
        // Both spectra floored 50 dB under the clean frame's strongest bin: what lies further
        // down is masked by the voice, and a bin at the 16-bit floor in one and a little above it
        // in the other would count as much as the voice's own formants.
        auto a = spectrumDb(clean, at, Window), b = spectrumDb(version, at, Window);
        const double floor = *std::max_element(a.begin(), a.end()) - LsdRangeDb;
        double sum = 0;
        for (size_t k = 0; k < a.size(); ++k) {
            // With the clean frame's strongest bin at 20 dB the floor is -30 dB: bins at -60 and
            // -45 dB then differ by nothing, while -10 against -45 dB counts as 20.
            const double x = std::max(a[k], floor), y = std::max(b[k], floor);
            sum += (x - y) * (x - y);
        }
        lsdSum += std::sqrt(sum / double(a.size()));
        ++lsdFrames;
    });
    m.lsd = lsdFrames ? lsdSum / lsdFrames : 0;
    return m;
}

Gains gains(const Measures &noisy, const Measures &cleaned)
{
    // The distance is subtracted the other way round because lower is better: from 8 dB down to 6
    // dB is a gain of 2.
    return {cleaned.seg - noisy.seg, noisy.lsd - cleaned.lsd};
}

int lagOf(const QList<float> &noisy, const QList<float> &version, int maxLag)
{
    // The margin of maxLag at both ends keeps i + lag inside the version at every lag. If the
    // lists are too short to leave anything between the margins, the loop does not run and the lag
    // is 0.
    const qsizetype from = maxLag, to = std::min(noisy.size(), version.size()) - maxLag;
    int best = 0;
    double bestSum = -1e300;
    for (int lag = -maxLag; lag <= maxLag && to > from; ++lag) {
        double sum = 0;
        // Every other sample is enough for the sum and halves the work; the lag itself still moves
        // by single samples.
        for (qsizetype i = from; i < to; i += 2)
            sum += double(noisy[i]) * version[i + lag];
        if (sum > bestSum) {
            bestSum = sum;
            best = lag;
        }
    }
    return best;
}

double trueSnrDb(const QList<float> &clean, const QList<float> &noisy, const speechset::Recording &recording)
{
    // The noise is the difference of the two lists, so they must be aligned and at the same level.
    // Both powers are means per sample, which makes the stretches comparable though they differ in
    // length: 0.01 against 0.0001 gives 20 dB. The divisors are at least 1, so empty input divides
    // by no zero.
    const qsizetype length = std::min(clean.size(), noisy.size());
    double noise = 0;
    for (qsizetype i = 0; i < length; ++i)
        noise += double(noisy[i] - clean[i]) * (noisy[i] - clean[i]);
    double speech = 0;
    qsizetype speechSamples = 0;
    for (const auto &span : recording.speech) {
        for (qsizetype i = qsizetype(span.start * Rate); i < std::min(length, qsizetype(span.end * Rate)); ++i) {
            speech += double(clean[i]) * clean[i];
            ++speechSamples;
        }
    }
    return db(speech / double(std::max<qsizetype>(1, speechSamples))) - db(noise / double(std::max<qsizetype>(1, length)));
}

} // namespace cleaning
