// The three jobs on media made the way phones, music apps and camcorders make it: cover art
// beside the picture, a video without sound, and every kind of destination file. Every file is
// made here and every result read back.
#include "core/jobs/joinjob.h"
#include "core/jobs/keptstreams.h"
#include "core/jobs/noiseremovaljob.h"
#include "core/jobs/watermarkjob.h"
#include "core/mediaprobe.h"
#include "core/outputcontainer.h"
#include "support/media.h"

#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

using namespace qor;

namespace {

bool ffmpeg(const QStringList &arguments)
{
    return media::run(QStringLiteral("ffmpeg"), QStringList{"-nostdin", "-y", "-loglevel", "error"} + arguments);
}

MediaInfo probed(const QString &path)
{
    return probeMediaNow(QStringLiteral("ffprobe"), path);
}

EncodingSettings quickSettings(bool forceLibx264 = true)
{
    return {forceLibx264, QStringLiteral("ultrafast"), false, QStringLiteral("1280x720"), QStringLiteral("23")};
}

enum class Kind { Noise, Watermark, Join };

const QColor Picture(0, 0, 255);     // the video: blue
const QColor Cover(254, 164, 0);     // its cover art: orange, 300x300
const QColor Logo(255, 0, 0);        // the watermark: a red square at the top left

} // namespace

class TestDeviceMedia : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void thePictureIsNeverTheCover_data();
    void thePictureIsNeverTheCover();
    void videoWithoutSoundIsRefused_data();
    void videoWithoutSoundIsRefused();
    void everyDestinationKind_data();
    void everyDestinationKind();

private:
    JobTools tools() const;
    QString run(Job &job);
    QString runJob(Kind kind, const QString &source, const QString &destination, const EncodingSettings &settings);
    QString path(const QString &name) const { return m_files.filePath(name); }

    QTemporaryDir m_files;
    QTemporaryDir m_work;
    QString m_video; // 160x120 blue, 25 fps, 1 kHz tone, 1 s
    QString m_logo;  // 160x120, a red 20x20 square at the top left
    QString m_cover; // 300x300 orange
};

void TestDeviceMedia::initTestCase()
{
    QVERIFY(m_files.isValid() && m_work.isValid());
    for (const char *tool : {"ffmpeg", "ffprobe", "sox"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            QSKIP(qPrintable(QStringLiteral("%1 is not installed").arg(QLatin1String(tool))));
    }
    m_video = path(QStringLiteral("video.mp4"));
    QVERIFY(ffmpeg({"-f", "lavfi", "-i", "color=c=blue:s=160x120:r=25:d=1", "-f", "lavfi", "-i",
                    "aevalsrc=exprs='0.02*(2*random(0)-1)+0.3*sin(2*PI*1000*t)':s=48000:d=1", "-c:v", "libx264",
                    "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest", m_video}));
    m_cover = path(QStringLiteral("cover.png"));
    QVERIFY(ffmpeg({"-f", "lavfi", "-i", "color=c=0xFEA400:s=300x300", "-frames:v", "1", m_cover}));
    m_logo = path(QStringLiteral("logo.png"));
    QVERIFY(media::makeWatermark(m_logo, 160, 120, QRect(0, 0, 20, 20), Logo));
}

JobTools TestDeviceMedia::tools() const
{
    return {QStandardPaths::findExecutable(QStringLiteral("ffmpeg")),
            QStandardPaths::findExecutable(QStringLiteral("sox")),
            QStandardPaths::findExecutable(QStringLiteral("ffprobe")), m_work.path() + QLatin1Char('/'),
            processToolRuns()};
}

QString TestDeviceMedia::run(Job &job)
{
    QSignalSpy finished(&job, &Job::finished);
    job.start();
    if (!job.hasFinished() && !finished.wait(300000))
        return QStringLiteral("(the job did not end)");
    return job.statusText();
}

QString TestDeviceMedia::runJob(Kind kind, const QString &source, const QString &destination,
                                const EncodingSettings &settings)
{
    switch (kind) {
    case Kind::Noise: {
        NoiseRemovalJob job(tools(), {false, source, destination, QStringLiteral("0"), QStringLiteral("0.3"),
                                      QStringLiteral("0.21"), settings});
        return run(job);
    }
    case Kind::Watermark: {
        WatermarkJob job(tools(), {source, m_logo, destination, settings});
        return run(job);
    }
    case Kind::Join: {
        JoinJob job(tools(), {{source, source}, destination, QString(), settings});
        return run(job);
    }
    }
    return {};
}

void TestDeviceMedia::thePictureIsNeverTheCover_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("making"); // how the covered source is made from the video and the cover

    const QStringList mp4Cover = {"-i", "@video", "-i", "@cover", "-map", "0", "-map", "1", "-c", "copy",
                                  "-disposition:v:1", "attached_pic"};
    // Sound first, then the picture, then the cover, as some phone apps write them.
    const QStringList soundFirst = {"-i", "@video", "-i", "@cover", "-map", "0:a", "-map", "0:v", "-map", "1",
                                    "-c", "copy", "-disposition:v:1", "attached_pic"};
    // A cover attached to an .mkv file, which ffmpeg reads as a cover picture.
    const QStringList mkvAttachment = {"-i", "@video", "-attach", "@cover", "-metadata:s:t", "mimetype=image/png",
                                       "-metadata:s:t", "filename=cover.png", "-c", "copy"};
    for (const auto &[kind, name] : {std::pair(Kind::Watermark, "watermark"), std::pair(Kind::Noise, "noise removal"),
                                     std::pair(Kind::Join, "join")}) {
        QTest::newRow(qPrintable(QStringLiteral("%1: .mp4 with cover art").arg(QLatin1String(name))))
            << int(kind) << (mp4Cover + QStringList{"@out.mp4"});
        QTest::newRow(qPrintable(QStringLiteral("%1: sound, picture, cover").arg(QLatin1String(name))))
            << int(kind) << (soundFirst + QStringList{"@out.mp4"});
        QTest::newRow(qPrintable(QStringLiteral("%1: .mkv with an attached cover").arg(QLatin1String(name))))
            << int(kind) << (mkvAttachment + QStringList{"@out.mkv"});
    }
}

