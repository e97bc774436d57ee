/*
 * Builds the arguments that ask a tool for its version, then reads the release out of what it
 * printed and compares it with the oldest one accepted. Output passes through versionLine,
 * parseToolVersion and isRecentEnough in that order.
 */
#include "core/process/toolversions.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace qor {

QStringList versionArguments(Tool tool)
{
    return {tool == Tool::Sox ? QStringLiteral("--version") : QStringLiteral("-version")};
}

QString versionLine(const QByteArray &output)
{
    // Trimming also drops the carriage return that a "\r\n" line end leaves behind.
    return QString::fromLocal8Bit(output).section(QLatin1Char('\n'), 0, 0).trimmed();
}

QVersionNumber parseToolVersion(Tool tool, const QString &line)
{
    // "ffmpeg version 5.1.6-0+deb12u1", "ffprobe version n6.1", "sox:      SoX v14.4.2".
    static const QRegularExpression ffmpegForm(QStringLiteral("version n?(\\d+(?:\\.\\d+)+)"));
    static const QRegularExpression soxForm(QStringLiteral("SoX v(\\d+(?:\\.\\d+)+)"));
    const QRegularExpressionMatch match = (tool == Tool::Sox ? soxForm : ffmpegForm).match(line);
    // Both patterns need at least one dot, so "version n6.1" gives 6.1, while "version N-113195"
    // gives a null version, which isRecentEnough accepts.
    return match.hasMatch() ? QVersionNumber::fromString(match.captured(1)) : QVersionNumber();
}

QVersionNumber minimumToolVersion(Tool tool)
{
    return tool == Tool::Sox ? QVersionNumber(14, 4) : QVersionNumber(5, 1);
}

bool isRecentEnough(Tool tool, const QVersionNumber &version)
{
    return version.isNull() || version >= minimumToolVersion(tool);
}

QString toolTooOldMessage(Tool tool, const QVersionNumber &version)
{
    return QCoreApplication::translate("qor::Tools", "%1 %2 is too old: version %3 or later is needed.")
        .arg(toolName(tool), version.toString(), minimumToolVersion(tool).toString());
}

} // namespace qor
