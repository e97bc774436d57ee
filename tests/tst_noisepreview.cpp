// The noise page's preview: the removal value and where the previewed seconds begin, the four
// runs it makes, and real previews of a noisy spoken recording made with ffmpeg and sox,
// handed to a player that only notes what it is asked to play.
#include "core/noise/noisepreview.h"

#include "support/media.h"
#include "support/platform.h"
#include "support/scriptedtoolrun.h"
#include "support/texts.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace qor;

namespace {

// Plays nothing; remembers what it was asked.
class NotingPlayer : public SoundPlayer
{
public:
    // The log belongs to the caller and has to outlive the player. Calls land in it in the order
    // they come, as "stop" or "play " followed by the file, so a test can compare the whole
    // sequence.
    explicit NotingPlayer(QStringList *log) : m_log(log) {}
    void play(const QString &file) override { m_log->append("play " + file); }
    void stop() override { m_log->append(QStringLiteral("stop")); }

private:
    QStringList *m_log;
};

// The recording: 1.5 s of hiss alone, a spoken sentence, then hiss alone again to the end.
constexpr double LeadingNoise = 1.5;
// Two tests lean on this length: the last second measured in previewOfARecording starts 3.5 s
// before the recording's end, half a second after the voice has stopped. Shorten it and that
// second would hold speech, whose level says nothing about the hiss.
constexpr double TrailingNoise = 4.0;

} // namespace

// Qt Test runs initTestCase first and then the slots in order, calling a slot's _data function
// just before the slot itself. That is why a _data function can build its rows from m_duration.
// The recording is made once and shared; work folders and previews are made anew in the tests that
// need them.
class TestNoisePreview : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void removalValues_data();
    void removalValues();
    void previewStart_data();
    void previewStart();
    void commandLines();
    void cutsOfAnMp3StartWithSound_data();
    void cutsOfAnMp3StartWithSound();
    void previewOfARecording_data();
    void previewOfARecording();
    void failures_data();
    void failures();
    void aNewPreviewAbandonsTheFirst();
    void ffplayBesideFfmpeg();
    void ffplayEnds_data();
    void ffplayEnds();
    void lastWords_data();
    void lastWords();

private:
    // Gives a preview that runs the real ffmpeg and sox but plays into m_played. Calling it
    // empties that log, so a test has to read what it needs from one preview before making
    // another.
    std::unique_ptr<NoisePreview> makePreview(const QString &workFolder);

    QTemporaryDir m_dir;
    QString m_recording;
    // In seconds, measured from the padded voice; 0 until initTestCase has run.
    double m_duration = 0;
    // Written by the NotingPlayer of the latest preview, through a pointer.
    QStringList m_played;
};

// Builds the recording in three steps: the voice padded with silence, hiss of exactly that length,
// and the two mixed. The hiss therefore lies under the voice as well as in the pads. If a step
// fails here, Qt Test skips the test functions, since they have no recording to work on.
void TestNoisePreview::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString voice = m_dir.filePath("voice.wav");
    const QString padded = m_dir.filePath("padded.wav");
    const QString hiss = m_dir.filePath("hiss.wav");
#ifdef Q_OS_WIN
    m_recording = m_dir.filePath("a talk, with 'noise'.wav"); // Windows forbids '"' in a name
#else
    m_recording = m_dir.filePath("a talk, with \"noise\".wav");
#endif
    QVERIFY(media::speak("say:The fan in this room never stops humming and hissing.", voice));
    // sox's pad takes the silence to add before and after the sound, so the result lasts 1.5 s +
    // the sentence + 4 s. The rate is set to 16000 here because the hiss is made at the same rate
    // and sox mixes only inputs of equal rate.
    QVERIFY(media::run("sox", {voice, "-r", "16000", padded, "pad", QString::number(LeadingNoise),
                               QString::number(TrailingNoise)}));
    m_duration = media::duration(padded);
    QVERIFY(media::run("sox", {"-n", "-r", "16000", "-c", "1", hiss, "synth", QString::number(m_duration),
                               "whitenoise", "vol", "0.03"}));
    // When mixing, sox turns each input down by the number of inputs unless a volume is given. The
    // two "-v 1" keep voice and hiss at full level, so the hiss stays at the level set above.
    QVERIFY(media::run("sox", {"-m", "-v", "1", padded, "-v", "1", hiss, "-b", "16", m_recording}));
}

