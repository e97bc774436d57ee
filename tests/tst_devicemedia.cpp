// The three jobs on media made the way phones, music apps and camcorders make it: cover art
// beside the picture, a video without sound, and every kind of destination file. Every file is
// made here and every result read back.
#include "core/join/joinjob.h"
#include "support/probenow.h"
#include "core/jobs/keptstreams.h"
#include "core/jobs/noiseremovaljob.h"
#include "core/jobs/watermarkjob.h"
#include "core/media/mediaprobe.h"
#include "core/media/outputcontainer.h"
#include "support/leftovers.h"
#include "support/media.h"
#include "support/texts.h"

#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

#include <optional>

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

QString ffmpegSays(const QStringList &arguments)
{
    QString output;
    media::run(QStringLiteral("ffmpeg"), QStringList{"-nostdin", "-hide_banner", "-nostats"} + arguments, &output);
    return output;
}

// When the picture turns white, each time: the frames whose mean brightness rises over half.
QList<double> flashTimes(const QString &path)
{
    const QString said = ffmpegSays({"-loglevel", "error", "-i", path, "-map", "0:v:0", "-vf",
                                     "signalstats,metadata=print:key=lavfi.signalstats.YAVG:file=-", "-f", "null",
                                     "-"});
    static const QRegularExpression time(QStringLiteral("pts_time:(-?[0-9.]+)"));
    static const QRegularExpression brightness(QStringLiteral("YAVG=([0-9.]+)"));
    QList<double> flashes;
    double frameTime = 0;
    bool white = false;
    for (const QString &line : said.split(QLatin1Char('\n'))) {
        if (const auto match = time.match(line); match.hasMatch()) {
            frameTime = match.captured(1).toDouble();
        } else if (const auto bright = brightness.match(line); bright.hasMatch()) {
            const bool nowWhite = bright.captured(1).toDouble() > 128;
            if (nowWhite && !white)
                flashes.append(frameTime);
            white = nowWhite;
        }
    }
    return flashes;
}

// When a beep starts, each time: the ends of the silences under -20 dBFS. By the sound's time
// stamps, or bySamples as a player plays the samples one after another, whatever the stamps say.
QList<double> beepTimes(const QString &path, bool bySamples = false)
{
    const QString filters = QStringLiteral("silencedetect=n=-20dB:d=0.05");
    const QString said = ffmpegSays({"-i", path, "-map", "0:a:0", "-af",
                                     bySamples ? QStringLiteral("asetpts=N/SR/TB,") + filters : filters, "-f", "null",
                                     "-"});
    // A silence that ends where the file ends is no beep: a beep is a silence's end that another
    // silence follows.
    static const QRegularExpression event(QStringLiteral("silence_(start|end): (-?[0-9.]+)"));
    QList<double> beeps;
    // The last silence's end not yet followed by another silence; NaN for none.
    double ended = qQNaN();
    for (auto match = event.globalMatch(said); match.hasNext();) {
        const auto found = match.next();
        if (found.captured(1) == QLatin1String("end")) {
            ended = found.captured(2).toDouble();
        } else if (!qIsNaN(ended)) {
            beeps.append(ended);
            ended = qQNaN();
        }
    }
    return beeps;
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
    void whatIsLeftOutIsSaid_data();
    void whatIsLeftOutIsSaid();
    void videoWithoutSoundIsRefused_data();
    void videoWithoutSoundIsRefused();
    void everyDestinationKind_data();
    void everyDestinationKind();
    void soundKeepsLengthAndPrecision_data();
    void soundKeepsLengthAndPrecision();
    void joinKeepsEachClipsSoundInPlace_data();
    void losslessJoinDoesNotDrift_data();
    void interlacedKeepsItsFields_data();
    void interlacedKeepsItsFields();
    void noiseRemovalIntoAviKeepsSync_data();
    void noiseRemovalIntoAviKeepsSync();
    void losslessJoinDoesNotDrift();
    void joinKeepsEachClipsSoundInPlace();

private:
    JobTools tools() const;
    QString run(Job &job);
    // A clip of two seconds whose picture flashes white one second in, with a 1 kHz beep at
    // that instant; its sound starts soundStart seconds after the picture (before it when
    // negative) and lasts soundLength seconds.
    QString flashAndBeep(double soundStart, double soundLength, int sampleRate = 48000, int channels = 1);
    // Every flash of the video has its beep within 20 ms: the clips' sound stays in place.
    void verifyEveryFlashHasItsBeep(const QString &video, int clips, double tolerance = 0.020);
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
    // Every job keeps the cover as the result's cover. Before, the join left it out.
    QCOMPARE(runJob(Kind(kind), source, result, quickSettings()), texts::done());
    int coversOut = 0;
    for (const StreamInfo &stream : probed(result).streams)
        coversOut += stream.attachedPicture;
    QCOMPARE(coversOut, 1);
    const StreamInfo picture = probed(result).videoStreams().value(0);
    QCOMPARE(QSize(picture.width, picture.height), QSize(160, 120));
    const QImage frame = media::frameAt(result, 0.5);
    QVERIFY2(media::near(media::meanColour(frame, QRect(60, 50, 40, 40)), Picture, 24),
             qPrintable(media::meanColour(frame, QRect(60, 50, 40, 40)).name()));
    if (Kind(kind) == Kind::Watermark)
        QVERIFY2(media::near(media::meanColour(frame, QRect(4, 4, 12, 12)), Logo, 40),
                 qPrintable(media::meanColour(frame, QRect(4, 4, 12, 12)).name()));
}

