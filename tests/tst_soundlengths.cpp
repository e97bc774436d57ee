// Noise removal keeps the sound whole and in its place on the recordings people have: podcasts
// with gaps in their time stamps, phone calls in AMR (lengths guessed from the bit rate, silence
// compression), MP3, TV recordings that start mid-broadcast and DVD video. The result is judged
// against what was decoded, and a full disk is said only when the file system says so. Every
// file is made here with ffmpeg, sox and espeak-ng, and every result measured.
#include "core/files/fullfilesystem.h"
#include "core/jobs/noiseremovaljob.h"
#include "core/jobs/resultcheck.h"
#include "core/media/mediaprobe.h"
#include "support/media.h"
#include "support/probenow.h"
#include "support/scratchmount.h"
#include "support/texts.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <map>
#include <optional>

using namespace qor;

namespace {

bool ffmpeg(const QStringList &arguments)
{
    return media::run(QStringLiteral("ffmpeg"), QStringList{"-nostdin", "-y", "-loglevel", "error"} + arguments);
}

bool sox(const QStringList &arguments)
{
    return media::run(QStringLiteral("sox"), arguments);
}

QString ffmpegSays(const QStringList &arguments)
{
    QString output;
    media::run(QStringLiteral("ffmpeg"), QStringList{"-nostdin", "-hide_banner", "-nostats"} + arguments, &output);
    return output;
}

// The length of a file's first sound track as decoded, to the sample: ffmpeg decodes it into a
// WAV, whose length is exact; an AMR file is decoded by sox, which reads its silence compression.
double decodedSeconds(const QString &path, const QString &scratch)
{
    const QString wav = scratch + QStringLiteral("/decoded.wav");
    QFile::remove(wav);
    const bool made = path.endsWith(QLatin1String(".amr"))
        ? sox({"-t", "amr-nb", path, wav})
        : ffmpeg({"-i", path, "-map", "0:a:0", "-c:a", "pcm_s16le", wav});
    return made ? media::duration(wav) : -1;
}

// The kinds of AMR frames in a file, by frame type: 0-7 speech modes, 8 silence description, 15 none.
std::map<int, int> amrFrameTypes(const QString &path)
{
    static const int sizes[16] = {12, 13, 15, 17, 19, 20, 26, 31, 5, 0, 0, 0, 0, 0, 0, 0};
    QFile file(path);
    std::map<int, int> types;
    if (!file.open(QIODevice::ReadOnly))
        return types;
    const QByteArray bytes = file.readAll().mid(6); // "#!AMR\n"
    for (qsizetype at = 0; at < bytes.size();) {
        const int type = (quint8(bytes[at]) >> 3) & 15;
        ++types[type];
        at += 1 + sizes[type];
    }
    return types;
}

// When the picture first turns white and when the beep starts, each on the file's own time line.
std::optional<double> flashTime(const QString &path)
{
    const QString said = ffmpegSays({"-loglevel", "error", "-copyts", "-i", path, "-map", "0:v:0", "-vf",
                                     "signalstats,metadata=print:key=lavfi.signalstats.YAVG:file=-", "-f", "null",
                                     "-"});
    static const QRegularExpression time(QStringLiteral("pts_time:(-?[0-9.]+)"));
    static const QRegularExpression brightness(QStringLiteral("YAVG=([0-9.]+)"));
    double frameTime = 0;
    for (const QString &line : said.split(QLatin1Char('\n'))) {
        if (const auto match = time.match(line); match.hasMatch())
            frameTime = match.captured(1).toDouble();
        else if (const auto bright = brightness.match(line); bright.hasMatch() && bright.captured(1).toDouble() > 128)
            return frameTime;
    }
    return std::nullopt;
}

std::optional<double> beepTime(const QString &path)
{
    const QString said = ffmpegSays({"-copyts", "-i", path, "-map", "0:a:0", "-af", "silencedetect=n=-20dB:d=0.05",
                                     "-f", "null", "-"});
    static const QRegularExpression end(QStringLiteral("silence_end: (-?[0-9.]+)"));
    if (const auto match = end.match(said); match.hasMatch())
        return match.captured(1).toDouble();
    return std::nullopt;
}

// Noise under everything and a 1 kHz beep of a tenth of a second at beepAt.
QString noisyBeep(double beepAt, double seconds, int rate)
{
    return QStringLiteral("aevalsrc=exprs='0.02*(2*random(0)-1)+0.5*sin(2*PI*1000*t)*between(t,%1,%2)':s=%3:d=%4")
        .arg(beepAt)
        .arg(beepAt + 0.1)
        .arg(rate)
        .arg(seconds);
}

// A black picture with a white flash of a tenth of a second at flashAt.
QString flash(double flashAt, double seconds)
{
    return QStringLiteral("color=black:s=320x240:r=25:d=%1,drawbox=c=white:t=fill:enable='between(t,%2,%3)'")
        .arg(seconds)
        .arg(flashAt)
        .arg(flashAt + 0.1);
}

} // namespace