// The preview owns its player, while the player writes to m_played, a member of the test object
// that outlives it. findExecutable gives an empty path when a tool is not on the PATH, and then
// the runs fail.
std::unique_ptr<NoisePreview> TestNoisePreview::makePreview(const QString &workFolder)
{
    m_played.clear();
    return std::make_unique<NoisePreview>(QStandardPaths::findExecutable("ffmpeg"),
                                          QStandardPaths::findExecutable("sox"), workFolder,
                                          std::make_unique<NotingPlayer>(&m_played));
}

void TestNoisePreview::removalValues_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value"); // -1: refused
    QTest::addColumn<QString>("language");
    QTest::newRow("the page's default") << "0.21" << 0.21 << "en_US";
    QTest::newRow("blanks around") << " 0.5 " << 0.5 << "en_US";
    QTest::newRow("none") << "0" << 0.0 << "en_US";
    QTest::newRow("all") << "1" << 1.0 << "en_US";
    QTest::newRow("above 1") << "1.5" << -1.0 << "en_US";
    QTest::newRow("negative") << "-0.2" << -1.0 << "en_US";
    QTest::newRow("decimal comma in English") << "0,21" << -1.0 << "en_US";
    QTest::newRow("decimal comma in Portuguese") << "0,21" << 0.21 << "pt_BR";
    // In Portuguese the point groups thousands, so the locale alone does not read this as a
    // fraction. It has to give 0.21 all the same; English, in contrast, refuses the comma.
    QTest::newRow("decimal point in Portuguese") << "0.21" << 0.21 << "pt_BR";
    // QLocale reads "nan" as a number, and a NaN compares false with both 0 and 1. A range check
    // that only looks for values below 0 or above 1 would let it through.
    QTest::newRow("not a number") << "nan" << -1.0 << "en_US";
    QTest::newRow("empty") << "" << -1.0 << "en_US";
}

void TestNoisePreview::removalValues()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QFETCH(QString, language);
    const auto parsed = parseRemovalValue(text, QLocale(language));
    // Accepted values lie from 0 to 1, so -1 can stand for a refusal without being mistaken for a
    // value.
    QCOMPARE(parsed.value_or(-1), value);
}

// The room needed after the stretch is 5.5 s: five to hear and half a second more that sox trims
// off again. In 60 s the latest start is therefore 60 - 5.5 = 54.5. A recording length of 0 means
// unknown, and then the start is not moved.
void TestNoisePreview::previewStart_data()
{
    QTest::addColumn<double>("end");
    QTest::addColumn<double>("recording");
    QTest::addColumn<double>("start");
    QTest::newRow("after the stretch") << 2.0 << 60.0 << 2.0;
    QTest::newRow("length unknown") << 58.0 << 0.0 << 58.0;
    QTest::newRow("just enough left") << 54.5 << 60.0 << 54.5;
    QTest::newRow("too little left: the recording's last seconds") << 58.0 << 60.0 << 54.5;
    // 3 - 5.5 would be -2.5, so the start is held at 0 and the preview covers what there is.
    QTest::newRow("a recording shorter than five seconds") << 1.0 << 3.0 << 0.0;
}

void TestNoisePreview::previewStart()
{
    QFETCH(double, end);
    QFETCH(double, recording);
    QFETCH(double, start);
    // The stretch's start is made up as one second before its end, since the expected values
    // depend on the end and the recording's length alone.
    QCOMPARE(NoisePreview::previewStart({end - 1.0, end}, recording), start);
}

