// Noise removal of long recordings: a noise stretch late in a file is cut as the samples a decode
// from the file's start gives, and a recording whose work file passes a WAV's 4 GiB is cleaned
// whole (ffmpeg, then sox's noiseprof and noisered, then ffmpeg again). Every file is made here.
#include "core/files/diskroom.h"
#include "core/jobs/noiseremovaljob.h"
#include "core/media/mediaprobe.h"
#include "support/media.h"
#include "support/probenow.h"
#include "support/texts.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdlib>

using namespace qor;

namespace {

bool ffmpeg(const QStringList &arguments)
{
    return media::run(QStringLiteral("ffmpeg"), QStringList{"-nostdin", "-y", "-loglevel", "error"} + arguments);
}

// The 16-bit samples of a WAV file ffmpeg wrote (its data chunk after a 44-byte header).
QList<qint16> samplesOf(const QString &wav)
{
    QFile file(wav);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    const qsizetype data = bytes.indexOf("data");
    QList<qint16> samples;
    for (qsizetype at = data + 8; data >= 0 && at + 1 < bytes.size(); at += 2)
        samples.append(qint16(quint8(bytes[at]) | (quint8(bytes[at + 1]) << 8)));
    return samples;
}

} // namespace

class TestLongRecordings : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void lateStretchIsCutAsFromTheStart_data();
    void lateStretchIsCutAsFromTheStart();
    void workFilePastFourGiBIsCleanedWhole();
    void aiffPastFourGiBIsRefusedFirst_data();
    void aiffPastFourGiBIsRefusedFirst();

private:
    JobTools tools() const;
    QString path(const QString &name) const { return m_files.filePath(name); }

    QTemporaryDir m_files;
    QTemporaryDir m_work;
};

void TestLongRecordings::initTestCase()
{
    QVERIFY(m_files.isValid() && m_work.isValid());
    for (const char *tool : {"ffmpeg", "ffprobe", "sox"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            QSKIP(qPrintable(QStringLiteral("%1 is not installed").arg(QLatin1String(tool))));
    }
}

JobTools TestLongRecordings::tools() const
{
    return {QStandardPaths::findExecutable(QStringLiteral("ffmpeg")),
            QStandardPaths::findExecutable(QStringLiteral("sox")),
            QStandardPaths::findExecutable(QStringLiteral("ffprobe")), m_work.path() + QLatin1Char('/'),
            processToolRuns()};
}

void TestLongRecordings::lateStretchIsCutAsFromTheStart_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("encoding"); // ffmpeg's options for the recording
    QTest::addColumn<int>("tolerance");        // in 16-bit steps
    // MP3 decodes its first frames after a seek to silence and clicks (its bit reservoir), AAC
    // and Opus a little off: the second decoded before the stretch settles them.
    QTest::newRow("MP3") << "talk.mp3" << QStringList{"-c:a", "libmp3lame", "-b:a", "128k"} << 0;
    QTest::newRow("AAC in .m4a") << "talk.m4a" << QStringList{"-c:a", "aac"} << 0;
    QTest::newRow("Opus") << "talk.opus" << QStringList{"-c:a", "libopus"} << 0;
    QTest::newRow("FLAC") << "talk.flac" << QStringList{"-c:a", "flac"} << 0;
    // ffmpeg's AC-3 decoder comes out up to 2 steps (-84 dB) apart after a seek, however long before.
    QTest::newRow("AC-3") << "talk.ac3" << QStringList{"-c:a", "ac3"} << 2;
    // The sound starts 0.37 s after the picture: both count from the file's start. Next to a
    // picture a sample here and there comes out one step (-90 dB) apart; a sample early or late
    // would put thousands of steps between them.
    QTest::newRow("video, the sound starting late")
        << "late.mp4" << QStringList{"-af", "adelay=370", "-c:a", "aac", "-c:v", "libx264", "-preset", "ultrafast"} << 1;
    QTest::newRow("transport stream, the sound starting late")
        << "late.ts" << QStringList{"-af", "adelay=370", "-c:a", "mp2", "-c:v", "mpeg2video"} << 1;
}

