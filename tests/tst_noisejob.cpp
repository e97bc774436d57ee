// The noise removal page, end to end: the real window on the offscreen platform, the real
// ffmpeg and sox, and a real spoken recording with a steady hiss under it.
#include "core/jobs/keptstreams.h"
#include "support/leftovers.h"
#include "support/media.h"
#include "support/platform.h"
#include "support/testwindow.h"
#include "support/texts.h"

#include "app/consolewindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSlider>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// The recording: one second of hiss alone, then a spoken sentence with the same hiss under it.
const QString Sentence = QStringLiteral("say:The quick brown fox jumps over the lazy dog near the river bank.");
constexpr double NoiseOnlyStart = 0.2; // a stretch inside the first second, away from its edges
constexpr double NoiseOnlyLength = 0.7;
// The voice begins after the 1 s pad that initTestCase puts before it, so this window, 1.2 s to
// 4.4 s, starts 0.2 s into the padded speech. A shorter pad or a shorter sentence moves the voice
// out of it; initTestCase stops the tests if the recording is not longer than 4.4 s.
constexpr double VoiceStart = 1.2;
constexpr double VoiceLength = 3.2;

// What the cleaning must achieve: the hiss at least this much quieter, the voice kept.
constexpr double MinNoiseReductionDb = 10.0;
// Compared with the absolute difference, so a voice that got louder by more than this fails just
// as one that lost level.
constexpr double MaxVoiceChangeDb = 3.0;

// RMS levels in dB of the two fixed windows. The voice window has the hiss under it too, so before
// the cleaning its figure is that of voice and hiss together.
struct Levels
{
    double noise = 0;
    double voice = 0;
};

// The windows are fixed times, so two files can be compared only if the cleaning moved nothing in
// time. The callers check the durations of source and result before they rely on these figures.
Levels levelsOf(const QString &soundFile)
{
    return {media::rmsDb(soundFile, NoiseOnlyStart, NoiseOnlyLength), media::rmsDb(soundFile, VoiceStart, VoiceLength)};
}

// The sound of a video as a WAV file beside it, to measure it with sox.
QString soundOf(const QString &video, const QString &wav)
{
    // -vn drops the picture and the .wav name picks the output format. -y lets the file be written
    // again, and -nostdin keeps ffmpeg from waiting on the test's own input. A failed run gives an
    // empty name, which callers that need both sounds test for before measuring.
    if (!media::run(QStringLiteral("ffmpeg"), {"-nostdin", "-y", "-loglevel", "error", "-i", video, "-vn", wav}))
        return {};
    return wav;
}

// An unreadable file and an empty one both come back as an empty array, so a caller that must tell
// them apart has to check first that the file is there.
QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The count of bytes written is compared with the size asked for, so a partial write is reported
// as a failure. The file is closed when the function returns, before a job can read it.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The noise job's work files found in a work folder, whatever the source's extension was.
QStringList workFilesIn(const QString &tempDir)
{
    // "somtemp*" also matches somtemplimpo.wav, and "somRuido*" also matches somRuidoPerfil.prof.
    // Sorting by name fixes the order, so the result can be compared directly with a list written
    // out in a test. Hidden files are included so that none is overlooked.
    return QDir(tempDir).entryList({QStringLiteral("vidtemp*"), QStringLiteral("somtemp*"),
                                    QStringLiteral("somRuido*")},
                                   QDir::Files | QDir::Hidden, QDir::Name);
}

// A tool that waits for an answer nobody gives (ffmpeg asking whether to overwrite a file)
// would hold the test forever: such a run is cancelled long after any real one has ended.
void cancelStalledTools(TestWindow &w)
{
    // Has to be called before the click on Button3, since that click returns only when the job is
    // over and nothing after it could stop a stalled tool.
    w.watcher.onConsole([](qor::ConsoleWindow &console) {
        // The console is also the timer's context object: if it is destroyed within the 60 s, the
        // call is dropped, and the captured reference is never used after the console is gone. The
        // check for an ended tool keeps the click away from a console that is merely still open.
        QTimer::singleShot(60000, &console, [&console] {
            if (!console.toolHasEnded())
                console.cancelButton()->click();
        });
    });
}

// Only the wanted button is checked; the other goes off because radio buttons that belong together
// exclude each other. Calling setChecked(false) on the current one would not switch the choice.
void selectBranch(TestWindow &w, bool audio)
{
    w.child<QRadioButton>(audio ? "noiseEhAudio" : "noiseEhVideo")->setChecked(true);
}

} // namespace

// The recordings are made once in initTestCase and then only read: each test copies what it needs
// into the temporary folder of its own TestWindow, so no test sees another's files. A failed check
// in initTestCase keeps all the test functions from running, which is why the later tests can take
// the levels and lengths of the recordings for granted.
class TestNoiseJob : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    // Choosing the files
    void openFileProposesDestination_data();
    void openFileProposesDestination();
    void openFileCancelledChangesNothing();

    // When nothing may run
    void emptyFieldRunsNothing_data();
    void emptyFieldRunsNothing();
    void destinationSameAsSourceIsRefused();

    // Real recordings
    void cleansSoundFile_data();
    void cleansSoundFile();
    void cleansVideo_data();
    void cleansVideo();
    void nameWithBlanksAndQuote_data();
    void nameWithBlanksAndQuote();

    // Work files and failures
    void keptWorkFilesAreClearedByTheNextRun();
    void failureStopsTheJob_data();
    void failureStopsTheJob();

    // The stretch must hold noise; the picture may be kept as it is
    void stretchWithoutNoiseIsRefused_data();
    void stretchWithoutNoiseIsRefused();
    void keepsOriginalPicture_data();
    void keepsOriginalPicture();

private:
    QString fixture(const QString &name) const { return m_fixtures.filePath(name); }
    // Copies a recording into the test's own folder under the given name.
    QString copyFixture(const TestWindow &w, const QString &fixtureName, const QString &relativePath) const;

    // Holds the shared recordings for the life of the test object and removes them with it. Tests
    // work on copies, as a job that damaged its source here would spoil the tests that follow.
    QTemporaryDir m_fixtures;
    // Measured once from noisy.wav and used as the "before" figures by cleansSoundFile. The video
    // tests measure their own source instead, because its sound has been through a container and
    // perhaps a lossy codec.
    Levels m_soundLevels; // of the sound file
};

