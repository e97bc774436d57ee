// What the lossless join saves: the same clips joined (a) by stream copy through ffmpeg's concat
// demuxer, as the join does when "Keep the original quality" is ticked and the clips match (the
// AAC sound copied too, each clip laid by the read of where its sound starts), and
// (b) by re-encoding with the concat filter, as the join always did, with the program's default
// options (libx264, preset medium, quality 23). Besides, (c) the re-encoding join of clips that
// differ (the last clip at 30 fps instead of 25), which brings every clip to the first one's form.
// Both plans come from planJoin(); the rounds alternate; the verdict is the ratio of median wall times.
//
//   qorjoinbench [--rounds N] [--seconds S] [--size WxH] [--preset P] [--ffmpeg PATH] [--ffprobe PATH]
//
// bench/join.sh builds and runs it; it is not part of the tests.

#include "core/join/joinplan.h"
#include "core/media/mediaprobe.h"
#include "support/probenow.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Sample
{
    double wallMs = 0;
    double ffmpegCpuMs = 0;
    qint64 outputBytes = 0;
};

double childCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_utime.tv_sec * 1e3 + usage.ru_utime.tv_usec / 1e3 + usage.ru_stime.tv_sec * 1e3
        + usage.ru_stime.tv_usec / 1e3;
}

[[noreturn]] void fail(const QString &message)
{
    std::fprintf(stderr, "%s\n", qPrintable(message));
    std::exit(1);
}

void runOrFail(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForStarted() || !process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        fail(program + QStringLiteral(" failed:\n") + QString::fromUtf8(process.readAll()).right(3000));
}

// A clip as a camera gives it: testsrc2 with a tone, H.264 and AAC.
void makeClip(const QString &ffmpeg, const QString &path, const QString &size, int rate, double seconds, int tone)
{
    const QString length = QString::number(seconds);
    runOrFail(ffmpeg, {"-nostdin", "-y", "-loglevel", "error", "-f", "lavfi", "-i",
                       QStringLiteral("testsrc2=size=%1:rate=%2:duration=%3").arg(size).arg(rate).arg(length), "-f",
                       "lavfi", "-i",
                       QStringLiteral("sine=frequency=%1:sample_rate=48000:duration=%2").arg(tone).arg(length),
                       "-c:v", "libx264", "-preset", "veryfast", "-pix_fmt", "yuv420p", "-c:a", "aac", path});
}

