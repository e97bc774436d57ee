// qorvideotools-cli: the window's three jobs and its noise finder on the command line, for
// scripts, GNU parallel and cluster schedulers. Built from the same core library as the window.
#include "cli/cliinputs.h"
#include "cli/climanifest.h"
#include "cli/clioptions.h"
#include "cli/cliprogress.h"
#include "cli/clirun.h"
#include "cli/clitools.h"
#include "core/media/mediaprobe.h"
#include "core/program/appenvironment.h"
#include "core/program/shutdownsignals.h"
#include "core/program/uilanguage.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>

#include <cstdio>
#ifdef Q_OS_WIN
#include <io.h>
// stderr is asked, not stdout, so redirecting stdout does not change the answer.
static bool stderrIsTerminal() { return _isatty(_fileno(stderr)) != 0; }
#else
#include <unistd.h>
static bool stderrIsTerminal() { return isatty(STDERR_FILENO) != 0; }
#endif

using namespace qor;
using namespace qor::cli;

// The options of a run that a manifest's line does not carry, passed on from the command line.
static QStringList runOptions(const CliOptions &options)
{
    QStringList passed;
    if (options.overwrite)
        passed << QStringLiteral("--overwrite");
    if (options.skipExisting)
        passed << QStringLiteral("--skip-existing");
    if (options.dryRun)
        passed << QStringLiteral("--dry-run");
    // Indexed by the number behind options.progress, so the order must follow that enum: 1 gives
    // --progress=json. The form is passed on even when the user named none, and the manifest's
    // line is then parsed with it.
    const char *forms[] = {"bar", "json", "none"};
    passed << QStringLiteral("--progress=%1").arg(QLatin1String(forms[int(options.progress)]));
    return passed;
}

// Settles the manifest, the version request, the inputs and the tools in that order, each able to
// end the program with its own exit code, and enters the event loop only for a run that passed
// them.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("qorvideotools-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QOR_VERSION));
    UiLanguage::install(app);

    const bool terminal = stderrIsTerminal();
    ParsedCommandLine parsed = parseCommandLine(QCoreApplication::arguments(), terminal);
    // A set exitCode means the parse itself ends the program: its text goes to stdout with
    // ExitDone, and to stderr with another code.
    if (parsed.exitCode) {
        (*parsed.exitCode == ExitDone ? writeOut : writeError)(parsed.text);
        return *parsed.exitCode;
    }
    const QProcessEnvironment system = QProcessEnvironment::systemEnvironment();
    if (!parsed.options.manifest.isEmpty()) {
        const std::optional<int> index = manifestIndex(parsed.options.index, system);
        if (!index) {
            writeError(QCoreApplication::translate("qor::Cli", "--index takes a number from 0, or auto with one of "
                                                               "SLURM_ARRAY_TASK_ID, JOB_COMPLETION_INDEX or "
                                                               "AWS_BATCH_JOB_ARRAY_INDEX set.")
                       + QLatin1Char('\n'));
            return ExitUsage;
        }
        QStringList arguments;
        QString error;
        if (!manifestCommandLine(parsed.options.manifest, *index, runOptions(parsed.options), &arguments, &error)) {
            writeError(error + QLatin1Char('\n'));
            return ExitUsage;
        }
        // The line's parse replaces the first one whole, which is why runOptions had to carry the
        // run's own switches over. An exit code set by it, even ExitDone, ends here as ExitUsage
        // with its text on stderr.
        parsed = parseCommandLine(arguments, terminal);
        if (parsed.exitCode) {
            writeError(parsed.text);
            return ExitUsage;
        }
    }

    const QString programFolder = QDir::toNativeSeparators(QCoreApplication::applicationDirPath()) + folderSeparator();
    if (parsed.showVersion) {
        // Only the tools are looked for: no work folder is made to print a version.
        writeOut(versionReport(jobToolsOf(locateTools(programFolder))));
        return ExitDone;
    }

    CliOptions &options = parsed.options;
    QStringList inputs = expandWildcards(options.inputs);
    if (!options.inputList.isEmpty()) {
        QString error;
        if (!readInputList(options.inputList, &inputs, &error)) {
            writeError(error + QLatin1Char('\n'));
            return ExitUsage;
        }
    }
    if (inputs.isEmpty())
        return ExitDone; // an empty list: nothing to do
    // Counted after the wildcards and the list are read, so a pattern that yields a single clip is
    // refused too.
    if (options.command == Command::Join && inputs.size() < 2) {
        writeError(QCoreApplication::translate("qor::Cli", "join needs two clips or more.") + QLatin1Char('\n'));
        return ExitUsage;
    }

    // Left until the inputs have passed, so a usage error ends the program before a work folder is
    // made.
    const AppEnvironment environment = computeAppEnvironment(programFolder, system, QDateTime::currentDateTime());
    const JobTools tools = jobToolsOf(environment);
    const bool findsOnly = options.command == Command::FindNoise;
    if (const QString problem = toolsProblem(tools, options.command == Command::Denoise); !problem.isEmpty()) {
        writeError(problem + QLatin1Char('\n'));
        QDir(environment.tempDir).removeRecursively();
        removeWorkFolderIfEmpty(environment.tempDir);
        return ExitToolsMissing;
    }
    // FindNoise goes on without a work folder; the other commands stop here.
    if (environment.tempDir.isEmpty() && !findsOnly) {
        writeError(environment.workFolderError + QLatin1Char('\n'));
        return ExitRetry;
    }

    // Lives on main's stack until exec() returns. shutdownSignals is declared after it and so
    // destroyed before it, which keeps a signal from reaching a run that is gone.
    CliRun run(options, tools);
    QObject::connect(&run, &CliRun::finished, &app, [](int code) { QCoreApplication::exit(code); });
    // Ctrl+C, SIGTERM, SIGHUP: stop the tool as Cancel does, clean up, and end with 128 + the signal.
    ShutdownSignals shutdownSignals;
    QObject::connect(&shutdownSignals, &ShutdownSignals::received, &run, &CliRun::stop);
    // Both connections must stand before this call. QCoreApplication::exit() has no effect until
    // exec() is running, so finished has to be emitted from inside the event loop to end the
    // program.
    run.start(inputs);
    return app.exec();
}