class TestSoundLengths : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void soundComesOutWhole_data();
    void soundComesOutWhole();
    void soundStaysWithThePicture_data();
    void soundStaysWithThePicture();
    void stretchPastTheDecodedSoundIsRefused();
    void unwritableSoundIsRefusedFirst_data();
    void unwritableSoundIsRefusedFirst();
    void fullDiskIsAskedNotGuessed_data();
    void fullDiskIsAskedNotGuessed();

private:
    JobTools tools() const;
    QString run(Job &job);
    QString path(const QString &name) const { return m_files.filePath(name); }
    // Makes the source of a case; false when it could not be made.
    bool makeSource(const QString &kind, const QString &source);

    QTemporaryDir m_files;
    QTemporaryDir m_work;
    QString m_speech; // spoken words at 8 kHz with a second of pause before and after
};

void TestSoundLengths::initTestCase()
{
    QVERIFY(m_files.isValid() && m_work.isValid());
    for (const char *tool : {"ffmpeg", "ffprobe", "sox"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            QSKIP(qPrintable(QStringLiteral("%1 is not installed").arg(QLatin1String(tool))));
    }
    if (!media::canSpeak())
        QSKIP("espeak-ng is not installed");
    const QString words = path(QStringLiteral("words.wav"));
    QVERIFY(media::speak(QStringLiteral("say:Hello, this is a phone call about the bill. Please call me back."), words));
    m_speech = path(QStringLiteral("speech.wav"));
    QVERIFY(sox({words, "-r", "8000", "-c", "1", m_speech, "pad", "1", "1"}));
}

JobTools TestSoundLengths::tools() const
{
    return {QStandardPaths::findExecutable(QStringLiteral("ffmpeg")),
            QStandardPaths::findExecutable(QStringLiteral("sox")),
            QStandardPaths::findExecutable(QStringLiteral("ffprobe")), m_work.path() + QLatin1Char('/'),
            processToolRuns()};
}

QString TestSoundLengths::run(Job &job)
{
    QSignalSpy finished(&job, &Job::finished);
    job.start();
    if (!job.hasFinished() && !finished.wait(300000))
        return QStringLiteral("(the job did not end)");
    return job.statusText();
}

bool TestSoundLengths::makeSource(const QString &kind, const QString &source)
{
    const QString scratch = m_work.path();
    if (kind == QLatin1String("podcast with gaps")) {
        // 20 s of AAC whose time stamps jump 21 ms every 47 frames: the container says 20.4 s,
        // 20.0 s are decoded. It plays normally.
        return ffmpeg({"-f", "lavfi", "-i", noisyBeep(10, 20, 48000), "-c:a", "aac", "-bsf:a",
                       "setts=pts=PTS+floor(N/47)*1008:dts=DTS+floor(N/47)*1008", source});
    }
    const QString loud = scratch + QStringLiteral("/loud.wav");
    if (kind == QLatin1String("3 s call")) {
        // Loud enough throughout that no frame is compressed as silence.
        return sox({"-n", "-r", "8000", "-c", "1", loud, "synth", "3", "whitenoise", "vol", "0.1", "synth", "3",
                    "sine", "mix", "440"})
            && sox({loud, "-t", "amr-nb", "-C", "7", source});
    }
    if (kind == QLatin1String("8 s call, the rate changes")) {
        // The phone starts at 7.95 kbit/s and goes on at 12.2: ffprobe guesses the length from
        // the first frames' rate.
        const QString first = scratch + QStringLiteral("/first.amr");
        const QString rest = scratch + QStringLiteral("/rest.amr");
        if (!sox({"-n", "-r", "8000", "-c", "1", loud, "synth", "8", "whitenoise", "vol", "0.1", "synth", "8", "sine",
                  "mix", "440"})
            || !sox({loud, "-t", "amr-nb", "-C", "5", first, "trim", "0", "1"})
            || !sox({loud, "-t", "amr-nb", "-C", "7", rest, "trim", "1"}))
            return false;
        QFile a(first), b(rest), out(source);
        if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
            return false;
        return out.write(a.readAll() + b.readAll().mid(6)) > 0;
    }
    if (kind == QLatin1String("call with silence compression")) {
        // Speech with pauses of near silence: sox's AMR encoder sends silence descriptions and
        // empty frames there (DTX), which ffmpeg's own decoder cannot read.
        const QString hiss = scratch + QStringLiteral("/hiss.wav");
        const QString noisy = scratch + QStringLiteral("/noisy.wav");
        const double seconds = media::duration(m_speech);
        return sox({"-n", "-r", "8000", "-c", "1", hiss, "synth", QString::number(seconds), "whitenoise", "vol",
                    "0.003"})
            && sox({"-m", m_speech, hiss, noisy}) && sox({noisy, "-t", "amr-nb", source});
    }
    if (kind == QLatin1String("MP3"))
        return ffmpeg({"-f", "lavfi", "-i", noisyBeep(1, 3, 44100), "-c:a", "libmp3lame", source});
    if (kind == QLatin1String("DVD video")) {
        return ffmpeg({"-f", "lavfi", "-i", flash(1.5, 3), "-f", "lavfi", "-i", noisyBeep(1.5, 3, 48000), "-c:v",
                       "mpeg2video", "-c:a", "ac3", "-f", "vob", source});
    }
    return false;
}

void TestSoundLengths::soundComesOutWhole_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("destination");
    QTest::addColumn<bool>("audio");
    QTest::addColumn<double>("tolerance"); // seconds the result's sound may differ from the decoded source's

    // Before: "the result is 20.1 s long, the recording 20.4 s. Is the disk full?" after the
    // whole cleaning (the container's figure against the decoded 20.01 s).
    QTest::newRow("podcast with gaps in its time stamps, into .wav") << "podcast with gaps" << "m4a" << "wav" << true
                                                                     << 0.005;
    QTest::newRow("podcast with gaps in its time stamps, into .m4a") << "podcast with gaps" << "m4a" << "m4a" << true
                                                                     << 0.05;
    // Before: 128 ms short, and "Done!" (ffprobe guesses 3.097 s: the work file was not cut to
    // its length, and noisered ate its last window).
    QTest::newRow("3 s phone call") << "3 s call" << "amr" << "wav" << true << 0.005;
    // Before: "the result is 7.9 s long, the recording 9.8 s. Is the disk full?" (ffprobe's
    // guess; 8.000 s decoded).
    QTest::newRow("8 s phone call whose rate changes") << "8 s call, the rate changes" << "amr" << "wav" << true
                                                       << 0.005;
    // Before: "Gererating sample... failed: ffmpeg ended with exit code 69. Error while decoding
    // stream #0:0: Not yet implemented in FFmpeg, patches welcome".
    QTest::newRow("phone call with silence compression (DTX)") << "call with silence compression" << "amr" << "wav"
                                                               << true << 0.005;
    // Before: 23 ms short (noisered's last window: no cut at a guessed length).
    QTest::newRow("MP3, into .wav") << "MP3" << "mp3" << "wav" << true << 0.005;
    QTest::newRow("MP3, into .mp3") << "MP3" << "mp3" << "mp3" << true << 0.005;
    // Before: 85 ms short: the cleaned sound was cut to the length ffprobe gives the sound track.
    QTest::newRow("DVD .vob into .mp4") << "DVD video" << "vob" << "mp4" << false << 0.025;
}

