// Interlaced clips through the join, as 1080i camcorders and DV make them: fields taken at
// different instants stay fields in their order where the result can keep them, and are
// deinterlaced where it cannot, so no frame of the result shows two instants woven together.
// ffmpeg's own detector of interlacing (idet) reads every result back.
#include "core/jobs/joinjob.h"
#include "core/media/mediaprobe.h"
#include "core/process/toolrun.h"
#include "support/media.h"
#include "support/probenow.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

using namespace qor;

namespace {

EncodingSettings quickSettings()
{
    return {true, QStringLiteral("ultrafast"), false, QStringLiteral("160x120"), QStringLiteral("23")};
}

// What idet found in the frames of a video, with its look at the frames around each one.
struct Detection
{
    int topFirst = 0;
    int bottomFirst = 0;
    int progressive = 0;
    int undetermined = 0;

    int frames() const { return topFirst + bottomFirst + progressive + undetermined; }
    int interlaced() const { return topFirst + bottomFirst; }
};

Detection detected(const QString &path)
{
    QString said;
    media::run(QStringLiteral("ffmpeg"),
               {"-nostdin", "-hide_banner", "-nostats", "-i", path, "-map", "0:v:0", "-vf", "idet", "-f", "null", "-"},
               &said);
    static const QRegularExpression line(QStringLiteral(
        "Multi frame detection: TFF: *(\\d+) BFF: *(\\d+) Progressive: *(\\d+) Undetermined: *(\\d+)"));
    const auto match = line.match(said);
    if (!match.hasMatch())
        return {};
    return {match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt(),
            match.captured(4).toInt()};
}

QString inWords(const Detection &found)
{
    return QStringLiteral("TFF %1, BFF %2, progressive %3, undetermined %4")
        .arg(found.topFirst)
        .arg(found.bottomFirst)
        .arg(found.progressive)
        .arg(found.undetermined);
}

} // namespace

class TestJoinInterlaced : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void clipsAreMadeAsCamerasMakeThem_data();
    void clipsAreMadeAsCamerasMakeThem();
    void fieldsAreKeptOrDeinterlaced_data();
    void fieldsAreKeptOrDeinterlaced();

private:
    // One second of a moving pattern with sound: "tt" and "bb" are 50 pictures a second woven
    // into 25 interlaced frames, the top or the bottom field first; "progressive" is 25 whole
    // frames a second of the same pattern.
    QString clip(const QString &kind);
    JobTools tools() const;
    QString path(const QString &name) const { return m_files.filePath(name); }

    QTemporaryDir m_files;
    QTemporaryDir m_work;
    QString m_logo;
};

void TestJoinInterlaced::initTestCase()
{
    QVERIFY(m_files.isValid() && m_work.isValid());
    for (const char *tool : {"ffmpeg", "ffprobe"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            QSKIP(qPrintable(QStringLiteral("%1 is not installed").arg(QLatin1String(tool))));
    }
    m_logo = path(QStringLiteral("logo.png"));
    QVERIFY(media::makeWatermark(m_logo, 320, 240, QRect(0, 0, 20, 20), Qt::red));
}

QString TestJoinInterlaced::clip(const QString &kind)
{
    const QString file = path(kind + QStringLiteral(".mp4"));
    if (QFile::exists(file))
        return file;
    // The pattern is drawn at twice the size and brought down, so that its finest lines do not
    // look like combing to idet.
    QString picture = QStringLiteral("testsrc2=s=640x480:r=50,scale=320:240");
    QStringList coding;
    if (kind == QLatin1String("progressive")) {
        picture = QStringLiteral("testsrc2=s=640x480:r=25,scale=320:240");
    } else {
        const bool top = kind == QLatin1String("tt");
        picture += QStringLiteral(",tinterlace=%1,setfield=%2")
                       .arg(top ? "interleave_top" : "interleave_bottom", top ? "tff" : "bff");
        coding = {"-flags", "+ildct+ilme", "-x264opts", top ? "tff=1" : "bff=1"};
    }
    const bool made = media::run(
        QStringLiteral("ffmpeg"),
        QStringList{"-nostdin", "-y", "-loglevel", "error", "-f", "lavfi", "-i", picture, "-f", "lavfi", "-i",
                    "sine=frequency=440:sample_rate=48000", "-t", "1", "-c:v", "libx264", "-preset", "ultrafast"}
            + coding + QStringList{"-pix_fmt", "yuv420p", "-c:a", "aac", file});
    return made ? file : QString();
}

JobTools TestJoinInterlaced::tools() const
{
    return {QStandardPaths::findExecutable(QStringLiteral("ffmpeg")), QString(),
            QStandardPaths::findExecutable(QStringLiteral("ffprobe")), m_work.path() + QLatin1Char('/'),
            processToolRuns()};
}

void TestJoinInterlaced::clipsAreMadeAsCamerasMakeThem_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("fieldOrder");
    QTest::newRow("top field first") << "tt" << "tt";
    QTest::newRow("bottom field first") << "bb" << "bb";
    QTest::newRow("progressive") << "progressive" << "progressive";
}