// The list's order is the order of the runs: cut the sample, profile it, cut the seconds to
// preview, clean them. Later runs read files that earlier ones write, so the file names have to
// match across the four.
void TestNoisePreview::commandLines()
{
    const PreviewFiles files = PreviewFiles::inFolder("/work folder");
    // Blanks, quotes and a dollar sign have to arrive untouched as one argument, with no quoting
    // added and nothing expanded.
    const QString source = "/in/a \"talk\" $HOME.mp4";
    const QList<CommandLine> commands =
        NoisePreview::commands("/bin/ffmpeg", "/bin/sox", {source, {7.2, 9.45}, 0.3, 60.0}, files);
    // Checked before indexing: a failed QCOMPARE leaves the function, so a shorter list is not
    // read past its end.
    QCOMPARE(commands.size(), 4);
    // Sought to a whole second before the stretch, and cut there, as the job cuts its sample.
    QCOMPARE(commands[0].arguments(),
             (QStringList{"-nostdin", "-y", "-hide_banner", "-loglevel", "warning", "-ss", "00:00:06", "-i", source,
                          "-map", "0:a:0", "-ss", "1.2", "-to", "3.45", "/work folder/preview-sample.wav"}));
    QCOMPARE(commands[1].arguments(),
             (QStringList{"/work folder/preview-sample.wav", "-n", "noiseprof", "/work folder/preview-profile.prof"}));
    // The cut begins where the stretch ends: 9.45 seeks to 8, leaving 1.45, and it stops at 6.95.
    // That is 5.5 s, half a second more than is played.
    QCOMPARE(commands[2].arguments(),
             (QStringList{"-nostdin", "-y", "-hide_banner", "-loglevel", "warning", "-ss", "00:00:08", "-i", source,
                          "-map", "0:a:0", "-ss", "1.45", "-to", "6.95", "/work folder/preview-cut.wav"}));
    // Within the first second the cut starts at the file's start.
    const QList<CommandLine> early =
        NoisePreview::commands("/bin/ffmpeg", "/bin/sox", {source, {0.2, 1.2}, 0.3, 60.0}, files);
    // At 0.2 there is no whole second to go back to, so the seek before -i is left out and the
    // times count from the file's start, written as clock times.
    QCOMPARE(early[0].arguments(),
             (QStringList{"-nostdin", "-y", "-hide_banner", "-loglevel", "warning", "-i", source, "-map", "0:a:0",
                          "-ss", "00:00:00.2", "-to", "00:00:01.2", "/work folder/preview-sample.wav"}));
    // The cleaning comes before the trim, so noisered works on the whole 5.5 s cut and the last
    // half second is dropped afterwards.
    QCOMPARE(commands[3].arguments(),
             (QStringList{"/work folder/preview-cut.wav", "/work folder/preview.wav", "noisered",
                          "/work folder/preview-profile.prof", "0.3", "trim", "0", "5"}));
    QCOMPARE(commands[0].program(), QString("/bin/ffmpeg"));
    QCOMPARE(commands[3].program(), QString("/bin/sox"));
}

void TestNoisePreview::cutsOfAnMp3StartWithSound_data()
{
    QTest::addColumn<int>("run"); // of the preview's runs
    // These numbers index the list from commands(): 0 and 2 are the two ffmpeg cuts, which read
    // the source and not each other's output, so each can be run alone.
    QTest::newRow("the noise sample") << 0;
    QTest::newRow("the seconds to preview") << 2;
}

// Sought straight to a time, an MP3 decodes its first 20 to 40 ms as silence: the profile would
// hold a gap the job's sample does not, and the preview would start with a click.
void TestNoisePreview::cutsOfAnMp3StartWithSound()
{
    QFETCH(int, run);
    // Lies in the shared folder, so the first row encodes it and the second finds it there.
    const QString mp3 = m_dir.filePath("hiss.mp3");
    if (!QFile::exists(mp3))
        QVERIFY(media::run("ffmpeg", {"-nostdin", "-y", "-loglevel", "error", "-i", m_recording, "-c:a", "libmp3lame",
                                      "-b:a", "64k", mp3}));
    QTemporaryDir work;
    const PreviewFiles files = PreviewFiles::inFolder(work.path());
    // The sox path is left empty because the sox runs of this list are not started. The hiss lies
    // under the whole recording, so wherever the cut begins, its first samples should hold sound.
    const CommandLine cut = NoisePreview::commands(QStandardPaths::findExecutable("ffmpeg"), QString(),
                                                   {mp3, {3.2, 4.2}, 0.21, m_duration}, files)
                                .at(run);
    QVERIFY(media::run(cut.program(), cut.arguments()));
    const QString output = run == 0 ? files.sample : files.cut;
    // The hiss alone is some -35 dB; silence is far below.
    const double first = media::rmsDb(output, 0, 0.01);
    QVERIFY2(first > -50, qPrintable(QStringLiteral("the first 10 ms: %1 dB").arg(first)));
}