// The result's picture is the video's: its size and colour, with the logo where it belongs, and
// never the 300x300 orange cover.
void TestDeviceMedia::thePictureIsNeverTheCover()
{
    QFETCH(int, kind);
    QFETCH(QStringList, making);

    const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(QRegularExpression(QStringLiteral("\\W+")),
                                                                             QStringLiteral("_"));
    QString source;
    for (QString &argument : making) {
        if (argument == QLatin1String("@video"))
            argument = m_video;
        else if (argument == QLatin1String("@cover"))
            argument = m_cover;
        else if (argument.startsWith(QLatin1String("@out")))
            argument = source = path(tag + argument.mid(4));
    }
    QVERIFY(ffmpeg(making));
    const MediaInfo before = probed(source);
    QVERIFY(before.readable);
    int covers = 0;
    for (const StreamInfo &stream : before.streams)
        covers += stream.attachedPicture;
    QCOMPARE(covers, 1); // the source is as meant

    const QString result = path(tag + QStringLiteral("-result.mp4"));
    QCOMPARE(runJob(Kind(kind), source, result, quickSettings()), doneText({}));
    const StreamInfo picture = probed(result).videoStreams().value(0);
    QCOMPARE(QSize(picture.width, picture.height), QSize(160, 120));
    const QImage frame = media::frameAt(result, 0.5);
    QVERIFY2(media::near(media::meanColour(frame, QRect(60, 50, 40, 40)), Picture, 24),
             qPrintable(media::meanColour(frame, QRect(60, 50, 40, 40)).name()));
    if (Kind(kind) == Kind::Watermark)
        QVERIFY2(media::near(media::meanColour(frame, QRect(4, 4, 12, 12)), Logo, 40),
                 qPrintable(media::meanColour(frame, QRect(4, 4, 12, 12)).name()));
}

void TestDeviceMedia::videoWithoutSoundIsRefused_data()
{
    QTest::addColumn<bool>("audio"); // the "Audio" branch chosen instead of "Video"
    QTest::newRow("video branch") << false;
    QTest::newRow("audio branch") << true;
}

