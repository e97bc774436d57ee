#pragma once

#include <QString>
#include <QStringList>

namespace qor {

// Why a job must not write to this destination, or empty: it is one of the job's inputs
// (under any name: a link, another case on a case-insensitive volume, ...), or it lies in the
// program's work folder, whose files the jobs write and remove.
QString destinationRefusal(const QString &destination, const QStringList &inputs, const QString &workFolder);

} // namespace qor
