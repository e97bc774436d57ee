// The one table of kinds of file: what each extension stands for, as the jobs ask it (what a
// result may hold, what a source is) and as the noise removal and the sound's length ask it.
#include "core/jobs/noiseremovaljob.h"
#include "core/media/outputcontainer.h"
#include "support/media.h"

#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

using namespace qor;

// Checks three lookups against tables of expected answers: what a file name's extension allows,
// whether a format's length is a guess, and which encoder a primed codec needs. QtTest pairs each
// test with the function of the same name ending in _data and runs the test once per row, so a new
// case is a new row. Nothing is kept between rows. The first two tests compare returned values
// alone, while the last also asks the installed ffmpeg for its encoders.
class TestContainerKinds : public QObject
{
    Q_OBJECT
private slots:
    void kinds_data();
    void kinds();
    void guessedLengths_data();
    void guessedLengths();
    void primedSound_data();
    void primedSound();
};

// Each row streams its values in the order the columns are added below and with their types, so a
// column put in the middle means a new value at that place in every row.
void TestContainerKinds::kinds_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("video");       // a video kind the jobs write
    QTest::addColumn<QString>("codec");    // what a re-encoded picture becomes
    QTest::addColumn<bool>("chapters");
    QTest::addColumn<QStringList>("covers");
    QTest::addColumn<bool>("dated");       // keeps the recording's date
    QTest::addColumn<bool>("phoneTags");
    QTest::addColumn<bool>("sound");       // a kind of sound file
    QTest::addColumn<bool>("soxWrites");

    const QStringList mp4Covers = {"mjpeg", "png", "bmp"};
    QTest::newRow("mp4") << "a.mp4" << true << "h264" << true << mp4Covers << true << true << false << false;
    // Same answers as the row above: the extension is matched whatever its case.
    QTest::newRow("upper case") << "A.MP4" << true << "h264" << true << mp4Covers << true << true << false << false;
    QTest::newRow("mov") << "a.mov" << true << "h264" << true << QStringList() << true << true << false << false;
    QTest::newRow("mkv") << "a.mkv" << true << "h264" << true << QStringList() << true << true << false << false;
    // The codec and the video flag are separate answers: this row expects h264 although the kind
    // is not a video one.
    QTest::newRow("mka: Matroska without picture")
        << "a.mka" << false << "h264" << true << QStringList() << true << true << false << false;
    QTest::newRow("webm") << "a.webm" << true << "vp9" << true << QStringList() << true << true << false << false;
    QTest::newRow("avi") << "a.avi" << true << "mpeg4" << false << QStringList() << false << false << false << false;
    // This row and the wmv one keep the date and the phone tags apart; in every other row the two
    // flags are equal.
    QTest::newRow("3gp: the date, no phone keys")
        << "a.3gp" << true << "h264" << false << QStringList() << true << false << false << false;
    QTest::newRow("wmv: phone keys, no date")
        << "a.wmv" << true << "msmpeg4v3" << false << QStringList() << false << true << false << false;
    QTest::newRow("vob") << "a.vob" << true << "mpeg2video" << false << QStringList() << false << false << false << false;
    QTest::newRow("m2ts") << "a.m2ts" << true << "h264" << false << QStringList() << false << false << false << false;
    // Sound and sox are separate answers too: m4a, mp3 and amr are sound that sox is not asked to
    // write, flac and wav are both, and aiff is the reverse of m4a.
    QTest::newRow("m4a") << "a.m4a" << false << "" << true << mp4Covers << true << true << true << false;
    QTest::newRow("mp3") << "a.mp3" << false << "" << true << QStringList{"mjpeg", "png"} << true << true << true << false;
    QTest::newRow("flac") << "a.flac" << false << "" << false << QStringList() << true << true << true << true;
    QTest::newRow("wav") << "a.wav" << false << "" << false << QStringList() << false << false << true << true;
    QTest::newRow("aiff: sox writes it, not a sound kind of the page")
        << "a.aiff" << false << "" << false << QStringList() << false << false << false << true;
    QTest::newRow("ogg") << "a.ogg" << false << "" << false << QStringList() << true << true << false << false;
    QTest::newRow("amr") << "a.amr" << false << "" << false << QStringList() << false << false << true << false;
    QTest::newRow("unknown") << "a.xyz" << false << "" << false << QStringList() << false << false << false << false;
    // A bare "wav" has no dot, so it must not get the answers of a.wav.
    QTest::newRow("no extension") << "wav" << false << "" << false << QStringList() << false << false << false << false;
}

