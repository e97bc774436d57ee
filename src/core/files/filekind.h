#pragma once

#include "core/process/commandline.h" // toolPath()

#include <QString>
#include <QStringList>

namespace qor {

// What a job reads and writes must be plain files. ffmpeg reads a name such as
// "concat:a.mp4|b.mp4" or "file:clip.mp4" as a protocol, and a device, a FIFO or a folder given as
// a file either hangs the tool or has it write where it must not. These helpers make every name
// a plain absolute path (which ffmpeg cannot take for a protocol) and say why one may not be used.

// An input's path: a "file:" address becomes its local path, a relative name the path from the
// working folder. A name with another protocol prefix is kept as typed, for inputProblem() to
// refuse when it names no file here. No file is looked at: it is called on the window's thread.
QString inputPath(const QString &name);

// A destination's path: a "file:" address becomes its local path; a relative name lies in the
// folder of the job's (first) source, where the proposed names lie too.
QString destinationPath(const QString &name, const QString &source);

// Why the path cannot be read as an input, naming it: "\"concat:a.mp4|b.mp4\" is not a file.",
// "\"/v/clips\" is a folder, not a file.", ... Empty when it is a regular file or a link to one.
QString inputProblem(const QString &path);

// Why the destination cannot be written as a file: what it names is (or a link leads to) a
// folder, a device, a FIFO or a socket. Empty when it is a regular file or nothing yet.
QString destinationNodeProblem(const QString &path);

// Everything a job checks about its files before it starts: each input is a file, the
// destination may be written, and it is none of the inputs and not in the work folder.
QString jobFilesProblem(const QStringList &inputs, const QString &destination, const QString &workFolder);

} // namespace qor
