#pragma once

#include "support/speechset.h"

#include <QList>
#include <QString>

// What a cleaning did to a recording, measured against its clean voice.
namespace cleaning {

constexpr int Rate = 16000;

// A file's sound as 16 kHz mono samples.
QList<float> samplesOf(const QString &path);

struct Measures
{
    double seg = 0; // segmental SNR: mean over 20 ms frames of the voice, each clamped to -10..35 dB
    double lsd = 0; // log-spectral distance to the clean voice over its frames, dB (lower is better)
};

Measures measure(const QList<float> &clean, const QList<float> &version, const speechset::Recording &recording);

// The gains of a cleaning over the noisy recording: segmental SNR up, log-spectral distance down.
struct Gains
{
    double seg = 0;
    double lsd = 0; // how much closer to the clean voice's spectrum, dB (negative: further)
    bool harmless() const { return seg >= -0.05 && lsd >= -0.05; }
};

Gains gains(const Measures &noisy, const Measures &cleaned);

// Samples by which a version lags the noisy recording (cross-correlation over +-maxLag).
int lagOf(const QList<float> &noisy, const QList<float> &version, int maxLag = 2048);

// The true speech-to-noise ratio: the clean voice's power over its speech against the power of
// what the noise added over the whole recording, dB.
double trueSnrDb(const QList<float> &clean, const QList<float> &noisy, const speechset::Recording &recording);

} // namespace cleaning
