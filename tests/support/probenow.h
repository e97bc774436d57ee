#pragma once

#include "core/media/mediaprobe.h"

#include <QCoreApplication>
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
        // Worded as the program's own probe words it, in the language the program speaks.
        info.error = QCoreApplication::translate("qor::ToolRun", "%1 could not be started: %2")
                         .arg(QStringLiteral("ffprobe"), process.errorString());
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