// Each recording is built from the one before: speech, then the padded voice, then hiss of the
// same length, then the mix, and from the mix the videos and the silenced variants. The order of
// the steps therefore matters. The -R given to sox makes its noise the same on each run, so the
// measured levels do not wander with the random numbers.
void TestNoiseJob::initTestCase()
{
    QVERIFY(m_fixtures.isValid());
    const QString speech = fixture("speech.wav");
    const QString voiced = fixture("voiced.wav");
    const QString hiss = fixture("hiss.wav");
    const QString noisy = fixture("noisy.wav");

    QVERIFY(media::speak(Sentence, speech));
    // 44.1 kHz mono, a little quieter so the hiss added on top does not clip, one second of
    // silence before the voice and a short tail after it.
    QVERIFY(media::run("sox", {speech, "-r", "44100", "-c", "1", voiced, "vol", "0.8", "pad", "1", "0.3"}));
    // Taken after the padding, so the hiss and the test picture are both made as long as the
    // finished recording, not as long as the bare sentence.
    const double length = media::duration(voiced);
    // The spoken length depends on the voice installed. A sentence that ended before 4.4 s would
    // leave the voice window partly beyond the end of the file.
    QVERIFY(length > VoiceStart + VoiceLength);
    // White noise about 15 dB under the voice: clearly heard all along the sentence.
    QVERIFY(media::run("sox", {"-R", "-n", "-r", "44100", "-c", "1", "-b", "16", hiss, "synth",
                               QString::number(length, 'f', 6), "whitenoise", "vol", "0.03"}));
    // Mixing in sox scales its inputs down by their number unless a volume is given. The explicit
    // "-v 1" for both keeps voice and hiss at the levels set above; without it each would drop by
    // about 6 dB.
    QVERIFY(media::run("sox", {"-m", "-v", "1", voiced, "-v", "1", hiss, noisy}));

    // The same sound under a test picture: H.264 with AAC in MP4, and with PCM in Matroska.
    const QString picture = QStringLiteral("testsrc2=size=320x240:rate=25:duration=%1").arg(length, 0, 'f', 3);
    // Input 0 is the generated picture and input 1 the mixed recording. Both have the same nominal
    // length, and -shortest ends the file with whichever runs out first.
    QVERIFY(media::run("ffmpeg", {"-nostdin", "-y", "-loglevel", "error", "-f", "lavfi", "-i", picture, "-i", noisy,
                                  "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac",
                                  "-b:a", "192k", "-shortest", fixture("noisy.mp4")}));
    QVERIFY(media::run("ffmpeg", {"-nostdin", "-y", "-loglevel", "error", "-f", "lavfi", "-i", picture, "-i", noisy,
                                  "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a",
                                  "pcm_s16le", "-shortest", fixture("noisy.mkv")}));
    QVERIFY(QFile::exists(fixture("noisy.mp4")));
    QVERIFY(QFile::exists(fixture("noisy.mkv")));
    // The same recording with its first second as digital zeros, and muted to -83 dBFS.
    QVERIFY(media::run("ffmpeg", {"-nostdin", "-y", "-loglevel", "error", "-i", noisy, "-af",
                                  "volume=enable='lt(t,1)':volume=0", "-c:a", "pcm_s16le", fixture("zeros.wav")}));
    // Read from 0.1 s to 0.9 s, where only hiss is heard. The gain that follows is the distance
    // from there to -83 dB: a hiss measured at -35 dB needs -83 - (-35) = -48 dB.
    const double hissDb = media::rmsDb(noisy, 0.1, 0.8);
    // The gain is enabled only while t is under 1 s, so the voice and the hiss below it stay as
    // they were, and only the stretch offered as the noise sample is muted.
    QVERIFY(media::run("ffmpeg", {"-nostdin", "-y", "-loglevel", "error", "-i", noisy, "-af",
                                  QStringLiteral("volume=enable='lt(t,1)':volume=%1dB").arg(-83.0 - hissDb),
                                  "-c:a", "pcm_s16le", fixture("muted.wav")}));
    // An MPEG-4 Part 2 picture, which a .flv file cannot hold as it is.
    QVERIFY(media::run("ffmpeg", {"-nostdin", "-y", "-loglevel", "error", "-f", "lavfi", "-i", picture, "-i", noisy,
                                  "-c:v", "mpeg4", "-c:a", "pcm_s16le", "-shortest", fixture("noisy-mpeg4.mkv")}));

    // The recording must be what the cleaning checks assume: hiss clearly heard alone and
    // the voice well above it.
    m_soundLevels = levelsOf(noisy);
    qInfo("recording: hiss alone %.1f dB, voice with hiss %.1f dB", m_soundLevels.noise, m_soundLevels.voice);
    // The hiss has to be loud enough at the start that lowering it by MinNoiseReductionDb is a
    // real, measurable change and not one lost near silence.
    QVERIFY(m_soundLevels.noise > -45.0);
    // The voice window includes the hiss, so removing the hiss lowers that window a little by
    // itself. With a gap of 10 dB the hiss holds a tenth of the power, and taking it away entirely
    // costs 10*log10(0.9), about 0.5 dB, well inside MaxVoiceChangeDb.
    QVERIFY(m_soundLevels.voice > m_soundLevels.noise + 10.0);
}

// The relative path may name folders that do not exist yet, such as "my rec/..."; they are
// created. The target path is returned even if the copy failed.
QString TestNoiseJob::copyFixture(const TestWindow &w, const QString &fixtureName, const QString &relativePath) const
{
    const QString target = w.temp.filePath(relativePath);
    QDir().mkpath(QFileInfo(target).absolutePath());
    // QFile::copy refuses to overwrite, so a file already standing under that name has to go
    // first.
    QFile::remove(target);
    // A failed copy is only logged here, as this helper cannot end the calling test; the test then
    // fails at its own checks, with this warning in the log to explain it.
    if (!QFile::copy(fixture(fixtureName), target))
        qWarning() << "could not copy" << fixtureName << "to" << target;
    return target;
}

// ---------------------------------------------------------------------------------------------
// Choosing the files

