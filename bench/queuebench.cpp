// What the queue costs next to the same jobs started one by one from the core: 20 short files
// (ten watermarked videos, ten cleaned recordings), run once through QueueRunner (the queue kept
// on disk at every change, as the window keeps it) and once as plain jobs, each started when the
// previous one has ended. The items are ready when the run starts (their noise stretch known), so
// both sides do exactly the same tool runs; the rounds alternate and the verdict is the ratio of
// the median wall times (goal: within 1.02).
//
//   qorqueuebench [--rounds N] [--files N] [--queue-folder DIR]
//
// The queue file goes where the media are (a temporary folder) unless --queue-folder names one:
// the user's data folder is on the home disk, which may be slower to sync.
//
// bench/queue.sh builds and runs it.

#include "core/jobs/noiseremovaljob.h"
#include "core/jobs/watermarkjob.h"
#include "core/media/mediaprobe.h"
#include "core/queue/queueadd.h"
#include "core/queue/queuekeeper.h"
#include "core/queue/queuejobs.h"
#include "core/queue/queuerunner.h"

#include "support/media.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

using namespace qor;

namespace {

JobTools toolsIn(const QString &workFolder)
{
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    return {ffmpeg, QStandardPaths::findExecutable(QStringLiteral("sox")), ffprobeBeside(ffmpeg),
            workFolder + QLatin1Char('/'), processToolRuns()};
}

QList<QueueItem> itemsFor(const QStringList &videos, const QStringList &recordings, const QString &image,
                          const QString &out)
{
    EncodingSettings settings{false, QStringLiteral("ultrafast"), false, QString(), QStringLiteral("23")};
    QList<QueueItem> items;
    for (int i = 0; i < videos.size(); ++i) {
        items << watermarkQueueItem({videos.at(i), image, QDir(out).filePath(QStringLiteral("v%1.mp4").arg(i)),
                                     settings, {}});
        NoiseRemovalRequest noise;
        noise.audio = true;
        noise.source = recordings.at(i);
        noise.destination = QDir(out).filePath(QStringLiteral("r%1.wav").arg(i));
        noise.noiseStart = QStringLiteral("00:00:00.1");
        noise.noiseEnd = QStringLiteral("00:00:00.9");
        noise.removalValue = QStringLiteral("0.21");
        noise.settings = settings;
        QueueItem item = noiseQueueItem(noise);
        item.reading.snrDb = 10;
        items << item;
    }
    return items;
}

// Through the queue, as the window runs it (without the window): the runner starts each job.
double throughTheQueue(const QList<QueueItem> &items, const JobTools &tools, const QString &queueFile, int *done,
                       int *writes, double *writing)
{
    QueueModel model;
    QueueKeeper keeper(model, queueFile);
    for (QueueItem item : items) {
        item.state = QueueState::Ready;
        model.add(item);
    }
    for (const QueueItem &item : model.items())
        model.setState(item.id, QueueState::Ready);
    QueueRunner runner(model, tools);
    QEventLoop loop;
    QObject::connect(&runner, &QueueRunner::finished, &loop, [&](const QueueRunSummary &summary) {
        *done = summary.done;
        loop.quit();
    });
    keeper.flush();
    const int before = keeper.writes();
    QElapsedTimer clock;
    clock.start();
    runner.start();
    loop.exec();
    keeper.flush();
    *writes = keeper.writes() - before;
    *writing = keeper.writingSeconds();
    return clock.elapsed() / 1000.0;
}

// The same jobs, each started from the core when the previous one has ended.
double oneByOne(const QList<QueueItem> &items, const JobTools &tools, int *done)
{
    QElapsedTimer clock;
    clock.start();
    *done = 0;
    for (const QueueItem &item : items) {
        std::unique_ptr<Job> job = makeQueueJob(item, QueueNoiseValue::PageValue, tools);
        QEventLoop loop;
        QObject::connect(job.get(), &Job::finished, &loop, [&](JobResult result) {
            *done += result == JobResult::Done ? 1 : 0;
            loop.quit();
        });
        job->start();
        loop.exec();
    }
    return clock.elapsed() / 1000.0;
}

// CPU seconds this program and the tools it ran have spent so far: less swayed than the wall
// time by what else the machine is doing.
double cpuSeconds()
{
    double seconds = 0;
    for (const int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage usage{};
        getrusage(who, &usage);
        seconds += usage.ru_utime.tv_sec + usage.ru_stime.tv_sec
            + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    }
    return seconds;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int rounds = 3;
    int files = 20;
    QString queueFolder;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args.at(i) == QLatin1String("--rounds"))
            rounds = std::max(1, args.at(i + 1).toInt());
        else if (args.at(i) == QLatin1String("--files"))
            files = std::max(2, args.at(i + 1).toInt());
        else if (args.at(i) == QLatin1String("--queue-folder"))
            queueFolder = args.at(i + 1);
    }
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("work"));
    QStringList videos, recordings;
    const QString image = dir.filePath(QStringLiteral("logo.png"));
    media::makeWatermark(image, 320, 240, QRect(10, 10, 60, 40), Qt::red);
    for (int i = 0; i < files / 2; ++i) {
        videos << dir.filePath(QStringLiteral("clip%1.mp4").arg(i));
        recordings << dir.filePath(QStringLiteral("talk%1.wav").arg(i));
        if (!media::makeVideo(videos.last(), QStringLiteral("320x240"), 2.0, 300 + 20 * i)
            || !media::run(QStringLiteral("sox"), {"-n", "-r", "44100", "-c", "1", recordings.last(), "synth", "4",
                                                   "pinknoise", "vol", "0.05"})) {
            std::fprintf(stderr, "could not make the media\n");
            return 1;
        }
    }
    const JobTools tools = toolsIn(dir.filePath(QStringLiteral("work")));
    std::printf("%d files (%d videos watermarked, %d recordings cleaned), %d round(s)\n", files, files / 2,
                files / 2, rounds);
    QList<double> queued, direct, queuedCpu, directCpu;
    for (int round = 0; round < rounds; ++round) {
        for (const bool queue : {round % 2 == 0, round % 2 != 0}) {
            const QString out = dir.filePath(QStringLiteral("out%1%2").arg(round).arg(queue ? "q" : "d"));
            QDir().mkpath(out);
            int done = 0;
            int writes = 0;
            double writing = 0;
            const QList<QueueItem> items = itemsFor(videos, recordings, image, out);
            const QString queueFile =
                QDir(queueFolder.isEmpty() ? dir.path() : queueFolder).filePath(QStringLiteral("queue.json"));
            const double cpuBefore = cpuSeconds();
            const double seconds = queue ? throughTheQueue(items, tools, queueFile, &done, &writes, &writing)
                                         : oneByOne(items, tools, &done);
            const double cpu = cpuSeconds() - cpuBefore;
            (queue ? queued : direct) << seconds;
            (queue ? queuedCpu : directCpu) << cpu;
            std::printf("round %d  %-12s %6.2f s wall  %6.2f s CPU  %d of %d done", round + 1,
                        queue ? "queue" : "one by one", seconds, cpu, done, int(items.size()));
            if (queue)
                std::printf("  (%d writes of the queue file, %.2f s)", writes, writing);
            std::printf("\n");
            std::fflush(stdout);
        }
    }
    // Each round's pair ran back to back, in turn queue first and one by one first: the median of
    // the pairs' ratios leaves out what the other programs on the machine did between rounds.
    QList<double> ratios, cpuRatios;
    for (int round = 0; round < rounds; ++round) {
        ratios << queued.at(round) / direct.at(round);
        cpuRatios << queuedCpu.at(round) / directCpu.at(round);
    }
    std::printf("\nmedian wall time: queue %.2f s, one by one %.2f s; median ratio of the rounds %.3f "
                "(goal: within 1.02)\n",
                median(queued), median(direct), median(ratios));
    std::printf("median CPU time: queue %.2f s, one by one %.2f s; median ratio of the rounds %.3f\n",
                median(queuedCpu), median(directCpu), median(cpuRatios));
    return 0;
}
