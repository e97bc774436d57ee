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

namespace {

struct Workload
{
    QString name;
    QString about;
    qor::CommandLine command;
    QString outputFile;
};

// What one run cost.
struct Sample
{
    double wallMs = 0;
    double ownCpuMs = 0;   // this program: reading the output, and for (b) the console's work
    double childCpuMs = 0; // ffmpeg
    qint64 outputBytes = 0;
    int lines = 0;         // lines ffmpeg printed (a), lines the console holds at its end (b)
};

double cpuMs(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return usage.ru_utime.tv_sec * 1e3 + usage.ru_utime.tv_usec / 1e3
        + usage.ru_stime.tv_sec * 1e3 + usage.ru_stime.tv_usec / 1e3;
}

long maxRssKb(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return usage.ru_maxrss; // kilobytes on Linux
}

class RunMeter
{
public:
    RunMeter() : m_ownCpu(cpuMs(RUSAGE_SELF)), m_childCpu(cpuMs(RUSAGE_CHILDREN)) { m_clock.start(); }

    void finish(Sample &sample) const
    {
        sample.wallMs = m_clock.nsecsElapsed() / 1e6;
        sample.ownCpuMs = cpuMs(RUSAGE_SELF) - m_ownCpu;
        sample.childCpuMs = cpuMs(RUSAGE_CHILDREN) - m_childCpu;
    }

private:
    double m_ownCpu;
    double m_childCpu;
    QElapsedTimer m_clock;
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

// Runs the command with its console window open, as a job shows it, until the window closes
// (or the tool fails, whose console stays open). hook sets up each run before it starts.
qor::ToolOutcome runInConsoleWindow(const qor::CommandLine &command,
                                    const std::function<void(qor::ToolRun &, qor::ConsoleWindow &)> &hook)
{
    qor::ProcessToolRun run(command);
    qor::ConsoleWindow console(run);
    hook(run, console);
    QEventLoop loop;
    QObject::connect(&console, &QDialog::finished, &loop, &QEventLoop::quit);
    QObject::connect(&run, &qor::ToolRun::ended, &loop, [&loop](const qor::ToolOutcome &ended) {
        if (!ended.succeeded() && ended.kind != qor::ToolOutcome::Kind::Cancelled)
            loop.quit();
    });
    run.start();
    console.open();
    loop.exec();
    return run.outcome();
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

QString mib(long kb)
{
    return QString::number(kb / 1024.0, 'f', 1) + QStringLiteral(" MiB");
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


// --emit SHAPE BYTES: the stand-in tool of the longline workload. "line" prints BYTES - 1
// characters and one line end, "lines" the same number of bytes as lines of 100; with
// "-forever" appended it prints that way until it is stopped.
int emitText(const char *shapeArgument, const char *bytesArgument)
{
    const std::string shape = shapeArgument;
    const bool endless = shape.ends_with("-forever");
    const bool asLines = shape.starts_with("lines");
    constexpr size_t LineLength = 100;
    std::string block(640 * LineLength, 'x');
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = asLines && i % LineLength == LineLength - 1 ? '\n' : char('a' + i % 26);
    // Both shapes end with the one line end of the last line.
    long long left = std::max(0LL, std::atoll(bytesArgument) - 1);
    while (endless || left > 0) {
        const size_t size = endless ? block.size() : size_t(std::min<long long>(left, block.size()));
        if (std::fwrite(block.data(), 1, size, stdout) != size)
            return 1;
        left -= endless ? 0 : size;
    }
    std::fputc('\n', stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

// One run of the stand-in tool in the console window.
struct ConsoleSample
{
    double wallMs = 0;
    double ownCpuMs = 0;
    double largestTickGapMs = 0; // the longest the event loop left the window unanswered
    double cancelAnsweredMs = -1; // from the click on Cancel to the closed window
};

qor::CommandLine emitCommand(const QString &shape, qint64 bytes)
{
    // Run as "sox" rather than "ffmpeg": a cancel then terminates it at once instead of typing "q".
    return qor::CommandLine(qor::Tool::Sox, QCoreApplication::applicationFilePath())
        .literal(QStringLiteral(" --emit "))
        .value(shape)
        .literal(QStringLiteral(" "))
        .value(QString::number(bytes));
}

// The stand-in tool through the console window, its output read for progress as the window does.
// cancelAfterMs >= 0 clicks Cancel that long after the window opened.
ConsoleSample runEmitInConsole(const QString &shape, qint64 bytes, int cancelAfterMs = -1)
{
    ConsoleSample sample;
    Sample cost;
    const RunMeter meter;

    qor::FfmpegProgress progress;
    QElapsedTimer clock;
    QElapsedTimer sinceTick;
    double clickedAtMs = 0;
    const auto hook = [&](qor::ToolRun &run, qor::ConsoleWindow &console) {
        clock.start();
        sinceTick.start();
        auto *ticker = new QTimer(&console);
        ticker->setTimerType(Qt::PreciseTimer);
        ticker->setInterval(5);
        QObject::connect(ticker, &QTimer::timeout, &console, [&] {
            sample.largestTickGapMs = std::max(sample.largestTickGapMs, sinceTick.nsecsElapsed() / 1e6);
            sinceTick.start();
        });
        ticker->start();
        QObject::connect(&run, &qor::ToolRun::output, &console, [&](const QByteArray &chunk) {
            progress.feed(chunk, clock.elapsed());
        });
        if (cancelAfterMs >= 0) {
            QTimer::singleShot(cancelAfterMs, Qt::PreciseTimer, &console, [&] {
                // When the click was due, not when a busy loop got round to it.
                clickedAtMs = cancelAfterMs;
                console.cancelButton()->click();
            });
            QObject::connect(&console, &QDialog::finished, &console,
                             [&] { sample.cancelAnsweredMs = clock.nsecsElapsed() / 1e6 - clickedAtMs; });
        }
    };
    const qor::ToolOutcome outcome = runInConsoleWindow(emitCommand(shape, bytes), hook);

    meter.finish(cost);
    sample.wallMs = cost.wallMs;
    sample.ownCpuMs = cost.ownCpuMs;
    const bool expected = cancelAfterMs >= 0 ? outcome.kind == qor::ToolOutcome::Kind::Cancelled : outcome.succeeded();
    if (!expected) {
        std::fprintf(stderr, "longline %s: the console run failed: %s\n", qPrintable(shape),
                     qPrintable(outcome.describe(QStringLiteral("the stand-in tool"))));
        std::exit(1);
    }
    return sample;
}

template<typename Field>
double medianOfConsole(std::vector<ConsoleSample> samples, Field field)
{
    std::vector<double> values;
    for (const ConsoleSample &s : samples)
        values.push_back(s.*field);
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    if (n == 0)
        return 0;
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

template<typename Field>
double largestOf(const std::vector<ConsoleSample> &samples, Field field)
{
    double largest = 0;
    for (const ConsoleSample &s : samples)
        largest = std::max(largest, s.*field);
    return largest;
}

// The long-line workload: one line against lines, then Cancel while each prints without end.
void runLongLine(int rounds, qint64 bytes)
{
    std::printf("\nlongline: %s through the console window as one line and as lines of 100 bytes\n",
                qPrintable(QString::number(bytes / 1048576.0, 'f', 1) + QStringLiteral(" MiB")));
    std::fflush(stdout);
    const long peakBeforeKb = maxRssKb(RUSAGE_SELF);
    runEmitInConsole(QStringLiteral("lines"), bytes); // warm-up

    std::vector<ConsoleSample> lines, line;
    for (int round = 0; round < rounds; ++round) {
        ConsoleSample a, b;
        if (round % 2 == 0) {
            a = runEmitInConsole(QStringLiteral("lines"), bytes);
            b = runEmitInConsole(QStringLiteral("line"), bytes);
        } else {
            b = runEmitInConsole(QStringLiteral("line"), bytes);
            a = runEmitInConsole(QStringLiteral("lines"), bytes);
        }
        std::printf("  round %d: lines %7.0f ms   one line %7.0f ms   (%.3f)   largest tick gap %4.0f / %4.0f ms\n",
                    round + 1, a.wallMs, b.wallMs, b.wallMs / a.wallMs, a.largestTickGapMs, b.largestTickGapMs);
        std::fflush(stdout);
        lines.push_back(a);
        line.push_back(b);
    }
    const double linesMs = medianOfConsole(lines, &ConsoleSample::wallMs);
    const double lineMs = medianOfConsole(line, &ConsoleSample::wallMs);
    const double ratio = lineMs / linesMs;
    std::printf("\nOne line against lines, medians (ratio = one line / lines, must be within 1.5):\n");
    std::printf("  %-10s %10s %10s %18s\n", "", "wall ms", "own CPU ms", "largest tick gap");
    std::printf("  %-10s %10.0f %10.0f %15.0f ms\n", "lines", linesMs, medianOfConsole(lines, &ConsoleSample::ownCpuMs),
                largestOf(lines, &ConsoleSample::largestTickGapMs));
    std::printf("  %-10s %10.0f %10.0f %15.0f ms\n", "one line", lineMs, medianOfConsole(line, &ConsoleSample::ownCpuMs),
                largestOf(line, &ConsoleSample::largestTickGapMs));
    std::printf("  ratio %.3f: %s\n", ratio, ratio <= 1.5 ? "within 1.5" : "NOT within 1.5");

    // Cancel while the tool prints without end, the click due after two seconds of output.
    std::printf("\nCancel clicked after 2 s while the tool prints without end (Cancel answered = click to closed window):\n");
    for (const QString &shape : {QStringLiteral("lines-forever"), QStringLiteral("line-forever")}) {
        const ConsoleSample s = runEmitInConsole(shape, 0, 2000);
        std::printf("  %-14s Cancel answered in %5.0f ms, largest tick gap %4.0f ms, window open %6.0f ms\n",
                    qPrintable(shape), s.cancelAnsweredMs, s.largestTickGapMs, s.wallMs);
        std::fflush(stdout);
    }
    std::printf("\nPeak memory (resident): before the longline runs %s, after them %s\n",
                qPrintable(mib(peakBeforeKb)), qPrintable(mib(maxRssKb(RUSAGE_SELF))));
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
