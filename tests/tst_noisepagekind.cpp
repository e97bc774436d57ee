// The noise page's "Video"/"Audio" choice and proposed destination follow what the chosen file
// holds, as ffprobe reads it in the background, whatever its extension says.
#include "core/media/mediaprobe.h"
#include "core/media/mediaprober.h"
#include "support/media.h"
#include "support/testwindow.h"

#include <QRadioButton>
#include <QtTest>

// Generates small media files with ffmpeg, opens each one through the page's file dialog and
// checks which radio button and destination path result. The sound and cover made once in
// initTestCase() are inputs to the table's cases, each row adding its own ffmpeg arguments through
// make(). Each case uses a new window and waits for the background prober to stop before it reads
// the page.
class TestNoisePageKind : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void kindFollowsTheFile_data();
    void kindFollowsTheFile();
    void typedDestinationStays();

private:
    // Returns the new file's path, or an empty string when ffmpeg fails. QVERIFY can't be used
    // inside, since it returns without a value, so callers check the result.
    QString make(const QString &name, const QStringList &arguments);

    // Deletes its folder when destroyed, so the generated files last as long as the test object.
    QTemporaryDir m_files;
    QString m_sound;
    QString m_cover;
};

void TestNoisePageKind::initTestCase()
{
    QVERIFY(m_files.isValid());
    m_sound = m_files.filePath(QStringLiteral("tone.wav"));
    QVERIFY(media::run(QStringLiteral("ffmpeg"), {"-nostdin", "-y", "-loglevel", "error", "-f", "lavfi", "-i",
                                                  "sine=f=440:r=48000:d=1", m_sound}));
    m_cover = m_files.filePath(QStringLiteral("cover.png"));
    QVERIFY(media::makeWatermark(m_cover, 64, 64, QRect(0, 0, 64, 64), Qt::blue));
}

QString TestNoisePageKind::make(const QString &name, const QStringList &arguments)
{
    const QString path = m_files.filePath(name);
    if (!media::run(QStringLiteral("ffmpeg"),
                    QStringList{"-nostdin", "-y", "-loglevel", "error"} + arguments + QStringList{path}))
        return {};
    return path;
}

void TestNoisePageKind::kindFollowsTheFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("making"); // ffmpeg's arguments after the sound and the cover
    QTest::addColumn<bool>("audio");

    const QStringList sound = {"-map", "0:a"};
    // Input 0 is the sound and input 1 the cover. The attached_pic flag marks the video stream as
    // cover art, so these files have a video stream and must still count as audio.
    const QStringList withCover = {"-map", "0:a", "-map", "1:v", "-c:v", "png", "-disposition:v", "attached_pic"};
    // Adds a third input after the sound and the cover, which is why the rows using it map the
    // picture as 2:v.
    const QStringList picture = {"-f", "lavfi", "-i", "testsrc2=s=160x120:r=25:d=1"};
    QTest::newRow(".ogg Vorbis") << "voice.ogg" << sound + QStringList{"-c:a", "libvorbis"} << true;
    QTest::newRow(".opus") << "voice.opus" << sound << true;
    // An explicit -f sets the container, instead of leaving ffmpeg to pick it from the extension.
    QTest::newRow(".oga") << "voice.oga" << sound + QStringList{"-c:a", "flac", "-f", "ogg"} << true;
    QTest::newRow(".aiff") << "voice.aiff" << sound << true;
    QTest::newRow(".aif") << "voice.aif" << sound + QStringList{"-f", "aiff"} << true;
    QTest::newRow(".mka") << "voice.mka" << sound << true;
    QTest::newRow(".mp3 with a cover picture") << "song.mp3" << withCover + QStringList{"-c:a", "libmp3lame"} << true;
    QTest::newRow(".m4a with a cover picture") << "memo.m4a" << withCover + QStringList{"-c:a", "aac"} << true;
    QTest::newRow(".mp4 holding sound only") << "sound.mp4" << sound + QStringList{"-c:a", "aac"} << true;
    QTest::newRow(".ogg Theora video")
        << "clip.ogg" << picture + QStringList{"-map", "2:v", "-map", "0:a", "-c:v", "libtheora", "-c:a", "libvorbis"}
        << false;
    QTest::newRow(".m4a holding a picture")
        << "clip.m4a" << picture + QStringList{"-map", "2:v", "-map", "0:a", "-c:v", "libx264", "-c:a", "aac", "-f", "mp4"}
        << false;
}

void TestNoisePageKind::kindFollowsTheFile()
{
    QFETCH(QString, name);
    QFETCH(QStringList, making);
    QFETCH(bool, audio);
    const QString source = make(name, QStringList{"-i", m_sound, "-i", m_cover} + making);
    QVERIFY(!source.isEmpty());

    TestWindow w;
    w.dialogs.choose(source);
    w.click("Button1");
    auto *prober = w.window->findChild<qor::MediaProber *>(QStringLiteral("noiseSourceProber"));
    QVERIFY(prober);
    // QTRY keeps the event loop running while it waits, so the prober's result can be delivered.
    QTRY_VERIFY_WITH_TIMEOUT(!prober->isRunning(), 20000);
    QCOMPARE(w.child<QRadioButton>("noiseEhAudio")->isChecked(), audio);
    QCOMPARE(w.child<QRadioButton>("noiseEhVideo")->isChecked(), !audio);
    // Only the last suffix is dropped: voice.ogg gives voice_QorNR.wav and clip.m4a gives
    // clip_QorNR.mp4, beside the source.
    const QString proposal = m_files.filePath(QFileInfo(name).completeBaseName() + QStringLiteral("_QorNR")
                                              + (audio ? QStringLiteral(".wav") : QStringLiteral(".mp4")));
    QCOMPARE(w.text("videoDest"), proposal);
    // "Save as..." opens on the proposal, with its extension.
    w.dialogs.cancel();
    w.click("Button2");
    QCOMPARE(w.dialogs.shown.last().fileName, proposal);
    // Four characters cover the dot and three letters of both .wav and .mp4.
    QCOMPARE(w.dialogs.shown.last().defaultExt, proposal.right(4));
}

// The file's kind still selects the button, but a destination typed before ffprobe answered stays.
void TestNoisePageKind::typedDestinationStays()
{
    const QString source = make(QStringLiteral("typed.mp4"), {"-i", m_sound, "-c:a", "aac"});
    QVERIFY(!source.isEmpty());
    TestWindow w;
    w.dialogs.choose(source);
    w.click("Button1");
    // Typed before the wait below; the path and extension both differ from the would-be proposal,
    // typed_QorNR.wav.
    w.setText("videoDest", QStringLiteral("/out/mine.mkv"));
    auto *prober = w.window->findChild<qor::MediaProber *>(QStringLiteral("noiseSourceProber"));
    QTRY_VERIFY_WITH_TIMEOUT(!prober->isRunning(), 20000);
    QVERIFY(w.child<QRadioButton>("noiseEhAudio")->isChecked());
    QCOMPARE(w.text("videoDest"), QStringLiteral("/out/mine.mkv"));
}

// The moc include below is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestNoisePageKind)
#include "tst_noisepagekind.moc"
