#pragma once

#include "core/media/mediaprobe.h"
#include "core/process/commandline.h"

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

// Whether sox decodes the source's sound into the work file: a bare AMR file (a phone call), whose
// silence compression (DTX) ffmpeg's own decoder cannot read.
bool soxDecodesSound(const MediaInfo &source);

// sox's run that decodes such a source into the work file.
CommandLine soxDecodeCommand(const QString &soxProgram, const QString &source, const QString &workFile);

// What goes before "-i <source>" so that ffmpeg counts the source's time from the file's start
// whichever of its tracks it reads. In MPEG transport and program streams (TV recordings, DVDs)
// ffmpeg otherwise counts from the first track it reads, the sound alone when the sound is cut
// out and the picture when it is put back, and the sound comes out late by the difference. A
// time offset that is not zero keeps it from doing so; a microsecond moves nothing.
QString fileStartOrigin(const MediaInfo &source);

// Samples of silence added after the sound for sox's noisered, which drops the last part of
// its last window (1000 to 1600 samples), and cut off again after it.
inline constexpr int NoiseredTailSamples = 4096;

} // namespace qor
