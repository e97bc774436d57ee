/*
 * Builds the opening of a concat reader command, where the order of the inputs fixes the numbers
 * that later options use. The list is input 0, the chapters' file, if there is one, is 1, and the
 * first clip comes last. At least one clip is required.
 */
#include "core/join/joinconcatinput.h"

#include "core/join/joinclipfacts.h"

#include <QDir>

namespace qor::joining {

ConcatInput concatInput(JoinPlan &plan, const JoinPlanRequest &request, const ConcatPlacement &placement,
                        bool byPicture)
{
    const QString list = QDir(request.workFolder).filePath(QStringLiteral("qorjoin-list.txt"));
    QString text = QStringLiteral("ffconcat version 1.0\n");
    for (const JoinClip &clip : request.clips)
        text += concatListEntry(clip.path) + QLatin1Char('\n') + placement(clip);
    plan.files.append({list, text.toUtf8()});
    plan.workFiles.append(list);

    // Planned before the tags, whose input number depends on it: 2 with a chapters' file, 1
    // without.
    const QString chapters = planChapters(plan, request, byPicture);
    CommandLine command(Tool::Ffmpeg, request.ffmpegProgram);
    command.literal(QStringLiteral(" -f concat -safe 0 -i ")).quoted(list);
    if (!chapters.isEmpty())
        command.append(chaptersInput(chapters));
    RecordingTags tags = recordingTags(request.clips.first().info, chapters.isEmpty() ? 1 : 2, request.output);
    // The clip is opened again only when there are tag options to read from it.
    if (!tags.options.piecesText().isEmpty())
        command.literal(QStringLiteral(" -i ")).quoted(request.clips.first().path);
    if (!chapters.isEmpty())
        command.literal(QStringLiteral(" -map_chapters 1"));
    return {command, tags};
}

} // namespace qor::joining