void TestNoiseJob::openFileProposesDestination_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("proposal");
    QTest::addColumn<bool>("audio");

    // Only the last extension is dropped, so "talk.final" survives whole, and the upper-case .WAV
    // must still be recognised as sound. The proposal is .wav for the sound rows, whatever format
    // the source has.
    QTest::newRow("upper-case .WAV, dot in the name") << "/rec/talk.final.WAV" << "/rec/talk.final_QorNR.wav" << true;
    QTest::newRow(".MP3") << "/rec/song.MP3" << "/rec/song_QorNR.wav" << true;
    QTest::newRow(".FLAC") << "/rec/take one.FLAC" << "/rec/take one_QorNR.wav" << true;
    QTest::newRow(".m4a") << "/rec/memo.m4a" << "/rec/memo_QorNR.wav" << true;
    QTest::newRow(".avi") << "/rec/clip.avi" << "/rec/clip_QorNR.mp4" << false;
    QTest::newRow(".mp4 in a folder with blanks") << "/home/me/My Videos/holiday.mp4"
                                                  << "/home/me/My Videos/holiday_QorNR.mp4" << false;
    // Without an extension there is nothing to mark the file as sound, so the expected branch is
    // video and the proposal ends in .mp4.
    QTest::newRow("no extension") << "/rec/clip" << "/rec/clip_QorNR.mp4" << false;
    // Looking for the last dot in the whole path would cut this one at "/rec" and take ".old/clip"
    // for the extension. The dot counts only in the file's own name.
    QTest::newRow("dot only in the folder") << "/rec.old/clip" << "/rec.old/clip_QorNR.mp4" << false;
}

// The paths need not exist: the dialogs are answered by the test, and the page works on the names
// alone. Each answer is set before the click that opens the dialog, because the click runs the
// dialog to its end.
void TestNoiseJob::openFileProposesDestination()
{
    QFETCH(QString, chosen);
    QFETCH(QString, proposal);
    QFETCH(bool, audio);
    const QString defaultExt = audio ? QStringLiteral(".wav") : QStringLiteral(".mp4");

    TestWindow w;
    // Starting on the wrong branch makes the later radio button checks meaningful; on the right
    // one they would pass even if choosing a file switched nothing.
    selectBranch(w, !audio); // the choice must switch it
    w.dialogs.choose(chosen);
    w.click("Button1");
    QCOMPARE(w.dialogs.shown.size(), 1);
    QCOMPARE(w.dialogs.shown.last().dialog, QStringLiteral("janOpen"));
    QCOMPARE(w.text("videoSrc"), chosen);
    QCOMPARE(w.text("videoDest"), proposal);
    QCOMPARE(w.child<QRadioButton>("noiseEhAudio")->isChecked(), audio);
    QCOMPARE(w.child<QRadioButton>("noiseEhVideo")->isChecked(), !audio);

    // "Save as..." opens on the proposal; cancelling it keeps the proposal.
    w.dialogs.cancel();
    w.click("Button2");
    QCOMPARE(w.dialogs.shown.size(), 2);
    QCOMPARE(w.dialogs.shown.last().dialog, QStringLiteral("janSave"));
    QCOMPARE(w.dialogs.shown.last().fileName, proposal);
    QCOMPARE(w.dialogs.shown.last().defaultExt, defaultExt);
    QCOMPARE(w.text("videoDest"), proposal);

    // A name typed without an extension gets the default one.
    w.dialogs.choose("/out/cleaned");
    w.click("Button2");
    // The default extension follows the branch the source has set, so "/out/cleaned" becomes
    // "/out/cleaned.wav" for a sound file and "/out/cleaned.mp4" for a video.
    QCOMPARE(w.text("videoDest"), "/out/cleaned" + defaultExt);
    QCOMPARE(w.text("videoSrc"), chosen);
    QCOMPARE(w.dialogs.unexpected, 0);
    // Choosing names must not start a tool, so the command log is still empty after all three
    // dialogs.
    QVERIFY(w.commandLog().isEmpty());
}

// Two things are told apart here: what stands in the fields, which the user may edit, and what the
// last completed choice left behind for the save dialog. A cancelled dialog may change neither.
void TestNoiseJob::openFileCancelledChangesNothing()
{
    TestWindow w;
    w.dialogs.choose("/rec/talk.wav");
    w.click("Button1");
    QCOMPARE(w.text("videoDest"), QStringLiteral("/rec/talk_QorNR.wav"));

    // The user then types other names and picks the other kind by hand.
    w.setText("videoSrc", "/typed/clip.mkv");
    w.setText("videoDest", "/typed/out.mkv");
    // The choice of talk.wav put the page on sound, so picking video by hand gives the cancelled
    // dialog a state it could wrongly undo.
    selectBranch(w, false);

    w.dialogs.cancel();
    w.click("Button1");
    QCOMPARE(w.text("videoSrc"), QStringLiteral("/typed/clip.mkv"));
    QCOMPARE(w.text("videoDest"), QStringLiteral("/typed/out.mkv"));
    QVERIFY(w.child<QRadioButton>("noiseEhVideo")->isChecked());

    // The save dialog still opens on what the last completed choice proposed.
    w.dialogs.cancel();
    // The field now holds /typed/out.mkv, yet the dialog is expected to open on
    // /rec/talk_QorNR.wav: its starting name comes from the earlier choice and not from the field.
    // Cancelling must then leave the typed name alone.
    w.click("Button2");
    QCOMPARE(w.dialogs.shown.last().dialog, QStringLiteral("janSave"));
    QCOMPARE(w.dialogs.shown.last().fileName, QStringLiteral("/rec/talk_QorNR.wav"));
    QCOMPARE(w.dialogs.shown.last().defaultExt, QStringLiteral(".wav"));
    QCOMPARE(w.text("videoDest"), QStringLiteral("/typed/out.mkv"));
}

// ---------------------------------------------------------------------------------------------
// When nothing may run

void TestNoiseJob::emptyFieldRunsNothing_data()
{
    QTest::addColumn<bool>("withSource");
    QTest::addColumn<bool>("withDestination");
    QTest::addColumn<bool>("audio");

    QTest::newRow("no source, sound") << false << true << true;
    QTest::newRow("no destination, sound") << true << false << true;
    QTest::newRow("no source, video") << false << true << false;
    QTest::newRow("no destination, video") << true << false << false;
    QTest::newRow("neither") << false << false << true;
}

// A run with a field left empty is ignored without a message box, unlike a destination that is the
// source itself, which is refused with a warning.
void TestNoiseJob::emptyFieldRunsNothing()
{
    QFETCH(bool, withSource);
    QFETCH(bool, withDestination);
    QFETCH(bool, audio);

    TestWindow w;
    cancelStalledTools(w);
    // The recording is copied in each row, also where its field stays empty, so the empty field is
    // the only thing that can hold the job back.
    const QString source = copyFixture(w, audio ? "noisy.wav" : "noisy.mp4", audio ? "talk.wav" : "clip.mp4");
    const QString destination = w.temp.filePath(audio ? "talk_QorNR.wav" : "clip_QorNR.mp4");
    w.setText("videoSrc", withSource ? source : QString());
    w.setText("videoDest", withDestination ? destination : QString());
    selectBranch(w, audio);
    // Memo1 is what commandLog() reads. A job that starts replaces its text, so finding this line
    // untouched afterwards shows that the click did not get as far as starting one.
    w.child<QPlainTextEdit>("Memo1")->setPlainText("from an earlier run");
    const QString statusBefore = w.status();

    w.click("Button3");
    QCOMPARE(w.commandLog(), QStringList{"from an earlier run"});
    QCOMPARE(w.status(), statusBefore);
    QCOMPARE(w.watcher.consolesSeen, 0);
    QVERIFY(w.watcher.boxes.isEmpty());
    QVERIFY(!QFile::exists(destination));
    QVERIFY(workFilesIn(w.window->environment().tempDir).isEmpty());
}

