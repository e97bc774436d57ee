// Reading a recording's sound for its waveform: the envelope built from samples in pieces, and
// the reader on real files made here: speech, a video, a video without sound, a silent file,
// a file that is no recording, a 10-minute recording, and a read abandoned for another.
#include "core/noise/waveformreader.h"

#include "support/media.h"
#include "support/texts.h"

#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <cerrno>
#include <cmath>
#include <cstring>

using namespace qor;

namespace {

// Packs the samples as raw 32-bit little-endian floats, four bytes each, whatever the byte order
// of the machine. The byte offsets in builder_data() count in this layout.
QByteArray f32le(const QList<float> &samples)
{
    // The bytes can start uninitialized because the loop below writes all of them.
    QByteArray bytes(samples.size() * qsizetype(sizeof(float)), Qt::Uninitialized);
    for (qsizetype i = 0; i < samples.size(); ++i)
        qToLittleEndian(samples[i], bytes.data() + i * sizeof(float));
    return bytes;
}

// What one read of a file ended with.
struct ReadResult
{
    // Nothing is the starting value, so a read that ends without any of the three closing signals
    // can be told from one that failed.
    enum Kind { Finished, NoSound, Failed, Nothing };
    Kind kind = Nothing;
    SoundEnvelope envelope;
    QString message;
    QList<double> progress;
};

// Runs one read to its end and gathers its signals into a plain result. The handlers write to
// local variables by reference, which works because the reader lives and dies inside this
// function.
ReadResult readFile(const QString &path, const QString &ffmpeg = QStandardPaths::findExecutable("ffmpeg"))
{
    WaveformReader reader(ffmpeg);
    ReadResult result;
    QObject::connect(&reader, &WaveformReader::finished, [&](const SoundEnvelope &e) {
        result.kind = ReadResult::Finished;
        result.envelope = e;
    });
    QObject::connect(&reader, &WaveformReader::noSound, [&] { result.kind = ReadResult::NoSound; });
    QObject::connect(&reader, &WaveformReader::failed, [&](const QString &m) {
        result.kind = ReadResult::Failed;
        result.message = m;
    });
    QObject::connect(&reader, &WaveformReader::progress, [&](double f) { result.progress.append(f); });
    // Connected before read() so that the change to busy is recorded even if it is signalled
    // during that call.
    QSignalSpy busy(&reader, &WaveformReader::busyChanged);
    reader.read(path);
    // qWaitFor() keeps the event loop running, which the reader needs to make progress. Problems
    // here are printed, not verified, since QVERIFY returns without a value and this function has
    // to return one.
    if (!QTest::qWaitFor([&] { return !reader.isBusy(); }, 120000))
        qWarning() << "the read did not end";
    // Busy once, then not busy once.
    if (busy.size() != 2 || !busy.at(0).at(0).toBool() || busy.at(1).at(0).toBool())
        qWarning() << "busy signals:" << busy;
    return result;
}

} // namespace

// The tests share one temporary directory, so each recording needs a name of its own. It is
// removed with the test object.
class TestWaveformReader : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void builder_data();
    void builder();
    void levelsMatchTheRecording();
    void files_data();
    void files();
    void tenMinutes();
    void newSourceAbandonsTheRead();
    void cancel();
    void missingFfmpeg();

private:
    QTemporaryDir m_dir;
    QString m_ffmpeg;
};

void TestWaveformReader::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    // Without ffmpeg on the path the remaining tests are not run.
    QVERIFY(!m_ffmpeg.isEmpty());
}

