#pragma once

#include <QString>

namespace qor {

// Whether a tool program can be started, asked by a job's check on its own thread so that
// starting the job's runs needs no look at the disk: a program on a disk or share that stops
// answering holds up the check, never the window. Only startable programs are kept; one that
// goes after its check fails to start, and says why then.
class ProgramCheck
{
public:
    // The file that runs for program: a bare name ("ffmpeg") is looked up on the PATH, as the
    // system would.
    static QString programFile(const QString &program);
    // Looks at the disk: 0 when program can be started (and keeps its file), else the error
    // number starting it would give.
    static int check(const QString &program);
    // The file of a program found startable by check(), empty when none was.
    static QString knownFile(const QString &program);
};

} // namespace qor
