#pragma once

#include "core/jobs/job.h"

#include <QString>

namespace qor::cli {

// The tools a command needs, found as the window finds them (beside the program, else on PATH):
// why they cannot be used (missing, too old), or empty.
QString toolsProblem(const JobTools &tools, bool needsSox);

// "qorvideotools-cli 0.1.0" and each tool's first version line, or that it is missing.
QString versionReport(const JobTools &tools);

} // namespace qor::cli