// The result holds all of the sound that was decoded from the source, no less and no more.
void TestSoundLengths::soundComesOutWhole()
{
    QFETCH(QString, kind);
    QFETCH(QString, extension);
    QFETCH(QString, destination);
    QFETCH(bool, audio);
    QFETCH(double, tolerance);

    const QString name = kind;
    const QString source = path(QString(name).replace(QLatin1Char(' '), QLatin1Char('_')) + "." + extension);
    if (kind.contains(QLatin1String("call")) && !media::soxHasFormat(QStringLiteral("amr-nb")))
        QSKIP("This sox has no AMR (the Windows bundle's sox is built without opencore-amr)");
    if (!QFile::exists(source))
        QVERIFY(makeSource(kind, source));
    if (extension == QLatin1String("amr")) {
        const std::map<int, int> frames = amrFrameTypes(source);
        const bool compressed = frames.count(8) || frames.count(15);
        QCOMPARE(compressed, kind == QLatin1String("call with silence compression")); // the fixture is as meant
    }
    const QString result = path(QStringLiteral("%1_QorNR.%2").arg(QFileInfo(source).completeBaseName(), destination));
    QFile::remove(result);

    NoiseRemovalJob job(tools(), {audio, source, result, "00:00:00.1", "00:00:00.8", "0.21",
                                  {true, "ultrafast", false, "1280x720", "23"}});
    QCOMPARE(run(job), texts::done());

    const double container = probeMediaNow(QStringLiteral("ffprobe"), source).duration;
    const double decoded = decodedSeconds(source, m_work.path());
    const double cleaned = decodedSeconds(result, m_work.path());
    qInfo("container %.3f s, decoded %.3f s, result's sound %.3f s (%+.1f ms)", container, decoded, cleaned,
          (cleaned - decoded) * 1000);
    QVERIFY(decoded > 0);
    QVERIFY2(std::abs(cleaned - decoded) <= tolerance,
             qPrintable(QStringLiteral("decoded %1 s, result %2 s").arg(decoded).arg(cleaned)));
}

