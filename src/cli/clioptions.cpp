/*
 * Turns the program's arguments into a command with its options and inputs, or into a text and
 * exit code to end with. Two static tables drive it: the first argument is looked up among the
 * commands, and that command's scope decides which options the parser gets to know. readOptions()
 * then lays the given values over defaults set beforehand, and the closing checks cover what a
 * single option cannot show. Nothing is printed here and the program is not ended; the caller acts
 * on the returned result.
 */
#include "cli/clioptions.h"

#include "core/jobs/jobdefaults.h"
#include "core/noise/noisepreview.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <array>

namespace qor::cli {

namespace {

// One bit for each command, and Top for a line that names no command. An option's scope is the sum
// of the bits that take it: D | W | J is 7, which shares no bit with F (8), so find-noise does not
// know --preset. All must grow with any new bit.
enum Scope : unsigned { D = 1, W = 2, J = 4, F = 8, Top = 16, All = 31 };

// One option as the parser will be told of it. The description is the untranslated source text,
// and the value name also decides whether the option takes a value at all.
struct OptionSpec
{
    QStringList names;
    const char *description;
    const char *valueName; // nullptr: a flag
    unsigned scope;
};

// Whether the option was given; asking the parser about an option this command does not take
// would make it complain.
bool isSet(const QCommandLineParser &parser, const QString &name)
{
    // The parser lists options as they were typed, so "-o x" appears as "o" and "--output x" as
    // "output". An option with two names has to be looked for under both.
    const QStringList given = parser.optionNames();
    if (name == QLatin1String("output"))
        return given.contains(QLatin1String("o")) || given.contains(name);
    if (name == QLatin1String("help"))
        return given.contains(QLatin1String("h")) || given.contains(name);
    return given.contains(name);
}

QString text(const char *source)
{
    // The context must be the one the QT_TRANSLATE_NOOP marks use, or the lookup finds no
    // translation.
    return QCoreApplication::translate("qor::Cli", source);
}

const QList<OptionSpec> &optionSpecs()
{
    // Built once, on first use, with the texts left untranslated; they go through text() each time
    // a parser is filled, so the language in force at that moment counts.
    static const QList<OptionSpec> specs = {
        {{"o", "output"}, QT_TRANSLATE_NOOP("qor::Cli", "Write the result to FILE (one input only; required by join)."),
         "FILE", D | W | J},
        {{"output-dir"}, QT_TRANSLATE_NOOP("qor::Cli", "Save each result in DIR instead of beside its input."), "DIR",
         D | W | F},
        {{"input-list"},
         QT_TRANSLATE_NOOP("qor::Cli", "Read the inputs from FILE, one path a line; - reads standard input."), "FILE",
         D | W | J | F},
        {{"overwrite"}, QT_TRANSLATE_NOOP("qor::Cli", "Replace a destination that exists (default: refuse it)."),
         nullptr, D | W | J | Top},
        {{"skip-existing"},
         QT_TRANSLATE_NOOP("qor::Cli", "Skip an input whose destination exists, and say so (default: refuse it)."),
         nullptr, D | W | J | Top},
        {{"dry-run"},
         QT_TRANSLATE_NOOP("qor::Cli", "Print the command line of every step, quoted for a POSIX shell, and run none."),
         nullptr, D | W | J | Top},
        {{"progress"},
         QT_TRANSLATE_NOOP("qor::Cli", "bar, json (one object a line on standard output) or none (default: bar on a "
                                       "terminal, else none)."),
         "FORM", All},
        {{"preset"}, QT_TRANSLATE_NOOP("qor::Cli", "The encoder's preset (default: medium)."), "NAME", D | W | J},
        {{"quality"}, QT_TRANSLATE_NOOP("qor::Cli", "Quality from 0 (best) to 51 (smallest) (default: 23)."), "N",
         D | W | J},
        {{"resize"},
         QT_TRANSLATE_NOOP("qor::Cli", "Fit the picture inside WxH, or an ffmpeg size name such as hd720 (default: "
                                       "the source's size)."),
         "SIZE", D | W | J},
        {{"no-force-libx264"},
         QT_TRANSLATE_NOOP("qor::Cli", "Let ffmpeg choose the video codec for the destination (default: libx264)."),
         nullptr, D | W | J},
        {{"noise"},
         QT_TRANSLATE_NOOP("qor::Cli", "The noise-only stretch, START-END (times as ffmpeg reads them), or auto to find "
                                       "it (default: 00:00:00-00:00:01)."),
         "STRETCH", D},
        {{"strength"},
         QT_TRANSLATE_NOOP("qor::Cli", "The removal value from 0 to 1, or suggested (default: 0.21)."), "N", D},
        {{"keep-picture"},
         QT_TRANSLATE_NOOP("qor::Cli", "Keep the original picture (no re-encoding) where it can be (default: off)."),
         nullptr, D},
        {{"type"},
         QT_TRANSLATE_NOOP("qor::Cli", "audio (the cleaned sound alone) or video (default: from the file)."), "TYPE", D},
        {{"image"}, QT_TRANSLATE_NOOP("qor::Cli", "The watermark, a PNG (required)."), "PNG", W},
        {{"watermark"}, QT_TRANSLATE_NOOP("qor::Cli", "Lay this PNG over the joined video in a second step."), "PNG", J},
        {{"position"},
         QT_TRANSLATE_NOOP("qor::Cli", "Where the watermark goes: top-left, top, top-right, left, centre, right, "
                                       "bottom-left, bottom, bottom-right (default: top-left)."),
         "PLACE", W | J},
        {{"margin"}, QT_TRANSLATE_NOOP("qor::Cli", "Space from the edges, in per cent of the video's height, 0 to 40 "
                                                   "(default: 0)."),
         "N", W | J},
        {{"size"}, QT_TRANSLATE_NOOP("qor::Cli", "The watermark's width in per cent of the video's width, 0 to 100; 0 "
                                                 "keeps the image's own size (default: 0)."),
         "N", W | J},
        {{"opacity"}, QT_TRANSLATE_NOOP("qor::Cli", "Opacity in per cent, 1 to 100 (default: 100)."), "N", W | J},
        {{"lossless"},
         QT_TRANSLATE_NOOP("qor::Cli", "Keep the original quality when the clips match (no re-encoding)."), nullptr, J},
        {{"manifest-out"},
         QT_TRANSLATE_NOOP("qor::Cli", "Write a manifest to FILE: a denoise line for each file where noise was found."),
         "FILE", F},
        {{"manifest"}, QT_TRANSLATE_NOOP("qor::Cli", "Run one line of the JSON-lines manifest FILE."), "FILE", Top},
        {{"index"},
         QT_TRANSLATE_NOOP("qor::Cli", "The manifest's line to run, counted from 0, or auto: SLURM_ARRAY_TASK_ID, "
                                       "JOB_COMPLETION_INDEX or AWS_BATCH_JOB_ARRAY_INDEX."),
         "N", Top},
        {{"h", "help"}, QT_TRANSLATE_NOOP("qor::Cli", "Show this help."), nullptr, All},
        {{"version"}, QT_TRANSLATE_NOOP("qor::Cli", "Show the program's version and the tools' versions."), nullptr, Top},
    };
    return specs;
}

// One command: the word that selects it, the single scope bit that picks its options, and the
// texts for its help. The synopsis is shown as the positional argument in the usage line.
struct CommandSpec
{
    Command command;
    const char *name;
    Scope scope;
    const char *synopsis;
    const char *description;
};

// Both the parser and the general help read this table, and commandName() searches it, so a new
// command needs its entry here and the array's size raised with it.
const std::array<CommandSpec, 4> &commandSpecs()
{
    static const std::array<CommandSpec, 4> specs = {{
        {Command::Denoise, "denoise", D, "INPUT...",
         QT_TRANSLATE_NOOP("qor::Cli", "Remove the noise from recordings and videos. Each result is saved as "
                                       "<name>_QorNR.wav (sound) or <name>_QorNR.mp4 (video).")},
        {Command::Watermark, "watermark", W, "INPUT...",
         QT_TRANSLATE_NOOP("qor::Cli", "Lay a watermark over videos. Each result is saved as <name>_watermark.mp4.")},
        {Command::Join, "join", J, "CLIP...",
         QT_TRANSLATE_NOOP("qor::Cli", "Join clips, in the order given, into one video.")},
        {Command::FindNoise, "find-noise", F, "INPUT...",
         QT_TRANSLATE_NOOP("qor::Cli", "Print each file's noise-only stretch, its level and the suggested removal "
                                       "value; change nothing.")},
    }};
    return specs;
}

// Shown below the general help and below each command's. It is plain text, not derived from the
// exit code constants, so the two have to be changed together.
QString exitCodesText()
{
    return text(QT_TRANSLATE_NOOP("qor::Cli", "Exit codes:\n"
                                              "  0    every file done (or skipped as asked)\n"
                                              "  1    a file failed for a reason in the file (not media, no noise "
                                              "stretch, refused)\n"
                                              "  2    the command line is wrong\n"
                                              "  3    ffmpeg, ffprobe or sox missing or too old\n"
                                              "  4    a failure that may pass on retry (disk full, a file that "
                                              "vanished, I/O error)\n"
                                              "  130  stopped by Ctrl+C (143 by SIGTERM, 129 by SIGHUP)"));
}

void addOptions(QCommandLineParser &parser, unsigned scope)
{
    for (const OptionSpec &entry : optionSpecs()) {
        // One shared bit is enough: with scope J (4), an entry marked W | J (6) is added and one
        // marked D (1) is not.
        if (!(entry.scope & scope))
            continue;
        QCommandLineOption option(entry.names, text(entry.description));
        // A value name makes the parser expect a value after the option; without one it is a flag.
        if (entry.valueName)
            option.setValueName(QString::fromLatin1(entry.valueName));
        parser.addOption(option);
    }
}

// The message comes first, then the hint at --help. The result carries ExitUsage, and its options
// stay at their defaults, so they say nothing of what was typed.
ParsedCommandLine usageError(const QString &message, const QString &program)
{
    ParsedCommandLine parsed;
    parsed.exitCode = ExitUsage;
    parsed.text = message + QLatin1Char('\n')
        + text(QT_TRANSLATE_NOOP("qor::Cli", "Try \"%1 --help\".")).arg(program) + QLatin1Char('\n');
    return parsed;
}

// Returns nothing in two cases that only the error tells apart: the option was not given (error
// untouched), or its value is no whole number in the range (error set). The bounds belong to the
// range, so --opacity 100 passes and 101 does not. The quality, which is no percentage, is read
// through it as well.
std::optional<int> percentValue(const QCommandLineParser &parser, const QString &name, int lowest, int highest,
                                QString *error)
{
    if (!isSet(parser, name))
        return std::nullopt;
    bool ok = false;
    const int value = parser.value(name).trimmed().toInt(&ok);
    if (!ok || value < lowest || value > highest) {
        *error = text(QT_TRANSLATE_NOOP("qor::Cli", "--%1 takes a whole number from %2 to %3, not \"%4\"."))
                     .arg(name)
                     .arg(lowest)
                     .arg(highest)
                     .arg(parser.value(name));
        return std::nullopt;
    }
    return value;
}

std::optional<WatermarkPlacement::Position> positionNamed(const QString &name)
{
    // The index in this list is cast to the enumeration, so the order here must be that of
    // WatermarkPlacement::Position. " Top " is trimmed and lowered to "top" and gives 1; "center"
    // is taken as "centre" and gives 4.
    static const QStringList names = {"top-left", "top",    "top-right",   "left",        "centre",
                                      "right",    "bottom-left", "bottom", "bottom-right"};
    const QString key = name.trimmed().toLower() == QLatin1String("center") ? QStringLiteral("centre")
                                                                             : name.trimmed().toLower();
    const qsizetype index = names.indexOf(key);
    if (index < 0)
        return std::nullopt;
    return WatermarkPlacement::Position(index);
}

// The options of one command into the values the jobs take; an error in words otherwise.
QString readOptions(const QCommandLineParser &parser, CliOptions &options)
{
    // An option that was not given, or that this command does not take, leaves an empty string.
    options.output = isSet(parser, "output") ? parser.value("output") : QString();
    options.outputDir = isSet(parser, "output-dir") ? parser.value("output-dir") : QString();
    options.inputList = isSet(parser, "input-list") ? parser.value("input-list") : QString();
    options.overwrite = isSet(parser, "overwrite");
    options.skipExisting = isSet(parser, "skip-existing");
    options.dryRun = isSet(parser, "dry-run");
    // Also checked for a manifest run, since both flags are in the Top scope.
    if (options.overwrite && options.skipExisting)
        return text(QT_TRANSLATE_NOOP("qor::Cli", "--overwrite and --skip-existing cannot be given together."));
    if (isSet(parser, "progress")) {
        const QString form = parser.value("progress");
        if (form == QLatin1String("bar"))
            options.progress = ProgressForm::Bar;
        else if (form == QLatin1String("json"))
            options.progress = ProgressForm::Json;
        else if (form == QLatin1String("none"))
            options.progress = ProgressForm::None;
        else
            return text(QT_TRANSLATE_NOOP("qor::Cli", "--progress takes bar, json or none, not \"%1\".")).arg(form);
    }
    if (isSet(parser, "preset"))
        options.settings.preset = parser.value("preset");
    // Filled by percentValue() and only returned at the end: reading goes on after a bad number, a
    // later bad number replaces its message, and a check that returns directly is reported before
    // it.
    QString error;
    if (const auto quality = percentValue(parser, "quality", LowestQuality, HighestQuality, &error))
        options.settings.quality = QString::number(*quality);
    if (isSet(parser, "resize")) {
        options.settings.resize = true;
        options.settings.resolution = parser.value("resize");
    }
    if (isSet(parser, "no-force-libx264"))
        options.settings.forceLibx264 = false;

    if (isSet(parser, "noise")) {
        const QString stretch = parser.value("noise").trimmed();
        // Exactly two parts that are not empty are taken: "0-1.5" gives 0 and 1.5, while "5" gives
        // one part and "-1-2" three, and both are refused. Whether the parts are times, and in
        // order, is not checked here.
        const QStringList ends = stretch.split(QLatin1Char('-'));
        if (stretch == QLatin1String("auto"))
            options.noiseAuto = true;
        else if (ends.size() == 2 && !ends.at(0).trimmed().isEmpty() && !ends.at(1).trimmed().isEmpty()) {
            options.noiseStart = ends.at(0).trimmed();
            options.noiseEnd = ends.at(1).trimmed();
        } else
            return text(QT_TRANSLATE_NOOP("qor::Cli", "--noise takes auto or START-END, not \"%1\".")).arg(stretch);
    }
    // The number is parsed only to accept or refuse it; the setting keeps the text as typed.
    // "suggested" sets a flag and leaves the default strength in place.
    if (isSet(parser, "strength")) {
        const QString strength = parser.value("strength").trimmed();
        if (strength == QLatin1String("suggested"))
            options.strengthSuggested = true;
        else if (parseRemovalValue(strength))
            options.strength = strength;
        else
            return text(QT_TRANSLATE_NOOP("qor::Cli", "--strength takes a number from 0 to 1 or suggested, not "
                                                      "\"%1\"."))
                .arg(strength);
    }
    options.keepPicture = isSet(parser, "keep-picture");
    if (isSet(parser, "type")) {
        // Compared as typed, without the trimming and lowering that --position gets, so "Audio" is
        // refused.
        const QString type = parser.value("type");
        if (type != QLatin1String("audio") && type != QLatin1String("video"))
            return text(QT_TRANSLATE_NOOP("qor::Cli", "--type takes audio or video, not \"%1\".")).arg(type);
        options.audio = type == QLatin1String("audio");
    }

    // Two options fill one field: the watermark command knows --image and join knows --watermark.
    // The table gives no command both, so the order of the tests does not matter.
    options.image = isSet(parser, "image") ? parser.value("image")
                                          : isSet(parser, "watermark") ? parser.value("watermark") : QString();
    if (isSet(parser, "position")) {
        const auto position = positionNamed(parser.value("position"));
        if (!position)
            return text(QT_TRANSLATE_NOOP("qor::Cli", "--position takes one of the nine places (see --help), not "
                                                      "\"%1\"."))
                .arg(parser.value("position"));
        options.placement.position = *position;
    }
    if (const auto margin = percentValue(parser, "margin", 0, HighestMarginPercent, &error))
        options.placement.marginPercent = *margin;
    if (const auto size = percentValue(parser, "size", 0, HighestWidthPercent, &error))
        options.placement.widthPercent = *size;
    if (const auto opacity = percentValue(parser, "opacity", LowestOpacityPercent, 100, &error))
        options.placement.opacityPercent = *opacity;
    options.lossless = isSet(parser, "lossless");
    options.manifestOut = isSet(parser, "manifest-out") ? parser.value("manifest-out") : QString();
    options.manifest = isSet(parser, "manifest") ? parser.value("manifest") : QString();
    options.index = isSet(parser, "index") ? parser.value("index") : QString();
    return error;
}

QString programHelp(const QString &program, QCommandLineParser &parser)
{
    QString help = parser.helpText();
    // The parser's usage line knows nothing of commands, so the word is put in before its
    // "[options]".
    help.replace(QStringLiteral("[options]"), QStringLiteral("COMMAND [options]"));
    QString commands = text(QT_TRANSLATE_NOOP("qor::Cli", "Commands:")) + QLatin1Char('\n');
    for (const CommandSpec &entry : commandSpecs())
        commands += QStringLiteral("  %1  %2\n").arg(QString::fromLatin1(entry.name), -10).arg(text(entry.description));
    commands += text(QT_TRANSLATE_NOOP("qor::Cli", "\"%1 COMMAND --help\" tells a command's options.")).arg(program)
        + QStringLiteral("\n\n");
    return help + QLatin1Char('\n') + commands + exitCodesText() + QLatin1Char('\n');
}

} // namespace

QString commandName(Command command)
{
    // Command::None has no entry in the table, so it gives an empty string.
    for (const CommandSpec &entry : commandSpecs()) {
        if (entry.command == command)
            return QString::fromLatin1(entry.name);
    }
    return {};
}

ParsedCommandLine parseCommandLine(const QStringList &arguments, bool stderrIsTerminal)
{
    const QString program = QStringLiteral("qorvideotools-cli");
    // Position 0 is the program, and value(1) is empty when nothing follows it. The command has to
    // come first: in "--dry-run denoise a.wav" the first word is an option, so no command is
    // found.
    const QString first = arguments.value(1);
    const CommandSpec *command = nullptr;
    for (const CommandSpec &entry : commandSpecs()) {
        if (first == QLatin1String(entry.name))
            command = &entry;
    }
    QCommandLineParser parser;
    // A word after a single dash is one long option: "-output" means --output, not a row of
    // one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    QStringList parsed = arguments;
    if (!parsed.isEmpty())
        parsed[0] = program; // the help's usage line names the program, not its path
    if (command) {
        // Without this the command's own name would come back among the positional arguments and
        // be taken for an input.
        parsed.removeAt(1);
        parser.setApplicationDescription(text(command->description));
        parser.addPositionalArgument(QString::fromLatin1(command->synopsis), QString());
        addOptions(parser, command->scope);
    } else {
        parser.setApplicationDescription(
            text(QT_TRANSLATE_NOOP("qor::Cli", "Noise removal, watermarks and joining for videos, through ffmpeg and "
                                               "sox, without the window.")));
        addOptions(parser, Top);
    }
    // parse() only reports, where process() would print and end the program itself. An option
    // outside the command's scope fails here as unknown, before any value is read.
    if (!parser.parse(parsed))
        return usageError(parser.errorText(), program);

    ParsedCommandLine result;
    CliOptions &options = result.options;
    // The defaults go in before readOptions(), which overwrites only what was given. The terminal
    // test sets the progress form the same way, so an explicit --progress wins.
    options.progress = stderrIsTerminal ? ProgressForm::Bar : ProgressForm::None;
    options.settings = defaultEncodingSettings();
    options.noiseStart = DefaultNoiseStart;
    options.noiseEnd = DefaultNoiseEnd;
    options.strength = DefaultRemovalValue;
    // Answered before values and inputs are checked, so "join --help" works without clips and
    // "--quality x --help" still shows the help. An unknown option has already been refused above.
    if (isSet(parser, "help")) {
        result.exitCode = ExitDone;
        if (command) {
            QString help = parser.helpText();
            help.replace(QStringLiteral("[options]"), QString::fromLatin1(command->name) + QStringLiteral(" [options]"));
            result.text = help + QLatin1Char('\n') + exitCodesText() + QLatin1Char('\n');
        } else {
            result.text = programHelp(program, parser);
        }
        return result;
    }
    if (!command && isSet(parser, "version")) {
        result.showVersion = true;
        return result;
    }
    if (const QString error = readOptions(parser, options); !error.isEmpty())
        return usageError(error, program);
    if (!command) {
        // Without a command only a manifest run is left. An empty first word or an option means
        // that no command was given; any other word, such as "denois", is named in the message.
        if (options.manifest.isEmpty()) {
            const QString why = first.isEmpty() || first.startsWith(QLatin1Char('-'))
                ? text(QT_TRANSLATE_NOOP("qor::Cli", "No command given."))
                : text(QT_TRANSLATE_NOOP("qor::Cli", "\"%1\" is not a command.")).arg(first);
            return usageError(why, program);
        }
        if (options.index.isEmpty())
            return usageError(text(QT_TRANSLATE_NOOP("qor::Cli", "--manifest needs --index.")), program);
        // The command stays unset and no inputs are collected, since the manifest's line supplies
        // both. The caller gets the file and the index as typed; the index is not checked here
        // beyond being there.
        return result;
    }
    options.command = command->command;
    options.inputs = parser.positionalArguments();
    // An input list is enough by itself. It is not opened here, so options.inputs may still be
    // empty when this function succeeds.
    if (options.inputs.isEmpty() && options.inputList.isEmpty())
        return usageError(text(QT_TRANSLATE_NOOP("qor::Cli", "No input given.")), program);
    if (options.command == Command::Watermark && options.image.isEmpty())
        return usageError(text(QT_TRANSLATE_NOOP("qor::Cli", "watermark needs --image.")), program);
    if (options.command == Command::Join && options.output.isEmpty())
        return usageError(text(QT_TRANSLATE_NOOP("qor::Cli", "join needs -o OUTPUT.")), program);
    // Matters for denoise and watermark, the two commands that take both options.
    if (!options.output.isEmpty() && !options.outputDir.isEmpty())
        return usageError(text(QT_TRANSLATE_NOOP("qor::Cli", "-o and --output-dir cannot be given together.")),
                          program);
    return result;
}

} // namespace qor::cli
