/*
 * Asks ffmpeg, ffprobe and, where wanted, sox for their versions, and turns the answers into
 * either one sentence that refuses the run or a printable report. Both public functions build a
 * list of tools and hand it to askVersions, whose answers come back in the same order, so a tool
 * and its line are matched by index alone.
 */
#include "cli/clitools.h"

#include "core/process/toolversions.h"
#include "core/process/plainmessages.h"

#include <QCoreApplication>
#include <QProcess>

#include <memory>
#include <vector>

namespace qor::cli {

// Each tool's first version line, empty for one that cannot be run. The tools are asked at once
// and the program waits for them: nothing else runs yet.
static QStringList askVersions(const QList<std::pair<Tool, QString>> &tools)
{
    // A tool that cannot be launched keeps a null entry here, so this list stays as long as the
    // tools' and the indexes still match.
    std::vector<std::unique_ptr<QProcess>> processes;
    for (const auto &[tool, program] : tools) {
        std::unique_ptr<QProcess> process;
        if (ProcessToolRun::launchErrorNumber(program) == 0) {
            process = std::make_unique<QProcess>();
            process->setProcessChannelMode(QProcess::MergedChannels);
            process->start(program, versionArguments(tool));
        }
        processes.push_back(std::move(process));
    }
    QStringList lines;
    for (const auto &process : processes) {
        // waitForFinished also returns false for a process that has already ended, so the state is
        // looked at first; without that, a quick tool's answer would be thrown away.
        if (!process || (process->state() != QProcess::NotRunning && !process->waitForFinished(10000))) {
            if (process) {
                process->kill();
                process->waitForFinished(1000);
            }
            lines << QString();
            continue;
        }
        lines << versionLine(process->readAll());
    }
    return lines;
}

QString toolsProblem(const JobTools &tools, bool needsSox)
{
    // When sox is not needed, ffmpeg's path takes its place, so a missing sox is not reported.
    const QString missing =
        missingToolsSentence(tools.ffmpeg, needsSox ? tools.sox : tools.ffmpeg, tools.ffprobe);
    if (!missing.isEmpty())
        return missing;
    QList<std::pair<Tool, QString>> needed = {{Tool::Ffmpeg, tools.ffmpeg}, {Tool::Ffprobe, tools.ffprobe}};
    if (needsSox)
        needed.append({Tool::Sox, tools.sox});
    const QStringList lines = askVersions(needed);
    for (int i = 0; i < needed.size(); ++i) {
        const QVersionNumber version = parseToolVersion(needed.at(i).first, lines.at(i));
        if (!isRecentEnough(needed.at(i).first, version))
            return toolTooOldMessage(needed.at(i).first, version);
    }
    return {};
}

QString versionReport(const JobTools &tools)
{
    QString report = QStringLiteral("qorvideotools-cli %1\n").arg(QCoreApplication::applicationVersion());
    const QList<std::pair<Tool, QString>> all = {
        {Tool::Ffmpeg, tools.ffmpeg}, {Tool::Ffprobe, tools.ffprobe}, {Tool::Sox, tools.sox}};
    const QStringList lines = askVersions(all);
    for (int i = 0; i < all.size(); ++i)
        report += (lines.at(i).isEmpty() ? missingToolSentence(toolName(all.at(i).first)) : lines.at(i))
            + QLatin1Char('\n');
    return report;
}

} // namespace qor::cli
