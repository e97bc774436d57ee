// The noise removal and watermark jobs on the kinds of files people have: sound and picture
// that start apart, MP3 and other sound formats, several sound tracks with subtitles, portrait
// pictures to resize and 10-bit video. Every file is made here and every result measured.
#include "core/jobs/keptstreams.h"
#include "support/probenow.h"
#include "core/jobs/noiseremovaljob.h"
#include "core/jobs/watermarkjob.h"
#include "core/media/mediaprobe.h"
#include "support/media.h"
#include "support/texts.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

#include <optional>

using namespace qor;

namespace {

// Runs ffmpeg to build a test file. -nostdin keeps it from taking input from the terminal and -y
// lets it write over a file of the same name, so it can't stop at a question. False means the file
// wasn't made, so callers wrap the call in QVERIFY.
bool ffmpeg(const QStringList &arguments)
{
    return media::run(QStringLiteral("ffmpeg"), QStringList{"-nostdin", "-y", "-loglevel", "error"} + arguments);
}

// Runs ffmpeg to measure something and hands back its text. Whether the run succeeded is not
// passed on: a failed run shows as text without the pattern the caller looks for. The log level
// stays at its default because silencedetect and astats report through the log; callers that want
// only the data add "-loglevel error".
QString ffmpegSays(const QStringList &arguments)
{
    QString output;
    media::run(QStringLiteral("ffmpeg"), QStringList{"-nostdin", "-hide_banner", "-nostats"} + arguments, &output);
    return output;
}

// When the picture first turns white: the time of the first frame whose mean brightness is
// over half, on the file's own time line.
std::optional<double> flashTime(const QString &path)
{
    // -copyts keeps the file's own time stamps; without it ffmpeg would move the start to zero and
    // a late picture would look punctual. signalstats puts the mean brightness into each frame's
    // metadata, and the metadata filter prints it to standard output.
    const QString said = ffmpegSays({"-loglevel", "error", "-copyts", "-i", path, "-map", "0:v:0", "-vf",
                                     "signalstats,metadata=print:key=lavfi.signalstats.YAVG:file=-", "-f", "null",
                                     "-"});
    static const QRegularExpression time(QStringLiteral("pts_time:(-?[0-9.]+)"));
    static const QRegularExpression brightness(QStringLiteral("YAVG=([0-9.]+)"));
    double frameTime = 0;
    // A frame's time is printed on the line before its brightness, so the last time read belongs
    // to the brightness being tested. After "pts_time:1.3", a line ending in "YAVG=235" returns
    // 1.3. Black is about 16 and white about 235, so 128 lies well between them.
    for (const QString &line : said.split(QLatin1Char('\n'))) {
        if (const auto match = time.match(line); match.hasMatch())
            frameTime = match.captured(1).toDouble();
        else if (const auto bright = brightness.match(line); bright.hasMatch() && bright.captured(1).toDouble() > 128)
            return frameTime;
    }
    // No bright frame, or no output at all: callers check for this before they use the value.
    return std::nullopt;
}

// When the beep starts: the first sample over -20 dBFS after the quiet start. On the file's
// time line, or counted from the first sample when fromFirstSample.
std::optional<double> beepTime(const QString &path, bool fromFirstSample = false)
{
    // silencedetect logs a silence_end when the sound rises over the threshold after at least 0.05
    // s below it, which is the moment the beep starts.
    QStringList arguments = {"-i", path, "-map", "0:a:0", "-af", "silencedetect=n=-20dB:d=0.05", "-f", "null", "-"};
    // With -copyts the time includes a late start of the track; without it ffmpeg counts from the
    // start of the file's sound.
    if (!fromFirstSample)
        arguments.prepend(QStringLiteral("-copyts"));
    const QString said = ffmpegSays(arguments);
    static const QRegularExpression end(QStringLiteral("silence_end: (-?[0-9.]+)"));
    // The first match is the one wanted: the quiet after the beep can end in a second silence_end.
    if (const auto match = end.match(said); match.hasMatch())
        return match.captured(1).toDouble();
    return std::nullopt;
}

// Loudness (RMS, dBFS) of a stretch of one sound track, for any format ffmpeg reads.
double levelDb(const QString &path, double start, double length, int track = 0)
{
    // -ss and -t stand before -i, so they limit what is read from the input, in seconds. With
    // measure_perchannel=none only the overall figures are printed, so the first "RMS level dB" is
    // the one for all channels together.
    const QString said = ffmpegSays({"-ss", QString::number(start), "-t", QString::number(length), "-i", path, "-map",
                                     QStringLiteral("0:a:%1").arg(track), "-af", "astats=measure_perchannel=none",
                                     "-f", "null", "-"});
    static const QRegularExpression rms(QStringLiteral("RMS level dB: (-?[0-9.]+|-inf)"));
    const auto match = rms.match(said);
    // Digital silence and a run without a reading both give -200, a finite number far under real
    // levels, so callers can subtract and compare without a special case.
    if (!match.hasMatch() || match.captured(1) == QLatin1String("-inf"))
        return -200;
    return match.captured(1).toDouble();
}

// A fingerprint of one track's packets, to prove a track copied unchanged.
QString packetsHash(const QString &path, const QString &stream)
{
    // With "-c copy" the md5 output hashes the coded packets themselves, so two equal hashes mean
    // the track was not encoded again. The stream is a -map value such as "0:a:1", the second
    // sound track.
    return ffmpegSays({"-loglevel", "error", "-i", path, "-map", stream, "-c", "copy", "-f", "md5", "-"}).trimmed();
}

// Reads a stream tag straight from ffprobe. The stream is chosen by its index in the whole file,
// not by its place among the sound tracks, and the output options leave just the value. The text
// is empty when the stream has no such tag.
QString tag(const StreamInfo &stream, const QString &path, const char *name)
{
    QString output;
    media::run(QStringLiteral("ffprobe"), {"-v", "error", "-select_streams", QString::number(stream.index),
                                           "-show_entries", QStringLiteral("stream_tags=%1").arg(QLatin1String(name)),
                                           "-of", "default=noprint_wrappers=1:nokey=1", path},
               &output);
    return output.trimmed();
}

MediaInfo probed(const QString &path)
{
    return probeMediaNow(QStringLiteral("ffprobe"), path);
}

// Noise near -37 dBFS under everything, and a 1 kHz beep of a tenth of a second at beepAt.
QString noisyBeep(double beepAt)
{
    // random(0) gives 0 to 1, so 2*random(0)-1 swings between -1 and 1. The noise peaks at 0.02,
    // about -34 dBFS, and the beep at 0.5, about -6 dBFS: the -20 dB threshold in beepTime()
    // separates them. Changing either loudness has to keep that gap. The sound lasts 2.6 s, so a
    // beep at 1.0 sounds until 1.1 with noise after it.
    return QStringLiteral("aevalsrc=exprs='0.02*(2*random(0)-1)+0.5*sin(2*PI*1000*t)*between(t,%1,%2)':s=48000:d=2.6")
        .arg(beepAt)
        .arg(beepAt + 0.1);
}

// Filled by position, so the values must follow the order of the fields in EncodingSettings. Each
// call returns a fresh value; tests that need another size or encoder change single fields of
// their own copy.
EncodingSettings quickSettings()
{
    return {true, QStringLiteral("ultrafast"), false, QStringLiteral("1280x720"), QStringLiteral("23")};
}

} // namespace