// Source and destination are different names here, so comparing the two strings would not notice
// that they lead to the same file. Writing to the destination would destroy the recording while it
// is being read.
void TestNoiseJob::destinationSameAsSourceIsRefused()
{
    TestWindow w;
    cancelStalledTools(w);
    const QString folder = w.temp.filePath("rec");
    const QString source = copyFixture(w, "noisy.wav", "rec/talk.wav");
    // The user's own link to the recording, under another name (a hard link on Windows, where
    // QFile::link makes a shortcut).
    const QString destination = folder + "/talk link.wav";
    QVERIFY(platform::symbolicLinks() ? QFile::link(source, destination) : platform::makeHardLink(source, destination));
    const QByteArray original = media::fileHash(source);
    QVERIFY(!original.isEmpty());

    w.setText("videoSrc", source);
    w.setText("videoDest", destination);
    selectBranch(w, true);
    w.child<QPlainTextEdit>("Memo1")->setPlainText("from an earlier run");
    const QString statusBefore = w.status();

    w.click("Button3");
    QCOMPARE(w.watcher.boxes.size(), 1);
    QCOMPARE(w.watcher.boxes.first().text, texts::sameAsInput(destination));
    QCOMPARE(w.watcher.boxes.first().icon, QMessageBox::Warning);
    QCOMPARE(w.watcher.consolesSeen, 0);
    QCOMPARE(w.commandLog(), QStringList{"from an earlier run"});
    QCOMPARE(w.status(), statusBefore);
    QCOMPARE(media::fileHash(source), original);
    // A run that had put a result in place could have replaced the link with an ordinary file
    // while leaving the recording intact; the hash alone would not show that. A hard link cannot
    // be told from a file this way, hence the condition.
    QVERIFY(!platform::symbolicLinks() || QFileInfo(destination).isSymLink());
    // The full listing also shows up anything left beside the recording, such as a partly written
    // result.
    QCOMPARE(leftovers::entries(folder), (QStringList{"talk link.wav", "talk.wav"}));
    QCOMPARE(leftovers::entries(w.window->environment().tempDir), QStringList{});
}

// ---------------------------------------------------------------------------------------------
// Real recordings

void TestNoiseJob::cleansSoundFile_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("value");

    QTest::newRow("default options") << "00:00:00" << "00:00:01" << "0.21";
    // The sample lies strictly inside the hiss and its times carry fractions with one and three
    // digits, so a field that dropped the fraction would give an empty stretch from 0 to 0.
    QTest::newRow("sample inside the hiss, stronger removal") << "00:00:00.100" << "00:00:00.9" << "0.3";
}

// The click returns once the job has ended, so the checks can follow at once. The folder listing
// names three entries because the window's work folder lies inside the same temporary folder as
// the recording; it must still be there, but empty.
void TestNoiseJob::cleansSoundFile()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, value);

    TestWindow w;
    cancelStalledTools(w);
    const QString source = copyFixture(w, "noisy.wav", "talk.wav");
    const QByteArray sourceHash = media::fileHash(source);
    const QString destination = w.temp.filePath("talk_QorNR.wav");
    w.setText("videoSrc", source);
    w.setText("videoDest", destination);
    selectBranch(w, true);
    w.setText("tempoStartRuido", start);
    w.setText("tempoEndRuido", end);
    w.setText("valorReducao", value);
    w.child<QPlainTextEdit>("Memo1")->setPlainText("from an earlier run");

    w.click("Button3");
    QCOMPARE(w.status(), qor::doneText({}));
    // The line put into Memo1 before the run has to be gone: were it kept, the log would have five
    // entries and not four.
    QCOMPARE(w.commandLog().size(), 4); // sound, sample, profile, cleaning
    QVERIFY(w.watcher.failedConsoles.isEmpty());
    QVERIFY(w.watcher.boxes.isEmpty());
    QVERIFY(w.questions.isEmpty());
    QCOMPARE(leftovers::entries(w.window->environment().tempDir), QStringList{});
    QCOMPARE(media::fileHash(source), sourceHash);
    // The result is the one file added beside the recording.
    QCOMPARE(leftovers::entries(w.temp.path()),
             (QStringList{QDir(w.window->environment().tempDir).dirName(), "talk.wav", "talk_QorNR.wav"}));

    // Checked before the levels, since levelsOf looks at fixed times; a result that had lost or
    // gained sound would be measured in the wrong places.
    QVERIFY(qAbs(media::duration(destination) - media::duration(source)) < 0.05);
    QCOMPARE(media::sampleRate(destination), 44100);
    const Levels after = levelsOf(destination);
    qInfo("sound file (%s): hiss alone %.1f -> %.1f dB, voice %.1f -> %.1f dB", QTest::currentDataTag(),
          m_soundLevels.noise, after.noise, m_soundLevels.voice, after.voice);
    // The figures are negative, so quieter means smaller: a hiss of -35 dB before has to be at -45
    // dB or lower after.
    QVERIFY2(after.noise <= m_soundLevels.noise - MinNoiseReductionDb, qPrintable(QString::number(after.noise)));
    QVERIFY2(qAbs(after.voice - m_soundLevels.voice) <= MaxVoiceChangeDb, qPrintable(QString::number(after.voice)));
}

void TestNoiseJob::cleansVideo_data()
{
    QTest::addColumn<QString>("sourceFixture");
    QTest::addColumn<bool>("forceLibx264");
    QTest::addColumn<bool>("resize");
    QTest::addColumn<QString>("resolution");
    QTest::addColumn<QString>("preset");
    QTest::addColumn<int>("quality");
    QTest::addColumn<QSize>("pictureSize");

    // The resolution is set to 1280x720 but resizing is off, so it must be ignored and the picture
    // stays at its own 320x240.
    QTest::newRow("MP4 with AAC, default options") << "noisy.mp4" << true << false << "1280x720" << "medium" << 23
                                                   << QSize(320, 240);
    QTest::newRow("Matroska with PCM, resized, libx264 not forced")
        << "noisy.mkv" << false << true << "160x120" << "fast" << 30 << QSize(160, 120);
}

