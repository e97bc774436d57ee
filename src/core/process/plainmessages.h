#pragma once

#include "core/program/hostsystem.h"

#include <QString>

namespace qor {

class ToolRun;

// What a job's failure came from, kept as data when it happened: its plain words are made from
// this, never read back from the failure sentence. Empty for a failure the job words itself (a
// refusal, a full disk, a result found wanting).
struct ToolFailure
{
    QString tool;          // "ffmpeg", "sox", "ffprobe"; empty for the system's own words
    QString toolLine;      // the tool's (or the system's) own line that says why
    bool notStarted = false;
    int errorNumber = 0;   // the system's error number, for a tool that could not be started

    bool isEmpty() const { return tool.isEmpty() && toolLine.isEmpty(); }
    // The failure of a run that ended badly; empty for one that was cancelled or gave no answer.
    static ToolFailure of(const ToolRun &run);
};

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

// How a job ended (its status text, "Joining videos... failed: ffmpeg ended with exit code 1.
// <line>"), told in the user's words when what it came from is one of the common failures; the
// status text is then the details.
PlainFailure explainFailure(const QString &statusText, const ToolFailure &failure);

// What to do about a tool that is not there, for the tool's name ("ffmpeg", "sox", "ffprobe"):
// the Debian package to install, or on Windows the folder beside the program it belongs in.
QString missingToolSentence(const QString &toolName, HostSystem system = runningSystem());

// A sentence naming the tools among these programs that cannot be run, or an empty string.
QString missingToolsSentence(const QString &ffmpeg, const QString &sox, const QString &ffprobe);

} // namespace qor