// Nothing runs: the status says why, naming the file, and no destination appears.
void TestDeviceMedia::videoWithoutSoundIsRefused()
{
    QFETCH(bool, audio);
    const QString source = path(QStringLiteral("silent.mp4"));
    if (!QFile::exists(source))
        QVERIFY(ffmpeg({"-i", m_video, "-an", "-c", "copy", source}));
    const QString result = path(audio ? QStringLiteral("silent_QorNR.wav") : QStringLiteral("silent_QorNR.mp4"));
    NoiseRemovalJob job(tools(), {audio, source, result, QStringLiteral("0"), QStringLiteral("0.3"),
                                  QStringLiteral("0.21"), quickSettings()});
    QSignalSpy steps(&job, &Job::stepStarted);
    QCOMPARE(run(job), QStringLiteral("\"silent.mp4\" has no sound to clean."));
    QCOMPARE(steps.count(), 0);
    QVERIFY(!QFile::exists(result));
}

void TestDeviceMedia::everyDestinationKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<bool>("forced");
    QTest::addColumn<QString>("pictureCodec"); // what the result holds; empty: refused before work
    QTest::addColumn<QString>("soundCodec");   // empty: whatever the kind takes

    struct Row
    {
        const char *extension;
        bool forced;
        const char *picture;
        const char *sound;
    };
    // "Force libx264" is ticked when the window opens; the kinds with their own codecs are also
    // tried with it cleared.
    const Row rows[] = {
        {"mp4", true, "h264", "aac"},        {"mp4", false, "h264", "aac"},   {"m4v", true, "h264", "aac"},
        {"mov", true, "h264", "aac"},        {"mkv", true, "h264", ""},       {"avi", true, "h264", ""},
        {"flv", true, "h264", ""},           {"wmv", true, "h264", ""},       {"webm", true, "", ""},
        {"webm", false, "vp9", "opus"},      {"3gp", true, "h264", "aac"},    {"3gp", false, "h264", "aac"},
        {"mpg", true, "", ""},               {"mpg", false, "mpeg2video", "mp2"}, {"vob", true, "", ""},
        {"vob", false, "mpeg2video", "mp2"}, {"ts", true, "h264", "aac"},     {"ts", false, "h264", "aac"},
        {"m2ts", true, "h264", "aac"},       {"ogv", true, "", ""},           {"ogv", false, "theora", "vorbis"},
        {"xyz", true, "", ""},               {"", true, "", ""},
    };
    for (const auto &[kind, name] : {std::pair(Kind::Noise, "noise removal"), std::pair(Kind::Watermark, "watermark"),
                                     std::pair(Kind::Join, "join")}) {
        for (const Row &row : rows) {
            QTest::newRow(qPrintable(QStringLiteral("%1 into .%2%3")
                                         .arg(QLatin1String(name), QLatin1String(row.extension),
                                              row.forced ? QStringLiteral(", libx264 forced") : QString())))
                << int(kind) << QString::fromLatin1(row.extension) << row.forced << QString::fromLatin1(row.picture)
                << QString::fromLatin1(row.sound);
        }
    }
}

// Each kind of file is written with codecs it holds and read back, or refused before anything
// runs in a sentence that names its extension.
void TestDeviceMedia::everyDestinationKind()
{
    QFETCH(int, kind);
    QFETCH(QString, extension);
    QFETCH(bool, forced);
    QFETCH(QString, pictureCodec);
    QFETCH(QString, soundCodec);

    const QString result =
        path(QStringLiteral("kind-%1-%2%3").arg(kind).arg(forced).arg(extension.isEmpty() ? QString() : "." + extension));
    const QString status = runJob(Kind(kind), m_video, result, quickSettings(forced));
    if (pictureCodec.isEmpty()) {
        QVERIFY2(status.contains(extension.isEmpty() ? QStringLiteral("no extension") : "." + extension),
                 qPrintable(status));
        QVERIFY(!status.startsWith(QLatin1String("Done!")));
        QVERIFY(!QFile::exists(result));
        return;
    }
    QCOMPARE(status, doneText({}));
    const MediaInfo info = probed(result);
    QVERIFY(info.readable);
    QCOMPARE(info.videoStreams().value(0).codec, pictureCodec);
    QCOMPARE(info.audioStreams().size(), 1);
    if (!soundCodec.isEmpty())
        QCOMPARE(info.audioStreams().first().codec, soundCodec);
    QVERIFY(outputContainer(result).takesSoundAsItIs(info.audioStreams().first().codec)
            || outputContainer(result).soundTakenAsItIs.isEmpty());
}

QTEST_GUILESS_MAIN(TestDeviceMedia)
#include "tst_devicemedia.moc"