void TestContainerKinds::kinds()
{
    QFETCH(QString, name);
    const OutputContainer kind = outputContainer(name);
    // QTEST reads the expected value from the column named in its second argument, so these
    // strings must match those in kinds_data. The first mismatch ends the row, and later checks do
    // not run for it.
    QTEST(kind.knownVideoKind, "video");
    QTEST(kind.defaultVideoCodec, "codec");
    QTEST(kind.holdsChapters, "chapters");
    // Lists compare in order, so mjpeg has to come before png.
    QTEST(kind.coverCodecs, "covers");
    QTEST(kind.holdsRecordingDate, "dated");
    QTEST(kind.holdsPhoneTags, "phoneTags");
    // The page's kind of source and the noise removal's last step read the same table.
    QTEST(isAudioFile(name), "sound");
    QTEST(soxWritesSound(name), "soxWrites");
    // The extension keeps its dot and is in lower case: "A.MP4" gives ".mp4". Without the test for
    // a dot, lastIndexOf would give -1 and mid would return the whole of "wav".
    QCOMPARE(kind.extension, name.contains('.') ? name.mid(name.lastIndexOf('.')).toLower() : QString());
}

void TestContainerKinds::guessedLengths_data()
{
    QTest::addColumn<QString>("format"); // ffprobe's format_name
    QTest::addColumn<bool>("guessed");
    for (const char *bare : {"aac", "mp3", "amr", "ac3", "eac3", "dts", "mp2", "mpegts"})
        QTest::newRow(bare) << bare << true;
    QTest::newRow("wav") << "wav" << false;
    // The comma-joined list is passed as one string and gets one answer.
    QTest::newRow("mp4") << "mov,mp4,m4a,3gp,3g2,mj2" << false;
    QTest::newRow("matroska") << "matroska,webm" << false;
    QTest::newRow("unknown") << "" << false;
}

void TestContainerKinds::guessedLengths()
{
    QFETCH(QString, format);
    QTEST(lengthGuessedFromBitRate(format), "guessed");
}

void TestContainerKinds::primedSound_data()
{
    QTest::addColumn<QString>("codec");
    QTest::addColumn<QString>("encoder"); // empty: sound without priming, copied as it is
    QTest::newRow("aac") << "aac" << "aac";
    QTest::newRow("mp3") << "mp3" << "libmp3lame";
    QTest::newRow("opus") << "opus" << "libopus";
    QTest::newRow("vorbis") << "vorbis" << "libvorbis";
    QTest::newRow("flac") << "flac" << "";
    QTest::newRow("pcm") << "pcm_s16le" << "";
    QTest::newRow("unknown") << "" << "";
}

// The encoder named is one this system's ffmpeg has: a join that asks for a missing one fails.
void TestContainerKinds::primedSound()
{
    QFETCH(QString, codec);
    QFETCH(QString, encoder);
    // Compared before ffmpeg is looked for, so the mapping is checked on a machine without it too.
    QCOMPARE(primedSoundEncoder(codec), encoder);
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    // Such a row ends here as passed, not as skipped.
    if (encoder.isEmpty() || ffmpeg.isEmpty())
        return;
    QString listed;
    QVERIFY(media::run(ffmpeg, {"-hide_banner", "-encoders"}, &listed));
    // Matches a listing line such as " A....D aac  ": flags starting with A for audio, then the
    // name. The closing space keeps a longer name such as aac_fixed from passing for aac.
    QVERIFY2(listed.contains(QRegularExpression(QStringLiteral("\\bA\\S*\\s+%1\\s").arg(encoder))),
             qPrintable(encoder));
}

QTEST_GUILESS_MAIN(TestContainerKinds)
#include "tst_containerkinds.moc"