void TestWaveformReader::builder_data()
{
    QTest::addColumn<QList<float>>("samples");
    QTest::addColumn<QList<int>>("cuts"); // byte offsets where the stream is cut into pieces
    QTest::addColumn<QList<float>>("peaks");
    QTest::addColumn<QList<float>>("rms");

    // 4 samples a bucket.
    const QList<float> steps{0.5f, -0.5f, 0.5f, -0.5f, 0.1f, 0.0f, -0.2f, 0.0f, 1.0f};
    // A peak is the largest distance from zero, so the second bucket, 0.1, 0, -0.2, 0, gives 0.2.
    // Its RMS is the root of (0.01 + 0.04) / 4, about 0.112. The third bucket holds a single
    // sample and is divided by one, not four, which gives 1.0 where four would give 0.5.
    const QList<float> peaks{0.5f, 0.2f, 1.0f};
    const QList<float> rms{0.5f, float(std::sqrt(0.05 / 4)), 1.0f};
    QTest::newRow("one piece") << steps << QList<int>{} << peaks << rms;
    // Bytes 8 and 20 are the ends of samples 2 and 5, so the samples stay whole but both cuts fall
    // inside a bucket.
    QTest::newRow("pieces on sample edges") << steps << QList<int>{8, 20} << peaks << rms;
    // None of these offsets is a multiple of four. The first sample comes in three pieces, bytes
    // 0, 1 and 2 to 5, and the last of these also begins the second sample, so leftover bytes have
    // to be carried from call to call.
    QTest::newRow("samples cut between pieces") << steps << QList<int>{1, 2, 6, 17, 33} << peaks << rms;
    // Without samples there are no buckets at all, rather than one empty bucket, and the duration
    // is 0.
    QTest::newRow("nothing") << QList<float>{} << QList<int>{} << QList<float>{} << QList<float>{};
}

void TestWaveformReader::builder()
{
    QFETCH(QList<float>, samples);
    QFETCH(QList<int>, cuts);
    QFETCH(QList<float>, peaks);
    QFETCH(QList<float>, rms);

    EnvelopeBuilder builder(400); // 10 ms buckets of 4 samples
    const QByteArray bytes = f32le(samples);
    int from = 0;
    // The total size is added as a last cut so that the bytes after the final listed cut are fed
    // too. With no cuts the whole stream goes in at once.
    for (int cut : cuts + QList<int>{int(bytes.size())}) {
        builder.addBytes(bytes.mid(from, cut - from));
        from = cut;
    }
    const SoundEnvelope envelope = builder.envelope();
    QCOMPARE(envelope.peaks, peaks);
    // The sizes are compared first because the loop below indexes both lists by the expected
    // length.
    QCOMPARE(envelope.rms.size(), rms.size());
    for (qsizetype i = 0; i < rms.size(); ++i)
        QVERIFY2(std::abs(envelope.rms[i] - rms[i]) < 1e-6, qPrintable(QString::number(i)));
    // The duration counts samples, not buckets: nine samples at 400 a second are 0.0225 seconds,
    // though they take three buckets of 0.01.
    QCOMPARE(envelope.duration, samples.size() / 400.0);
    QCOMPARE(envelope.bucketSeconds, 0.01);
}

void TestWaveformReader::levelsMatchTheRecording()
{
    // 44.1 kHz: a second of a loud tone, then a second of a quiet one.
    const QString path = m_dir.filePath(QStringLiteral("two levels.wav"));
    // The colon starts a new chain of effects in sox, so each volume applies to its own tone and
    // the two follow one another in the file.
    QVERIFY(media::run("sox", {"-n", "-r", "44100", "-c", "1", path, "synth", "1", "sine", "440", "vol", "0.5", ":",
                               "synth", "1", "sine", "440", "vol", "0.02"}));
    const ReadResult result = readFile(path);
    QCOMPARE(result.kind, ReadResult::Finished);
    const SoundEnvelope &e = result.envelope;
    QVERIFY(qAbs(e.duration - 2.0) < 0.02);
    // A sine's RMS lies 3 dB under its peak; the edges are left out for the resampler's sake.
    QVERIFY2(qAbs(e.levelDb(e.bucketAt(0.1), e.bucketAt(0.9)) - (20 * std::log10(0.5) - 3.01)) < 0.3,
             qPrintable(QString::number(e.levelDb(e.bucketAt(0.1), e.bucketAt(0.9)))));
    // The quiet tone should lie at about -33.98 - 3.01 = -36.99 dB, against -9.03 dB for the loud
    // one, so sound counted in the wrong second would show clearly.
    QVERIFY(qAbs(e.levelDb(e.bucketAt(1.1), e.bucketAt(1.9)) - (20 * std::log10(0.02) - 3.01)) < 0.3);
    // Ten milliseconds hold more than four periods of 440 Hz, so any bucket within the loud tone
    // contains a crest near 0.5.
    QVERIFY(qAbs(e.peaks[e.bucketAt(0.5)] - 0.5) < 0.02);
    QVERIFY(!e.isSilent());
}

