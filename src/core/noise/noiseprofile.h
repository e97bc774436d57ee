#pragma once

#include "core/process/commandline.h"

#include <QString>

namespace qor {

// sox's profile of the noise in a noise-only sample, which its noisered then takes out of the
// recording: sox "<sample>" -n noiseprof "<profile>". The noise job and the preview both make it so.
CommandLine noiseProfileCommand(const QString &soxProgram, const QString &sample, const QString &profile);

} // namespace qor
