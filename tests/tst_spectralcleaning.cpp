// The spectral cleaner (ffmpeg's afftdn) with the real ffmpeg: its output lines up with its
// input to the sample and keeps its length, at the rates recordings come in, sampling the
// stretch or not, as the job's own command runs it.
#include "core/jobs/noiseremovaljob.h"
#include "core/noise/spectralcleaning.h"

#include "support/media.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <cmath>

using namespace qor;

namespace {

// A file's first channel as float samples at its own rate.
QList<float> samplesOf(const QString &path)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), {"-nostdin", "-loglevel", "error", "-i", path, "-af", "pan=mono|c0=c0",
                                            "-f", "f32le", "-"});
    ffmpeg.waitForFinished(60000);
    const QByteArray bytes = ffmpeg.readAllStandardOutput();
    QList<float> samples(bytes.size() / 4);
    for (qsizetype i = 0; i < samples.size(); ++i)
        samples[i] = qFromLittleEndian<float>(bytes.constData() + 4 * i);
    return samples;
}

qsizetype loudestAt(const QList<float> &samples, qsizetype from)
{
    qsizetype best = from;
    for (qsizetype i = from; i < samples.size(); ++i) {
        if (std::abs(samples[i]) > std::abs(samples[best]))
            best = i;
    }
    return best;
}

} // namespace

class TestSpectralCleaning : public QObject
{
    Q_OBJECT
private slots:
    void delay_data();
    void delay();
    void inStepWithTheSource_data();
    void inStepWithTheSource();
    void theJobsStepsKeepTheSoundInStep_data();
    void theJobsStepsKeepTheSoundInStep();
};

void TestSpectralCleaning::delay_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("samples");
    // The last round's output came 400 samples late at 16 kHz.
    QTest::newRow("8 kHz") << 8000 << 200;
    QTest::newRow("16 kHz") << 16000 << 400;
    QTest::newRow("22.05 kHz") << 22050 << 550;
    QTest::newRow("44.1 kHz") << 44100 << 1102;
    QTest::newRow("48 kHz") << 48000 << 1200;
    QTest::newRow("96 kHz") << 96000 << 2400;
}

void TestSpectralCleaning::delay()
{
    QFETCH(int, rate);
    QFETCH(int, samples);
    QCOMPARE(spectralDelaySamples(rate), samples);
}

void TestSpectralCleaning::inStepWithTheSource_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<bool>("sampled");
    for (int rate : {8000, 22050, 44100, 48000, 96000}) {
        QTest::addRow("%d Hz, mono, sampled", rate) << rate << 1 << true;
        QTest::addRow("%d Hz, stereo, not sampled", rate) << rate << 2 << false;
    }
}

// Hiss with one click in it, at 0.7 s: after the cleaning the click is at the same sample, and
// the file as long as before, to the sample.
void TestSpectralCleaning::inStepWithTheSource()
{
    QFETCH(int, rate);
    QFETCH(int, channels);
    QFETCH(bool, sampled);
    QTemporaryDir dir;
    const QString source = dir.filePath("source.wav"), cleaned = dir.filePath("cleaned.wav");
    const qint64 click = qint64(0.7 * rate) + 13;
    const QString layout = channels == 2 ? QStringLiteral("|") : QString();
    QString expression = QStringLiteral("0.01*(random(0)*2-1)+0.9*eq(n,%1)").arg(click);
    if (channels == 2)
        expression += layout + expression;
    QVERIFY(media::run("ffmpeg", {"-nostdin", "-y", "-loglevel", "error", "-f", "lavfi", "-i",
                                  QStringLiteral("aevalsrc=exprs='%1':s=%2:d=1.5").arg(expression).arg(rate),
                                  "-c:a", "pcm_f32le", source}));
    SpectralCleaning cleaning = SpectralCleaning::fromStretch(-40, 0.21);
    cleaning.sampled = sampled;
    const CommandLine command = spectralCleanCommand("ffmpeg", source, cleaned, cleaning, rate, 1.0, 1.4, "pcm_f32le");
    QVERIFY(media::run("ffmpeg", QStringList{"-nostdin", "-y", "-loglevel", "error"} + command.arguments()));

    const QList<float> before = samplesOf(source), after = samplesOf(cleaned);
    QCOMPARE(after.size(), before.size());
    QCOMPARE(loudestAt(before, 0), click);
    QCOMPARE(loudestAt(after, 0), click);
}

void TestSpectralCleaning::theJobsStepsKeepTheSoundInStep_data()
{
    QTest::addColumn<QString>("destination");
    QTest::newRow("a WAV") << "result.wav";
    QTest::newRow("a FLAC") << "result.flac";
}

// The noise job's own steps for the spectral cleaner, run one after another with the real ffmpeg
// on a 44.1 kHz recording: the result is as long as the source and its click where it was.
void TestSpectralCleaning::theJobsStepsKeepTheSoundInStep()
{
    QFETCH(QString, destination);
    QTemporaryDir dir;
    const QString source = dir.filePath("talk.wav");
    constexpr int Rate = 44100;
    const qint64 click = qint64(1.3 * Rate) + 7;
    QVERIFY(media::run("ffmpeg", {"-nostdin", "-y", "-loglevel", "error", "-f", "lavfi", "-i",
                                  QStringLiteral("aevalsrc=exprs='0.01*(random(0)*2-1)+0.9*eq(n,%1)':s=%2:d=2.5")
                                      .arg(click).arg(Rate),
                                  "-c:a", "pcm_s16le", source}));
    MediaInfo info;
    info.readable = true;
    StreamInfo sound;
    sound.type = QStringLiteral("audio");
    sound.codec = QStringLiteral("pcm_s16le");
    sound.sampleRate = Rate;
    sound.channels = 1;
    info.streams = {sound};
    NoiseRemovalRequest request{true, source, dir.filePath(destination), "00:00:00.2", "00:00:01.1", "0.21", {}};
    request.cleaner = Cleaner::Spectral;
    request.stretchDb = -45;
    const QList<JobStep> steps = noiseRemovalSteps("ffmpeg", "sox", request, WorkFiles::inFolder(dir.path() + "/"), info);
    QCOMPARE(steps.size(), 3);
    for (const JobStep &step : steps)
        QVERIFY(media::run("ffmpeg", QStringList{"-nostdin", "-y", "-loglevel", "error"} + step.command.arguments()));
    const QList<float> before = samplesOf(source), after = samplesOf(request.destination);
    QCOMPARE(after.size(), before.size());
    QCOMPARE(loudestAt(after, 0), click);
}

QTEST_GUILESS_MAIN(TestSpectralCleaning)
#include "tst_spectralcleaning.moc"