void TestWaveformReader::files_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("duration"); // seconds when finished, -1 otherwise
    QTest::addColumn<bool>("silent");

    // The length of spoken text is not known in advance, so files() replaces this -1 with the
    // measured duration.
    QTest::newRow("speech") << "speech.wav" << int(ReadResult::Finished) << -1.0 << false;
    QTest::newRow("video with sound") << "video.mp4" << int(ReadResult::Finished) << 2.0 << false;
    QTest::newRow("video without sound") << "mute video.mp4" << int(ReadResult::NoSound) << -1.0 << false;
    QTest::newRow("silent sound track") << "silent.m4a" << int(ReadResult::Finished) << 3.0 << true;
    // ffmpeg can open a picture but finds no sound stream in it, so this counts as no sound and
    // not as a failure.
    QTest::newRow("a picture") << "picture.png" << int(ReadResult::NoSound) << -1.0 << false;
    QTest::newRow("not a recording") << "notes.wav" << int(ReadResult::Failed) << -1.0 << false;
    // No branch in files() makes this file, which is what leaves it missing.
    QTest::newRow("no such file") << "missing.wav" << int(ReadResult::Failed) << -1.0 << false;
}

// Makes the file that the row names, then reads it. A new row needs a branch of its own here
// unless its file is meant to be absent.
void TestWaveformReader::files()
{
    QFETCH(QString, name);
    QFETCH(int, kind);
    QFETCH(double, duration);
    QFETCH(bool, silent);

    const QString path = m_dir.filePath(name);
    // These options keep ffmpeg from reading the console or asking before it overwrites, either of
    // which could hold up the test.
    const QStringList quiet{"-nostdin", "-y", "-loglevel", "error"};
    if (name == "speech.wav") {
        QVERIFY(media::speak("say:Reading the sound of a short sentence.", path));
        duration = media::duration(path);
    } else if (name == "video.mp4") {
        QVERIFY(media::makeVideo(path));
    } else if (name == "mute video.mp4") {
        QVERIFY(media::run("ffmpeg", quiet + QStringList{"-f", "lavfi", "-i", "testsrc2=size=160x120:duration=1",
                                                         "-c:v", "libx264", "-preset", "ultrafast", path}));
    } else if (name == "silent.m4a") {
        // The silent source has no end of its own, so the three-second limit is what finishes the
        // file.
        QVERIFY(media::run("ffmpeg", quiet + QStringList{"-f", "lavfi", "-i", "anullsrc=r=44100:cl=stereo", "-t",
                                                         "3", "-c:a", "aac", path}));
    } else if (name == "picture.png") {
        QVERIFY(media::makeWatermark(path, 16, 16, QRect(2, 2, 4, 4), Qt::red));
    } else if (name == "notes.wav") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("These are notes, not a recording.\n");
    }

    const ReadResult result = readFile(path);
    QCOMPARE(int(result.kind), kind);
    if (kind == ReadResult::Finished) {
        // AAC adds a few milliseconds of padding.
        QVERIFY2(qAbs(result.envelope.duration - duration) < 0.05,
                 qPrintable(QString::number(result.envelope.duration)));
        // Each started 10 ms gets a bucket: 2.003 seconds make 200.3, rounded up to 201. The tiny
        // subtraction stops a division that lands just above a whole number from adding one bucket
        // too many.
        QCOMPARE(result.envelope.size(), qsizetype(std::ceil(result.envelope.duration / 0.01 - 1e-9)));
        QCOMPARE(result.envelope.isSilent(), silent);
    }
    // Only the part before the placeholder is compared, as what follows it differs between a text
    // file and a missing one.
    if (kind == ReadResult::Failed)
        QVERIFY2(result.message.startsWith(texts::before(
                     texts::tr("qor::WaveformReader", "ffmpeg could not read the sound of this file: %1"))),
                 qPrintable(result.message));
}

