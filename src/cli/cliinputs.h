#pragma once

#include <QString>
#include <QStringList>

namespace qor::cli {

// The inputs of a run: those given as arguments, each wildcard ("*.mkv", "clip?.wav") that
// names no file itself expanded here, as the shell would have done (cmd.exe does not), then
// the lines of the input list. A wildcard that matches nothing stays as given, for the job to
// say that there is no such file.
QStringList expandWildcards(const QStringList &arguments);

// One path a line; blank lines are passed over, a line's end may be "\r\n". "-" reads standard
// input. False with the reason when the list cannot be read.
bool readInputList(const QString &listFile, QStringList *paths, QString *error);

} // namespace qor::cli