// Each test runs once for each row of its _data function. Rows put their files into one shared
// folder, and several tests make a source only when it isn't there yet, so a source's name must
// tell apart everything that changes its content, and a result's name must be different in each
// row that writes one.
class TestRealMedia : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void noiseRemovalKeepsLipSync_data();
    void noiseRemovalKeepsLipSync();
    void mp3KeepsItsTiming_data();
    void mp3KeepsItsTiming();
    void everySoundFormatCleans_data();
    void everySoundFormatCleans();
    void everyTrackIsKept_data();
    void everyTrackIsKept();
    void resizeFitsInside_data();
    void resizeFitsInside();
    void h264ComesOut8Bit420_data();
    void h264ComesOut8Bit420();

private:
    JobTools tools() const;
    // Runs the job to its end; its status text.
    QString run(Job &job);
    QString removeNoise(const QString &source, const QString &destination, bool audio, const QString &noiseStart,
                        const QString &noiseEnd, const EncodingSettings &settings = quickSettings());
    QString watermark(const QString &source, const QString &image, const QString &destination,
                      const EncodingSettings &settings = quickSettings());
    QString path(const QString &name) const { return m_files.filePath(name); }

    // Holds sources and results. The jobs get m_work as their own folder, so their working files
    // stay apart from the media measured here. Both folders are deleted with the test object.
    QTemporaryDir m_files;
    QTemporaryDir m_work;
    QString m_speech; // spoken words between a second of noise before and half a second after
};

