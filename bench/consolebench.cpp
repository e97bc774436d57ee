// What the console window costs: each workload runs the same ffmpeg command line
// (a) directly with QProcess, its merged output read and thrown away as a plain runner would,
// and (b) as a job runs it, with the real console window open and showing the output.
// The two alternate, round after round; the verdict is the ratio of the median wall times.
// Besides: the CPU time this program spends itself during a run (for (b), the console's work),
// and its peak memory before and after the first console window.
//
// The "longline" workload compares the console window with itself: the same bytes (8 MiB by
// default) printed as one line without a line end and as lines of 100 bytes. The verdict is the
// ratio of the median wall times, one line / lines, which must stay within 1.5. Since the window
// is modal, a console that falls behind also stops answering the user, so it measures too the
// largest gap between two ticks of the event loop during the runs, and the time from a click on
// Cancel to the closed window while a tool prints without end. The text comes from this program
// itself, started again as the tool with --emit.
//
//   qorconsolebench [--rounds N] [--ffmpeg PATH] [--workload encode|chatty|longline]...
//                   [--only direct|console] [--bytes N]
//
// --only runs one side of the ffmpeg workloads alone, without the warm-up, to profile it.
// bench/run.sh builds and runs it; it is not part of the tests.

#include "core/process/commandline.h"
#include "core/process/ffmpegprogress.h"
#include "app/consoleview.h"
#include "app/consolewindow.h"
#include "consolerun.h"
#include "longlinebench.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <functional>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace consolebench;

namespace {

struct Workload
{
    QString name;
    QString about;
    qor::CommandLine command;
    QString outputFile;
};


void checkOutputFile(const Workload &workload)
{
    const QFileInfo info(workload.outputFile);
    if (!info.exists() || info.size() == 0) {
        std::fprintf(stderr, "%s: ffmpeg wrote no output file\n", qPrintable(workload.name));
        std::exit(1);
    }
}

// (a) The same command line as a plain runner would start it: merged output, read and dropped.
Sample runDirect(const Workload &workload)
{
    QFile::remove(workload.outputFile);
    Sample sample;
    const RunMeter meter;

    QProcess process;
    process.setProgram(workload.command.program());
    process.setArguments(workload.command.arguments());
    process.setProcessChannelMode(QProcess::MergedChannels);
    QObject::connect(&process, &QProcess::readyReadStandardOutput, &process, [&] {
        const QByteArray chunk = process.readAllStandardOutput();
        sample.outputBytes += chunk.size();
        sample.lines += int(chunk.count('\n'));
    });
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            loop.quit();
    });
    process.start();
    loop.exec();

    meter.finish(sample);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        std::fprintf(stderr, "%s: direct run failed: %s\n", qPrintable(workload.name),
                     qPrintable(process.errorString()));
        std::exit(1);
    }
    checkOutputFile(workload);
    return sample;
}


// (b) The same command line through the console window, modal, as the jobs run it.
Sample runInConsole(const Workload &workload)
{
    QFile::remove(workload.outputFile);
    Sample sample;
    const RunMeter meter;

    // The window also reads ffmpeg's progress from the same output: that is part of the cost.
    qor::FfmpegProgress progress;
    QElapsedTimer clock;
    QString progressText;
    const qor::ToolOutcome outcome =
        runInConsoleWindow(workload.command, [&](qor::ToolRun &run, qor::ConsoleWindow &console) {
            clock.start();
            QObject::connect(&run, &qor::ToolRun::output, &console, [&](const QByteArray &chunk) {
                sample.outputBytes += chunk.size();
                progress.feed(chunk, clock.elapsed());
                progressText = progress.describe(1, 1);
            });
            QObject::connect(&console, &QDialog::finished, &console,
                             [&sample, &console] { sample.lines = console.view()->document()->blockCount(); });
        });

    meter.finish(sample);
    if (!outcome.succeeded()) {
        std::fprintf(stderr, "%s: console run failed: %s\n", qPrintable(workload.name),
                     qPrintable(outcome.describe(workload.command.toolName())));
        std::exit(1);
    }
    checkOutputFile(workload);
    return sample;
}

template<typename Field>
std::vector<double> valuesOf(const std::vector<Sample> &samples, Field field)
{
    std::vector<double> values;
    for (const Sample &s : samples)
        values.push_back(double(s.*field));
    std::sort(values.begin(), values.end());
    return values;
}

