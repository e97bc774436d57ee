#pragma once

#include "core/media/mediaprobe.h"

#include <QProcess>

namespace qor {

// Probes and waits for the answer. Blocks, so the program never uses it: for tests and
// benchmarks, which read the media they made before they go on.
inline MediaInfo probeMediaNow(const QString &ffprobeProgram, const QString &path)
{
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(ffprobeProgram, probeArguments(path));
    if (!process.waitForStarted()) {
        MediaInfo info;
        info.error = QStringLiteral("%1 could not be started: %2").arg(ffprobeProgram, process.errorString());
        return info;
    }
    process.waitForFinished(-1);
    MediaInfo info = parseProbeOutput(process.readAllStandardOutput(), process.readAllStandardError());
    if (info.readable && (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)) {
        info.readable = false;
        info.error = QStringLiteral("ffprobe ended with exit code %1").arg(process.exitCode());
    }
    return info;
}

} // namespace qor
