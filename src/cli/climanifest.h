#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <optional>

namespace qor::cli {

// A manifest is a JSON-lines file, one job a line:
//   {"job": "denoise", "input": "/v/a.wav", "output": "/v/a_QorNR.wav", "options": {"strength": "0.3"}}
// "input" may be a list (a join's clips); an option that is true is a flag, any other value is
// the option's value. Lines are counted from 0; blank lines and lines starting with "#" are not
// counted.

// The index to run: a number, or "auto" for the schedulers' variables (SLURM_ARRAY_TASK_ID,
// JOB_COMPLETION_INDEX, AWS_BATCH_JOB_ARRAY_INDEX, the first one set). Nothing when none is.
std::optional<int> manifestIndex(const QString &index, const QProcessEnvironment &environment);

// The command line the line stands for, the program's name first, with passedOn (run options
// such as --skip-existing) after the job's own. False with the reason when it cannot be read.
bool manifestCommandLine(const QString &manifestFile, int index, const QStringList &passedOn,
                         QStringList *arguments, QString *error);

// The manifest line of one denoise job.
QByteArray denoiseManifestLine(const QString &input, const QString &output, const QString &noiseStart,
                               const QString &noiseEnd, const QString &strength);

} // namespace qor::cli
