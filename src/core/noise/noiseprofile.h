#pragma once

#include "core/process/commandline.h"

#include <QString>

namespace qor {

// sox's profile of the noise in a noise-only sample, which its noisered then takes out of the
// recording: sox "<sample>" -n noiseprof "<profile>". The noise job and the preview both make it so.
CommandLine noiseProfileCommand(const QString &soxProgram, const QString &sample, const QString &profile);

// A stretch of the recording's first sound track cut into a WAV file, the one way the noise job
// and the preview cut one: ffmpeg (program and first options) [-ss W] -i "<input>" -map 0:a:0
// -ss S -to E "<output>". A late stretch is sought in the input, not decoded from the file's
// start: ffmpeg starts on a whole second W one to two before it, where the decoder settles, and
// cuts it there (sought to the stretch itself, an MP3's first 20 to 40 ms come out silent, which
// would leave the profile and the preview a gap). Within the first second the cut is made from
// the start, with S and E as written: startText and endText.
CommandLine soundStretchCut(CommandLine ffmpeg, const QString &input, double start, double end, const QString &output,
                            const QString &startText, const QString &endText);

} // namespace qor
