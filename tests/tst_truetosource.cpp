// Results as true to their source as the destination allows, one row per fault found in real
// media, each with its figure: the watermark's shape on non-square pixels (DVD, SD broadcast)
// and in the preview, the frames and sound of a 20-clip join, the date and a phone's tags, the
// timecode track, and HDR pictures. Every source is made here with ffmpeg, every figure measured
// on the result with ffprobe or on its decoded frames.
#include "core/join/joinjob.h"
#include "core/jobs/noiseremovaljob.h"
#include "core/jobs/watermarkjob.h"
#include "core/media/watermarkpreview.h"
#include "support/media.h"
#include "support/probenow.h"
#include "support/texts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

#include <cmath>
#include <functional>

using namespace qor;

namespace {

bool ffmpeg(const QStringList &arguments)
{
    return media::run(QStringLiteral("ffmpeg"), QStringList{"-nostdin", "-y", "-loglevel", "error"} + arguments);
}

QJsonObject probeJson(const QString &path, const QStringList &what)
{
    QString output;
    media::run(QStringLiteral("ffprobe"), QStringList{"-v", "error", "-of", "json"} + what + QStringList{path},
               &output);
    return QJsonDocument::fromJson(output.toUtf8()).object();
}

QString formatTag(const QString &path, const QString &name)
{
    const QJsonObject tags =
        probeJson(path, {"-show_format"}).value("format").toObject().value("tags").toObject();
    for (auto it = tags.begin(); it != tags.end(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value().toString();
    }
    return {};
}

QJsonObject firstStream(const QString &path, const QString &type)
{
    for (const QJsonValue &value : probeJson(path, {"-show_streams"}).value("streams").toArray()) {
        if (value.toObject().value("codec_type").toString() == type)
            return value.toObject();
    }
    return {};
}

// The bounding box of the logo's red in a frame.
QRect redArea(const QImage &frame)
{
    QRect box;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            const QColor colour = frame.pixelColor(x, y);
            if (colour.red() > 100 && colour.red() > 2 * colour.green() && colour.red() > 2 * colour.blue())
                box = box.united(QRect(x, y, 1, 1));
        }
    }
    return box;
}

// A frame of the video as the viewer sees it: in square pixels.
QImage shownFrame(const QString &video, const QString &png)
{
    if (!ffmpeg({"-ss", "0.5", "-i", video, "-frames:v", "1", "-vf", "scale=trunc(iw*sar/2)*2:ih,setsar=1", png}))
        return {};
    return QImage(png);
}

QString number(double value, int decimals = 2)
{
    return QString::number(value, 'f', decimals);
}

// The logo's shape as shown, then its width and margins in per cent of the picture as shown.
QString logoOnScreen(const QImage &frame, bool withPlace)
{
    const QRect logo = redArea(frame);
    if (logo.isEmpty())
        return QStringLiteral("(no logo)");
    // To a tenth: the logo's edges are blurred by a pixel or two in 4:2:0 and in the scaling.
    QString said = QStringLiteral("shape %1").arg(number(double(logo.width()) / logo.height(), 1));
    if (withPlace)
        said += QStringLiteral(", width %1 %, margins %2 % and %3 %")
                    .arg(number(100.0 * logo.width() / frame.width(), 0))
                    .arg(number(100.0 * (frame.width() - 1 - logo.right()) / frame.height(), 0))
                    .arg(number(100.0 * (frame.height() - 1 - logo.bottom()) / frame.height(), 0));
    return said;
}

EncodingSettings quickSettings()
{
    return {true, QStringLiteral("ultrafast"), false, QStringLiteral("1280x720"), QStringLiteral("23")};
}

} // namespace

class TestTrueToSource : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void resultsTrueToTheirSource_data();
    void resultsTrueToTheirSource();