void TestNoisePreview::previewOfARecording_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    QTest::addColumn<double>("previewFrom");
    QTest::addColumn<int>("cleaner");
    QTest::addColumn<double>("quieterDb"); // how much lower the hiss is after at least

    // The cleaner travels through the table as an int and is cast back in the test.
    const int sox = int(Cleaner::NoiseProfile), spectral = int(Cleaner::Spectral);
    // Expecting the preview right at 1.2 takes a recording of at least 1.2 + 5.5 = 6.7 s, so the
    // spoken sentence has to last 1.2 s or more. A shorter one would pull the start back.
    QTest::newRow("a stretch at the start") << 0.2 << 1.2 << 1.2 << sox << 10.0;
    // Only 0.2 s follow this stretch, so the preview falls back to the recording's last 5.5 s.
    QTest::newRow("a stretch at the end") << m_duration - 1.2 << m_duration - 0.2 << m_duration - 5.5 << sox << 10.0;
    // afftdn takes out 12.6 dB at 0.21 (60 dB for a value of 1).
    QTest::newRow("spectral: a stretch at the start") << 0.2 << 1.2 << 1.2 << spectral << 6.0;
    QTest::newRow("spectral: a stretch at the end")
        << m_duration - 1.2 << m_duration - 0.2 << m_duration - 5.5 << spectral << 6.0;
}

// Runs a whole preview with the real tools, then checks the signals, the calls to the player, the
// measured level of the hiss and the files left behind.
void TestNoisePreview::previewOfARecording()
{
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(double, previewFrom);
    QFETCH(int, cleaner);
    QFETCH(double, quieterDb);
    const bool spectral = Cleaner(cleaner) == Cleaner::Spectral;

    QTemporaryDir work;
    auto preview = makePreview(work.path());
    // The spies are connected before start(), so that no signal sent during it is missed.
    QSignalSpy ready(preview.get(), &NoisePreview::ready);
    QSignalSpy failed(preview.get(), &NoisePreview::failed);
    QSignalSpy steps(preview.get(), &NoisePreview::stepStarted);
    QSignalSpy busy(preview.get(), &NoisePreview::busyChanged);
    preview->start({m_recording, {start, end}, 0.21, m_duration, Cleaner(cleaner),
                    media::rmsDb(m_recording, start, end - start)});
    QVERIFY(preview->isBusy());
    // qWaitFor keeps the event loop turning, which the tool runs need to report their end. The
    // signal counts below are only meaningful once the preview is idle.
    QVERIFY(QTest::qWaitFor([&] { return !preview->isBusy(); }, 60000));
    QCOMPARE(failed.size(), 0);
    QCOMPARE(ready.size(), 1);
    const QString file = ready.at(0).at(0).toString();
    QCOMPARE(file, QDir(work.path()).filePath("preview.wav"));
    // start() first silences whatever may still be playing; the play call follows once the file is
    // ready.
    QCOMPARE(m_played, (QStringList{"stop", "play " + file}));
    // The spectral cleaner needs no profile.
    QCOMPARE(steps.size(), spectral ? 3 : 4);
    // The step at index 1 is where the two cleaners part: without a profile to build, the second
    // cut moves up one place.
    QCOMPARE(steps.at(1).at(0).toString(),
             spectral ? texts::tr("qor::NoisePreview", "Cutting the seconds to preview\u2026")
                      : texts::tr("qor::NoisePreview", "Building the noise profile\u2026"));
    // Once on and once off for the whole preview, not for each run in it.
    QCOMPARE(busy.size(), 2);

    // Five seconds of the recording, from where the stretch ends, with the hiss far lower.
    QVERIFY(qAbs(media::duration(file) - NoisePreview::Seconds) < 0.01);
    // The extra half second keeps clear of the end of the voice.
    const double noiseOnlyFrom = m_duration - TrailingNoise + 0.5; // in the recording
    // At least two seconds into the preview. For the stretch at the end both values are the same:
    // the duration - 4 + 0.5, and the duration - 5.5 + 2.
    const double measureAt = std::max(noiseOnlyFrom, previewFrom + 2.0);
    const double before = media::rmsDb(m_recording, measureAt, 1.0);
    // Times in the preview count from previewFrom. For the stretch at 1.2 the measured second has
    // to end within five seconds, so the recording may last up to 8.7 s and the sentence about 3.2
    // s; a longer sentence would push the measurement past the preview's end.
    const double after = media::rmsDb(file, measureAt - previewFrom, 1.0);
    QVERIFY2(after < before - quieterDb, qPrintable(QString("hiss %1 dB, cleaned %2 dB").arg(before).arg(after)));

    // Only the preview stays in the work folder, and only while the preview lives.
    QCOMPARE(QDir(work.path()).entryList(QDir::Files), QStringList{"preview.wav"});
    preview.reset();
    QCOMPARE(QDir(work.path()).entryList(QDir::Files), QStringList{});
}