// The sample the job cuts with input seeking holds the samples the old cut (decoding the whole
// file and dropping what comes before the stretch) gave.
void TestLongRecordings::lateStretchIsCutAsFromTheStart()
{
    QFETCH(QString, name);
    QFETCH(QStringList, encoding);
    QFETCH(int, tolerance);
    const QString source = path(name);
    QStringList inputs = {"-f", "lavfi", "-i", "sine=f=440:r=44100:d=300,aeval=val(0)*(1+0.5*sin(7*t))"};
    if (encoding.contains("-c:v"))
        inputs = QStringList{"-f", "lavfi", "-i", "testsrc2=s=160x120:r=25:d=300"} + inputs;
    QVERIFY(ffmpeg(inputs + encoding + QStringList{"-ac", "2", source}));

    const QString start = QStringLiteral("00:04:03.21");
    const QString end = QStringLiteral("00:04:04.71");
    const NoiseRemovalRequest request{true, source, path("talk_QorNR.wav"), start, end, "0.21", {}};
    const WorkFiles files = WorkFiles::inFolder(m_work.path() + QLatin1Char('/'));
    const MediaInfo info = probeMediaNow(QStringLiteral("ffprobe"), source);
    const CommandLine cut = noiseRemovalSteps(tools().ffmpeg, tools().sox, request, files, info).at(1).command;
    QVERIFY2(cut.display().contains(" -i "), qPrintable(cut.display()));
    QVERIFY2(cut.display().indexOf(" -ss ") < cut.display().indexOf(" -i "), qPrintable(cut.display()));
    QFile::remove(files.noiseSampleFile);
    QVERIFY(media::run(cut.program(), QStringList{"-nostdin", "-loglevel", "error"} + cut.arguments()));

    const QString before = path("from-the-start.wav");
    QVERIFY(ffmpeg({"-i", source, "-map", "0:a:0", "-ss", start, "-to", end, before}));
    const QList<qint16> expected = samplesOf(before);
    const QList<qint16> sample = samplesOf(files.noiseSampleFile);
    QCOMPARE(sample.size(), expected.size());
    QVERIFY(expected.size() > 100000);
    int worst = 0;
    for (qsizetype i = 0; i < expected.size(); ++i)
        worst = std::max(worst, std::abs(int(sample[i]) - int(expected[i])));
    QVERIFY2(worst <= tolerance, qPrintable(QStringLiteral("%1 steps apart").arg(worst)));
    QFile::remove(files.noiseSampleFile);
    QFile::remove(source);
}

// 12 minutes of 8 channels at 192 kHz in 32 bits: a 4.4 GB work file, with its 32-bit sizes
// wrapped round as a WAV. A second of noise, then digital silence, which WavPack holds in 9 MB.
void TestLongRecordings::workFilePastFourGiBIsCleanedWhole()
{
    constexpr double Seconds = 720;
    const qint64 needed = 2 * qint64(Seconds * 192000 * 8 * 4) + 512LL * 1024 * 1024;
    if (freeRoom(m_work.path()) < needed || freeRoom(m_files.path()) < 512LL * 1024 * 1024)
        QSKIP(qPrintable(QStringLiteral("the work files need %1 of room, which the disk has not").arg(sizeInWords(needed))));
    const QString source = path("long.wv");
    QVERIFY(ffmpeg({"-f", "lavfi", "-i", "anoisesrc=d=2:a=0.05:r=192000", "-f", "lavfi", "-i",
                    "anullsrc=r=192000:cl=mono", "-filter_complex",
                    QStringLiteral("[1]atrim=duration=%1[s];[0][s]concat=n=2:v=0:a=1,"
                                   "pan=7.1|c0=c0|c1=c0|c2=c0|c3=c0|c4=c0|c5=c0|c6=c0|c7=c0")
                        .arg(Seconds - 2),
                    "-c:a", "wavpack", "-sample_fmt", "s32p", "-metadata", "title=A long take", source}));
    // A tagged source: ffmpeg writes the FLAC from the cleaned work file, with the tags.
    const QString result = path("long_QorNR.flac");
    NoiseRemovalJob job(tools(), {true, source, result, "00:00:00.5", "00:00:01.5", "0.21", {}});
    QStringList commands;
    connect(&job, &Job::stepStarted, this,
            [&commands](int, int, const JobStep &step) { commands << step.command.display(); });
    QSignalSpy finished(&job, &Job::finished);
    job.start();
    QVERIFY(job.hasFinished() || finished.wait(1000000));
    QCOMPARE(job.statusText(), texts::done());
    QCOMPARE(commands.size(), 5);
    QVERIFY2(commands[0].endsWith("somtemp.w64\""), qPrintable(commands[0]));
    QVERIFY2(commands[3].contains("somtemplimpo.w64\""), qPrintable(commands[3]));
    QVERIFY2(commands[4].contains("-i \"" + m_work.path() + "/somtemplimpo.w64\""), qPrintable(commands[4]));
    // The whole length, as written: a wrapped-round size would have made it 11 min 39 s.
    const MediaInfo cleaned = probeMediaNow(QStringLiteral("ffprobe"), result);
    QVERIFY(cleaned.readable);
    QCOMPARE(cleaned.audioStreams().first().channels, 8);
    QVERIFY2(qAbs(cleaned.duration - Seconds) < 1.0 / 192000 + 1e-6, qPrintable(QString::number(cleaned.duration, 'f', 6)));
    QCOMPARE(QDir(m_work.path()).entryList(QDir::Files), QStringList());
    QFile::remove(result);
    QFile::remove(source);
}

