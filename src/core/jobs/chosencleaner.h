#pragma once

#include "core/jobs/noiseremovaljob.h"
#include "core/media/mediaprobe.h"
#include "core/noise/cleaner.h"
#include "core/process/commandline.h"

#include <QString>
#include <QStringList>

namespace qor {

// The cleaner a request runs (Automatic resolved) and its removal value as sox and ffmpeg read it,
// typed (once checked) or suggested.
Cleaner cleanerToRun(const NoiseRemovalRequest &request);
QString removalValueToRun(const NoiseRemovalRequest &request);

// The spectral cleaner's run: ffmpeg cleans the work file into the clean work file, at the work
// file's precision.
CommandLine spectralCleaningCommand(const QString &ffmpegProgram, const NoiseRemovalRequest &request,
                                    const WorkFiles &files, const MediaInfo &source);

// " -c:a pcm_s24le" where ffmpeg writes the spectral cleaner's WAV result from a work file of
// more than 16 bits: a WAV keeps the work file's precision, as sox's own WAV does. Empty otherwise.
CommandLine spectralWavPrecision(const NoiseRemovalRequest &request, const MediaInfo &source);

// Why a request that follows a suggestion to leave the recording as it is runs nothing; empty for any other.
QString leftAsItIs(const NoiseRemovalRequest &request);

// What "Done!" says of the cleaner when it is not the noise profile as chosen; empty otherwise.
QStringList cleanerNotes(const NoiseRemovalRequest &request);

} // namespace qor