// Checks the tools and makes the speech recording before the first test. A QSKIP here passes over
// all the tests of the class, so a machine without the tools reports a skip and not a row of
// failures.
void TestRealMedia::initTestCase()
{
    QVERIFY(m_files.isValid() && m_work.isValid());
    for (const char *tool : {"ffmpeg", "ffprobe", "sox"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            QSKIP(qPrintable(QStringLiteral("%1 is not installed").arg(QLatin1String(tool))));
    }
    if (!media::canSpeak())
        QSKIP("espeak-ng is not installed");
    const QString words = path(QStringLiteral("words.wav"));
    QVERIFY(media::speak(QStringLiteral("say:Hello, this is a short test of the noise removal. It keeps my voice."), words));
    m_speech = path(QStringLiteral("speech.wav"));
    // adelay moves the speech back by 1000 ms and apad adds half a second after it. The noise
    // source has no end of its own, so duration=first stops the mix with the speech. normalize=0
    // keeps amix from turning both inputs down, and the fixed seed gives the same noise in each
    // run. The stretches measured in everySoundFormatCleans() depend on that first second being
    // noise alone.
    QVERIFY(ffmpeg({"-i", words, "-filter_complex",
                    "[0:a]adelay=1000,apad=pad_dur=0.5[s];anoisesrc=a=0.02:r=22050:seed=7[n];"
                    "[s][n]amix=inputs=2:duration=first:normalize=0",
                    m_speech}));
}

// Filled by position: ffmpeg, sox, ffprobe, the working folder with its closing slash, and how the
// tools are run. findExecutable() returns an empty path for a missing tool, which initTestCase()
// has ruled out by then.
JobTools TestRealMedia::tools() const
{
    return {QStandardPaths::findExecutable(QStringLiteral("ffmpeg")),
            QStandardPaths::findExecutable(QStringLiteral("sox")),
            QStandardPaths::findExecutable(QStringLiteral("ffprobe")), m_work.path() + QLatin1Char('/'),
            processToolRuns()};
}

QString TestRealMedia::run(Job &job)
{
    // The spy is connected before start() so that no signal is missed. A job can end inside
    // start() already; hasFinished() is asked first because wait() only sees a signal that comes
    // later and would then sit out its five minutes.
    QSignalSpy finished(&job, &Job::finished);
    job.start();
    // The text for a job that ran out of time differs from any status the tests expect, so the
    // caller's QCOMPARE fails and shows it.
    if (!job.hasFinished() && !finished.wait(300000))
        return QStringLiteral("(the job did not end)");
    return job.statusText();
}

// Cleans with a fixed removal value of 0.21, so rows differ only in their media and settings. The
// job lives on the stack and is gone when this returns, which is why run() waits for its end.
// "audio" is true for a sound file and false for a video.
QString TestRealMedia::removeNoise(const QString &source, const QString &destination, bool audio,
                                   const QString &noiseStart, const QString &noiseEnd, const EncodingSettings &settings)
{
    NoiseRemovalJob job(tools(), {audio, source, destination, noiseStart, noiseEnd, QStringLiteral("0.21"), settings});
    return run(job);
}

QString TestRealMedia::watermark(const QString &source, const QString &image, const QString &destination,
                                 const EncodingSettings &settings)
{
    WatermarkJob job(tools(), {source, image, destination, settings});
    return run(job);
}

void TestRealMedia::noiseRemovalKeepsLipSync_data()
{
    QTest::addColumn<QString>("container");
    QTest::addColumn<QString>("soundCodec");
    QTest::addColumn<double>("pictureDelay"); // seconds the picture starts after the sound
    QTest::addColumn<QString>("destination");

    // Screen recorders start the picture late, some cameras the sound.
    QTest::newRow("picture 0.3 s late, AAC in .mp4, into .mp4") << "mp4" << "aac" << 0.3 << "mp4";
    // A negative picture delay means the sound is the late one: here it starts 0.48 s after the
    // picture.
    QTest::newRow("sound 0.48 s late, AAC in .mkv, into .mp4") << "mkv" << "aac" << -0.48 << "mp4";
    QTest::newRow("picture 0.3 s late, MP3 in .mkv, into .mkv") << "mkv" << "libmp3lame" << 0.3 << "mkv";
    QTest::newRow("sound 0.48 s late, MP3 in .mkv, into .mov") << "mkv" << "libmp3lame" << -0.48 << "mov";
}

// A white flash and a beep at the same moment stay together within 20 ms of the source.
void TestRealMedia::noiseRemovalKeepsLipSync()
{
    QFETCH(QString, container);
    QFETCH(QString, soundCodec);
    QFETCH(double, pictureDelay);
    QFETCH(QString, destination);

    // The row's name becomes part of its file names, each run of other characters turned into one
    // underscore: "sound 0.48 s late, ..." starts as "sound_0_48_s_late_". Rows therefore never
    // share a source or a result.
    const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(QRegularExpression(QStringLiteral("\\W+")),
                                                                              QStringLiteral("_"));
    const QString picture = path(name + QStringLiteral("-picture.mp4"));
    const QString sound = path(name + QStringLiteral("-sound.mkv"));
    const QString source = path(name + QStringLiteral("-source.") + container);
    const QString result = path(name + QStringLiteral("-clean.") + destination);
    // The flash is one second into the picture; the beep is placed so both fall together. At 15
    // frames a second a start 0.3 s late lies between two frames.
    const double soundDelay = pictureDelay < 0 ? -pictureDelay : 0;
    // With a picture delay of 0.3 the flash falls at 1.3 s, the sound isn't delayed and its beep
    // is placed at 1.3 s. With -0.48 the flash falls at 1.0 s; the beep is placed at 1.0 - 0.48 =
    // 0.52 s into the sound, which its delay moves to 1.0 s again.
    const double flashAt = 1.0 + std::max(pictureDelay, 0.0);
    QVERIFY(ffmpeg({"-f", "lavfi", "-i",
                    "color=black:s=160x120:r=15:d=2.4,drawbox=c=white:t=fill:enable='between(t,1,1.1)'", "-c:v",
                    "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", picture}));
    QVERIFY(ffmpeg({"-f", "lavfi", "-i", noisyBeep(flashAt - soundDelay), "-c:a", soundCodec, sound}));
    // -itsoffset shifts the time stamps of the input that follows it, so each one must stand
    // before its own -i. Copying both streams keeps the codecs chosen above and leaves the late
    // start to the container's time stamps.
    QVERIFY(ffmpeg({"-itsoffset", QString::number(std::max(pictureDelay, 0.0)), "-i", picture, "-itsoffset",
                    QString::number(soundDelay), "-i", sound, "-map", "0:v", "-map", "1:a", "-c", "copy", source}));

    const auto sourceFlash = flashTime(source);
    const auto sourceBeep = beepTime(source);
    QVERIFY(sourceFlash && sourceBeep);
    // Positive when the sound comes after the picture. The result is held against this measured
    // offset and not against zero, since frame times and the sound encoder can already put the
    // source some milliseconds off.
    const double sourceOffset = *sourceBeep - *sourceFlash;
    QVERIFY2(std::abs(sourceOffset) < 0.03, qPrintable(QString::number(sourceOffset))); // the clip is as meant

    // On the file's time line the sound starts at 0 or 0.48 s and the beep at 1.3 or 1.0 s, so 0.6
    // to 0.95 s holds noise alone in every row.
    QCOMPARE(removeNoise(source, result, false, QStringLiteral("00:00:00.6"), QStringLiteral("00:00:00.95")),
             texts::done());
    const auto resultFlash = flashTime(result);
    const auto resultBeep = beepTime(result);
    QVERIFY(resultFlash && resultBeep);
    const double resultOffset = *resultBeep - *resultFlash;
    qInfo("sound after picture: source %+.1f ms, result %+.1f ms", sourceOffset * 1000, resultOffset * 1000);
    QVERIFY2(std::abs(resultOffset - sourceOffset) <= 0.020,
             qPrintable(QStringLiteral("source %1 s, result %2 s").arg(sourceOffset).arg(resultOffset)));
    // The noise went down.
    QVERIFY(levelDb(result, 0.6, 0.3) < levelDb(source, 0.6, 0.3) - 6);
}

void TestRealMedia::mp3KeepsItsTiming_data()
{
    QTest::addColumn<QString>("destination");
    QTest::newRow("into .wav, written by sox") << "wav";
    QTest::newRow("into .mp3, encoded by ffmpeg") << "mp3";
}

// An MP3's encoder delay and padding are not heard as sound: the result starts as the source does.
void TestRealMedia::mp3KeepsItsTiming()
{
    QFETCH(QString, destination);
    // Whichever row runs first makes the source; the other one reuses it, so both results are
    // compared with the same MP3.
    const QString source = path(QStringLiteral("beep.mp3"));
    if (!QFile::exists(source))
        QVERIFY(ffmpeg({"-f", "lavfi", "-i", noisyBeep(1.0), "-c:a", "libmp3lame", source}));
    const QString result = path(QStringLiteral("beep_clean.") + destination);
    QCOMPARE(removeNoise(source, result, true, QStringLiteral("00:00:00.2"), QStringLiteral("00:00:00.8")),
             texts::done());
    // Counted from the first sample in both files, because a .wav has no start time of its own
    // while an .mp3 can begin a little after zero. An encoder and decoder delay left in, commonly
    // 1105 samples or 23 ms at 48 kHz, would break the 10 ms limit below.
    const auto sourceBeep = beepTime(source, true);
    const auto resultBeep = beepTime(result, true);
    QVERIFY(sourceBeep && resultBeep);
    qInfo("beep from the first sample: source %.1f ms, result %.1f ms", *sourceBeep * 1000, *resultBeep * 1000);
    QVERIFY2(std::abs(*resultBeep - *sourceBeep) <= 0.010,
             qPrintable(QStringLiteral("source %1 s, result %2 s").arg(*sourceBeep).arg(*resultBeep)));
}

void TestRealMedia::everySoundFormatCleans_data()
{
    QTest::addColumn<QString>("extension");
    // The ffmpeg options that encode the source; they are placed between the input and the output
    // name.
    QTest::addColumn<QStringList>("encoding");
    QTest::addColumn<QString>("destination");

    QTest::newRow(".m4a voice memo, into .wav") << "m4a" << QStringList{"-c:a", "aac"} << "wav";
    QTest::newRow(".m4a voice memo, into .m4a") << "m4a" << QStringList{"-c:a", "aac"} << "m4a";
    QTest::newRow(".aac") << "aac" << QStringList{"-c:a", "aac"} << "aac";
    QTest::newRow(".wma") << "wma" << QStringList{"-c:a", "wmav2"} << "wma";
    QTest::newRow(".ogg") << "ogg" << QStringList{"-c:a", "libvorbis"} << "ogg";
    QTest::newRow(".opus") << "opus" << QStringList{"-c:a", "libopus"} << "opus";
    QTest::newRow(".mp3") << "mp3" << QStringList{"-c:a", "libmp3lame"} << "mp3";
    QTest::newRow(".flac, into .flac by sox") << "flac" << QStringList{"-c:a", "flac"} << "flac";
}

// Noise down, speech kept, length kept, whatever the sound format.
void TestRealMedia::everySoundFormatCleans()
{
    QFETCH(QString, extension);
    QFETCH(QStringList, encoding);
    QFETCH(QString, destination);

    // Named by extension alone, so the two .m4a rows share one source. Rows with the same
    // extension must therefore use the same encoding.
    const QString source = path(QStringLiteral("memo.") + extension);
    if (!QFile::exists(source))
        QVERIFY(ffmpeg(QStringList{"-i", m_speech} + encoding + QStringList{source}));
    // Both extensions go into the name: the .m4a rows write memo_m4a_QorNR.wav and
    // memo_m4a_QorNR.m4a, and neither overwrites the other.
    const QString result = path(QStringLiteral("memo_%1_QorNR.%2").arg(extension, destination));
    QCOMPARE(removeNoise(source, result, true, QStringLiteral("00:00:00.1"), QStringLiteral("00:00:00.9")),
             texts::done());

    // levelDb() takes a start and a length: the noise is measured from 0.2 to 0.8 s, inside the
    // leading second of noise, and the speech from 1.2 to 3.7 s, after the words have begun at 1.0
    // s.
    const double noiseBefore = levelDb(source, 0.2, 0.6);
    const double noiseAfter = levelDb(result, 0.2, 0.6);
    const double speechBefore = levelDb(source, 1.2, 2.5);
    const double speechAfter = levelDb(result, 1.2, 2.5);
    qInfo("noise %.1f -> %.1f dB, speech %.1f -> %.1f dB, %.3f -> %.3f s", noiseBefore, noiseAfter, speechBefore,
          speechAfter, media::duration(source), media::duration(result));
    // Both limits are needed: a job that just turned everything down would pass the first one and
    // fail the next, which lets the speech change by less than 3 dB.
    QVERIFY2(noiseAfter < noiseBefore - 10, qPrintable(QStringLiteral("%1 -> %2").arg(noiseBefore).arg(noiseAfter)));
    QVERIFY2(std::abs(speechAfter - speechBefore) < 3,
             qPrintable(QStringLiteral("%1 -> %2").arg(speechBefore).arg(speechAfter)));
    QVERIFY(std::abs(media::duration(result) - media::duration(source)) < 0.1);
}

void TestRealMedia::everyTrackIsKept_data()
{
    QTest::addColumn<bool>("noiseJob");
    QTest::addColumn<QString>("destination");
    QTest::addColumn<bool>("subtitlesKept");
    // True when the second sound track must arrive packet for packet, false when the container
    // forces a new encoding.
    QTest::addColumn<bool>("commentaryCopied");
    QTest::addColumn<QString>("status");

    // Both jobs go through the same three containers, as each has to carry over the tracks it
    // doesn't work on.
    for (const bool noise : {true, false}) {
        const QByteArray job = noise ? "noise removal" : "watermark";
        QTest::newRow((job + " into .mkv").constData()) << noise << "mkv" << true << true << texts::done();
        QTest::newRow((job + " into .mp4").constData()) << noise << "mp4" << true << true << texts::done();
        // AAC does not go into .avi as it is: encoded again, but kept.
        QTest::newRow((job + " into .avi").constData()) << noise << "avi" << false << false
            << texts::done({texts::jobs("the subtitles could not be kept in %1").arg(".avi")});
    }
}

// Two sound tracks, "Main" and "Commentary", and a subtitle all reach the result.
void TestRealMedia::everyTrackIsKept()
{
    QFETCH(bool, noiseJob);
    QFETCH(QString, destination);
    QFETCH(bool, subtitlesKept);
    QFETCH(bool, commentaryCopied);
    QFETCH(QString, status);

    const QString source = path(QStringLiteral("tracks.mkv"));
    const QString image = path(QStringLiteral("tracks.png"));
    // The image is made in the same branch as the source, so this one check covers both files for
    // the later rows.
    if (!QFile::exists(source)) {
        const QString subtitles = path(QStringLiteral("tracks.srt"));
        QFile srt(subtitles);
        QVERIFY(srt.open(QIODevice::WriteOnly));
        srt.write("1\n00:00:00,500 --> 00:00:01,500\nHello there\n\n");
        srt.close();
        // The order of the -map options sets the order of the streams: picture, noisy beep, 880 Hz
        // tone, subtitle. The beep track is therefore 0:a:0, "Main", and the tone 0:a:1,
        // "Commentary", which the checks below rely on. "-t 2" cuts the 2.6 s of noisyBeep() to
        // the picture's length.
        QVERIFY(ffmpeg({"-f", "lavfi", "-i", "testsrc2=s=160x120:r=25:d=2", "-f", "lavfi", "-i", noisyBeep(1.0), "-f",
                        "lavfi", "-i", "sine=f=880:r=48000:d=2", "-i", subtitles, "-map", "0", "-map", "1", "-map",
                        "2", "-map", "3", "-t", "2", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p",
                        "-c:a", "aac", "-c:s", "srt", "-metadata:s:a:0", "title=Main", "-metadata:s:a:1",
                        "title=Commentary", source}));
        QVERIFY(media::makeWatermark(image, 160, 120, QRect(0, 0, 20, 20), Qt::red));
    }
    const QString result = path(QStringLiteral("tracks_%1.%2").arg(noiseJob ? "noise" : "mark", destination));
    QCOMPARE(noiseJob ? removeNoise(source, result, false, QStringLiteral("00:00:00.1"), QStringLiteral("00:00:00.9"))
                      : watermark(source, image, result),
             status);

    const MediaInfo info = probed(result);
    QCOMPARE(info.videoStreams().size(), 1);
    const QList<StreamInfo> sounds = info.audioStreams();
    QCOMPARE(sounds.size(), 2);
    QCOMPARE(info.subtitleStreams().size(), subtitlesKept ? 1 : 0);
    if (destination == QLatin1String("mkv")) {
        QCOMPARE(sounds[0].title, QStringLiteral("Main"));
        QCOMPARE(sounds[1].title, QStringLiteral("Commentary"));
    } else if (destination == QLatin1String("mp4")) {
        // mp4 keeps no titles; its players name a track by its handler.
        QCOMPARE(tag(sounds[0], result, "handler_name"), QStringLiteral("Main"));
        QCOMPARE(tag(sounds[1], result, "handler_name"), QStringLiteral("Commentary"));
    }
    // The subtitle is read back as text, not compared by packets, because .mp4 stores it in
    // another subtitle format than .mkv.
    if (subtitlesKept)
        QVERIFY(ffmpegSays({"-loglevel", "error", "-i", result, "-map", "0:s:0", "-f", "srt", "-"})
                    .contains(QLatin1String("Hello there")));
    // Equal packets show a true copy. For .avi, where the track is encoded again, only the
    // loudness check that follows applies.
    if (commentaryCopied)
        QCOMPARE(packetsHash(result, "0:a:1"), packetsHash(source, "0:a:1"));
    // The commentary stays the 880 Hz tone as loud as it was; the main track is the one cleaned.
    QVERIFY(std::abs(levelDb(result, 0.2, 0.6, 1) - levelDb(source, 0.2, 0.6, 1)) < 1);
    // The measured stretch, 0.2 to 0.8 s, ends before the beep at 1.0 s, so it compares noise with
    // noise.
    if (noiseJob)
        QVERIFY(levelDb(result, 0.2, 0.6, 0) < levelDb(source, 0.2, 0.6, 0) - 6);
}

void TestRealMedia::resizeFitsInside_data()
{
    QTest::addColumn<bool>("noiseJob");
    // The size as coded in the file, before the rotation is applied; "expected" is the size as
    // shown.
    QTest::addColumn<QSize>("stored");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QSize>("expected");

    for (const bool noise : {true, false}) {
        const QByteArray job = noise ? "noise removal: " : "watermark: ";
        // The height limits: 720 / 1280 = 0.5625, and 720 * 0.5625 = 405 wide. 4:2:0 video needs
        // even sides, hence 404.
        QTest::newRow((job + "portrait 720x1280 into 1280x720").constData())
            << noise << QSize(720, 1280) << 0 << "1280x720" << QSize(404, 720);
        // A smaller picture is enlarged too: 1280 / 320 and 720 / 180 are both 4, so it fills the
        // size exactly.
        QTest::newRow((job + "small 320x180 grows to 1280x720").constData())
            << noise << QSize(320, 180) << 0 << "1280x720" << QSize(1280, 720);
    }
    // Stored as 1280x720 but shown as 720x1280, so it has to end at the same 404x720 as the
    // upright portrait. A job that fitted the stored size would give 1280x720.
    QTest::newRow("noise removal: phone video turned a quarter into 1280x720")
        << true << QSize(1280, 720) << 90 << "1280x720" << QSize(404, 720);
}

// Never stretched: the picture keeps its shape inside the typed size, with square pixels.
void TestRealMedia::resizeFitsInside()
{
    QFETCH(bool, noiseJob);
    QFETCH(QSize, stored);
    QFETCH(int, rotation);
    QFETCH(QString, typed);
    QFETCH(QSize, expected);

    const QString size = QStringLiteral("%1x%2").arg(stored.width()).arg(stored.height());
    const QString plain = path(QStringLiteral("picture-%1.mp4").arg(size));
    const QString source = path(QStringLiteral("picture-%1-%2.mp4").arg(size).arg(rotation));
    QVERIFY(ffmpeg({"-f", "lavfi", "-i", QStringLiteral("testsrc2=s=%1:r=25:d=1").arg(size), "-f", "lavfi", "-i",
                    noisyBeep(0.5), "-t", "1", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p",
                    "-c:a", "aac", plain}));
    // The turn is added in a second run that copies the streams, so the coded picture stays as it
    // was and the rotation is metadata alone.
    QVERIFY(ffmpeg({"-i", plain, "-c", "copy", "-metadata:s:v:0", QStringLiteral("rotate=%1").arg(rotation), source}));
    const QImage before = media::frameAt(source, 0.5); // turned as players show it

    EncodingSettings settings = quickSettings();
    settings.resize = true;
    settings.resolution = typed;
    const QString result = path(QStringLiteral("fitted-%1-%2-%3.mp4").arg(size).arg(rotation).arg(noiseJob));
    if (noiseJob) {
        // The noise stretch is given in plain seconds here and ends before the beep at 0.5 s.
        QCOMPARE(removeNoise(source, result, false, QStringLiteral("0"), QStringLiteral("0.4"), settings),
                 texts::done());
    } else {
        const QString image = path(QStringLiteral("clear-%1.png").arg(size));
        // The watermark is as large as the picture is shown and fully transparent, so the
        // comparison at the end sees the scaling and nothing drawn on top.
        QVERIFY(media::makeWatermark(image, before.width(), before.height(), QRect(0, 0, 1, 1), Qt::transparent));
        QCOMPARE(watermark(source, image, result, settings), texts::done());
    }

    // value(0) gives an empty StreamInfo when the result has no picture, so the size check fails
    // instead of the access crashing.
    const StreamInfo picture = probed(result).videoStreams().value(0);
    QCOMPARE(QSize(picture.displayWidth(), picture.displayHeight()), expected);
    QVERIFY2(picture.sampleAspect.isEmpty() || picture.sampleAspect == QLatin1String("1:1"),
             qPrintable(picture.sampleAspect));
    // The whole picture, in its shape: the source scaled the same way looks the same.
    const QImage after = media::frameAt(result, 0.5);
    QCOMPARE(after.size(), expected);
    // Scaled to exactly the expected pixels, because rounding 405 down to 404 already leaves the
    // shape a hair off. The comparison needs two images of the same size.
    const QImage scaled = before.scaled(expected, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const double difference = media::meanDifference(after, scaled, after.rect());
    // Some difference is normal, as Qt and ffmpeg scale differently and the picture was encoded
    // again. Black bars, a crop or a wrong turn would move the test pattern and raise the mean.
    QVERIFY2(difference < 12, qPrintable(QString::number(difference)));
}

void TestRealMedia::h264ComesOut8Bit420_data()
{
    QTest::addColumn<bool>("noiseJob");
    QTest::addColumn<bool>("forceLibx264");
    QTest::newRow("noise removal, libx264 forced") << true << true;
    QTest::newRow("noise removal, ffmpeg's own choice for .mp4") << true << false;
    QTest::newRow("watermark, libx264 forced") << false << true;
}

// A 10-bit HEVC source comes out as H.264 that every player shows.
void TestRealMedia::h264ComesOut8Bit420()
{
    QFETCH(bool, noiseJob);
    QFETCH(bool, forceLibx264);

    const QString source = path(QStringLiteral("deep.mkv"));
    // Skips this row only, since it is called in the test itself and not in initTestCase().
    if (!media::ffmpegHas("-encoders", "libx265"))
        QSKIP("This ffmpeg has no libx265 to make the HEVC source (the Windows bundle's only with QOR_WINDOWS_X265=1)");
    if (!QFile::exists(source)) {
        QVERIFY(ffmpeg({"-f", "lavfi", "-i", "testsrc2=s=160x120:r=25:d=1", "-f", "lavfi", "-i", noisyBeep(0.5), "-t",
                        "1", "-c:v", "libx265", "-preset", "ultrafast", "-pix_fmt", "yuv420p10le", "-x265-params",
                        "log-level=error", "-c:a", "aac", source}));
        // Proves that the source really has 10 bits; with an 8-bit one the pixel format check at
        // the end would show nothing.
        QCOMPARE(probed(source).videoStreams().value(0).pixelFormat, QStringLiteral("yuv420p10le"));
    }
    EncodingSettings settings = quickSettings();
    settings.forceLibx264 = forceLibx264;
    const QString result = path(QStringLiteral("deep-%1-%2.mp4").arg(noiseJob).arg(forceLibx264));
    if (noiseJob) {
        QCOMPARE(removeNoise(source, result, false, QStringLiteral("0"), QStringLiteral("0.4"), settings),
                 texts::done());
    } else {
        const QString image = path(QStringLiteral("deep.png"));
        QVERIFY(media::makeWatermark(image, 160, 120, QRect(0, 0, 10, 10), Qt::red));
        QCOMPARE(watermark(source, image, result, settings), texts::done());
    }
    const StreamInfo picture = probed(result).videoStreams().value(0);
    QCOMPARE(picture.codec, QStringLiteral("h264"));
    // libx264 can also write 10-bit H.264 from a 10-bit source, which many players don't show, so
    // checking the codec alone isn't enough.
    QCOMPARE(picture.pixelFormat, QStringLiteral("yuv420p"));
}

// Runs with a QCoreApplication: the test needs an event loop for the jobs' signals, but no window
// or display.
QTEST_GUILESS_MAIN(TestRealMedia)
#include "tst_realmedia.moc"