// The job is checked from three sides: the streams and length of the result, its picture against
// the source's frame at the same moment, and its sound against the source's sound at the same
// times.
void TestNoiseJob::cleansVideo()
{
    QFETCH(QString, sourceFixture);
    QFETCH(bool, forceLibx264);
    QFETCH(bool, resize);
    QFETCH(QString, resolution);
    QFETCH(QString, preset);
    QFETCH(int, quality);
    QFETCH(QSize, pictureSize);

    TestWindow w;
    cancelStalledTools(w);
    // The copy keeps its fixture's extension, so the Matroska row really goes in as .mkv, while
    // the destination is .mp4 in both rows.
    const QString extension = QLatin1Char('.') + QFileInfo(sourceFixture).suffix();
    const QString source = copyFixture(w, sourceFixture, "clip" + extension);
    const QByteArray sourceHash = media::fileHash(source);
    const QString destination = w.temp.filePath("clip_QorNR.mp4");
    w.setText("videoSrc", source);
    w.setText("videoDest", destination);
    selectBranch(w, false);
    w.child<QCheckBox>("saveH264")->setChecked(forceLibx264);
    w.child<QCheckBox>("chkResize")->setChecked(resize);
    // QComboBox::setCurrentText does nothing on a box that cannot be edited when no item has that
    // text, so a value renamed in the page's list would leave the old selection standing.
    w.child<QComboBox>("txtResolution")->setCurrentText(resolution);
    w.child<QComboBox>("txtPreset")->setCurrentText(preset);
    w.child<QSlider>("qualidade")->setValue(quality);
    w.child<QPlainTextEdit>("Memo1")->setPlainText("from an earlier run");

    w.click("Button3");
    QCOMPARE(w.status(), qor::doneText({}));
    // One step more than the four of a sound file, because the cleaned sound still has to be
    // joined with the picture.
    QCOMPARE(w.commandLog().size(), 5);
    QVERIFY(w.watcher.failedConsoles.isEmpty());
    QCOMPARE(leftovers::entries(w.window->environment().tempDir), QStringList{});
    QCOMPARE(leftovers::pendingResultFolders(w.temp.path()), QStringList{});
    QCOMPARE(media::fileHash(source), sourceHash);

    // Picture and sound, about as long as the source.
    QStringList streams = media::streamTypes(destination);
    // Sorted because the order of the streams in the file does not matter here, only that there is
    // one of each.
    streams.sort();
    QCOMPARE(streams, (QStringList{"audio", "video"}));
    // Wider than the 0.05 s of a sound file: a video's length falls on whole frames, 0.04 s each
    // at 25 per second, and coded sound also comes in blocks.
    QVERIFY(qAbs(media::duration(destination) - media::duration(source)) < 0.25);

    // The same picture, at the size asked for.
    const QImage before = media::frameAt(source, 2.0);
    const QImage after = media::frameAt(destination, 2.0);
    QVERIFY(!before.isNull() && !after.isNull());
    QCOMPARE(after.size(), pictureSize);
    // The source frame is brought to the result's size before the two are compared pixel by pixel.
    // Both sizes used are 4:3, so ignoring the aspect ratio distorts nothing.
    const QImage expected = before.scaled(pictureSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const double difference = media::meanDifference(expected, after, after.rect());
    // Against another moment of the same test picture the difference is far larger.
    const QImage elsewhere = media::frameAt(source, 0.4).scaled(pictureSize, Qt::IgnoreAspectRatio,
                                                                 Qt::SmoothTransformation);
    // Shows that the measure can tell moments apart. Without it, a low difference could also mean
    // that the frames of the test picture are all much alike and the check above proves little.
    const double otherMoment = media::meanDifference(elsewhere, after, after.rect());
    qInfo("video (%s): picture mean difference %.2f (%.2f to another moment)", QTest::currentDataTag(), difference,
          otherMoment);
    QVERIFY2(difference < 12.0, qPrintable(QString::number(difference)));
    // The margin is relative to the match: with a difference of 4 to the right moment, the wrong
    // one has to be above 9.
    QVERIFY(otherMoment > difference + 5.0);

    // The sound is cleaned as the sound file is.
    const QString sourceSound = soundOf(source, w.temp.filePath("source sound.wav"));
    const QString cleanedSound = soundOf(destination, w.temp.filePath("cleaned sound.wav"));
    QVERIFY(!sourceSound.isEmpty() && !cleanedSound.isEmpty());
    QCOMPARE(media::sampleRate(cleanedSound), 44100);
    const Levels noisy = levelsOf(sourceSound);
    const Levels cleaned = levelsOf(cleanedSound);
    qInfo("video (%s): hiss alone %.1f -> %.1f dB, voice %.1f -> %.1f dB", QTest::currentDataTag(), noisy.noise,
          cleaned.noise, noisy.voice, cleaned.voice);
    QVERIFY2(cleaned.noise <= noisy.noise - MinNoiseReductionDb, qPrintable(QString::number(cleaned.noise)));
    QVERIFY2(qAbs(cleaned.voice - noisy.voice) <= MaxVoiceChangeDb, qPrintable(QString::number(cleaned.voice)));
}

void TestNoiseJob::nameWithBlanksAndQuote_data()
{
    QTest::addColumn<QString>("sourceFixture");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("audio");

#ifdef Q_OS_WIN
    // Windows forbids '"' in a name: a quote of the other kind.
    QTest::newRow("sound file") << "noisy.wav" << "my rec/take 'final' 2.wav" << true;
    QTest::newRow("video") << "noisy.mp4" << "my rec/clip 'final' 2.mp4" << false;
#else
    // Command lines put paths with blanks between double quotes, so a double quote inside the name
    // itself would end the path early unless it is escaped.
    QTest::newRow("sound file") << "noisy.wav" << "my rec/take \"final\" 2.wav" << true;
    QTest::newRow("video") << "noisy.mp4" << "my rec/clip \"final\" 2.mp4" << false;
#endif
}

// The name goes the whole way: through the open dialog, into the proposed destination, into the
// commands and onto the finished file. The destination is taken as proposed and not typed, so the
// proposal must cope with the quote too.
void TestNoiseJob::nameWithBlanksAndQuote()
{
    QFETCH(QString, sourceFixture);
    QFETCH(QString, name);
    QFETCH(bool, audio);

    TestWindow w;
    cancelStalledTools(w);
    const QString source = copyFixture(w, sourceFixture, name);
    selectBranch(w, !audio);
    w.dialogs.choose(source);
    w.click("Button1");
    const QString destination = w.text("videoDest");
    // completeBaseName() drops only the last extension, so the quotes and blanks remain in the
    // expected name and _QorNR comes right before the new extension.
    QCOMPARE(destination, QFileInfo(source).path() + "/" + QFileInfo(source).completeBaseName() + "_QorNR"
                              + (audio ? ".wav" : ".mp4"));

    w.click("Button3");
    QCOMPARE(w.status(), qor::doneText({}));
    const QStringList log = w.commandLog();
    QCOMPARE(log.size(), audio ? 4 : 5);
    // The blanks around the quoted path make sure it stands as one complete argument and not as
    // the beginning of a longer one.
    QVERIFY(log.first().contains(" -i " + media::quoted(source) + " "));
    // The result is the one file added beside the source.
    QCOMPARE(leftovers::entries(QFileInfo(source).path()),
             (QStringList{QFileInfo(source).fileName(), QFileInfo(destination).fileName()}));
    QCOMPARE(leftovers::entries(w.window->environment().tempDir), QStringList{});
    QVERIFY(qAbs(media::duration(destination) - media::duration(source)) < 0.25);

    // A sound result is already a WAV file and is measured directly. The sounds extracted from a
    // video go to the window's temporary folder, one level above the "my rec" folder whose listing
    // was just compared.
    const QString cleanedSound = audio ? destination : soundOf(destination, w.temp.filePath("cleaned.wav"));
    const QString sourceSound = audio ? source : soundOf(source, w.temp.filePath("source.wav"));
    QVERIFY(media::rmsDb(cleanedSound, NoiseOnlyStart, NoiseOnlyLength)
            <= media::rmsDb(sourceSound, NoiseOnlyStart, NoiseOnlyLength) - MinNoiseReductionDb);
}

// ---------------------------------------------------------------------------------------------
// Work files and failures

void TestNoiseJob::keptWorkFilesAreClearedByTheNextRun()
{
    // The three runs share this one window and its work folder; each run starts from what the one
    // before left there, so they cannot be reordered or split.
    TestWindow w;
    cancelStalledTools(w);
    // File names are appended to this path directly below, so it has to end with a separator.
    const QString work = w.window->environment().tempDir;
    // In the order workFilesIn returns: '.' sorts before letters and 'R' before 't'. The list is
    // compared as a whole, so a new work file has to be put in its sorted place.
    const QStringList videoWorkFiles = {"somRuido.wav", "somRuidoPerfil.prof", "somtemp.wav", "somtemplimpo.wav"};
    const QString video = copyFixture(w, "noisy.mp4", "clip.mp4");
    w.child<QCheckBox>("chkDeletaTemporarios")->setChecked(false);
    selectBranch(w, false);
    w.setText("videoSrc", video);

    // Unticked: the five work files stay.
    w.setText("videoDest", w.temp.filePath("first.mp4"));
    w.click("Button3");
    QCOMPARE(w.status(), qor::doneText({}));
    QCOMPARE(workFilesIn(work), videoWorkFiles);
    for (const QString &name : videoWorkFiles)
        QVERIFY2(QFileInfo(work + name).size() > 0, qPrintable(name));

    // The next run clears them before it starts: ffmpeg would otherwise stop to ask whether
    // to overwrite, and stale files would go into the result.
    for (const QString &name : videoWorkFiles)
        QVERIFY(writeFile(work + name, "stale"));
    // With a fresh destination, the stale work files are the only existing files this run can
    // collide with.
    w.setText("videoDest", w.temp.filePath("second.mp4"));
    w.click("Button3");
    QCOMPARE(w.status(), qor::doneText({}));
    QCOMPARE(w.commandLog().size(), 5);
    QCOMPARE(workFilesIn(work), videoWorkFiles);
    // The names alone prove nothing, since the stale files carried the same ones. The list check
    // just before makes sure the files exist, so contents other than "stale" mean that they were
    // written anew.
    for (const QString &name : videoWorkFiles)
        QVERIFY2(contentsOf(work + name) != "stale", qPrintable(name));
    // Picture and sound: a stale work file taken into the last step could have cost the result one
    // of the two.
    QCOMPARE(media::streamTypes(w.temp.filePath("second.mp4")).size(), 2);

    // Ticked again, a sound file's run also takes away the video work files it never writes.
    w.child<QCheckBox>("chkDeletaTemporarios")->setChecked(true);
    selectBranch(w, true);
    w.setText("videoSrc", copyFixture(w, "noisy.wav", "talk.wav"));
    w.setText("videoDest", w.temp.filePath("talk_QorNR.wav"));
    w.click("Button3");
    QCOMPARE(w.status(), qor::doneText({}));
    QCOMPARE(w.commandLog().size(), 4);
    QVERIFY(w.watcher.failedConsoles.isEmpty());
    // Joined into one string so that a failure prints the names of all the files left over;
    // comparing lists would report only a differing size or the first mismatch.
    QCOMPARE(leftovers::entries(work).join(QLatin1Char(' ')), QString());
}

void TestNoiseJob::failureStopsTheJob_data()
{
    QTest::addColumn<QString>("sourceFixture");
    QTest::addColumn<bool>("audio");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("deleteWorkFiles");
    QTest::addColumn<QString>("failedStep");
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("toolSaid"); // part of the tool's last message line
    // Counts the failed step too: the cleaning is the fourth, so 4 means it was started and
    // nothing came after it. For a video the fifth step must not run.
    QTest::addColumn<int>("stepsRun");
    QTest::addColumn<QStringList>("workFilesLeft");

    // A text file is refused before any step (tst_filechecks), and so is a removal value sox would
    // refuse (tst_typedvalues): here a sox that fails at its cleaning, as on a broken install.
    const QString soxSaid = QStringLiteral("noisered: cannot clean");
    QTest::newRow("sound file, sox fails while cleaning") << "noisy.wav" << true << "0.21" << true
                                                          << "Cleaning audio..." << "sox" << soxSaid << 4
                                                          << QStringList{};
    QTest::newRow("video, sox fails while cleaning") << "noisy.mp4" << false << "0.21" << true << "Cleaning audio..."
                                                     << "sox" << soxSaid << 4 << QStringList{};
    QTest::newRow("video, sox fails while cleaning, work files kept")
        << "noisy.mp4" << false << "0.21" << false << "Cleaning audio..." << "sox" << soxSaid << 4
        << QStringList{"somRuido.wav", "somRuidoPerfil.prof", "somtemp.wav"};
}

// The failure is brought about by a sox that works for the earlier steps and fails only when it is
// asked to clean, so the job is caught halfway, with work files already made.
void TestNoiseJob::failureStopsTheJob()
{
    QFETCH(QString, sourceFixture);
    QFETCH(bool, audio);
    QFETCH(QString, value);
    QFETCH(bool, deleteWorkFiles);
    QFETCH(QString, failedStep);
    QFETCH(QString, tool);
    QFETCH(QString, toolSaid);
    QFETCH(int, stepsRun);
    QFETCH(QStringList, workFilesLeft);

#ifdef Q_OS_WIN
    QSKIP("The failing sox is a shell script around the real one, which Windows cannot start");
#endif
    // The real sox, but for its cleaning run.
    QTemporaryDir tools;
    const QString sox = tools.filePath("sox");
    QFile script(sox);
    QVERIFY(script.open(QIODevice::WriteOnly));
    // "$*" joins the arguments into one string, and a command containing "noisered" prints the
    // message to stderr and exits with 2. All others are handed to the real sox by exec, with "$@"
    // keeping arguments with blanks whole and the exit code being sox's own.
    script.write(("#!/bin/sh\ncase \"$*\" in *noisered*) echo \"sox FAIL " + toolSaid.toUtf8()
                  + "\" >&2; exit 2;; esac\nexec \"" + QStandardPaths::findExecutable("sox").toUtf8() + "\" \"$@\"\n"));
    // Closing writes out the buffered text, and it has to come before the run: Linux refuses to
    // execute a file that is still open for writing.
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);

    TestWindow w(QString(), sox);
    cancelStalledTools(w);
    const QString source = copyFixture(w, sourceFixture, "input " + sourceFixture);
    const QString destination = w.temp.filePath(audio ? "output.wav" : "output.mp4");
    w.setText("videoSrc", source);
    w.setText("videoDest", destination);
    selectBranch(w, audio);
    w.setText("valorReducao", value);
    w.child<QCheckBox>("chkDeletaTemporarios")->setChecked(deleteWorkFiles);

    w.click("Button3");
    // "<step> failed: <tool> ended with exit code <n>. <the tool's last line>"
    const QString ended = texts::pattern(texts::toolRun("%1 ended with exit code %2."),
                                         {QRegularExpression::escape(tool), QStringLiteral("[1-9][0-9]*")});
    // Both the step's name and the sentence around it are looked up as translations, so the check
    // holds in whichever language the window runs. The fixed parts are escaped, as the dots in
    // "Cleaning audio..." would otherwise match any character.
    const QRegularExpression failure(
        "^"
        + texts::pattern(texts::jobs("%1 failed: %2"),
                         {QRegularExpression::escape(texts::jobs(failedStep.toUtf8().constData())),
                          ended + " .*" + QRegularExpression::escape(toolSaid) + ".*"})
        + "$");
    QVERIFY2(failure.match(w.status()).hasMatch(), qPrintable(w.status()));
    // Not covered by the pattern: '$' also matches just before a newline at the very end, so a
    // status with a trailing line break would have passed.
    QVERIFY(!w.status().contains(QLatin1Char('\n')));
    QCOMPARE(w.commandLog().size(), stepsRun);
    QCOMPARE(w.watcher.failedConsoles.size(), 1);
    QVERIFY(w.watcher.failedConsoles.first().text.contains(QRegularExpression(ended)));
    QVERIFY(!QFileInfo::exists(destination));
    QCOMPARE(leftovers::pendingResultFolders(w.temp.path()), QStringList{});
    // Compared with the complete listing: with deletion ticked a failed job cleans up just as a
    // finished one does, and with it cleared the files of the completed steps stay.
    QCOMPARE(leftovers::entries(w.window->environment().tempDir), workFilesLeft);
    QCOMPARE(contentsOf(source), contentsOf(fixture(sourceFixture)));
}