void TestLongRecordings::aiffPastFourGiBIsRefusedFirst_data()
{
    QTest::addColumn<QString>("extension");
    QTest::newRow(".aiff") << "aiff";
    QTest::newRow(".AIF") << "AIF";
}

// An AIFF's sizes are 32-bit as well: a result that may pass 4 GiB is refused before any step,
// not written cut short. The source is two seconds of 8 channels at 192 kHz whose header says it
// holds 4 GiB, 23 minutes, the rest of it a hole in the file that takes no room on the disk.
void TestLongRecordings::aiffPastFourGiBIsRefusedFirst()
{
    QFETCH(QString, extension);
    const QString source = path("claims-four-gib.wav");
    if (!QFile::exists(source)) {
        QVERIFY(ffmpeg({"-f", "lavfi", "-i", "anoisesrc=d=2:a=0.05:r=192000", "-af",
                        "pan=7.1|c0=c0|c1=c0|c2=c0|c3=c0|c4=c0|c5=c0|c6=c0|c7=c0", "-c:a", "pcm_s16le", source}));
        QFile file(source);
        QVERIFY(file.open(QIODevice::ReadWrite));
        const qsizetype data = file.readAll().indexOf("data");
        QVERIFY(data > 0);
        const QByteArray claimed("\xf0\xff\xff\xff", 4);
        QVERIFY(file.seek(data + 4) && file.write(claimed) == 4);
        // The rest a hole: ffprobe reads no further than the file's end.
        QVERIFY(file.resize(data + 8 + 0xfffffff0LL));
    }
    QVERIFY(probeMediaNow(QStringLiteral("ffprobe"), source).duration > 1300);
    const QString result = path("claims_QorNR." + extension);
    NoiseRemovalJob job(tools(), {true, source, result, "00:00:00.5", "00:00:01.5", "0.21", {}});
    QSignalSpy steps(&job, &Job::stepStarted);
    QSignalSpy finished(&job, &Job::finished);
    job.start();
    QVERIFY(job.hasFinished() || finished.wait(60000));
    QCOMPARE(job.statusText(), texts::jobs("The cleaned sound may pass 4 GiB, more than a .%1 file can hold. Save it "
                                           "as .flac or .wav instead.")
                                   .arg(extension.toLower()));
    QCOMPARE(steps.size(), 0);
    QVERIFY(!QFile::exists(result));
    QCOMPARE(QDir(m_work.path()).entryList(QDir::Files), QStringList());
}

QTEST_GUILESS_MAIN(TestLongRecordings)
#include "tst_longrecordings.moc"