template<typename Field>
double medianOf(const std::vector<Sample> &samples, Field field)
{
    const std::vector<double> values = valuesOf(samples, field);
    const size_t n = values.size();
    if (n == 0)
        return 0;
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

template<typename Field>
double minimumOf(const std::vector<Sample> &samples, Field field)
{
    const std::vector<double> values = valuesOf(samples, field);
    return values.empty() ? 0 : values.front();
}


struct Result
{
    const Workload *workload;
    std::vector<Sample> direct;
    std::vector<Sample> console;
    long peakAfterKb = 0; // this program's peak so far, once this workload's console runs are done
};

[[noreturn]] void usage()
{
    std::fprintf(stderr, "usage: qorconsolebench [--rounds N] [--ffmpeg PATH] [--workload encode|chatty|longline]..."
                         " [--only direct|console] [--bytes N]\n");
    std::exit(2);
}

QtMessageHandler standardHandler = nullptr;

// The offscreen platform says at every dialog that it cannot pass size hints on; nothing else is hidden.
void quietHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.contains(QLatin1String("does not support propagateSizeHints")))
        return;
    if (standardHandler)
        standardHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(message));
}


} // namespace

int main(int argc, char *argv[])
{
    if (argc == 4 && std::strcmp(argv[1], "--emit") == 0)
        return emitText(argv[2], argv[3]);

    // Offscreen unless told otherwise (QT_QPA_PLATFORM=xcb under xvfb-run, for instance).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    standardHandler = qInstallMessageHandler(quietHandler);
    QApplication app(argc, argv);

    int rounds = 5;
    QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    QStringList chosen;
    QString only;
    qint64 longLineBytes = 8 * 1024 * 1024;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (i + 1 >= args.size())
            usage();
        if (arg == QLatin1String("--rounds"))
            rounds = std::max(1, args.at(++i).toInt());
        else if (arg == QLatin1String("--ffmpeg"))
            ffmpeg = args.at(++i);
        else if (arg == QLatin1String("--workload"))
            chosen << args.at(++i);
        else if (arg == QLatin1String("--only"))
            only = args.at(++i);
        else if (arg == QLatin1String("--bytes"))
            longLineBytes = std::max<qint64>(2, args.at(++i).toLongLong());
        else
            usage();
    }
    if (!only.isEmpty() && only != QLatin1String("direct") && only != QLatin1String("console"))
        usage();
    if (ffmpeg.isEmpty()) {
        std::fprintf(stderr, "ffmpeg not found on PATH (use --ffmpeg)\n");
        return 1;
    }

    QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "cannot create a temporary folder\n");
        return 1;
    }

    using qor::CommandLine;
    using qor::Tool;
    std::vector<Workload> workloads;
    {
        // A couple of seconds of real x264 work with the usual few dozen lines of output.
        const QString out = folder.filePath(QStringLiteral("encode.mp4"));
        workloads.push_back({QStringLiteral("encode"),
                             QStringLiteral("1280x720, 8 s, libx264 veryfast"),
                             CommandLine(Tool::Ffmpeg, ffmpeg)
                                 .literal(QStringLiteral(" -y -f lavfi -i "))
                                 .value(QStringLiteral("testsrc2=size=1280x720:rate=25:duration=8"))
                                 .literal(QStringLiteral(" -c:v libx264 -preset "))
                                 .value(QStringLiteral("veryfast"))
                                 .literal(QStringLiteral(" "))
                                 .quoted(out),
                             out});
    }
    {
        // An encode at debug level with timestamps, of many small frames: several lines per
        // frame, some thousands of lines a second, far more than any job of the program prints.
        const QString out = folder.filePath(QStringLiteral("chatty.mp4"));
        workloads.push_back({QStringLiteral("chatty"),
                             QStringLiteral("320x180, 100 fps, 20 s, libx264 veryfast, -loglevel debug -debug_ts"),
                             CommandLine(Tool::Ffmpeg, ffmpeg)
                                 .literal(QStringLiteral(" -y -loglevel debug -debug_ts -f lavfi -i "))
                                 .value(QStringLiteral("testsrc2=size=320x180:rate=100:duration=20"))
                                 .literal(QStringLiteral(" -c:v libx264 -preset "))
                                 .value(QStringLiteral("veryfast"))
                                 .literal(QStringLiteral(" "))
                                 .quoted(out),
                             out});
    }
    const bool longLine = only.isEmpty() && (chosen.isEmpty() || chosen.contains(QStringLiteral("longline")));
    if (!chosen.isEmpty()) {
        std::erase_if(workloads, [&](const Workload &w) { return !chosen.contains(w.name); });
        if (workloads.empty() && !longLine)
            usage();
    }

    if (!only.isEmpty()) {
        for (const Workload &workload : workloads) {
            for (int round = 0; round < rounds; ++round) {
                const Sample s = only == QLatin1String("direct") ? runDirect(workload) : runInConsole(workload);
                std::printf("%s %s: %.0f ms, own CPU %.0f ms, ffmpeg CPU %.0f ms, peak so far %s\n",
                            qPrintable(workload.name), qPrintable(only), s.wallMs, s.ownCpuMs, s.childCpuMs,
                            qPrintable(mib(maxRssKb(RUSAGE_SELF))));
            }
        }
        return 0;
    }

    std::printf("Platform: %s, %d rounds per workload (after one warm-up run each way), ffmpeg: %s\n",
                qPrintable(QApplication::platformName()), rounds, qPrintable(ffmpeg));
    std::fflush(stdout);

    // Warm-up, direct runs first: the disk cache, and the program's peak before any console window.
    const long startPeakKb = maxRssKb(RUSAGE_SELF);
    for (const Workload &workload : workloads)
        runDirect(workload);
    const long directPeakKb = maxRssKb(RUSAGE_SELF);

    std::vector<Result> results;
    for (const Workload &workload : workloads) {
        std::printf("\n%s: %s\n  %s\n", qPrintable(workload.name), qPrintable(workload.about),
                    qPrintable(workload.command.display()));
        std::fflush(stdout);
        runInConsole(workload); // warm-up: fonts, the first window

        Result result{&workload, {}, {}};
        for (int round = 0; round < rounds; ++round) {
            // Alternate which one goes first, so neither always runs on a warmer machine.
            Sample a, b;
            if (round % 2 == 0) {
                a = runDirect(workload);
                b = runInConsole(workload);
            } else {
                b = runInConsole(workload);
                a = runDirect(workload);
            }
            std::printf("  round %d: direct %7.0f ms   console %7.0f ms   (%.3f)\n", round + 1,
                        a.wallMs, b.wallMs, b.wallMs / a.wallMs);
            std::fflush(stdout);
            result.direct.push_back(a);
            result.console.push_back(b);
        }
        result.peakAfterKb = maxRssKb(RUSAGE_SELF);
        results.push_back(std::move(result));
    }

    if (!results.empty()) {
        // Whatever else runs on the machine only ever adds time, so the fastest runs are compared too.
        std::printf("\nWall time, medians (ratio = console / direct; best = the same for the fastest runs):\n");
        std::printf("  %-8s %8s %11s %12s %7s %7s\n", "workload", "lines", "direct ms", "console ms", "ratio",
                    "best");
        for (const Result &r : results) {
            const double a = medianOf(r.direct, &Sample::wallMs);
            const double b = medianOf(r.console, &Sample::wallMs);
            std::printf("  %-8s %8.0f %11.0f %12.0f %7.3f %7.3f\n", qPrintable(r.workload->name),
                        medianOf(r.direct, &Sample::lines), a, b, b / a,
                        minimumOf(r.console, &Sample::wallMs) / minimumOf(r.direct, &Sample::wallMs));
        }

        // CPU time hardly depends on what else the machine does, so it shows the console's own work
        // even when the wall times are noisy. ffmpeg does the same work both ways; the ratio adds only
        // what this program spent more with the console to the whole CPU time of the direct run.
        std::printf("\nCPU time per run, medians in ms (program = this program itself;"
                    " ratio = (direct total + program's extra with the console) / direct total):\n");
        std::printf("  %-8s %10s %11s %9s %10s %7s\n", "workload", "program a", "program b", "ffmpeg a",
                    "ffmpeg b", "ratio");
        for (const Result &r : results) {
            const double ownA = medianOf(r.direct, &Sample::ownCpuMs);
            const double ownB = medianOf(r.console, &Sample::ownCpuMs);
            const double toolA = medianOf(r.direct, &Sample::childCpuMs);
            const double toolB = medianOf(r.console, &Sample::childCpuMs);
            std::printf("  %-8s %10.0f %11.0f %9.0f %10.0f %7.3f\n", qPrintable(r.workload->name), ownA, ownB,
                        toolA, toolB, 1.0 + (ownB - ownA) / (ownA + toolA));
        }

        std::printf("\nPeak memory (resident, getrusage ru_maxrss):\n");
        std::printf("  this program after start-up:                %s\n", qPrintable(mib(startPeakKb)));
        std::printf("  after the direct runs, no console yet:      %s\n", qPrintable(mib(directPeakKb)));
        for (const Result &r : results) {
            std::printf("  after the console runs of %-8s          %s\n",
                        qPrintable(r.workload->name + QLatin1Char(':')), qPrintable(mib(r.peakAfterKb)));
        }
        std::printf("  largest child, ffmpeg (RUSAGE_CHILDREN):    %s\n", qPrintable(mib(maxRssKb(RUSAGE_CHILDREN))));
    }

    if (longLine)
        runLongLine(rounds, longLineBytes);
    return 0;
}
