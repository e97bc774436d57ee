// The console benchmark's long-line workload: the console window with itself, the same bytes
// printed as one line without a line end and as lines of 100 bytes (see consolebench.cpp).

#include "longlinebench.h"

#include "consolerun.h"
#include "app/consolewindow.h"
#include "core/process/ffmpegprogress.h"

#include <QCoreApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace consolebench {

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

} // namespace consolebench
