#pragma once

#include "core/process/commandline.h"

#include <QString>
#include <QStringList>

namespace qor {

// A command line as a POSIX shell reads it back into the same argv: each argument bare when it
// holds only characters no shell treats specially, else between single quotes (a quote inside
// written '\''). What a script or a dry run prints for a person to paste; tools themselves never
// run through a shell.
QString shellQuoted(const QString &argument);
QString shellCommand(const QString &program, const QStringList &arguments);
QString shellCommand(const CommandLine &command);

} // namespace qor