// ---------------------------------------------------------------------------------------------
// The stretch must hold noise; the picture may be kept as it is

namespace {

// The sizes and checksums of a file's first picture's packets, in order: the same list for two
// files means the same coded picture, whatever the containers' time bases.
QStringList picturePackets(const QString &path)
{
    // The packets are copied and not decoded, so the checksums are of the coded data: a re-encoded
    // picture gives another list even if it looks the same. A failed run gives an empty list,
    // which the caller has to rule out before comparing.
    QString output;
    if (!media::run(QStringLiteral("ffmpeg"), {"-nostdin", "-loglevel", "error", "-i", path, "-map", "0:v:0", "-c",
                                               "copy", "-f", "framemd5", "-"}, &output))
        return {};
    QStringList packets;
    for (const QString &line : output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char(','));
        // A framemd5 line reads: stream, dts, pts, duration, size, checksum. From "0, 0, 0, 1,
        // 5120, ab12" the fields 4 and 5 give "5120 ab12"; the times before them are left out.
        if (fields.size() >= 6)
            packets << fields.at(4).trimmed() + QLatin1Char(' ') + fields.at(5).trimmed();
    }
    return packets;
}

} // namespace

void TestNoiseJob::stretchWithoutNoiseIsRefused_data()
{
    QTest::addColumn<QString>("sourceFixture");
    QTest::addColumn<bool>("audio");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("refusal"); // the silent stretch the refusal names; empty: the job runs

    QTest::newRow("digital zeros, the default first second") << "zeros.wav" << true << "00:00:00" << "00:00:01"
                                                             << "0:00.0\u20130:01.0";
    // This stretch is not made of zeros but of hiss turned down to about -83 dB, so a test for
    // exact zeros would let it through; the refusal has to go by level.
    QTest::newRow("a muted stretch") << "muted.wav" << true << "00:00:00.1" << "00:00:00.9"
                                     << "0:00.1\u20130:00.9";
    // The video branch is given a WAV file, which is enough here because the job is refused before
    // any tool runs. The times are typed as bare seconds, and the refusal still names them in the
    // same form as in the first row.
    QTest::newRow("a video starting with zeros") << "zeros.wav" << false << "0" << "1"
                                                 << "0:00.0\u20130:01.0";
    // The counterpart of the rows above: the same times on a stretch that does hold hiss must go
    // through, or a job that refused everything would pass.
    QTest::newRow("the hiss alone, not silenced") << "noisy.wav" << true << "00:00:00" << "00:00:01" << "";
}