// The clips are what the join is tried on: idet sees the fields of the interlaced ones in their
// order, and whole frames in the progressive one.
void TestJoinInterlaced::clipsAreMadeAsCamerasMakeThem()
{
    QFETCH(QString, kind);
    QFETCH(QString, fieldOrder);
    const QString file = clip(kind);
    QVERIFY(!file.isEmpty());
    QCOMPARE(probeMediaNow(QStringLiteral("ffprobe"), file).videoStreams().value(0).fieldOrder, fieldOrder);
    const Detection found = detected(file);
    const int matching = kind == QLatin1String("tt")   ? found.topFirst
                         : kind == QLatin1String("bb") ? found.bottomFirst
                                                       : found.progressive;
    QVERIFY2(matching == found.frames() && found.frames() >= 20, qPrintable(inWords(found)));
}

void TestJoinInterlaced::fieldsAreKeptOrDeinterlaced_data()
{
    QTest::addColumn<QStringList>("clips");
    QTest::addColumn<QString>("destination"); // the extension
    QTest::addColumn<bool>("resize");         // to 160x120
    QTest::addColumn<bool>("lossless");       // "Keep the original quality when the clips match"
    QTest::addColumn<bool>("watermark");
    QTest::addColumn<QString>("fieldOrder"); // of the result

    const QStringList topTwice{"tt", "tt"};
    QTest::newRow("matching, top field first: kept") << topTwice << "mp4" << false << false << false << "tt";
    QTest::newRow("matching, bottom field first: kept")
        << QStringList{"bb", "bb"} << "mp4" << false << false << false << "bb";
    QTest::newRow("matching, into .mkv: kept") << topTwice << "mkv" << false << false << false << "tt";
    QTest::newRow("lossless join: kept") << topTwice << "mp4" << false << true << false << "tt";
    QTest::newRow("watermarked: kept") << topTwice << "mp4" << false << false << true << "tt";
    QTest::newRow("interlaced and progressive: deinterlaced")
        << QStringList{"tt", "progressive"} << "mp4" << false << false << false << "progressive";
    QTest::newRow("progressive first: deinterlaced")
        << QStringList{"progressive", "bb"} << "mp4" << false << false << false << "progressive";
    QTest::newRow("field orders differ: deinterlaced")
        << QStringList{"tt", "bb"} << "mp4" << false << false << false << "progressive";
    QTest::newRow("resized: deinterlaced") << topTwice << "mp4" << true << false << false << "progressive";
    QTest::newRow("into .webm, whose VP9 has no fields: deinterlaced")
        << topTwice << "webm" << false << false << false << "progressive";
    QTest::newRow("watermarked, with progressive: deinterlaced")
        << QStringList{"bb", "progressive"} << "mp4" << false << false << true << "progressive";
    QTest::newRow("watermarked and resized: deinterlaced")
        << topTwice << "mp4" << true << false << true << "progressive";
}

// The result keeps the clips' fields in their order, or is deinterlaced: idet finds the fields
// of a kept result in that order, and whole frames, not two instants woven, in any other.
void TestJoinInterlaced::fieldsAreKeptOrDeinterlaced()
{
    QFETCH(QStringList, clips);
    QFETCH(QString, destination);
    QFETCH(bool, resize);
    QFETCH(bool, lossless);
    QFETCH(bool, watermark);
    QFETCH(QString, fieldOrder);

    QStringList videos;
    for (const QString &kind : clips) {
        videos.append(clip(kind));
        QVERIFY(!videos.last().isEmpty());
    }
    const QString result = path(QStringLiteral("%1-%2-%3-%4.%5")
                                    .arg(clips.join(QLatin1Char('-')))
                                    .arg(resize)
                                    .arg(lossless)
                                    .arg(watermark)
                                    .arg(destination));
    EncodingSettings settings = quickSettings();
    settings.resize = resize;
    settings.forceLibx264 = destination != QLatin1String("webm");
    JoinRequest request{videos, result, watermark ? m_logo : QString(), settings};
    request.keepOriginalQuality = lossless;
    JoinJob job(tools(), request);
    QSignalSpy finished(&job, &Job::finished);
    job.start();
    QVERIFY(job.hasFinished() || finished.wait(300000));
    const QString status = job.statusText();
    QVERIFY2(status.startsWith(QLatin1String("Done!")), qPrintable(status));
    // Deinterlacing changes the picture, and the job says so.
    QCOMPARE(status.contains(QLatin1String("deinterlaced")), fieldOrder == QLatin1String("progressive"));

    const StreamInfo picture = probeMediaNow(QStringLiteral("ffprobe"), result).videoStreams().value(0);
    QCOMPARE(picture.fieldOrder, fieldOrder);
    QCOMPARE(QSize(picture.width, picture.height), resize ? QSize(160, 120) : QSize(320, 240));

    const Detection found = detected(result);
    QVERIFY2(found.frames() >= 40, qPrintable(inWords(found)));
    // idet needs a few frames to settle at the start; every other frame counts.
    if (fieldOrder == QLatin1String("progressive")) {
        QVERIFY2(found.interlaced() <= found.frames() / 5, qPrintable(inWords(found)));
        QVERIFY2(found.progressive >= found.frames() * 3 / 4, qPrintable(inWords(found)));
    } else {
        const int inOrder = fieldOrder == QLatin1String("tt") ? found.topFirst : found.bottomFirst;
        QVERIFY2(inOrder >= found.frames() * 9 / 10, qPrintable(inWords(found)));
    }
}

QTEST_GUILESS_MAIN(TestJoinInterlaced)
#include "tst_joininterlaced.moc"
