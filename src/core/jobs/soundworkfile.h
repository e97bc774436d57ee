#pragma once

#include "core/media/mediaprobe.h"
#include "core/process/commandline.h"

#include <QString>
#include <QStringList>

namespace qor {

// The WAV work file the noise job decodes the source's first sound track into, and sox cleans.

// A WAV file's sizes are 32-bit. Past 4 GiB ffmpeg and sox write them wrapped round, sox then reads
// a shorter sound (noisered stops on a multi-channel one: "drained asymmetrically") and ffprobe
// may read a sox-written one for minutes. A work file that may grow past it is written as Sony
// Wave64 (.w64) instead, which ffmpeg and sox both write and read whole.
inline constexpr qint64 WavSizeLimit = 0xFFFFFFFFLL;

// The noise job's work files inside the work folder. The picture is read from the source
// itself when the cleaned sound is put back, so it needs none.
struct WorkFiles
{
    QString soundTempFile;
    QString cleanSoundFile;
    QString noiseSampleFile;
    QString noiseProfileFile;

    static WorkFiles inFolder(const QString &tempDir);
    QStringList paths() const; // in the order they are deleted

    // The same files with those that may pass WavSizeLimit named .w64: the work file and the
    // cleaned one for the recording's length (see workSoundLength), the sample for the stretch's.
    // Files of a length nobody knows keep their names.
    WorkFiles sizedFor(const MediaInfo &source, bool fromFileStart, double stretchSeconds) const;
    bool wave64() const; // whether the work file is a .w64
};

// Deletes the work files that exist; missing ones and empty paths are passed over.
void deleteWorkFiles(const WorkFiles &files);
// Deletes what an earlier run may have left under these names, in either size's form (.wav and
// .w64): ffmpeg would ask before writing over it. Known before the source is read.
void deleteStaleWorkFiles(const WorkFiles &files);

// Whether sox writes this kind of sound file itself (.wav, .flac, .aif, .aiff); any other is
// encoded by ffmpeg from the cleaned WAV.
bool soxWritesSound(const QString &destination);

// Whether sox writes a sound result of this kind itself when the work file is a .w64: it writes
// .wav and .aiff sizes in 32 bits, so ffmpeg writes those (a .wav as RF64 where it needs to, see
// largeResultOptions); FLAC holds any length.
bool soxWritesLargeSound(const QString &destination);

// Why a sound result cannot be written at this size, or empty: an AIFF's sizes are 32-bit too, and
// neither ffmpeg nor sox writes a larger form of it.
QString largeSoundProblem(const QString &destination, bool wave64);

// What ffmpeg adds before a sound result's name when the work file is a .w64: " -rf64 auto" for a
// .wav, which keeps a plain WAV header until the file passes 4 GiB; nothing otherwise.
QString largeResultOptions(const QString &destination, bool wave64);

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
