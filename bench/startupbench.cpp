// How long the program takes from being started to its first painted frame, next to a bare Qt
// Widgets window built with the same Qt (bench/barewindow.cpp). Run it on an X server, e.g.
// under Xvfb (bench/startup.sh does that).
//
//   qorstartupbench PROGRAM BARE [--rounds N]
//
// Nothing in the program knows it is measured: Qt's own "qt.widgets.painting" log category
// says when a window's first frame is flushed to the screen, and the bench reads that line
// from the child's error output. Each child is then stopped with SIGTERM, which the program
// answers by removing its work folder. The rounds alternate which one starts first.
//
// Beside the wall time it takes the child's main thread's own CPU time up to that frame
// (/proc/PID/schedstat), which the machine's other load changes far less.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

constexpr int TimeoutMs = 30000;

struct Start
{
    double wallMs = 0;
    double mainThreadCpuMs = 0;
};

// The main thread's time on a processor so far, in milliseconds.
double mainThreadCpuMs(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/schedstat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    return stat.readAll().split(' ').value(0).toDouble() / 1e6;
}

// From start() to the first flushed frame; nothing when none came in time.
std::optional<Start> firstPaint(const QString &program, const QString &tempFolder)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.widgets.painting.info=true"));
    environment.insert(QStringLiteral("QT_MESSAGE_PATTERN"), QStringLiteral("%{category} %{message}"));
    environment.insert(QStringLiteral("TMPDIR"), tempFolder);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.setStandardOutputFile(QProcess::nullDevice());
    child.setReadChannel(QProcess::StandardError);
    QElapsedTimer clock;
    clock.start();
    child.start(program, {});
    std::optional<Start> painted;
    QByteArray pending;
    while (!painted && clock.elapsed() < TimeoutMs && child.state() != QProcess::NotRunning) {
        if (!child.waitForReadyRead(100))
            continue;
        pending += child.readAllStandardError();
        for (qsizetype end; !painted && (end = pending.indexOf('\n')) >= 0; pending.remove(0, end + 1)) {
            const QByteArray line = pending.left(end);
            if (line.startsWith("qt.widgets.painting") && line.contains("Flushing"))
                painted = Start{clock.nsecsElapsed() / 1e6, mainThreadCpuMs(child.processId())};
        }
    }
    child.terminate();
    if (!child.waitForFinished(5000)) {
        child.kill();
        child.waitForFinished();
    }
    return painted;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 3) {
        std::fprintf(stderr, "usage: qorstartupbench PROGRAM BARE [--rounds N]\n");
        return 2;
    }
    const QString program = arguments.at(1);
    const QString bare = arguments.at(2);
    const int rounds = std::max(1, arguments.value(arguments.indexOf("--rounds") + 1, "10").toInt());
    QTemporaryDir temp;

    // One start of each first, not counted: it brings the libraries and fonts into the cache.
    if (!firstPaint(program, temp.path()) || !firstPaint(bare, temp.path())) {
        std::fprintf(stderr, "no first frame seen; is there an X server (DISPLAY)?\n");
        return 1;
    }
    std::vector<double> programTimes, bareTimes, ratios, programCpu, bareCpu;
    for (int round = 0; round < rounds; ++round) {
        const bool programFirst = round % 2 == 0;
        std::optional<Start> a = firstPaint(programFirst ? program : bare, temp.path());
        std::optional<Start> b = firstPaint(programFirst ? bare : program, temp.path());
        if (!programFirst)
            std::swap(a, b);
        if (!a || !b) {
            std::fprintf(stderr, "round %d: no first frame seen\n", round + 1);
            return 1;
        }
        programTimes.push_back(a->wallMs);
        bareTimes.push_back(b->wallMs);
        ratios.push_back(a->wallMs / b->wallMs);
        programCpu.push_back(a->mainThreadCpuMs);
        bareCpu.push_back(b->mainThreadCpuMs);
        std::printf("round %2d: program %7.1f ms (main thread CPU %5.1f ms), bare window %7.1f ms (%5.1f ms), "
                    "ratio %.2f\n",
                    round + 1, a->wallMs, a->mainThreadCpuMs, b->wallMs, b->mainThreadCpuMs, a->wallMs / b->wallMs);
    }
    std::printf("\n%d rounds, medians: program %.1f ms, bare window %.1f ms; ratio of medians %.2f, "
                "median of ratios %.2f; fastest %.1f / %.1f ms\n",
                rounds, median(programTimes), median(bareTimes), median(programTimes) / median(bareTimes),
                median(ratios), *std::min_element(programTimes.begin(), programTimes.end()),
                *std::min_element(bareTimes.begin(), bareTimes.end()));
    std::printf("main thread CPU time to the first frame, medians: program %.1f ms, bare window %.1f ms, "
                "ratio %.2f\n",
                median(programCpu), median(bareCpu), median(programCpu) / median(bareCpu));
    return 0;
}
