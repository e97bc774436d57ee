// How long the window's thread is kept from its events while each job runs through the real
// window: a timer that should fire every 2 ms records the longest gap between two of its ticks.
// A person notices a window that stops answering for more than 50 ms (a click, a repaint).
//
//   qorstallbench [--seconds N]   (N: each clip's length, 20 by default)
#include "support/media.h"
#include "support/testwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Watches the event loop of the thread it lives in while it exists.
class StallWatch
{
public:
    static constexpr int TickMs = 2;
    static constexpr qint64 NoticedMs = 50;

    StallWatch()
    {
        m_ticks.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_ticks, &QTimer::timeout, [this] {
            const qint64 gap = m_clock.restart() - TickMs;
            m_longest = std::max(m_longest, gap);
            m_noticed += gap > NoticedMs;
        });
        m_clock.start();
        m_ticks.start(TickMs);
    }

    qint64 longestMs() const { return m_longest; }
    int noticed() const { return m_noticed; }

private:
    QTimer m_ticks;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
    int m_noticed = 0;
};

struct Clips
{
    QString video;
    QStringList joined;
    QString logo;
};

void report(const char *what, const std::function<void()> &work)
{
    StallWatch watch;
    QElapsedTimer clock;
    clock.start();
    work();
    std::printf("| %-44s | %8.1f s | %6lld ms | %7d |\n", what, clock.elapsed() / 1000.0,
                static_cast<long long>(watch.longestMs()), watch.noticed());
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const int seconds = std::max(1, arguments.value(arguments.indexOf("--seconds") + 1, "20").toInt());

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
    std::printf("| %-44s | %10s | %9s | %7s |\n", "job", "wall", "longest", "> 50 ms");
    std::printf("|%s|%s|%s|%s|\n", QByteArray(46, '-').constData(), QByteArray(12, '-').constData(),
                QByteArray(11, '-').constData(), QByteArray(9, '-').constData());
    report("opening a video on the noise page", [&] {
        t.setText("videoSrc", clips.video);
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 3000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    });
    report("noise removal of the video", [&] {
        t.setText("videoDest", folder + "/clean.mp4");
        t.child<QRadioButton>("noiseEhVideo")->setChecked(true);
        t.click("Button3");
    });
    report("watermark", [&] {
        t.setText("watVideo", clips.video);
        t.setText("watVideoSalvar", folder + "/marked.mp4");
        t.setText("watWatermark", clips.logo);
        t.click("btWatermarka");
    });
    const auto join = [&](bool lossless, const QString &name) {
        t.dialogs.chooseMany(clips.joined);
        t.click("Button21");
        t.child<QCheckBox>("chkJoinLossless")->setChecked(lossless);
        t.dialogs.choose(folder + name);
        t.click("Button22");
        t.click("Button23"); // "Clear list"
    };
    report("join of 5 clips, re-encoding", [&] { join(false, "/joined.mp4"); });
    report("join of 5 clips, lossless", [&] { join(true, "/lossless.mp4"); });
    std::printf("\nLast status: %s\n", qPrintable(t.status()));
    return 0;
}