void TestNoisePreview::failures_data()
{
    QTest::addColumn<QString>("source"); // empty: the test's recording
    QTest::addColumn<double>("end");
    QTest::addColumn<double>("recording");
    QTest::addColumn<QString>("message");

    // The inner text is cut off at "%2", before the exit code, because that number depends on
    // ffmpeg. The test compares the start of the message only.
    QTest::newRow("no such file") << "missing.wav" << 1.0 << 0.0
                                  << texts::tr("qor::NoisePreview", "The preview could not be made: %1")
                                         .arg(texts::toolRun("%1 ended with exit code %2.").arg("ffmpeg").section("%2", 0, 0));
    // With the length unknown the start stays at 30 s, far past the recording's end, so the cut
    // comes out without sound. Had the length been given, the start would have been moved back.
    QTest::newRow("nothing after the stretch, length unknown")
        << "" << 30.0 << 0.0
        << texts::tr("qor::NoisePreview", "Nothing of the recording follows the noise stretch to preview.");
}

void TestNoisePreview::failures()
{
    QFETCH(QString, source);
    QFETCH(double, end);
    QFETCH(double, recording);
    QFETCH(QString, message);

    QTemporaryDir work;
    auto preview = makePreview(work.path());
    QSignalSpy ready(preview.get(), &NoisePreview::ready);
    QSignalSpy failed(preview.get(), &NoisePreview::failed);
    // A stretch ending past the end still gives ffmpeg a sample: the recording's last part.
    preview->start({source.isEmpty() ? m_recording : work.filePath(source), {end - 1.0, end}, 0.21, recording});
    QVERIFY(QTest::qWaitFor([&] { return !preview->isBusy(); }, 60000));
    QCOMPARE(ready.size(), 0);
    QCOMPARE(failed.size(), 1);
    QVERIFY2(failed.at(0).at(0).toString().startsWith(message), qPrintable(failed.at(0).at(0).toString()));
    // The stop from start() is there, but a failed preview must not reach play.
    QCOMPARE(m_played, QStringList{"stop"});
    // Checked while the preview still lives: a failure clears its files at once, not on
    // destruction.
    QCOMPARE(QDir(work.path()).entryList(QDir::Files), QStringList{});
}

void TestNoisePreview::aNewPreviewAbandonsTheFirst()
{
    QTemporaryDir work;
    auto preview = makePreview(work.path());
    QSignalSpy ready(preview.get(), &NoisePreview::ready);
    QSignalSpy busy(preview.get(), &NoisePreview::busyChanged);
    // The event loop does not run between the two calls, so the first preview is still busy when
    // the second replaces it.
    preview->start({m_recording, {0.2, 1.2}, 0.21, m_duration});
    preview->start({m_recording, {0.3, 1.3}, 0.5, m_duration});
    QVERIFY(QTest::qWaitFor([&] { return !preview->isBusy(); }, 60000));
    // Leaves time for a late signal from the abandoned run; without the wait a second ready could
    // arrive after the count.
    QTest::qWait(200);
    QCOMPARE(ready.size(), 1);
    // The second start takes over while busy is already set, so there is one change on and one off
    // for both previews.
    QCOMPARE(busy.size(), 2);
    preview->stop();
    QCOMPARE(m_played.last(), QString("stop"));
}