void TestSoundLengths::soundStaysWithThePicture_data()
{
    QTest::addColumn<QString>("destination");
    QTest::addColumn<bool>("keepPicture");

    // A transport stream that starts mid-broadcast: time stamps from 3600 s, the first quarter of
    // a second cut at a packet, so that the picture starts 50 ms after the sound. Before: the
    // sound 50.1 ms late throughout (ffmpeg counted the picture's time from the picture's start and
    // the work sound's from the sound's).
    QTest::newRow("TV recording into .mp4") << "mp4" << false;
    QTest::newRow("TV recording into .ts, picture kept") << "ts" << true;
}

// A flash and a beep at the same moment stay together within a frame's rounding (20 ms).
void TestSoundLengths::soundStaysWithThePicture()
{
    QFETCH(QString, destination);
    QFETCH(bool, keepPicture);

    const QString broadcast = path("broadcast.ts");
    const QString source = path("recording.ts");
    if (!QFile::exists(source)) {
        QVERIFY(ffmpeg({"-f", "lavfi", "-i", flash(3, 6), "-f", "lavfi", "-i", noisyBeep(3, 6, 48000), "-c:v",
                        "mpeg2video", "-g", "12", "-c:a", "mp2", "-output_ts_offset", "3600", "-f", "mpegts",
                        broadcast}));
        QFile whole(broadcast), cut(source);
        QVERIFY(whole.open(QIODevice::ReadOnly) && cut.open(QIODevice::WriteOnly));
        const QByteArray bytes = whole.readAll();
        // A quarter of a second's bytes, to the packet.
        const qsizetype skipped = qsizetype(bytes.size() / 6.0 * 0.25) / 188 * 188;
        QVERIFY(cut.write(bytes.mid(skipped)) > 0);
    }
    const MediaInfo info = probeMediaNow(QStringLiteral("ffprobe"), source);
    QVERIFY(info.readable && info.startTime > 3600);
    QVERIFY(info.videoStreams().first().startTime > info.audioStreams().first().startTime + 0.02); // as meant

    const QString result = path("recording_QorNR." + destination);
    QFile::remove(result);
    NoiseRemovalRequest request{false, source, result, "00:00:00.2", "00:00:02.5", "0.21",
                                {true, "ultrafast", false, "1280x720", "23"}};
    request.keepPicture = keepPicture;
    NoiseRemovalJob job(tools(), request);
    QCOMPARE(run(job), texts::done());

    const auto sourceFlash = flashTime(source);
    const auto sourceBeep = beepTime(source);
    const auto resultFlash = flashTime(result);
    const auto resultBeep = beepTime(result);
    QVERIFY(sourceFlash && sourceBeep && resultFlash && resultBeep);
    const double before = *sourceBeep - *sourceFlash;
    const double after = *resultBeep - *resultFlash;
    qInfo("sound after picture: source %+.1f ms, result %+.1f ms", before * 1000, after * 1000);
    QVERIFY2(std::abs(after - before) <= 0.020, qPrintable(QStringLiteral("source %1 s, result %2 s").arg(before).arg(after)));
}

