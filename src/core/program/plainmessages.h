#pragma once

#include "core/program/hostsystem.h"

#include <QString>

namespace qor {

// A failure told in the user's words, and the tool's own words it came from.
struct PlainFailure
{
    QString sentence; // names the file and says what to do; the text itself when nothing is known of it
    QString details;  // the tool's own line(s); empty when the text was not recognised
    bool recognised() const { return !details.isEmpty(); }
};

// One line a tool printed ("clip.mp4: Invalid data found when processing input", "sox FAIL
// formats: can't open input file `a.wav': No such file or directory") as a sentence, or an
// empty string when the line is not one of the common failures.
QString explainToolLine(const QString &line);

// How a job ended ("Joining videos... failed: ffmpeg ended with exit code 1. <line>"), told in
// the user's words when its tool's line is one of the common failures.
PlainFailure explainFailure(const QString &statusText);

// What to do about a tool that is not there, for the tool's name ("ffmpeg", "sox", "ffprobe"):
// the Debian package to install, or on Windows the folder beside the program it belongs in.
QString missingToolSentence(const QString &toolName, HostSystem system = runningSystem());

// A sentence naming the tools among these programs that cannot be run, or an empty string.
QString missingToolsSentence(const QString &ffmpeg, const QString &sox, const QString &ffprobe);

} // namespace qor
