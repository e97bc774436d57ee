#include "core/noise/noiseprofile.h"

namespace qor {

CommandLine noiseProfileCommand(const QString &soxProgram, const QString &sample, const QString &profile)
{
    return CommandLine(Tool::Sox, soxProgram)
        .literal(QStringLiteral(" "))
        .quoted(sample)
        .literal(QStringLiteral(" -n noiseprof "))
        .quoted(profile);
}

} // namespace qor
