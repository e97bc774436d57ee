/*
 * Builds the ffmpeg filter text, and for a whole file the command line around it, that takes noise
 * out with afftdn. Both graph builders keep one order of steps: pad the end, denoise, cut the
 * start, reset the timestamps. When the noise is sampled, a stretch of it is joined ahead of the
 * sound and the cut grows by its length. One builder takes that stretch from the sound itself, the
 * other from a separate input.
 */
#include "core/noise/spectralcleaning.h"

#include <algorithm>
#include <cmath>

namespace qor {

namespace {

constexpr double WindowSeconds = 0.05;
constexpr double LeastReductionDb = 0.01; // afftdn's range for its reduction
constexpr double MostReductionDb = 97.0;

QString decibels(double value)
{
    return QString::number(value, 'f', 1);
}

} // namespace

// A stretch at -95 dB gives a floor of -80; a removal value of 0.21 gives 0.21 * 60 = 12.6 dB,
// while 2 would ask for 120 and is held at 97.
SpectralCleaning SpectralCleaning::fromStretch(double stretchLevelDb, double removalValue)
{
    return {std::clamp(stretchLevelDb, LowestFloorDb, HighestFloorDb),
            std::clamp(removalValue * ReductionPerValue, LeastReductionDb, MostReductionDb)};
}

int spectralDelaySamples(int sampleRate)
{
    // afftdn's window is 50 ms rounded to the sample; it advances by a quarter of it and hands
    // on each stretch after two advances.
    const int window = int(std::lrint(sampleRate * WindowSeconds));
    // The quarter is truncated before it is doubled: at 22050 Hz a window of 1102 gives 275 and so
    // 550 samples, not 551.
    return 2 * (window / 4);
}

QString spectralFilter(const SpectralCleaning &cleaning, int sampleRate, double stretchStart, double stretchEnd)
{
    const QString denoise = QStringLiteral("afftdn=nf=%1:nr=%2").arg(decibels(cleaning.noiseFloorDb),
                                                                     decibels(cleaning.reductionDb));
    // Where a stretch of samples begins and ends, and a cut that far into the output.
    const bool known = sampleRate > 0;
    const auto samples = [sampleRate](double seconds) { return qint64(std::llround(seconds * sampleRate)); };
    const double delaySeconds = WindowSeconds / 2;
    const qint64 delay = known ? spectralDelaySamples(sampleRate) : 0;
    const QString pad = known ? QStringLiteral("apad=pad_len=%1").arg(delay)
                              : QStringLiteral("apad=pad_dur=%1").arg(delaySeconds);
    // An empty or reversed stretch, the default 0 to 0 included, leaves nothing to sample: only
    // the floor guides the cleaning.
    if (!cleaning.sampled || stretchEnd <= stretchStart) {
        const QString cut = known ? QStringLiteral("atrim=start_sample=%1").arg(delay)
                                  : QStringLiteral("atrim=start=%1").arg(delaySeconds);
        return QStringLiteral("[0:a]%1,%2,%3,asetpts=PTS-STARTPTS").arg(pad, denoise, cut);
    }
    const qint64 first = samples(stretchStart), last = samples(stretchEnd);
    const QString stretch = known ? QStringLiteral("atrim=start_sample=%1:end_sample=%2").arg(first).arg(last)
                                  : QStringLiteral("atrim=start=%1:end=%2").arg(stretchStart).arg(stretchEnd);
    // Taken from the rounded sample counts, so that sampling stops where the cut stretch ends. At
    // 16 kHz, 1 s to 3 s is 32000 samples: heard is 2 s and the cut starts at 32400.
    const double heard = known ? double(last - first) / sampleRate : stretchEnd - stretchStart;
    const QString cut = known ? QStringLiteral("atrim=start_sample=%1").arg(last - first + delay)
                              : QStringLiteral("atrim=start=%1").arg(heard + delaySeconds);
    // concat wants each part to start at time 0, hence the early asetpts; the stop time then
    // counts from the start of the joined sound.
    return QStringLiteral("[0:a]asplit[noise][sound];[noise]%1,asetpts=PTS-STARTPTS[heard];"
                          "[heard][sound]concat=n=2:v=0:a=1,asendcmd=c='0 afftdn sn start;%2 afftdn sn stop',"
                          "%3,%4,%5,asetpts=PTS-STARTPTS")
        .arg(stretch, QString::number(heard, 'f', 6), pad, denoise, cut);
}

QString spectralFilterWithSample(const SpectralCleaning &cleaning, double sampleSeconds, double seconds)
{
    const QString denoise = QStringLiteral("afftdn=nf=%1:nr=%2").arg(decibels(cleaning.noiseFloorDb),
                                                                     decibels(cleaning.reductionDb));
    const double delay = WindowSeconds / 2;
    if (!cleaning.sampled)
        return QStringLiteral("[1:a]apad=pad_dur=%1,%2,atrim=start=%1:duration=%3,asetpts=PTS-STARTPTS")
            .arg(delay).arg(denoise).arg(seconds);
    // With a 2 s sample, sampling stops at 2.000000 and the cut starts at 2.025000, past both the
    // sample and afftdn's delay.
    return QStringLiteral("[0:a]asetpts=PTS-STARTPTS[heard];[heard][1:a]concat=n=2:v=0:a=1,"
                          "asendcmd=c='0 afftdn sn start;%1 afftdn sn stop',apad=pad_dur=%2,%3,"
                          "atrim=start=%4:duration=%5,asetpts=PTS-STARTPTS")
        .arg(QString::number(sampleSeconds, 'f', 6)).arg(delay).arg(denoise)
        .arg(QString::number(sampleSeconds + delay, 'f', 6)).arg(seconds);
}

CommandLine spectralCleanCommand(const QString &ffmpegProgram, const QString &input, const QString &output,
                                 const SpectralCleaning &cleaning, int sampleRate, double stretchStart,
                                 double stretchEnd, const QString &codec)
{
    CommandLine command = CommandLine(Tool::Ffmpeg, ffmpegProgram)
                              .literal(QStringLiteral(" "))
                              .input(input)
                              .literal(QStringLiteral(" -filter_complex "))
                              .quoted(spectralFilter(cleaning, sampleRate, stretchStart, stretchEnd));
    // Must stand before the output, as ffmpeg applies options to the file that follows them.
    if (!codec.isEmpty())
        command.literal(QStringLiteral(" -c:a %1").arg(codec));
    return command.literal(QStringLiteral(" ")).quoted(output);
}

} // namespace qor
