// How long the window's thread is kept from its events while each job runs through the real
// window: a timer that should fire every 2 ms records the longest gap between two of its ticks.
// A person notices a window that stops answering for more than 50 ms (a click, a repaint).
// Each gap is split into the thread's own CPU time in it (the program's work), its time waiting
// for a processor while ready to run (the machine's other load: /proc/thread-self/schedstat) and
// the rest, asleep: in a blocking call, or the timer's own lateness.
//
//   qorstallbench [--seconds N] [--gaps]
//
// N: each clip's length, 20 by default. --gaps lists each gap over 50 ms on the error output with
// its CLOCK_MONOTONIC start and end, to be matched with a profile taken on that clock
// (`perf record -k CLOCK_MONOTONIC`).
#include "support/media.h"
#include "support/testwindow.h"
#include "app/jobhost.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>

#include <fcntl.h>
#include <unistd.h>

namespace {

qint64 threadCpuMicroseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

// The calling thread's time spent ready to run but waiting for a processor, in microseconds.
class RunQueueWait
{
public:
    RunQueueWait() : m_fd(::open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC)) {}
    ~RunQueueWait()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    qint64 microseconds() const
    {
        char text[128] = {};
        if (m_fd < 0 || ::pread(m_fd, text, sizeof text - 1, 0) <= 0)
            return 0;
        // "on-cpu-ns waiting-ns timeslices"
        const QList<QByteArray> fields = QByteArray(text).split(' ');
        return fields.value(1).toLongLong() / 1000;
    }

private:
    int m_fd;
};

// Watches the event loop of the thread it lives in while it exists.
class StallWatch
{
public:
    static constexpr int TickMs = 2;
    static constexpr qint64 NoticedMs = 50;

    explicit StallWatch(bool listGaps) : m_listGaps(listGaps)
    {
        m_ticks.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_ticks, &QTimer::timeout, [this] {
            const qint64 gap = m_clock.restart() - TickMs;
            const qint64 cpu = threadCpuMicroseconds();
            const qint64 busy = (cpu - m_lastCpu) / 1000;
            m_lastCpu = cpu;
            const qint64 waited = m_runQueue.microseconds();
            const qint64 waiting = (waited - m_lastWaited) / 1000;
            m_lastWaited = waited;
            if (gap > m_longest) {
                m_longest = gap;
                m_longestBusy = busy;
                m_longestWaiting = waiting;
            }
            m_longestBusyGap = std::max(m_longestBusyGap, busy);
            m_noticed += gap > NoticedMs;
            if (m_listGaps && gap > NoticedMs) {
                timespec now{};
                clock_gettime(CLOCK_MONOTONIC, &now);
                const double end = double(now.tv_sec) + now.tv_nsec / 1e9;
                std::fprintf(stderr, "gap %.6f %.6f %lld ms: %lld ms CPU, %lld ms waiting for a processor\n",
                             end - (gap + TickMs) / 1000.0, end, static_cast<long long>(gap),
                             static_cast<long long>(busy), static_cast<long long>(waiting));
            }
            m_busyNoticed += busy > NoticedMs;
        });
        m_lastCpu = threadCpuMicroseconds();
        m_lastWaited = m_runQueue.microseconds();
        m_clock.start();
        m_ticks.start(TickMs);
    }

    qint64 longestMs() const { return m_longest; }
    int noticed() const { return m_noticed; }
    // The thread's CPU time within the longest gap, the most it spent within any one gap, and
    // how many gaps it spent over 50 ms of CPU time in.
    qint64 longestBusyMs() const { return m_longestBusy; }
    qint64 longestWaitingMs() const { return m_longestWaiting; }
    qint64 mostBusyMs() const { return m_longestBusyGap; }
    int busyNoticed() const { return m_busyNoticed; }

private:
    bool m_listGaps;
    RunQueueWait m_runQueue;
    qint64 m_lastWaited = 0;
    qint64 m_longestWaiting = 0;
    QTimer m_ticks;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
    int m_noticed = 0;
    qint64 m_lastCpu = 0;
    qint64 m_longestBusy = 0;
    qint64 m_longestBusyGap = 0;
    int m_busyNoticed = 0;
};

