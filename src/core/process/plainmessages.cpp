/*
 * Turns the failure of a tool run into a sentence the user can act on. ToolFailure::of() draws
 * from the run the tool's name and the line that tells of the failure, or the error number when
 * the tool did not start. explainFailure() then looks for a known phrase in that line: if one is
 * found, the plain sentence comes first and the status text second, otherwise the status text
 * stands alone. The sentences for missing tools serve both a failed start and a check of the
 * program paths made without any run.
 */
#include "core/process/plainmessages.h"

#include "core/process/toolrun.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QList>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>

namespace qor {

// The context must be the one named in the QT_TRANSLATE_NOOP entries below, or their translations
// are not found.
static QString tr(const char *text)
{
    return QCoreApplication::translate("qor::PlainMessages", text);
}

// The file a line is about: what stands before ": <reason>", without ffmpeg's "[demuxer @ 0x..]"
// context or sox's quotes. Only the name is said; the whole path is in the details.
static QString fileBefore(const QString &line, qsizetype reasonAt)
{
    // The prefixes are anchored to the start, so they go one after another, the context first and
    // the quotes last. "sox FAIL formats: can't open input file `/a/b.mp3': No such file or
    // directory" is cut at the reason, loses its colon, then the sox prefix, then the quotes, and
    // ends as "b.mp3".
    QString file = line.left(reasonAt).trimmed();
    if (file.endsWith(QLatin1Char(':')))
        file.chop(1);
    static const QRegularExpression context(QStringLiteral("^\\[[^\\]]*\\]\\s*"));
    file.remove(context);
    static const QRegularExpression errorPrefix(
        QStringLiteral("^(Error (writing trailer of|opening (input|output) file)|Could not open file)\\s*:?\\s*"));
    file.remove(errorPrefix);
    static const QRegularExpression soxPrefix(
        QStringLiteral("^sox (FAIL|WARN) \\w+:?\\s*(can't (open|write)( input| output)? file\\s*)?"));
    file.remove(soxPrefix);
    static const QRegularExpression quotes(QStringLiteral("^[`'\"](.*)[`'\"]$"));
    const QRegularExpressionMatch quoted = quotes.match(file);
    if (quoted.hasMatch())
        file = quoted.captured(1);
    // Lines that name no file ("Error opening output files: ...", "av_interleaved_write_frame(): ...").
    const bool looksLikeFile = (file.contains(QLatin1Char('.')) || file.contains(QLatin1Char('/')))
        && !file.contains(QLatin1Char('(')) && !file.contains(QLatin1String("rror"));
    // Text that fails the test gives an empty name, and the sentence without a file is used.
    if (!looksLikeFile)
        return {};
    return QFileInfo(file).fileName();
}

static QString named(const QString &file, const QString &withFile, const QString &withoutFile)
{
    return file.isEmpty() ? withoutFile : withFile.arg(file);
}

QString explainToolLine(const QString &line)
{
    // The first text is the tool's own wording, compared with the raw line and so not translated.
    // The two sentences are only marked here and are translated at each use, because the table is
    // built once and kept.
    struct Case
    {
        const char *said;
        const char *withFile;
        const char *withoutFile;
    };
    static const QList<Case> cases = {
        {"moov atom not found", QT_TRANSLATE_NOOP("qor::PlainMessages",
            "\"%1\" is damaged or was never finished (a recording cut off?). Try another copy of it."),
         QT_TRANSLATE_NOOP("qor::PlainMessages",
            "The file is damaged or was never finished (a recording cut off?). Try another copy of it.")},
        {"Invalid data found when processing input", QT_TRANSLATE_NOOP("qor::PlainMessages",
            "\"%1\" is not a video or sound file. Choose a media file."),
         QT_TRANSLATE_NOOP("qor::PlainMessages", "The file is not a video or sound file. Choose a media file.")},
        {"no handler for file extension", QT_TRANSLATE_NOOP("qor::PlainMessages",
            "\"%1\" is not a sound file sox can read. Choose a media file."),
         QT_TRANSLATE_NOOP("qor::PlainMessages", "The file is not a sound file sox can read. Choose a media file.")},
        {"No such file or directory", QT_TRANSLATE_NOOP("qor::PlainMessages",
            "\"%1\" is not there any more. Was it moved, renamed or deleted? Choose it again."),
         QT_TRANSLATE_NOOP("qor::PlainMessages",
            "A file is not there any more. Was it moved, renamed or deleted? Choose it again.")},
        {"Permission denied", QT_TRANSLATE_NOOP("qor::PlainMessages",
            "You are not allowed to use \"%1\". Check its permissions, or save to a folder of your own."),
         QT_TRANSLATE_NOOP("qor::PlainMessages",
            "A file or folder may not be used. Check its permissions, or save to a folder of your own.")},
        {"No space left on device", QT_TRANSLATE_NOOP("qor::PlainMessages",
            "The disk is full: \"%1\" could not be written. Free some room, or save to another disk."),
         QT_TRANSLATE_NOOP("qor::PlainMessages",
            "The disk is full. Free some room, or save to another disk.")},
    };
    // The first entry of the table found anywhere in the line wins, whatever its place in the
    // line.
    for (const Case &known : cases) {
        const qsizetype at = line.indexOf(QLatin1String(known.said), 0, Qt::CaseInsensitive);
        if (at < 0)
            continue;
        // Only what stands before the phrase is searched for a name. "[mov @ 0x55] moov atom not
        // found" has nothing there but the context, so it gets "The file is damaged...".
        const QString file = fileBefore(line, at);
        return named(file, tr(known.withFile), tr(known.withoutFile));
    }
    // Empty means that no phrase is known; explainFailure() then keeps the status text.
    return {};
}

// An empty result means there is nothing to explain.
ToolFailure ToolFailure::of(const ToolRun &run)
{
    const ToolOutcome outcome = run.outcome();
    switch (outcome.kind) {
    case ToolOutcome::Kind::Succeeded:
        // sox says "FAIL" and exits with 0 when the disk is full, among others.
        if (run.reportedFailure().isEmpty())
            return {};
        return {run.command().toolName(), run.reportedFailure()};
    // The exit already tells of the failure, so the last message is taken as its reason.
    case ToolOutcome::Kind::ExitedWithError:
    case ToolOutcome::Kind::Crashed:
        return {run.command().toolName(), run.lastMessage()};
    // A tool that did not start has printed nothing: the line stays empty, and the flag and the
    // system's error number take its place.
    case ToolOutcome::Kind::LaunchFailed:
        return {run.command().toolName(), QString(), true, outcome.errorNumber};
    // Neither ending has a tool line to explain, so the status text is shown as it is.
    case ToolOutcome::Kind::Cancelled:
    case ToolOutcome::Kind::GaveNoAnswer:
        return {};
    }
    return {};
}

PlainFailure explainFailure(const QString &statusText, const ToolFailure &failure)
{
    if (failure.isEmpty())
        return {statusText, {}};
    // Looked at before the tool line, which is empty for a run that did not start.
    if (failure.notStarted) {
        // ENOENT is the system's word for a program that is not there, so the advice is how to
        // install it. Any other number, such as EACCES, is put into words by strerror(), in the
        // local encoding.
        if (failure.errorNumber == ENOENT)
            return {missingToolSentence(failure.tool), statusText};
        return {QCoreApplication::translate("qor::PlainMessages",
                                            "%1 could not be started (%2). Check that it may be run.")
                    .arg(failure.tool, QString::fromLocal8Bit(std::strerror(failure.errorNumber))),
                statusText};
    }
    const QString sentence = explainToolLine(failure.toolLine);
    if (sentence.isEmpty())
        return {statusText, {}};
    return {sentence, statusText};
}

QString missingToolSentence(const QString &toolName, HostSystem system)
{
    const bool sox = toolName == QLatin1String("sox");
    // ffprobe is sent to ffmpeg's folder, as everything but sox is: "Put ffprobe.exe in the
    // ffmpeg\bin folder".
    if (system == HostSystem::Windows) {
        return QCoreApplication::translate("qor::PlainMessages",
                                           "%1 is missing. Put %2 in the %3 folder beside the program.")
            .arg(toolName, toolName + QStringLiteral(".exe"),
                 sox ? QStringLiteral("sox") : QStringLiteral("ffmpeg\\bin"));
    }
    // Debian keeps many of sox's formats in packages of their own, so libsox-fmt-all is named with
    // it. ffprobe comes in the ffmpeg package.
    const QString package = sox ? QStringLiteral("sox libsox-fmt-all") : QStringLiteral("ffmpeg");
    const QString beside = sox ? QStringLiteral("sox/sox") : QStringLiteral("ffmpeg/bin/") + toolName;
    // One arg() call fills all three places at once, so a '%' in one text is not taken for the
    // place of another.
    return QCoreApplication::translate("qor::PlainMessages",
                                       "%1 is missing. On Debian or Ubuntu: sudo apt install %2. "
                                       "Or put it beside the program, as %3.")
        .arg(toolName, package, beside);
}

static bool canRun(const QString &program)
{
    // A bare name is looked up in PATH, a name with a separator is tested as the file itself.
    // isFile() is needed because a folder may carry the executable permission too.
    if (!program.contains(QLatin1Char('/')) && !program.contains(QLatin1Char('\\')))
        return !QStandardPaths::findExecutable(program).isEmpty();
    const QFileInfo file(program);
    return file.isFile() && file.isExecutable();
}

// Empty when all three can be run; otherwise one sentence for each missing tool, joined by blanks.
QString missingToolsSentence(const QString &ffmpeg, const QString &sox, const QString &ffprobe)
{
    QStringList sentences;
    if (!canRun(ffmpeg))
        sentences << missingToolSentence(QStringLiteral("ffmpeg"));
    if (!canRun(sox))
        sentences << missingToolSentence(QStringLiteral("sox"));
    // ffprobe comes with ffmpeg: said apart only when ffmpeg is there.
    if (sentences.isEmpty() || canRun(ffmpeg)) {
        // With only sox missing the list is not empty, yet ffmpeg runs, so ffprobe is still
        // checked. With ffmpeg missing it is not, as the advice for ffmpeg covers both.
        if (!canRun(ffprobe))
            sentences << missingToolSentence(QStringLiteral("ffprobe"));
    }
    return sentences.join(QLatin1Char(' '));
}

} // namespace qor