void TestNoisePreview::ffplayBesideFfmpeg()
{
    QTemporaryDir tools;
    const QString ffmpeg = tools.filePath("ffmpeg" + platform::executableSuffix());
    const QString ffplay = tools.filePath("ffplay" + platform::executableSuffix());
    // An empty file will do, since only its folder matters to the lookup.
    QFile file(ffmpeg);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // Without an ffplay beside it, the one on the PATH.
    QCOMPARE(FfplayPlayer::besideFfmpeg(ffmpeg), QStandardPaths::findExecutable("ffplay"));
    // QFile::copy carries the permissions over, so the copy can be executed.
    QVERIFY(QFile::copy(QStandardPaths::findExecutable("ffplay"), ffplay));
    QCOMPARE(FfplayPlayer::besideFfmpeg(ffmpeg), ffplay);
    // -autoexit makes ffplay quit at the end of the sound; without it the process would stay and
    // the player would not see an end. -nodisp keeps its window away.
    QCOMPARE(FfplayPlayer::arguments("/a b/preview.wav"),
             (QStringList{"-nodisp", "-autoexit", "-hide_banner", "-loglevel", "error", "/a b/preview.wav"}));
}

void TestNoisePreview::ffplayEnds_data()
{
    // ffplay's sound goes through SDL; its "dummy" device plays into the void, so nothing is
    // heard, and an unknown one cannot be opened.
    QTest::addColumn<QByteArray>("device");
    QTest::addColumn<bool>("plays");
    QTest::newRow("a device") << QByteArray("dummy") << true;
    QTest::newRow("no device") << QByteArray("no-such-device") << false;
}

void TestNoisePreview::ffplayEnds()
{
    QFETCH(QByteArray, device);
    QFETCH(bool, plays);
    const QString tone = m_dir.filePath("tone.wav");
    QVERIFY(media::run("sox", {"-n", "-r", "16000", tone, "synth", "0.2", "sine", "440"}));
    const QByteArray before = qgetenv("SDL_AUDIODRIVER");
    // ffplay inherits this process's environment when it starts, so the device has to be set
    // before play().
    qputenv("SDL_AUDIODRIVER", device);
    FfplayPlayer player(QStandardPaths::findExecutable("ffplay"));
    QSignalSpy finished(&player, &FfplayPlayer::finished);
    QSignalSpy failed(&player, &FfplayPlayer::failed);
    player.play(tone);
    const bool ended = QTest::qWaitFor([&] { return !player.isPlaying(); }, 30000);
    // Restored before the first check after playing, because a failing check leaves the function
    // and later tests would inherit the device. A null value means the variable was not set at
    // all, which differs from set but empty.
    if (before.isNull())
        qunsetenv("SDL_AUDIODRIVER");
    else
        qputenv("SDL_AUDIODRIVER", before);
    QVERIFY(ended);
    // Exactly one of the two signals ends a play, never both.
    QCOMPARE(finished.size(), plays ? 1 : 0);
    QCOMPARE(failed.size(), plays ? 0 : 1);
    if (!plays)
        QVERIFY(failed.at(0).at(0).toString().startsWith(
            texts::before(texts::tr("qor::SoundPlayer", "ffplay could not play the preview: %1"))));
    QVERIFY(FfplayPlayer::saysItCouldNotPlay("ALSA lib pcm.c:2666: Unknown PCM default\nNo more combinations to "
                                             "try, audio open failed\nFailed to open file 'x.wav' or configure "
                                             "filtergraph\n"));
}