void TestNoiseJob::stretchWithoutNoiseIsRefused()
{
    QFETCH(QString, sourceFixture);
    QFETCH(bool, audio);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, refusal);

    TestWindow w;
    cancelStalledTools(w);
    const QString source = copyFixture(w, sourceFixture, "talk.wav");
    const QString destination = w.temp.filePath(audio ? "talk_QorNR.wav" : "talk_QorNR.mkv");
    w.setText("videoSrc", source);
    w.setText("videoDest", destination);
    selectBranch(w, audio);
    w.setText("tempoStartRuido", start);
    w.setText("tempoEndRuido", end);

    w.click("Button3");
    if (refusal.isEmpty()) {
        QCOMPARE(w.status(), qor::doneText({}));
        QVERIFY(QFileInfo::exists(destination));
        return;
    }
    // The refusal names the stretch; the rest of its sentence is the translation's.
    QVERIFY2(w.status()
                 == texts::tr("qor::NoiseStretch", "The noise stretch %1 is silent: it holds no noise to take a "
                                                   "profile of. Mark a stretch where only the noise can be heard.")
                        .arg(texts::decimals(refusal)),
             qPrintable(w.status()));
    // The stretch is judged before the first step, so the log is empty and neither a destination
    // nor a work file has come into being.
    QCOMPARE(w.commandLog().size(), 0); // nothing was run on it
    QVERIFY(!QFileInfo::exists(destination));
    QCOMPARE(leftovers::entries(w.window->environment().tempDir), QStringList{});
}

