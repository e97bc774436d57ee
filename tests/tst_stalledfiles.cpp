// A file whose reads never answer (a stalled network share, a disk that stopped) holds up
// nothing: the job gives up after its time, and the tool it started is killed with it.
// The real window; a stand-in ffprobe whose reads never answer.
#include "support/media.h"
#include "support/testwindow.h"
#include "support/texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace {

// The processes this test started that are still running (not yet ended), by program name.
QStringList runningChildren()
{
    QStringList running;
    const QString self = QString::number(::getpid());
    for (const QString &pid : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat("/proc/" + pid + "/stat");
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QString line = QString::fromLatin1(stat.readAll());
        // "pid (name) state ppid ..."
        const qsizetype close = line.lastIndexOf(')');
        const QStringList rest = line.mid(close + 2).split(' ');
        if (rest.size() > 1 && rest.at(1) == self && rest.at(0) != QLatin1String("Z"))
            running << line.mid(line.indexOf('(') + 1, close - line.indexOf('(') - 1);
    }
    return running;
}

} // namespace

class TestStalledFiles : public QObject
{
    Q_OBJECT
private slots:
    void noToolOutlivesItsJob_data();
    void noToolOutlivesItsJob();
};

void TestStalledFiles::noToolOutlivesItsJob_data()
{
    QTest::addColumn<QString>("job");
    // Before: the job said ffprobe gave no answer, and the ffprobe it had started went on.
    QTest::newRow("watermark: reading its source") << "watermark";
    QTest::newRow("noise removal: reading its source") << "noise video";
}

void TestStalledFiles::noToolOutlivesItsJob()
{
    QFETCH(QString, job);

    TestWindow w(QStringLiteral(FAKETOOL_PATH));
    w.window->jobs().setProbeTimeout(500);
    const QString source = w.temp.filePath("clip.mp4");
    QVERIFY(media::makeVideo(source, "320x240", 1.0));
    qputenv("FAKEPROBE_SLEEP_MS", "60000");
    if (job == QLatin1String("watermark")) {
        w.setText("watVideo", source);
        w.setText("watVideoSalvar", w.temp.filePath("marked.mp4"));
        w.setText("watWatermark", source);
        w.click("btWatermarka");
    } else {
        w.setText("videoSrc", source);
        w.setText("videoDest", w.temp.filePath("clean.mp4"));
        w.child<QRadioButton>("noiseEhVideo")->setChecked(true);
        w.click("Button3");
    }
    qunsetenv("FAKEPROBE_SLEEP_MS");

    QCOMPARE(w.status(),
             texts::tr("qor::Job", "Reading %1 failed: ffprobe gave no answer within %2 s.")
                 .arg(QDir::toNativeSeparators(source))
                 .arg(0.5));
    // Killed when the job gave up; gone once the system has carried the kill out.
    QTRY_COMPARE_WITH_TIMEOUT(runningChildren(), QStringList{}, 5000);
}

QTEST_MAIN(TestStalledFiles)
#include "tst_stalledfiles.moc"