void TestNoisePreview::lastWords_data()
{
    // Which run answers how, and the reason the failure gives: read as the jobs read a tool.
    QTest::addColumn<QString>("who"); // "preview": a run of the preview; "player": ffplay
    QTest::addColumn<QByteArray>("said");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("reason");

    // Before: the last line, which blames the file, stood for the missing sound device.
    const QByteArray noDevice = "ALSA lib pcm.c:2666: Unknown PCM default\nNo more combinations to try, audio open "
                                "failed\nFailed to open file 'x.wav' or configure filtergraph\n";
    QTest::newRow("ffplay without a sound device")
        << "player" << noDevice << 0 << "No more combinations to try, audio open failed";
    QTest::newRow("ffplay that ends with an error")
        << "player" << QByteArray("x.wav: Invalid data found when processing input\n") << 1
        << texts::toolRun("%1 ended with exit code %2.").arg("ffplay").arg(1)
               + " x.wav: Invalid data found when processing input";
    // Before: sox's FAIL with exit code 0 went unseen, and a preview without sound was played.
    QTest::newRow("sox that fails but exits with 0")
        << "preview" << QByteArray("sox FAIL noiseprof: not enough samples\n") << 0
        << "sox FAIL noiseprof: not enough samples";
    // Before: the last line, ffmpeg's consequence, stood for the cause.
    QTest::newRow("ffmpeg's cause before its consequences")
        << "preview" << QByteArray("[in#0 @ 0x1] Error opening input: Permission denied\nConversion failed!\n") << 1
        << texts::toolRun("%1 ended with exit code %2.").arg("ffmpeg").arg(1)
               + " [in#0 @ 0x1] Error opening input: Permission denied";
}

void TestNoisePreview::lastWords()
{
    QFETCH(QString, who);
    QFETCH(QByteArray, said);
    QFETCH(int, exitCode);
    QFETCH(QString, reason);

    // Code 0 counts as success here, so the rows with 0 can fail only through what the tool
    // printed.
    const qor::ToolOutcome outcome{exitCode == 0 ? qor::ToolOutcome::Kind::Succeeded
                                                 : qor::ToolOutcome::Kind::ExitedWithError,
                                   exitCode};
    ToolScript failing;
    failing.output = said;
    failing.outcome = outcome;
    ScriptedTools tools;
    QTemporaryDir work;
    if (who == QLatin1String("player")) {
        // The lambda holds the script by reference, so the script has to outlive the player that
        // runs it.
        tools.answer = [&](const qor::CommandLine &) { return failing; };
        FfplayPlayer player(QStringLiteral("ffplay"));
        player.setToolRuns(tools.factory());
        QSignalSpy failed(&player, &FfplayPlayer::failed);
        player.play(work.filePath("preview.wav"));
        // wait() counts signals sent after it is called, so the failure has to arrive through the
        // event loop and not from within play().
        QVERIFY(failed.wait(5000));
        QCOMPARE(failed.first().first().toString(),
                 texts::tr("qor::SoundPlayer", "ffplay could not play the preview: %1").arg(reason));
        QVERIFY(!player.isPlaying());
        QCOMPARE(tools.ran.size(), 1);
        QCOMPARE(tools.ran.first().arguments(), FfplayPlayer::arguments(work.filePath("preview.wav")));
        return;
    }
    // The first run (cutting the noise sample) goes well; the profile's sox says the script.
    tools.answer = [&](const qor::CommandLine &) {
        // The run being answered is already in the list, so a size of 1 means the first one.
        return tools.ran.size() == 1 ? ToolScript() : failing;
    };
    // ffmpeg's words have to come from the first run, which is ffmpeg's; said by the second they
    // would be blamed on sox, and the expected reason names ffmpeg.
    if (said.startsWith("[in#0"))
        tools.answer = [&](const qor::CommandLine &) { return failing; };
    auto preview = makePreview(work.path());
    preview->setToolRuns(tools.factory());
    QSignalSpy ready(preview.get(), &NoisePreview::ready);
    QSignalSpy failed(preview.get(), &NoisePreview::failed);
    preview->start({m_recording, {0.2, 1.2}, 0.21, m_duration});
    QVERIFY(failed.wait(5000));
    QCOMPARE(failed.first().first().toString(),
             texts::tr("qor::NoisePreview", "The preview could not be made: %1").arg(reason));
    QCOMPARE(ready.size(), 0);
    // A stop in the log is fine, as start() causes one; playing the file is what must not happen.
    QVERIFY(!m_played.contains(QStringLiteral("play ") + preview->files().preview));
}

// Gives a QCoreApplication, whose event loop the processes and signals need, without asking for a
// display.
QTEST_GUILESS_MAIN(TestNoisePreview)
#include "tst_noisepreview.moc"