void TestNoiseJob::keepsOriginalPicture_data()
{
    QTest::addColumn<QString>("sourceFixture");
    QTest::addColumn<QString>("destinationName");
    QTest::addColumn<bool>("keep");
    QTest::addColumn<bool>("resize");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("samePicture");

    // Builds the expected note from translated parts: the reason is put into the sentence, and
    // texts::done takes the result as a remark to the finished status.
    const auto reEncoded = [](const QString &why) { return texts::jobs("the picture was re-encoded: %1").arg(why); };
    QTest::newRow("MP4 kept") << "noisy.mp4" << "clip_QorNR.mp4" << true << false << texts::done() << true;
    QTest::newRow("Matroska into MP4, kept") << "noisy.mkv" << "clip_QorNR.mp4" << true << false << texts::done()
                                             << true;
    QTest::newRow("box cleared: re-encoded as before") << "noisy.mp4" << "clip_QorNR.mp4" << false << false
                                                       << texts::done() << false;
    // Keeping and resizing exclude each other, as a copied picture cannot change its size.
    // Resizing wins, and the status must say why the ticked box was not followed.
    QTest::newRow("resized: re-encoded, and why")
        << "noisy.mp4" << "clip_QorNR.mp4" << true << true
        << texts::done({reEncoded(texts::jobs("it is to be resized"))}) << false;
    QTest::newRow("a file that cannot hold the picture: re-encoded, and why")
        << "noisy-mpeg4.mkv" << "clip_QorNR.flv" << true << false
        << texts::done({reEncoded(texts::jobs("%1 cannot hold its %2 picture as it is").arg(".flv", "mpeg4"))})
        << false;
}

// The job succeeds in each row; what differs is whether the coded picture came through unchanged
// and what the status says about it. The sound has to be cleaned either way.
void TestNoiseJob::keepsOriginalPicture()
{
    QFETCH(QString, sourceFixture);
    QFETCH(QString, destinationName);
    QFETCH(bool, keep);
    QFETCH(bool, resize);
    QFETCH(QString, status);
    QFETCH(bool, samePicture);

    TestWindow w;
    cancelStalledTools(w);
    const QString source = copyFixture(w, sourceFixture, "clip." + QFileInfo(sourceFixture).suffix());
    const QString destination = w.temp.filePath(destinationName);
    w.setText("videoSrc", source);
    w.setText("videoDest", destination);
    selectBranch(w, false);
    QCheckBox *box = w.child<QCheckBox>("chkKeepPicture");
    QCOMPARE(texts::shown(box->text()), texts::tr("qor::NoiseExtras", "Keep the original picture (no re-encoding)"));
    QVERIFY(!box->isChecked()); // cleared when the window opens
    box->setChecked(keep);
    w.child<QCheckBox>("chkResize")->setChecked(resize);
    // Set in each row, but it may only count where resizing is ticked; in the rows that keep the
    // picture it must not cause a re-encoding.
    w.child<QComboBox>("txtResolution")->setCurrentText("160x120");

    w.click("Button3");
    QCOMPARE(w.status(), status);
    const QStringList before = picturePackets(source);
    const QStringList after = picturePackets(destination);
    // Two failed readings would give two empty lists, which are equal and would pass for a kept
    // picture.
    QVERIFY(!before.isEmpty() && !after.isEmpty());
    // Works in both directions: where a re-encoding is expected, identical packets are a failure
    // too, since they would mean that the cleared box or the new size was ignored.
    QCOMPARE(after == before, samePicture);
    QVERIFY(qAbs(media::duration(destination) - media::duration(source)) < 0.25);

    // The sound is cleaned, and where it was: the hiss alone before the voice, the voice after.
    const QString sourceSound = soundOf(source, w.temp.filePath("source sound.wav"));
    const QString cleanedSound = soundOf(destination, w.temp.filePath("cleaned sound.wav"));
    QVERIFY(!sourceSound.isEmpty() && !cleanedSound.isEmpty());
    const Levels noisy = levelsOf(sourceSound);
    const Levels cleaned = levelsOf(cleanedSound);
    QVERIFY2(cleaned.noise <= noisy.noise - MinNoiseReductionDb, qPrintable(QString::number(cleaned.noise)));
    QVERIFY2(qAbs(cleaned.voice - noisy.voice) <= MaxVoiceChangeDb, qPrintable(QString::number(cleaned.voice)));
    // In step with the picture: the sound starts where the picture starts, as in the source.
    QString starts;
    QVERIFY(media::run("ffprobe", {"-v", "error", "-show_entries", "stream=codec_type,start_time", "-of", "csv=p=0",
                                   destination}, &starts));
    // A value still at -1 afterwards means that the result has no such stream, which the last
    // check catches.
    double video = -1, audio = -1;
    for (const QString &line : starts.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // ffprobe prints one line for each stream, such as "video,0.000000", so the first field
        // decides which of the two variables receives the second.
        const QStringList fields = line.trimmed().split(QLatin1Char(','));
        if (fields.size() == 2)
            (fields[0] == QLatin1String("video") ? video : audio) = fields[1].toDouble();
    }
    // An offset under 0.05 s is about one frame at 25 per second. Comparing durations would not
    // show a shift, because sound that starts late can still end with the picture.
    QVERIFY2(video >= 0 && audio >= 0 && qAbs(video - audio) < 0.05, qPrintable(starts));
}

// Creates a QApplication, which the real window and its widgets need. The class is declared in
// this .cpp file, so its moc output has to be included after it.
QTEST_MAIN(TestNoiseJob)
#include "tst_noisejob.moc"