// A call with silence compression is shorter than ffprobe guesses: a stretch that lies between
// the sound's end and the guessed end holds nothing, and is refused in words. Before: "Done!",
// cleaned with the profile of an empty sample.
void TestSoundLengths::stretchPastTheDecodedSoundIsRefused()
{
    const QString source = path("call_with_silence_compression.amr");
    if (!media::soxHasFormat(QStringLiteral("amr-nb")))
        QSKIP("This sox has no AMR (the Windows bundle's sox is built without opencore-amr)");
    if (!QFile::exists(source))
        QVERIFY(makeSource("call with silence compression", source));
    const double guessed = probeMediaNow(QStringLiteral("ffprobe"), source).duration;
    const double decoded = decodedSeconds(source, m_work.path());
    QVERIFY2(guessed > decoded + 0.2, qPrintable(QStringLiteral("%1 %2").arg(guessed).arg(decoded)));
    const QString start = formatFieldTime(decoded + 0.05);
    const QString end = formatFieldTime(guessed - 0.05);
    NoiseRemovalJob job(tools(), {true, source, path("past_QorNR.wav"), start, end, "0.21", {}});
    QCOMPARE(run(job), texts::tr("qor::NoiseStretch", "The noise stretch %1\u2013%2 lies outside the recording (%3 long).")
                           .arg(start, end, formatRecordingLength(decoded)));
    QVERIFY(!QFile::exists(path("past_QorNR.wav")));
}

void TestSoundLengths::unwritableSoundIsRefusedFirst_data()
{
    QTest::addColumn<QString>("destination");
    // Before: accepted, then "Default encoder for format amr (codec amr_nb) is probably disabled"
    // at the last step.
    QTest::newRow(".amr") << "amr";
    QTest::newRow(".AMR") << "AMR";
    QTest::newRow(".awb (wideband)") << "awb";
}

// ffmpeg here has no AMR encoder: a phone call cleaned into .amr is refused before anything runs.
void TestSoundLengths::unwritableSoundIsRefusedFirst()
{
    QFETCH(QString, destination);
    const QString source = path("refused-call.amr");
    if (!media::soxHasFormat(QStringLiteral("amr-nb")))
        QSKIP("This sox has no AMR (the Windows bundle's sox is built without opencore-amr)");
    if (!QFile::exists(source))
        QVERIFY(makeSource("3 s call", source));
    const QString result = path("refused-call_QorNR." + destination);
    NoiseRemovalJob job(tools(), {true, source, result, "00:00:00", "00:00:01", "0.21", {}});
    QSignalSpy steps(&job, &Job::stepStarted);
    QCOMPARE(run(job), texts::jobs("The result cannot be saved as .%1: ffmpeg has no encoder for AMR phone sound. "
                                   "Save it as .wav, .m4a or .mp3 instead.")
                           .arg(destination.toLower()));
    QCOMPARE(steps.size(), 0);
    QVERIFY(!QFile::exists(result));
}

void TestSoundLengths::fullDiskIsAskedNotGuessed_data()
{
    QTest::addColumn<bool>("smallDisk");
    // Before: "Is the disk full?" after every short result, on a disk 40 % used too.
    QTest::newRow("a disk with room: no word of a full disk") << false;
    QTest::newRow("a full disk: said so") << true;
}

// A result cut short is put down to a full disk only when the file system says it is full.
void TestSoundLengths::fullDiskIsAskedNotGuessed()
{
    QFETCH(bool, smallDisk);
    scratch::Mount mount;
    QString folder = m_work.path();
    if (smallDisk) {
        folder = path("small disk");
        QVERIFY(QDir().mkpath(folder));
        const QString why = mount.mount({"-t", "tmpfs", "-o", "size=256k"}, "tmpfs", folder);
        if (!why.isEmpty())
            QSKIP(qPrintable("cannot mount a small disk here: " + why));
    }
    // A second of an expected five, as sox leaves a WAV cut short; on the small disk, the rest of
    // it filled with a file that takes what room is left.
    const QString result = folder + "/short.wav";
    QVERIFY(sox({"-n", "-r", "8000", "-c", "1", "-b", "8", result, "synth", "1", "sine", "300"}));
    if (smallDisk) {
        QFile filler(folder + "/filler");
        QVERIFY(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }
    QCOMPARE(fileSystemIsFull(result), smallDisk);
    const MediaInfo info = probeMediaNow(QStringLiteral("ffprobe"), result);
    const ResultExpectation expected{5.0, texts::jobs("the recording"), false, true};
    const QString problem = resultProblem(info, expected, fileSystemIsFull(result));
    const QString shortBy = smallDisk ? texts::jobs("the result is %1 long, %2 %3: the disk is full.")
                                      : texts::jobs("the result is %1 long, %2 %3.");
    QCOMPARE(problem, shortBy.arg("1.0 s", texts::jobs("the recording"), "5.0 s"));
}

QTEST_GUILESS_MAIN(TestSoundLengths)
#include "tst_soundlengths.moc"
