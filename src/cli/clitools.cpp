#include "cli/clitools.h"

#include "core/process/toolversions.h"
#include "core/program/plainmessages.h"

#include <QCoreApplication>
#include <QProcess>

namespace qor::cli {

// The tool's first version line; empty when it cannot be run. The program waits for it: nothing
// else runs yet.
static QString askVersion(Tool tool, const QString &program)
{
    if (ProcessToolRun::launchErrorNumber(program) != 0)
        return {};
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, versionArguments(tool));
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished(1000);
        return {};
    }
    return versionLine(process.readAll());
}

QString toolsProblem(const JobTools &tools, bool needsSox)
{
    const QString missing =
        missingToolsSentence(tools.ffmpeg, needsSox ? tools.sox : tools.ffmpeg, tools.ffprobe);
    if (!missing.isEmpty())
        return missing;
    QList<std::pair<Tool, QString>> needed = {{Tool::Ffmpeg, tools.ffmpeg}, {Tool::Ffprobe, tools.ffprobe}};
    if (needsSox)
        needed.append({Tool::Sox, tools.sox});
    for (const auto &[tool, program] : needed) {
        const QVersionNumber version = parseToolVersion(tool, askVersion(tool, program));
        if (!isRecentEnough(tool, version))
            return toolTooOldMessage(tool, version);
    }
    return {};
}

QString versionReport(const JobTools &tools)
{
    QString report = QStringLiteral("qorvideotools-cli %1\n").arg(QCoreApplication::applicationVersion());
    for (const auto &[tool, program] :
         {std::pair{Tool::Ffmpeg, tools.ffmpeg}, std::pair{Tool::Ffprobe, tools.ffprobe}, std::pair{Tool::Sox, tools.sox}}) {
        const QString line = askVersion(tool, program);
        report += line.isEmpty() ? missingToolSentence(toolName(tool)) : line;
        report += QLatin1Char('\n');
    }
    return report;
}

} // namespace qor::cli