private:
    using Case = std::function<QString(TestTrueToSource &)>;

    QString runJob(Job &job);
    QString watermark(const QString &source, const QString &destination, const WatermarkPlacement &placement = {});
    QString join(const QStringList &clips, const QString &destination);
    QString cleanNoise(const QString &source, const QString &destination, bool audio);
    JobTools realTools() const
    {
        return {QStandardPaths::findExecutable(QStringLiteral("ffmpeg")),
                QStandardPaths::findExecutable(QStringLiteral("sox")),
                QStandardPaths::findExecutable(QStringLiteral("ffprobe")), m_work.path() + QLatin1Char('/'),
                processToolRuns()};
    }
    QString path(const QString &name) const { return m_files.filePath(name); }

    QTemporaryDir m_files;
    QTemporaryDir m_work;
    QString m_status; // what the last job said when it ended
};

Q_DECLARE_METATYPE(std::function<QString(TestTrueToSource &)>)

void TestTrueToSource::initTestCase()
{
    QVERIFY(m_files.isValid() && m_work.isValid());
    for (const char *tool : {"ffmpeg", "ffprobe", "sox"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            QSKIP(qPrintable(QStringLiteral("%1 is not installed").arg(QLatin1String(tool))));
    }
    const QStringList noisyTone = {"-f", "lavfi", "-i",
                                   "aevalsrc=exprs='0.02*(2*random(0)-1)+0.3*sin(2*PI*440*t)':s=48000:d=2"};
    // A 5:3 logo, all red, so its whole shape shows on black.
    QVERIFY(ffmpeg({"-f", "lavfi", "-i", "color=c=red:s=100x60", "-frames:v", "1", path("logo.png")}));
    // A PAL DVD's 16:9 picture (720x576, pixels 64:45 wide) in a .vob, and SD broadcast's 4:3
    // (pixels 16:15) in a .ts.
    QVERIFY(ffmpeg(QStringList{"-f", "lavfi", "-i", "color=c=black:s=720x576:r=25:d=2,setsar=64/45"} + noisyTone
                   + QStringList{"-c:v", "mpeg2video", "-c:a", "mp2", "-shortest", path("dvd.vob")}));
    QVERIFY(ffmpeg(QStringList{"-f", "lavfi", "-i", "color=c=black:s=720x576:r=25:d=2,setsar=16/15"} + noisyTone
                   + QStringList{"-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac",
                                 "-shortest", path("broadcast.ts")}));
    // 20 matching phone clips of 2 s at 30 fps, AAC at 48 kHz: 1,200 frames together.
    for (int i = 1; i <= 20; ++i)
        QVERIFY(ffmpeg({"-f", "lavfi", "-i", "testsrc2=s=160x120:r=30:d=2", "-f", "lavfi", "-i",
                        "sine=f=440:r=48000:d=2", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p",
                        "-c:a", "aac", path(QStringLiteral("clip%1.mp4").arg(i))}));
    // An iPhone's video: its date, make, model and place, and a timecode track.
    const auto phone = [&](const QString &name, const QString &date) {
        return ffmpeg(QStringList{"-f", "lavfi", "-i", "testsrc2=s=160x120:r=30:d=2"} + noisyTone
                      + QStringList{"-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac",
                                    "-movflags", "use_metadata_tags", "-metadata", "creation_time=" + date,
                                    "-metadata", "com.apple.quicktime.make=Apple", "-metadata",
                                    "com.apple.quicktime.model=iPhone 12", "-metadata",
                                    "com.apple.quicktime.location.ISO6709=+48.8584+002.2945+035.000/",
                                    "-timecode", "01:00:00:00", "-shortest", path(name)});
    };
    QVERIFY(phone("phone.mov", "2024-05-01T10:20:30.000000Z"));
    QVERIFY(phone("later.mov", "2024-06-02T08:00:00.000000Z"));
    // An Android phone's: its place in the file's own box, its system's version as a key.
    QVERIFY(ffmpeg(QStringList{"-f", "lavfi", "-i", "testsrc2=s=160x120:r=30:d=2"} + noisyTone
                   + QStringList{"-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac",
                                 "-movflags", "use_metadata_tags", "-metadata", "location=+35.6586+139.7454/",
                                 "-metadata", "com.android.version=14", "-shortest", path("android.mp4")}));
    // An interview in FLAC with its title and artist.
    QVERIFY(ffmpeg(noisyTone + QStringList{"-metadata", "title=Talk", "-metadata", "artist=Ana", path("talk.flac")}));
    // 10-bit HDR: PQ (HDR10) and HLG, as phones record them.
    for (const auto &[name, transfer] : {std::pair("pq.mp4", "smpte2084"), std::pair("hlg.mp4", "arib-std-b67")})
        QVERIFY(ffmpeg(QStringList{"-f", "lavfi", "-i", "testsrc2=s=160x120:r=30:d=2,format=yuv420p10le"} + noisyTone
                       + QStringList{"-c:v", "libx264", "-preset", "ultrafast", "-color_primaries", "bt2020",
                                     "-color_trc", QLatin1String(transfer), "-colorspace", "bt2020nc", "-c:a", "aac",
                                     "-shortest", path(QLatin1String(name))}));
}

QString TestTrueToSource::runJob(Job &job)
{
    QSignalSpy finished(&job, &Job::finished);
    job.start();
    if (!job.hasFinished() && !finished.wait(300000))
        return m_status = QStringLiteral("(the job did not end)");
    return m_status = job.statusText();
}

QString TestTrueToSource::watermark(const QString &source, const QString &destination,
                                    const WatermarkPlacement &placement)
{
    WatermarkJob job(realTools(), WatermarkRequest{path(source), path("logo.png"), path(destination), quickSettings(),
                                                   placement});
    return runJob(job);
}

QString TestTrueToSource::join(const QStringList &clips, const QString &destination)
{
    QStringList paths;
    for (const QString &clip : clips)
        paths.append(path(clip));
    JoinJob job(realTools(), JoinRequest{paths, path(destination), QString(), quickSettings()});
    return runJob(job);
}

QString TestTrueToSource::cleanNoise(const QString &source, const QString &destination, bool audio)
{
    NoiseRemovalJob job(realTools(), NoiseRemovalRequest{audio, path(source), path(destination), QStringLiteral("0"),
                                                         QStringLiteral("0.3"), QStringLiteral("0.21"),
                                                         quickSettings()});
    return runJob(job);
}

void TestTrueToSource::resultsTrueToTheirSource_data()
{
    QTest::addColumn<Case>("measure");
    QTest::addColumn<QString>("figure");

    // 10. Before: the logo was laid in stored pixels, 42 % too wide on the DVD ("shape 2.4" for
    // 1.67:1) and 7 % on the 4:3 broadcast ("shape 1.8").
    QTest::newRow("10: watermark on a 16:9 DVD .vob (pixels 64:45)") << Case([](TestTrueToSource &t) {
        t.watermark("dvd.vob", "dvd-logo.mp4");
        return logoOnScreen(shownFrame(t.path("dvd-logo.mp4"), t.path("dvd-logo.png")), false);
    }) << "shape 1.7";
    QTest::newRow("10: watermark on a 4:3 broadcast .ts (pixels 16:15)") << Case([](TestTrueToSource &t) {
        t.watermark("broadcast.ts", "broadcast-logo.mp4");
        return logoOnScreen(shownFrame(t.path("broadcast-logo.mp4"), t.path("broadcast-logo.png")), false);
    }) << "shape 1.7";
    // Before: 20 % of the stored width was 20 % as shown, but the height followed the stored
    // shape (1.67 x 1.42) and the side margin was 7 % of the height as shown.
    QTest::newRow("10: sized and placed on the DVD: width 20 %, margins 5 %") << Case([](TestTrueToSource &t) {
        WatermarkPlacement placement;
        placement.position = WatermarkPlacement::Position::BottomRight;
        placement.widthPercent = 20;
        placement.marginPercent = 5;
        t.watermark("dvd.vob", "dvd-placed.mp4", placement);
        return logoOnScreen(shownFrame(t.path("dvd-placed.mp4"), t.path("dvd-placed.png")), true);
    }) << "shape 1.7, width 20 %, margins 5 % and 5 %";
    // Before: the preview showed the stored 720x576 frame with the stretched logo.
    QTest::newRow("10: the preview of the DVD") << Case([](TestTrueToSource &t) {
        const MediaInfo source = probeMediaNow(QStringLiteral("ffprobe"), t.path("dvd.vob"));
        const CommandLine line = WatermarkPreview::command(
            QStringLiteral("ffmpeg"), {t.path("dvd.vob"), t.path("logo.png"), WatermarkPlacement(), 0.5}, source);
        QProcess process;
        process.start(line.program(), line.arguments());
        process.waitForFinished(60000);
        const QImage frame = QImage::fromData(process.readAllStandardOutput(), "PPM");
        return QStringLiteral("%1x%2, %3").arg(frame.width()).arg(frame.height()).arg(logoOnScreen(frame, false));
    }) << "1024x576, shape 1.7";

    // 12. Before: 1,203 frames (repeats at clips 5, 11 and 17), and each clip 5.3 ms more sound.
    QTest::newRow("12: 20 matching phone clips joined") << Case([](TestTrueToSource &t) {
        QStringList clips;
        for (int i = 1; i <= 20; ++i)
            clips.append(QStringLiteral("clip%1.mp4").arg(i));
        t.join(clips, "twenty.mp4");
        QString output;
        media::run(QStringLiteral("ffprobe"), {"-v", "error", "-count_frames", "-select_streams", "v:0",
                                               "-show_entries", "stream=nb_read_frames", "-of", "csv=p=0",
                                               t.path("twenty.mp4")},
                   &output);
        const double sound = firstStream(t.path("twenty.mp4"), "audio").value("duration").toString().toDouble();
        return QStringLiteral("%1 frames, %2 ms more sound per clip")
            .arg(output.trimmed())
            .arg(number((sound - 40.0) / 20 * 1000, 1));
    }) << "1200 frames, 0.0 ms more sound per clip";

    // 13. Before: the date was lost in the watermark and the join, the make, model and place in
    // every job; FLAC lost its title and artist; the timecode track was said to be left out.
    const auto phoneTags = [](const QString &file) {
        return QStringList{formatTag(file, "creation_time"), formatTag(file, "com.apple.quicktime.make"),
                           formatTag(file, "com.apple.quicktime.model"),
                           formatTag(file, "com.apple.quicktime.location.ISO6709")}
            .join(QLatin1String(" | "));
    };
    const QString phoneFigure = "2024-05-01T10:20:30.000000Z | Apple | iPhone 12 | +48.8584+002.2945+035.000/";
    QTest::newRow("13: watermark of a phone's .mov into .mp4: date, make, model, place")
        << Case([phoneTags](TestTrueToSource &t) {
               t.watermark("phone.mov", "phone-logo.mp4");
               return phoneTags(t.path("phone-logo.mp4"));
           })
        << phoneFigure;
    QTest::newRow("13: noise removal of a phone's .mov into .mov") << Case([phoneTags](TestTrueToSource &t) {
        t.cleanNoise("phone.mov", "phone-clean.mov", false);
        return phoneTags(t.path("phone-clean.mov"));
    }) << phoneFigure;
    QTest::newRow("13: noise removal of an Android phone's .mp4") << Case([](TestTrueToSource &t) {
        t.cleanNoise("android.mp4", "android-clean.mp4", false);
        return formatTag(t.path("android-clean.mp4"), "location") + " | "
            + formatTag(t.path("android-clean.mp4"), "com.android.version");
    }) << "+35.6586+139.7454/ | 14";
    QTest::newRow("13: a join takes the first clip's date and tags") << Case([phoneTags](TestTrueToSource &t) {
        t.join({"phone.mov", "later.mov"}, "phones.mp4");
        return phoneTags(t.path("phones.mp4"));
    }) << phoneFigure;
    QTest::newRow("13: a join with a watermark too") << Case([phoneTags](TestTrueToSource &t) {
        JoinJob job(t.realTools(), JoinRequest{{t.path("phone.mov"), t.path("later.mov")}, t.path("phones-logo.mp4"),
                                               t.path("logo.png"), quickSettings()});
        t.runJob(job);
        return phoneTags(t.path("phones-logo.mp4"));
    }) << phoneFigure;
    QTest::newRow("13: the lossless join too") << Case([phoneTags](TestTrueToSource &t) {
        JoinJob job(t.realTools(), JoinRequest{{t.path("phone.mov"), t.path("later.mov")}, t.path("phones-copy.mov"),
                                               QString(), quickSettings(), true});
        t.runJob(job);
        return phoneTags(t.path("phones-copy.mov"));
    }) << phoneFigure;
    QTest::newRow("13: FLAC to FLAC keeps title and artist") << Case([](TestTrueToSource &t) {
        t.cleanNoise("talk.flac", "talk-clean.flac", true);
        return formatTag(t.path("talk-clean.flac"), "title") + " | " + formatTag(t.path("talk-clean.flac"), "artist");
    }) << "Talk | Ana";
    QTest::newRow("13: the timecode track kept, and nothing said of it") << Case([](TestTrueToSource &t) {
        const QString said = t.watermark("phone.mov", "phone-timecode.mov");
        const QJsonObject track = firstStream(t.path("phone-timecode.mov"), "data");
        return QStringLiteral("%1 | %2")
            .arg(track.value("tags").toObject().value("timecode").toString(),
                 said == texts::done() ? QStringLiteral("nothing said") : said);
    }) << "01:00:00:00 | nothing said";
    QTest::newRow("13: into .avi, what it cannot hold is named") << Case([](TestTrueToSource &t) {
        const QString said = t.watermark("phone.mov", "phone.avi");
        const QString expected =
            texts::done({texts::leftOut("%n data stream(s) (timecode, GPS) were left out", 1),
                         texts::tr("RecordingTags", "the recording date was left out"),
                         texts::tr("RecordingTags", "the make, model and location of the camera were left out")});
        return said == expected ? QStringLiteral("named") : said;
    }) << "named";

    // 14. Before: 8-bit H.264 that still said PQ or HLG ("yuv420p smpte2084").
    const auto colour = [](const QString &file) {
        const QJsonObject picture = firstStream(file, "video");
        return QStringList{picture.value("pix_fmt").toString(), picture.value("color_transfer").toString(),
                           picture.value("color_primaries").toString()}
            .join(QLatin1Char(' '));
    };
    QTest::newRow("14: PQ through the watermark: SDR, labelled so") << Case([colour](TestTrueToSource &t) {
        t.watermark("pq.mp4", "pq-logo.mp4");
        return colour(t.path("pq-logo.mp4"));
    }) << "yuv420p bt709 bt709";
    QTest::newRow("14: HLG through noise removal") << Case([colour](TestTrueToSource &t) {
        t.cleanNoise("hlg.mp4", "hlg-clean.mp4", false);
        return colour(t.path("hlg-clean.mp4"));
    }) << "yuv420p bt709 bt709";
    QTest::newRow("14: PQ and HLG clips joined") << Case([colour](TestTrueToSource &t) {
        t.join({"pq.mp4", "hlg.mp4"}, "hdr-joined.mp4");
        return colour(t.path("hdr-joined.mp4"));
    }) << "yuv420p bt709 bt709";
}

void TestTrueToSource::resultsTrueToTheirSource()
{
    QFETCH(Case, measure);
    QFETCH(QString, figure);
    // HDR is mapped to SDR with zscale (libzimg), which the Windows bundle's ffmpeg is built without.
    if (QByteArray(QTest::currentDataTag()).startsWith("14:") && !media::ffmpegHas("-filters", "zscale"))
        QSKIP("This ffmpeg has no zscale filter (libzimg) to map HDR to SDR");
    m_status.clear();
    const QString measured = measure(*this);
    QVERIFY2(m_status.isEmpty() || m_status.startsWith(doneText({})), qPrintable(m_status));
    QCOMPARE(measured, figure);
}

QTEST_GUILESS_MAIN(TestTrueToSource)
#include "tst_truetosource.moc"