// Every file the plan makes and every run it asks for, as the join job will do it.
Sample runPlan(const qor::JoinPlan &plan, const QString &output)
{
    QFile::remove(output);
    QString error;
    if (!qor::writePlanFiles(plan, &error))
        fail(error);
    Sample sample;
    const double cpuBefore = childCpuMs();
    QElapsedTimer clock;
    clock.start();
    for (const qor::PlannedRun &run : plan.runs)
        runOrFail(run.command.program(), QStringList{"-nostdin", "-y"} + run.command.arguments());
    sample.wallMs = clock.nsecsElapsed() / 1e6;
    sample.ffmpegCpuMs = childCpuMs() - cpuBefore;
    sample.outputBytes = QFileInfo(output).size();
    if (sample.outputBytes == 0)
        fail(QStringLiteral("no output from: ") + plan.runs.last().command.display());
    return sample;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Side
{
    QString name;
    qor::JoinPlan plan;
    QString output;
    std::vector<Sample> samples;

    double medianOf(double Sample::*field) const
    {
        std::vector<double> values;
        for (const Sample &s : samples)
            values.push_back(s.*field);
        return median(values);
    }
};

[[noreturn]] void usage()
{
    std::fprintf(stderr, "usage: qorjoinbench [--rounds N] [--seconds S] [--size WxH] [--preset P]"
                         " [--ffmpeg PATH] [--ffprobe PATH]\n");
    std::exit(2);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int rounds = 3;
    double seconds = 20;
    QString size = QStringLiteral("1280x720");
    QString preset = QStringLiteral("medium");
    QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    QString ffprobe;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (i + 1 >= args.size())
            usage();
        const QString &arg = args.at(i);
        const QString value = args.at(++i);
        if (arg == QLatin1String("--rounds"))
            rounds = std::max(1, value.toInt());
        else if (arg == QLatin1String("--seconds"))
            seconds = std::max(1.0, value.toDouble());
        else if (arg == QLatin1String("--size"))
            size = value;
        else if (arg == QLatin1String("--preset"))
            preset = value;
        else if (arg == QLatin1String("--ffmpeg"))
            ffmpeg = value;
        else if (arg == QLatin1String("--ffprobe"))
            ffprobe = value;
        else
            usage();
    }
    if (ffmpeg.isEmpty())
        fail(QStringLiteral("ffmpeg not found"));
    if (ffprobe.isEmpty())
        ffprobe = qor::ffprobeBeside(ffmpeg);

    QTemporaryDir dir;
    if (!dir.isValid())
        fail(QStringLiteral("no temporary folder"));
    std::printf("Making 3 clips of %g s, %s, 25 fps (and one at 30 fps)...\n", seconds, qPrintable(size));
    std::fflush(stdout);
    QStringList matching, mixed;
    for (int i = 0; i < 3; ++i) {
        const QString clip = dir.filePath(QStringLiteral("clip%1.mp4").arg(i + 1));
        makeClip(ffmpeg, clip, size, 25, seconds, 440 + 110 * i);
        matching.append(clip);
    }
    const QString odd = dir.filePath(QStringLiteral("clip3-30fps.mp4"));
    makeClip(ffmpeg, odd, size, 30, seconds, 770);
    mixed = matching.mid(0, 2) + QStringList{odd};

    const auto request = [&](const QStringList &clips, bool lossless, const QString &output) {
        qor::JoinPlanRequest r;
        r.ffmpegProgram = ffmpeg;
        r.output = output;
        r.workFolder = dir.path();
        r.settings = {true, preset, false, QStringLiteral("1280x720"), QStringLiteral("23")};
        r.keepOriginalQuality = lossless;
        for (const QString &clip : clips) {
            const qor::MediaInfo info = qor::probeMediaNow(ffprobe, clip);
            if (!info.readable)
                fail(clip + QStringLiteral(": ") + info.error);
            r.clips.append({clip, info});
        }
        // As the join job does: the read of the clips' first sound packets lets the sound be copied.
        if (const auto read = qor::soundStartsRead(r, ffprobe)) {
            qor::JoinPlan listOnly;
            listOnly.files.append(read->list);
            QString error;
            if (!qor::writePlanFiles(listOnly, &error))
                fail(error);
            QProcess probe;
            probe.start(read->command.program(), read->command.arguments());
            if (!probe.waitForFinished(-1))
                fail(QStringLiteral("the read of the sound's starts failed"));
            r.soundPriming = qor::soundPrimingOf(r, probe.readAllStandardOutput());
        }
        return r;
    };

    std::vector<Side> sides;
    const auto add = [&](const QString &name, const qor::JoinPlanRequest &r, qor::JoinPlan::Method expected) {
        Side side{name, qor::planJoin(r), r.output, {}};
        if (side.plan.method != expected)
            fail(name + QStringLiteral(": unexpected plan ") + side.plan.statusText() + side.plan.error);
        sides.push_back(side);
    };
    add(QStringLiteral("(a) lossless join, stream copy"), request(matching, true, dir.filePath("copy.mp4")),
        qor::JoinPlan::Method::StreamCopy);
    add(QStringLiteral("(b) re-encoding join, concat filter"), request(matching, false, dir.filePath("encode.mp4")),
        qor::JoinPlan::Method::Concat);
    add(QStringLiteral("(c) re-encoding join of mixed clips"), request(mixed, true, dir.filePath("mixed.mp4")),
        qor::JoinPlan::Method::Normalised);

    for (const Side &side : sides)
        std::printf("%s:\n  %s\n", qPrintable(side.name), qPrintable(side.plan.runs.last().command.display()));
    std::printf("\n%d round(s), preset %s, quality 23\n", rounds, qPrintable(preset));
    std::fflush(stdout);

    for (int round = 0; round < rounds; ++round) {
        for (Side &side : sides) {
            side.samples.push_back(runPlan(side.plan, side.output));
            std::printf("  round %d  %-38s %9.0f ms\n", round + 1, qPrintable(side.name), side.samples.back().wallMs);
            std::fflush(stdout);
        }
    }

    const Side &copy = sides[0];
    std::printf("\n%-38s %12s %12s %12s %10s\n", "median of the rounds", "wall", "ffmpeg CPU", "output", "wall / (a)");
    for (const Side &side : sides) {
        std::printf("%-38s %9.0f ms %9.0f ms %8.1f MiB %9.1fx\n", qPrintable(side.name), side.medianOf(&Sample::wallMs),
                    side.medianOf(&Sample::ffmpegCpuMs), side.samples.back().outputBytes / 1048576.0,
                    side.medianOf(&Sample::wallMs) / std::max(1.0, copy.medianOf(&Sample::wallMs)));
    }
    std::printf("\nThe lossless join keeps every frame as it was; (b) and (c) encode every frame again.\n");
    return 0;
}
