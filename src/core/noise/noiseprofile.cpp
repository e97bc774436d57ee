/*
 * Builds the command line that cuts a stretch of sound and the one that has sox profile it; both
 * are only returned here, for the caller to run.
 */
#include "core/noise/noiseprofile.h"

#include "core/noise/noisestretch.h"

#include <algorithm>
#include <cmath>

namespace qor {

CommandLine noiseProfileCommand(const QString &soxProgram, const QString &sample, const QString &profile)
{
    return CommandLine(Tool::Sox, soxProgram)
        .literal(QStringLiteral(" "))
        .quoted(sample)
        .literal(QStringLiteral(" -n noiseprof "))
        .quoted(profile);
}

// Seconds as ffmpeg reads them, to the microsecond: "1.21".
static QString secondsText(double seconds)
{
    QString text = QString::number(seconds, 'f', 6);
    // Six decimals always leave a point, so the trimming stops there: 10 gives "10.000000", then
    // "10.", then "10".
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    return text.endsWith(QLatin1Char('.')) ? text.chopped(1) : text;
}

CommandLine soundStretchCut(CommandLine ffmpeg, const QString &input, double start, double end, const QString &output,
                            const QString &startText, const QString &endText)
{
    // A start of 7.2 seeks the input to 6, then cuts from 1.2, and the end loses the same 6; a
    // start under 2 gives 0, so no seek.
    const double from = std::floor(std::max(0.0, start - 1.0));
    if (from > 0)
        ffmpeg.literal(QStringLiteral(" -ss ")).value(formatFieldTime(from));
    return ffmpeg.literal(QStringLiteral(" "))
        .input(input)
        .literal(QStringLiteral(" -map 0:a:0 -ss "))
        .value(from > 0 ? secondsText(start - from) : startText)
        .literal(QStringLiteral(" -to "))
        .value(from > 0 ? secondsText(end - from) : endText)
        .literal(QStringLiteral(" "))
        .quoted(output);
}

} // namespace qor
