#pragma once

#include "core/mediaprobe.h"

#include <QString>

namespace qor {

// The WAV work file the noise job decodes the source's first sound track into, and sox cleans.

// The PCM codec that keeps the track's precision: 24 or 32 bits, or 32-bit float, where the
// source has them; empty for ffmpeg's 16 bits (lossy sound and 16-bit sources).
QString workSoundCodec(const MediaInfo &source);

// How long the work file is, in seconds: the track's length, and for a video also the time
// from the file's start to the sound's, which the work file fills with silence. -1 when the
// source does not say, or only guesses (.aac, .mp3, .amr and other bare sound streams, .ts).
double workSoundLength(const MediaInfo &source, bool fromFileStart);

// Samples of silence added after the sound for sox's noisered, which drops the last part of
// its last window (1000 to 1600 samples), and cut off again after it.
inline constexpr int NoiseredTailSamples = 4096;

} // namespace qor