void TestDeviceMedia::whatIsLeftOutIsSaid_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("making"); // output options after "-i video"
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("said"); // as the status names it

    const QStringList timecode = {"-c", "copy", "-timecode", "01:00:00:00"};
    // Every job keeps a font in .mkv, and says when it cannot (see tst_keptextras).
    for (const auto &[kind, name] : {std::pair(Kind::Noise, "noise removal"), std::pair(Kind::Watermark, "watermark"),
                                     std::pair(Kind::Join, "join")}) {
        QTest::newRow(qPrintable(QStringLiteral("%1: a second camera angle").arg(QLatin1String(name))))
            << int(kind) << QStringList{"-map", "0", "-map", "0:v", "-c", "copy"} << "angles.mkv"
            << texts::leftOut("%n more video stream(s) were left out", 1);
        QTest::newRow(qPrintable(QStringLiteral("%1: a camera's timecode track").arg(QLatin1String(name))))
            << int(kind) << timecode << "timecode.mov"
            << texts::leftOut("%n data stream(s) (timecode, GPS) were left out", 1);
    }
}

// What a result does not take along is named after "Done!", never dropped in silence.
void TestDeviceMedia::whatIsLeftOutIsSaid()
{
    QFETCH(int, kind);
    QFETCH(QStringList, making);
    QFETCH(QString, source);
    QFETCH(QString, said);

    const QString input = path(source);
    if (!QFile::exists(input))
        QVERIFY(ffmpeg(QStringList{"-i", m_video} + making + QStringList{input}));
    const QString result = path(QStringLiteral("left-%1-%2.mkv").arg(kind).arg(source));
    // The row names what is left out by its English source text; the status says it translated.
    QCOMPARE(runJob(Kind(kind), input, result, quickSettings()),
             texts::done({said}));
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
    QCOMPARE(run(job), texts::jobs("\"%1\" has no sound to clean.").arg("silent.mp4"));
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
        const QString noExtension = texts::after(texts::tr(
            "qor::ContainerCodecs", "\"%1\" has no extension: add one, such as .mp4, to say what kind of file to write."));
        QVERIFY2(status.contains(extension.isEmpty() ? noExtension : "." + extension),
                 qPrintable(status));
        QVERIFY(!status.startsWith(texts::done()));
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

// The number of samples a sound file holds, and the bits of each, as sox reads them.
static std::pair<qint64, QString> samplesAndBits(const QString &path)
{
    // soxi may warn first, on the same output: the answer is the last line. ("sox --info" is soxi,
    // which the Windows build of sox does not come with.)
    const auto ask = [&path](const char *what) {
        QString said;
        media::run(QStringLiteral("sox"), {QStringLiteral("--info"), QString::fromLatin1(what), path}, &said);
        return said.trimmed().split(QLatin1Char('\n')).last().trimmed();
    };
    return {ask("-s").toLongLong(), ask("-b") + QLatin1Char(' ') + ask("-e")};
}

void TestDeviceMedia::soundKeepsLengthAndPrecision_data()
{
    QTest::addColumn<QString>("source");      // file name
    QTest::addColumn<QStringList>("making");  // ffmpeg's output options
    QTest::addColumn<QString>("destination"); // extension
    QTest::addColumn<bool>("samePrecision");  // written by sox in the source's own precision

    QTest::newRow("8 kHz mu-law WAV") << "mulaw.wav" << QStringList{"-ar", "8000", "-c:a", "pcm_mulaw"} << "wav"
                                      << false;
    QTest::newRow("7.1 WAV") << "surround.wav" << QStringList{"-ac", "8", "-c:a", "pcm_s16le"} << "wav" << true;
    QTest::newRow("96 kHz float WAV") << "float.wav" << QStringList{"-ar", "96000", "-c:a", "pcm_f32le"} << "wav"
                                      << true;
    QTest::newRow("24-bit 44.1 kHz FLAC") << "deep.flac"
                                          << QStringList{"-ar", "44100", "-c:a", "flac", "-sample_fmt", "s32"}
                                          << "flac" << true;
}

// Every sample of the sound comes back, in the source's precision where sox writes the result.
void TestDeviceMedia::soundKeepsLengthAndPrecision()
{
    QFETCH(QString, source);
    QFETCH(QStringList, making);
    QFETCH(QString, destination);
    QFETCH(bool, samePrecision);

    const QString input = path(source);
    if (!QFile::exists(input))
        QVERIFY(ffmpeg(QStringList{"-f", "lavfi", "-i",
                                   "aevalsrc=exprs='0.03*(2*random(0)-1)+0.3*sin(2*PI*440*t)*gte(t,1)':s=96000:d=2.7131"}
                       + making + QStringList{input}));
    const QString result = path(QStringLiteral("clean-%1.%2").arg(source, destination));
    NoiseRemovalJob job(tools(), {true, input, result, QStringLiteral("0.1"), QStringLiteral("0.9"),
                                  QStringLiteral("0.21"), quickSettings()});
    QCOMPARE(run(job), texts::done());

    const auto [sourceSamples, sourcePrecision] = samplesAndBits(input);
    const auto [resultSamples, resultPrecision] = samplesAndBits(result);
    const int rate = probed(input).audioStreams().value(0).sampleRate;
    qInfo("%lld -> %lld samples (%+.1f ms), %s -> %s", sourceSamples, resultSamples,
          (resultSamples - sourceSamples) * 1000.0 / rate, qPrintable(sourcePrecision), qPrintable(resultPrecision));
    QVERIFY2(std::abs(resultSamples - sourceSamples) <= 2, qPrintable(QString::number(resultSamples)));
    if (samePrecision)
        QCOMPARE(resultPrecision, sourcePrecision);
}

QString TestDeviceMedia::flashAndBeep(double soundStart, double soundLength, int sampleRate, int channels)
{
    const QString name =
        QStringLiteral("flash %1 %2 %3 %4").arg(soundStart).arg(soundLength).arg(sampleRate).arg(channels);
    const QString clip = path(name + QStringLiteral(".mp4"));
    if (QFile::exists(clip))
        return clip;
    const QString picture = path(name + QStringLiteral("-picture.mp4"));
    const QString sound = path(name + QStringLiteral("-sound.m4a"));
    // A faint hiss under the beep, as any recording has: the noise job needs noise to profile.
    // The picture starts at 0 or, when the sound starts first, after it.
    const double pictureAt = std::max(-soundStart, 0.0);
    const double beepInSound = 1.0 - soundStart;
    if (!ffmpeg({"-f", "lavfi", "-i", "color=black:s=160x120:r=25:d=2,drawbox=c=white:t=fill:enable='between(t,1,1.1)'",
                 "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", picture})
        || !ffmpeg({"-f", "lavfi", "-i",
                    QStringLiteral("aevalsrc=exprs='%5':s=%4:d=%3")
                        .arg(soundLength)
                        .arg(sampleRate)
                        .arg(QStringList(channels, QStringLiteral("0.003*(2*random(0)-1)+0.5*sin(2*PI*1000*t)*between(t,%1,%2)")
                                                       .arg(beepInSound)
                                                       .arg(beepInSound + 0.1))
                                 .join(QLatin1Char('|'))),
                    "-c:a", "aac", sound})
        || !ffmpeg({"-itsoffset", QString::number(pictureAt), "-i", picture, "-itsoffset",
                    QString::number(pictureAt + soundStart), "-i", sound, "-map", "0:v", "-map", "1:a", "-c", "copy",
                    clip}))
        return {};
    return clip;
}

void TestDeviceMedia::joinKeepsEachClipsSoundInPlace_data()
{
    QTest::addColumn<double>("soundStart");
    QTest::addColumn<double>("soundLength");
    QTest::addColumn<int>("position"); // of the odd clip among three
    QTest::addColumn<QString>("extension");

    QTest::newRow("every clip in step") << 0.0 << 2.0 << 0 << "mp4";
    // Before: MP3's priming (1105 samples) put the sound 23 ms late in .avi, which no player skips.
    QTest::newRow("every clip in step, into .avi") << 0.0 << 2.0 << 0 << "avi";
    QTest::newRow("sound 0.5 s late, clip 2 of 3, into .avi") << 0.5 << 1.5 << 1 << "avi";
    const struct
    {
        const char *name;
        double start;
        double length;
    } odd[] = {{"sound 0.5 s late", 0.5, 1.5}, {"sound 0.3 s early", -0.3, 2.3}, {"sound ends 0.5 s early", 0.0, 1.5}};
    for (const auto &clip : odd) {
        for (int position = 0; position < 3; ++position)
            QTest::newRow(qPrintable(QStringLiteral("%1, clip %2 of 3").arg(QLatin1String(clip.name)).arg(position + 1)))
                << clip.start << clip.length << position << "mp4";
    }
}

// Every flash of the joined video has its beep within 20 ms, wherever the odd clip stands.
void TestDeviceMedia::joinKeepsEachClipsSoundInPlace()
{
    QFETCH(double, soundStart);
    QFETCH(double, soundLength);
    QFETCH(int, position);
    QFETCH(QString, extension);

    const QString normal = flashAndBeep(0, 2);
    const QString odd = flashAndBeep(soundStart, soundLength);
    QVERIFY(!normal.isEmpty() && !odd.isEmpty());
    QStringList clips = {normal, normal, normal};
    clips[position] = odd;
    const QString result =
        path(QStringLiteral("joined %1 %2 %3.%4").arg(soundStart).arg(soundLength).arg(position).arg(extension));
    JoinJob job(tools(), {clips, result, QString(), quickSettings()});
    const QString status = run(job);
    QVERIFY2(status.startsWith(texts::done()), qPrintable(status));
    verifyEveryFlashHasItsBeep(result, 3);
}

void TestDeviceMedia::verifyEveryFlashHasItsBeep(const QString &video, int clips, double tolerance)
{
    const QList<double> flashes = flashTimes(video);
    const QList<double> beeps = beepTimes(video);
    QCOMPARE(flashes.size(), clips);
    QCOMPARE(beeps.size(), clips);
    for (int i = 0; i < clips; ++i) {
        const double offset = beeps[i] - flashes[i];
        qInfo("clip %d: sound after picture %+.1f ms", i + 1, offset * 1000);
        QVERIFY2(std::abs(offset) <= tolerance, qPrintable(QStringLiteral("clip %1: %2 s").arg(i + 1).arg(offset)));
    }
}

void TestDeviceMedia::losslessJoinDoesNotDrift_data()
{
    QTest::addColumn<int>("sampleRate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("clips");
    QTest::addColumn<double>("lateSound"); // seconds the sound of the second clip starts late
    QTest::addColumn<QString>("extension");
    QTest::addColumn<bool>("soundCopied");
    QTest::newRow("2 clips, AAC at 48 kHz mono") << 48000 << 1 << 2 << 0.0 << "mp4" << true;
    QTest::newRow("6 clips, AAC at 48 kHz, as GoPro") << 48000 << 2 << 6 << 0.0 << "mp4" << true;
    QTest::newRow("6 clips, AAC at 44.1 kHz mono, as Android") << 44100 << 1 << 6 << 0.0 << "mp4" << true;
    QTest::newRow("5 clips, AAC at 44.1 kHz stereo, into .mov") << 44100 << 2 << 5 << 0.0 << "mov" << true;
    QTest::newRow("40 clips, AAC at 48 kHz stereo") << 48000 << 2 << 40 << 0.0 << "mp4" << true;
    QTest::newRow("4 clips, AAC at 48 kHz, into .mkv") << 48000 << 2 << 4 << 0.0 << "mkv" << true;
    // Sound laid apart from its picture is laid under it by encoding the sound again.
    QTest::newRow("5 clips, the second one's sound 0.5 s late") << 48000 << 1 << 5 << 0.5 << "mp4" << false;
    // The sound is encoded again as MP3, whose priming .avi players do not skip.
    QTest::newRow("6 clips, AAC at 48 kHz, into .avi") << 48000 << 1 << 6 << 0.0 << "avi" << false;
}

// Matching clips joined with "Keep the original quality": the picture is copied, and every
// joint keeps its sound in step to the sample (as the frame times tell it) whether the AAC sound
// is copied too or, where it cannot be, encoded again.
void TestDeviceMedia::losslessJoinDoesNotDrift()
{
    QFETCH(int, sampleRate);
    QFETCH(int, channels);
    QFETCH(int, clips);
    QFETCH(double, lateSound);
    QFETCH(QString, extension);
    QFETCH(bool, soundCopied);
    const QString clip = flashAndBeep(0, 2, sampleRate, channels);
    const QString late = flashAndBeep(lateSound, 2 - lateSound, sampleRate, channels);
    QVERIFY(!clip.isEmpty() && !late.isEmpty());
    QStringList videos(clips, clip);
    videos[1] = late;
    const QString result =
        path(QStringLiteral("lossless %1 %2 %3 %4.%5").arg(sampleRate).arg(channels).arg(clips).arg(lateSound).arg(extension));
    JoinRequest request{videos, result, QString(), quickSettings()};
    request.keepOriginalQuality = true;
    // The read of where each clip's sound starts runs beside the reads of the clips, not after.
    JobTools jobTools = tools();
    int clipReadsEnded = 0;
    std::optional<int> clipReadsEndedBeforeStarts;
    jobTools.runs = [&clipReadsEnded, &clipReadsEndedBeforeStarts, &videos, real = jobTools.runs](const CommandLine &command) {
        std::unique_ptr<ToolRun> run = real(command);
        if (command.arguments().join(' ').contains(QLatin1String("qorjoin-soundstarts")))
            clipReadsEndedBeforeStarts = clipReadsEnded;
        else if (videos.contains(command.arguments().constLast()))
            QObject::connect(run.get(), &ToolRun::ended, run.get(), [&clipReadsEnded] { ++clipReadsEnded; });
        return run;
    };
    JoinJob job(jobTools, request);
    QString said, commands;
    connect(&job, &Job::stepStarted, this, [&said, &commands](int, int, const JobStep &step) {
        said += step.statusMessage;
        commands += step.command.arguments().join(QLatin1Char(' '));
    });
    QCOMPARE(run(job), texts::done());
    if (soundCopied) {
        QVERIFY2(said.contains(texts::jobs("joined without re-encoding")) && !commands.contains("-c:a"),
                 qPrintable(said + commands.left(300)));
    } else {
        QVERIFY2(said.contains(texts::jobs("picture joined without re-encoding, sound encoded again to stay in step")),
                 qPrintable(said));
    }
    // Copied, the sound lies on the picture to a tick of the picture's clock: 78 us here, and
    // Matroska's millisecond.
    const double tick = extension == QLatin1String("mkv") ? 0.001 : 0.0002;
    verifyEveryFlashHasItsBeep(result, clips, soundCopied ? tick : 0.002);
    // No gap nor overlap in the sound's time stamps that a player would not follow (Matroska's
    // stamps are rounded to its millisecond).
    const QList<double> stamped = beepTimes(result);
    const QList<double> counted = beepTimes(result, true);
    QCOMPARE(counted.size(), stamped.size());
    for (qsizetype i = 0; i < counted.size(); ++i)
        QVERIFY2(std::abs(counted[i] - stamped[i]) < tick / 2, qPrintable(QString::number(counted[i] - stamped[i])));
    // The join's lists go with it.
    QCOMPARE(leftovers::entries(m_work.path()).filter(QStringLiteral("qorjoin")), QStringList());
    // .avi keeps no frame times: its sound is never copied, and the read is not made for it.
    QCOMPARE(clipReadsEnded, clips);
    QCOMPARE(clipReadsEndedBeforeStarts, extension == QLatin1String("avi") ? std::nullopt : std::optional<int>(0));
}

void TestDeviceMedia::interlacedKeepsItsFields_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("fieldOrder"); // of the source, which the result keeps
    QTest::addColumn<bool>("resize");        // a resized picture comes out progressive, deinterlaced

    for (const auto &[kind, name] : {std::pair(Kind::Noise, "noise removal"), std::pair(Kind::Watermark, "watermark")}) {
        QTest::newRow(qPrintable(QStringLiteral("%1: top field first, as 1080i camcorders").arg(QLatin1String(name))))
            << int(kind) << "tt" << false;
        QTest::newRow(qPrintable(QStringLiteral("%1: bottom field first, as DV").arg(QLatin1String(name))))
            << int(kind) << "bb" << false;
        QTest::newRow(qPrintable(QStringLiteral("%1: resized").arg(QLatin1String(name)))) << int(kind) << "tt" << true;
    }
}

// A picture whose two fields were taken at different instants (50 fields a second of a moving
// pattern) is written with its fields in their order, not flagged progressive.
void TestDeviceMedia::interlacedKeepsItsFields()
{
    QFETCH(int, kind);
    QFETCH(QString, fieldOrder);
    QFETCH(bool, resize);

    const bool top = fieldOrder == QLatin1String("tt");
    const QString source = path(QStringLiteral("interlaced-%1.mp4").arg(fieldOrder));
    if (!QFile::exists(source))
        QVERIFY(ffmpeg({"-f", "lavfi", "-i",
                        QStringLiteral("testsrc2=s=320x240:r=50,tinterlace=%1,setfield=%2")
                            .arg(top ? "interleave_top" : "interleave_bottom", top ? "tff" : "bff"),
                        "-f", "lavfi", "-i", "aevalsrc=exprs='0.02*(2*random(0)-1)':s=48000:d=1", "-t", "1", "-c:v",
                        "libx264", "-preset", "ultrafast", "-flags", "+ildct+ilme", "-x264opts",
                        top ? "tff=1" : "bff=1", "-pix_fmt", "yuv420p", "-c:a", "aac", source}));
    QCOMPARE(probed(source).videoStreams().value(0).fieldOrder, fieldOrder);

    EncodingSettings settings = quickSettings();
    settings.resize = resize;
    settings.resolution = QStringLiteral("160x120");
    const QString result = path(QStringLiteral("interlaced-%1-%2-%3.mp4").arg(kind).arg(fieldOrder).arg(resize));
    // A resized picture is deinterlaced first (see tst_joininterlaced), and the job says so.
    const QStringList said =
        resize ? QStringList{texts::jobs("the interlaced picture was deinterlaced")} : QStringList{};
    QCOMPARE(runJob(Kind(kind), source, result, settings), doneText(said));
    const QString written = probed(result).videoStreams().value(0).fieldOrder;
    QCOMPARE(written, resize ? QStringLiteral("progressive") : fieldOrder);
}

void TestDeviceMedia::noiseRemovalIntoAviKeepsSync_data()
{
    QTest::addColumn<QStringList>("encoding"); // of the source, from a flash-and-beep clip
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("destination");

    QTest::newRow("MJPEG and PCM in .avi, into .avi")
        << QStringList{"-c:v", "mjpeg", "-q:v", "5", "-c:a", "pcm_s16le"} << "mjpeg.avi" << "avi";
    QTest::newRow("DV in .avi, into .avi")
        << QStringList{"-vf", "scale=720:576,setsar=16/15", "-r", "25", "-c:v", "dvvideo", "-pix_fmt", "yuv420p", "-c:a",
                       "pcm_s16le", "-ar", "48000"}
        << "dv.avi" << "avi";
    QTest::newRow("H.264 and AAC in .mp4, into .avi") << QStringList{"-c", "copy"} << "phone.mp4" << "avi";
    QTest::newRow("MJPEG and PCM in .avi, into .mp4")
        << QStringList{"-c:v", "mjpeg", "-q:v", "5", "-c:a", "pcm_s16le"} << "mjpeg.avi" << "mp4";
}

// A flash and its beep stay together through the noise job, whatever the kind of file.
void TestDeviceMedia::noiseRemovalIntoAviKeepsSync()
{
    QFETCH(QStringList, encoding);
    QFETCH(QString, source);
    QFETCH(QString, destination);

    const QString clip = flashAndBeep(0, 2);
    QVERIFY(!clip.isEmpty());
    const QString input = path(source);
    if (!QFile::exists(input))
        QVERIFY(ffmpeg(QStringList{"-i", clip} + encoding + QStringList{input}));
    const QString result = path(QStringLiteral("clean-%1.%2").arg(source, destination));
    // The preset of the window's defaults, whose B-frames showed the picture late in .avi.
    EncodingSettings settings = quickSettings();
    settings.preset = QStringLiteral("medium");
    QCOMPARE(runJob(Kind::Noise, input, result, settings), texts::done());
    verifyEveryFlashHasItsBeep(input, 1);
    verifyEveryFlashHasItsBeep(result, 1);
}

QTEST_GUILESS_MAIN(TestDeviceMedia)
#include "tst_devicemedia.moc"