void TestWaveformReader::tenMinutes()
{
    const QString path = m_dir.filePath(QStringLiteral("ten minutes.flac"));
    QVERIFY(media::run("sox", {"-n", "-r", "44100", "-c", "2", path, "synth", "600", "pinknoise", "vol", "0.1"}));
    const ReadResult result = readFile(path);
    QCOMPARE(result.kind, ReadResult::Finished);
    QVERIFY(qAbs(result.envelope.duration - 600.0) < 0.05);
    // 600 seconds at 0.01 a bucket. Unlike the duration above, this is compared exactly.
    QCOMPARE(result.envelope.size(), 60000);
    // Progress came as the sound was read, in order, and reached the end.
    QVERIFY(result.progress.size() > 10);
    QVERIFY(std::is_sorted(result.progress.cbegin(), result.progress.cend()));
    QCOMPARE(result.progress.last(), 1.0);
}

void TestWaveformReader::newSourceAbandonsTheRead()
{
    const QString first = m_dir.filePath(QStringLiteral("first.flac"));
    const QString second = m_dir.filePath(QStringLiteral("second.wav"));
    // Two minutes of sound make it likely that the first read is still running when the second
    // begins.
    QVERIFY(media::run("sox", {"-n", "-r", "44100", first, "synth", "120", "pinknoise", "vol", "0.1"}));
    QVERIFY(media::run("sox", {"-n", "-r", "44100", second, "synth", "1.5", "sine", "440"}));

    WaveformReader reader(m_ffmpeg);
    QSignalSpy finished(&reader, &WaveformReader::finished);
    QSignalSpy busy(&reader, &WaveformReader::busyChanged);
    reader.read(first);
    // Waiting runs the event loop, so the first read gets under way before it is replaced.
    QTest::qWait(50);
    reader.read(second);
    QCOMPARE(reader.source(), second);
    QVERIFY(QTest::qWaitFor([&] { return !reader.isBusy(); }, 60000));
    QTest::qWait(200); // any late signal of the first read would come now
    QCOMPARE(finished.size(), 1);
    // The length tells which file was read: 1.5 seconds is the second, while the first would give
    // 120.
    QVERIFY(qAbs(finished.at(0).at(0).value<SoundEnvelope>().duration - 1.5) < 0.02);
    QCOMPARE(busy.size(), 2); // busy through both reads, without a gap
}

void TestWaveformReader::cancel()
{
    const QString path = m_dir.filePath(QStringLiteral("cancelled.flac"));
    QVERIFY(media::run("sox", {"-n", "-r", "44100", path, "synth", "120", "pinknoise", "vol", "0.1"}));
    WaveformReader reader(m_ffmpeg);
    QSignalSpy finished(&reader, &WaveformReader::finished);
    QSignalSpy failed(&reader, &WaveformReader::failed);
    QSignalSpy busy(&reader, &WaveformReader::busyChanged);
    reader.read(path);
    // Called with no event loop in between, so cancelling has to work on a read that has barely
    // begun, and the reader must stop being busy before the call returns.
    reader.cancel();
    QVERIFY(!reader.isBusy());
    QTest::qWait(300);
    // A cancelled read ends with neither result: it is not reported as a failure. The wait above
    // gives late signals time to arrive.
    QCOMPARE(finished.size() + failed.size(), 0);
    QCOMPARE(busy.size(), 2);
    QCOMPARE(busy.at(1).at(0).toBool(), false);
}

void TestWaveformReader::missingFfmpeg()
{
    const QString path = m_dir.filePath(QStringLiteral("tone.wav"));
    // The recording itself is sound, so the missing program is the only reason left for the read
    // to fail.
    QVERIFY(media::run("sox", {"-n", path, "synth", "0.5", "sine", "440"}));
    const ReadResult result = readFile(path, m_dir.filePath(QStringLiteral("no-ffmpeg-here")));
    QCOMPARE(result.kind, ReadResult::Failed);
    // One message sits inside the other: the reason the program could not be started fills the
    // placeholder of the reader's own text. The program is called ffmpeg there, whatever the path
    // given, and the reason is the system's wording for a file that does not exist.
    QCOMPARE(result.message, texts::tr("qor::WaveformReader", "ffmpeg could not read the sound of this file: %1")
                                 .arg(texts::toolRun("%1 could not be started: %2")
                                          .arg("ffmpeg", QString::fromLocal8Bit(std::strerror(ENOENT)))));
}

// The reader needs an event loop but no windows, so this runs without a display.
QTEST_GUILESS_MAIN(TestWaveformReader)
#include "tst_waveformreader.moc"
