#pragma once

#include "core/process/commandline.h"

#include <QByteArray>
#include <QString>
#include <QVersionNumber>

namespace qor {

// Which version of a tool is installed, and whether it is recent enough for the jobs' command
// lines: ffmpeg and ffprobe 5.1 (the first with -fps_mode), sox 14.4.

// The arguments that make the tool print its version: "-version", or "--version" for sox.
QStringList versionArguments(Tool tool);
// The first line the tool printed, e.g. "ffmpeg version 5.1.6-0+deb12u1 Copyright ...".
QString versionLine(const QByteArray &output);
// The release in that line; null for a build that names none (a git snapshot "N-113195-g...").
QVersionNumber parseToolVersion(Tool tool, const QString &line);
QVersionNumber minimumToolVersion(Tool tool);
// True when the release is recent enough, or unknown (a snapshot is taken as recent).
bool isRecentEnough(Tool tool, const QVersionNumber &version);

// "ffmpeg 4.4.2 is too old: version 5.1 or later is needed."
QString toolTooOldMessage(Tool tool, const QVersionNumber &version);

} // namespace qor
