/*
 * Measures the filter graph, then either quotes it into the option or queues it in the plan as a
 * work file; nothing is written to disk here.
 */
#include "core/join/joingraphfile.h"

#include <QDir>

namespace qor::joining {

QString graphFileFor(const QString &graph, const QString &workFolder, JoinPlan &plan)
{
    const QByteArray bytes = graph.toUtf8();
    // A graph of exactly 32,768 bytes still goes in the argument.
    if (bytes.size() <= LongestGraphArgument)
        return {};
    const QString file = QDir(workFolder).filePath(QStringLiteral("qorjoin-graph.txt"));
    plan.files.append({file, bytes});
    // JoinJob::cleanUp removes what workFiles lists; an entry in files alone would stay behind.
    plan.workFiles.append(file);
    return file;
}

CommandLine filterGraphOption(const QString &graph, const QString &workFolder, JoinPlan &plan)
{
    CommandLine option(Tool::Ffmpeg, QString());
    if (const QString file = graphFileFor(graph, workFolder, plan); !file.isEmpty())
        option.literal(QStringLiteral("-filter_complex_script ")).quoted(file);
    else
        option.literal(QStringLiteral("-filter_complex ")).quoted(graph);
    return option;
}

} // namespace qor::joining
