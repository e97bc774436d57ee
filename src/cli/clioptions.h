#pragma once

#include "core/media/encodingsettings.h"
#include "core/media/watermarkplacement.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace qor::cli {

enum class Command { None, Denoise, Watermark, Join, FindNoise };

// What a scheduler or a script can act on.
enum ExitCode {
    ExitDone = 0,         // every file done (or skipped as asked)
    ExitFileFailed = 1,   // a file failed for a reason in the file: not media, no noise, refused
    ExitUsage = 2,        // the command line is wrong
    ExitToolsMissing = 3, // ffmpeg, ffprobe or sox missing or too old
    ExitRetry = 4,        // a failure that may pass on retry: disk full, a file that vanished
    ExitInterrupted = 130 // Ctrl+C (SIGTERM and SIGHUP: 143 and 129)
};

enum class ProgressForm { Bar, Json, None };

struct CliOptions
{
    Command command = Command::None;
    QStringList inputs;   // as given, before lists and wildcards are read
    QString inputList;    // a file of paths, one a line; "-" for standard input
    QString output;       // -o: one destination
    QString outputDir;
    bool overwrite = false;
    bool skipExisting = false;
    bool dryRun = false;
    ProgressForm progress = ProgressForm::None;
    EncodingSettings settings;

    // denoise
    bool noiseAuto = false;
    QString noiseStart, noiseEnd;   // as typed
    QString strength;               // as typed, unless suggested
    bool strengthSuggested = false;
    bool keepPicture = false;
    std::optional<bool> audio;      // --type; from the file when not given

    // watermark, join
    QString image;
    WatermarkPlacement placement;
    bool lossless = false;

    // find-noise
    QString manifestOut;

    // a line of a manifest instead of a command
    QString manifest;
    QString index;
};

// What the command line asks for, or what to print and the code to end with (help, version,
// a usage error).
struct ParsedCommandLine
{
    CliOptions options;
    std::optional<int> exitCode; // set: print text and end
    QString text;
    bool showVersion = false;
};

// arguments as the program got them, its own name first.
ParsedCommandLine parseCommandLine(const QStringList &arguments, bool stderrIsTerminal);

QString commandName(Command command);

} // namespace qor::cli