struct Clips
{
    QString video;
    QStringList joined;
    QString logo;
};

bool listGaps = false;

// Clicks and waits for the job in a plain event loop, as the program's own app.exec() runs it:
// QTest's waiting (TestWindow::click) sleeps 10 ms between its rounds, and those sleeps, longer
// on a loaded machine, would count as the window's stalls.
void runJob(TestWindow &t, const char *button)
{
    QEventLoop loop;
    QObject::connect(&t.window->jobs(), &qor::JobHost::jobFinished, &loop, &QEventLoop::quit);
    t.clickWithoutWaiting(button);
    if (t.window->jobs().isBusy())
        loop.exec();
}

void runEventsFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void report(const char *what, const std::function<void()> &work)
{
    StallWatch watch(listGaps);
    QElapsedTimer clock;
    clock.start();
    work();
    std::printf("| %-44s | %8.1f s | %6lld ms | %7d | %6lld ms | %6lld ms | %6lld ms | %7d |\n", what,
                clock.elapsed() / 1000.0, static_cast<long long>(watch.longestMs()), watch.noticed(),
                static_cast<long long>(watch.longestBusyMs()), static_cast<long long>(watch.longestWaitingMs()),
                static_cast<long long>(watch.mostBusyMs()),
                watch.busyNoticed());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const int seconds = std::max(1, arguments.value(arguments.indexOf("--seconds") + 1, "20").toInt());
    listGaps = arguments.contains("--gaps");

    TestWindow t;
    const QString folder = t.temp.path();
    Clips clips{folder + "/talk.mp4", {}, folder + "/logo.png"};
    if (!media::makeVideo(clips.video, "1280x720", seconds) ||
        !media::makeWatermark(clips.logo, 320, 180, QRect(10, 10, 100, 60), Qt::red))
        return 1;
    for (int i = 0; i < 5; ++i)
        clips.joined.append(clips.video);

    std::printf("Clips of %d s, 1280x720; the window's thread, ticking every %d ms:\n\n", seconds,
                StallWatch::TickMs);
    // "CPU in it" and "waited": the thread's CPU time and its wait for a processor within the
    // longest gap; "most CPU": the most it spent within any gap; "CPU > 50": gaps with over 50 ms
    // of the thread's own CPU time.
    std::printf("| %-44s | %10s | %9s | %7s | %9s | %9s | %9s | %8s |\n", "job", "wall", "longest", "> 50 ms",
                "CPU in it", "waited", "most CPU", "CPU > 50");
    const QByteArray rule = QByteArray(11, '-');
    std::printf("|%s|%s|%s|%s|%s|%s|%s|%s|\n", QByteArray(46, '-').constData(), QByteArray(12, '-').constData(),
                rule.constData(), QByteArray(9, '-').constData(), rule.constData(), rule.constData(),
                rule.constData(), QByteArray(10, '-').constData());
    report("opening a video on the noise page", [&] {
        t.setText("videoSrc", clips.video);
        runEventsFor(3000);
    });
    report("noise removal of the video", [&] {
        t.setText("videoDest", folder + "/clean.mp4");
        t.child<QRadioButton>("noiseEhVideo")->setChecked(true);
        runJob(t, "Button3");
    });
    report("watermark", [&] {
        t.setText("watVideo", clips.video);
        t.setText("watVideoSalvar", folder + "/marked.mp4");
        t.setText("watWatermark", clips.logo);
        runJob(t, "btWatermarka");
    });
    const auto join = [&](bool lossless, const QString &name) {
        t.dialogs.chooseMany(clips.joined);
        t.click("Button21");
        t.child<QCheckBox>("chkJoinLossless")->setChecked(lossless);
        t.dialogs.choose(folder + name);
        runJob(t, "Button22");
        t.click("Button23"); // "Clear list"
    };
    report("join of 5 clips, re-encoding", [&] { join(false, "/joined.mp4"); });
    report("join of 5 clips, lossless", [&] { join(true, "/lossless.mp4"); });
    std::printf("\nLast status: %s\n", qPrintable(t.status()));
    return 0;
}
