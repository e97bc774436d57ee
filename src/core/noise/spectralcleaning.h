#pragma once

#include "core/process/commandline.h"

#include <QString>

namespace qor {

// ffmpeg's afftdn, set from the marked stretch: its noise floor is the stretch's RMS level, and
// its reduction grows with the removal value (0.21, the page's default, is about afftdn's own 12 dB).
struct SpectralCleaning
{
    static constexpr double LowestFloorDb = -80.0; // afftdn's range for its noise floor
    static constexpr double HighestFloorDb = -20.0;
    static constexpr double ReductionPerValue = 60.0; // dB of reduction for a removal value of 1

    double noiseFloorDb = -50;
    double reductionDb = 12;
    // afftdn first listens to the stretch itself (played ahead of the recording and cut off
    // again), so that it knows the noise's spectrum and not only its floor. Off for a noise
    // that is not steady: one stretch's spectrum would not fit the rest of it.
    bool sampled = true;

    static SpectralCleaning fromStretch(double stretchLevelDb, double removalValue);
};

// afftdn hands its output on two quarters of its 50 ms window late (400 samples at 16 kHz,
// 1102 at 44.1 kHz); the filter below pads the end by as much and cuts that many samples from
// the start, so the cleaned sound lines up with the source to the sample and keeps its length.
int spectralDelaySamples(int sampleRate);

// The filter graph for one sound input, e.g. unsampled
// "[0:a]apad=pad_len=400,afftdn=nf=-48.0:nr=12.6,atrim=start_sample=400,asetpts=PTS-STARTPTS";
// sampled, the stretch is cut from the input and played first while afftdn samples it, and cut
// off again with the delay. With the sample rate unknown (0), times are cut in seconds (to the
// sample at rates that are a multiple of 40 Hz, within one sample at the others).
QString spectralFilter(const SpectralCleaning &cleaning, int sampleRate, double stretchStart = 0,
                       double stretchEnd = 0);

// The same with the noise in a file of its own (input 0, the stretch as cut) ahead of the sound
// (input 1), as the preview cleans: times in seconds, the output cut to `seconds`.
QString spectralFilterWithSample(const SpectralCleaning &cleaning, double sampleSeconds, double seconds);

// ffmpeg cleaning a sound file: ffmpeg -i "<in>" -filter_complex "<graph>" [-c:a <codec>] "<out>",
// the input as CommandLine::input() names it.
CommandLine spectralCleanCommand(const QString &ffmpegProgram, const QString &input, const QString &output,
                                 const SpectralCleaning &cleaning, int sampleRate, double stretchStart,
                                 double stretchEnd, const QString &codec = {});

} // namespace qor
