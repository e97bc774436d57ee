// How a job's end is handed to the user: "Done!" and the result's name with "Show in folder" and
// "Open" until the next job (saying so when nothing could open it), a failure in plain words with
// the tool's own line behind "Details...", shown only on the page whose job failed and gone once
// its fields change; a start button with a field missing says which, beside it; a new recording
// forgets the last one's stretch; a help button with no browser gives the address; a missing tool
// is said at start.
#include "app/noisestrip.h"
#include "app/waveformview.h"
#include "core/program/hostsystem.h"
#include "core/process/plainmessages.h"
#include "core/noise/soundplayer.h"
#include "core/program/weblinks.h"
#include "core/jobs/keptstreams.h"
#include "support/standintool.h"
#include "support/testwindow.h"
#include "support/texts.h"

#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QStandardPaths>
#include <QtTest>

using namespace qor;

namespace {
const QString FakeTool = QStringLiteral(FAKETOOL_PATH);

JobStep fakeStep(const QString &message, const QString &said, int exitCode)
{
    return {message, CommandLine(Tool::Ffmpeg, FakeTool)
                         .literal(" print ")
                         .value(said)
                         .literal(QStringLiteral(" exit %1").arg(exitCode))};
}

// Starts the steps as a job that writes the destination, as a page does, and waits for its end.
void runWriting(TestWindow &w, const QList<JobStep> &steps, const QString &destination)
{
    QVERIFY(w.window->jobs().start(std::make_unique<StepsJob>(w.window->jobs().tools(), steps), destination,
                                   w.window->dialogs().save));
    QVERIFY(w.waitForJob());
}

bool shown(TestWindow &w, const char *name)
{
    QWidget *widget = w.child<QWidget>(name);
    return widget && widget->isVisible();
}
} // namespace

class TestResultHandover : public QObject
{
    Q_OBJECT
private slots:
    void resultStaysUntilTheNextJob();
    void failureInPlainWords();
    void failureBelongsToItsPage();
    void failureLeavesWhenItsFieldsChange();
    void doneStaysAndOpeningSaysWhenNothingCould();
    void sayWhatIsMissing_data();
    void sayWhatIsMissing();
    void newSourceForgetsTheStretch();
    void helpWithoutBrowser();
    void missingToolAtStart();
    void stillPictureIsNoVideo();
    void previewSaysWhyItDidNotPlay_data();
    void previewSaysWhyItDidNotPlay();
    void previewCanBeStopped();
};

void TestResultHandover::resultStaysUntilTheNextJob()
{
    TestWindow w(FakeTool, FakeTool);
    const QString destination = w.temp.filePath("my clips/joined.mp4");
    runWriting(w, {fakeStep("One...", "fine", 0)}, destination);
    QCOMPARE(w.status(), doneText({}));
    QVERIFY(shown(w, "btShowInFolder"));
    QVERIFY(shown(w, "btOpenResult"));
    QCOMPARE(w.child<QLabel>("resultName")->text(), texts::tr("qor::ResultBar", "Saved: %1").arg("joined.mp4"));

    // The status clears; the result stays.
    w.window->statusLine().timerLimpaStatusTimer();
    QVERIFY(shown(w, "btOpenResult"));
    w.child<QPushButton>("btShowInFolder")->click();
    w.child<QPushButton>("btOpenResult")->click();
    QCOMPARE(w.opened, (QList<QUrl>{QUrl::fromLocalFile(w.temp.filePath("my clips")), QUrl::fromLocalFile(destination)}));

    // Gone as the next job starts (once its files are checked, on a later turn of the event loop).
    bool shownAtNextStart = true;
    connect(&w.window->jobs(), &JobHost::jobStarted, this,
            [&] { shownAtNextStart = shown(w, "btOpenResult"); }, Qt::SingleShotConnection);
    w.window->jobs().start(std::make_unique<StepsJob>(w.window->jobs().tools(),
                                                      QList<JobStep>{fakeStep("Two...", "slow", 0)}));
    QVERIFY(w.waitForJob());
    QVERIFY(!shownAtNextStart);
}

void TestResultHandover::failureInPlainWords()
{
    TestWindow w(FakeTool, FakeTool);
    runWriting(w, {fakeStep("Generating video...", "/home/ana/notes.mp4: Invalid data found when processing input", 1)},
               w.temp.filePath("out.mp4"));
    // The status line keeps the tool's words; the window says it plainly, with the words behind "Details...".
    QCOMPARE(w.status(), texts::failed(QStringLiteral("Generating video..."),
                                       texts::toolRun("%1 ended with exit code %2.").arg("ffmpeg").arg(1)
                                           + " /home/ana/notes.mp4: Invalid data found when processing input"));
    const QString sentence =
        texts::tr("qor::PlainMessages", "\"%1\" is not a video or sound file. Choose a media file.").arg("notes.mp4");
    QCOMPARE(w.child<QLabel>("statusPanel")->text(), sentence);
    QVERIFY(!shown(w, "btOpenResult"));
    QVERIFY(shown(w, "btFailureDetails"));
    w.child<QPushButton>("btFailureDetails")->click();
    QTRY_COMPARE(w.watcher.boxes.size(), 1);
    QCOMPARE(w.watcher.boxes[0].text, sentence);
    QCOMPARE(w.watcher.boxes[0].details, w.status());
    // It stays: no timer wipes a failure.
    QVERIFY(!w.window->statusLine().clearTimer()->isActive());
}

void TestResultHandover::failureBelongsToItsPage()
{
    TestWindow w(FakeTool, FakeTool);
    auto *pages = w.child<QTabWidget>("abas");
    pages->setCurrentIndex(1);
    runWriting(w, {fakeStep("Joining videos...", "something odd", 1)}, w.temp.filePath("out.mp4"));
    const QString failure = w.child<QLabel>("statusPanel")->text();
    QVERIFY(failure.startsWith(texts::failed(QStringLiteral("Joining videos..."), QString())));
    pages->setCurrentIndex(0);
    QCOMPARE(w.child<QLabel>("statusPanel")->text(), QString());
    pages->setCurrentIndex(1);
    QCOMPARE(w.child<QLabel>("statusPanel")->text(), failure);
}

void TestResultHandover::failureLeavesWhenItsFieldsChange()
{
    TestWindow w(FakeTool, FakeTool);
    runWriting(w, {fakeStep("Generating video...", "something odd", 1)}, w.temp.filePath("out.mp4"));
    QVERIFY(!w.child<QLabel>("statusPanel")->text().isEmpty());
    // Another page's field leaves it; one of its own page's takes it away.
    w.setText("videoSrc", w.temp.filePath("other.wav"));
    QVERIFY(!w.child<QLabel>("statusPanel")->text().isEmpty());
    w.setText("watVideo", w.temp.filePath("other.mp4"));
    QCOMPARE(w.child<QLabel>("statusPanel")->text(), QString());
    QVERIFY(!shown(w, "btFailureDetails"));
}

void TestResultHandover::doneStaysAndOpeningSaysWhenNothingCould()
{
    TestWindow w(FakeTool, FakeTool);
    const QString destination = w.temp.filePath("joined.mp4");
    runWriting(w, {fakeStep("One...", "fine", 0)}, destination);
    // "Done!" stays with the name of what was made: no timer takes it away.
    QVERIFY(!w.window->statusLine().clearTimer()->isActive());
    QCOMPARE(w.child<QLabel>("statusPanel")->text(), texts::done());
    QVERIFY(shown(w, "resultName"));
    w.window->setUrlOpener([](const QUrl &) { return false; });
    w.child<QPushButton>("btOpenResult")->click();
    QTRY_COMPARE(w.watcher.boxes.size(), 1);
    QCOMPARE(w.watcher.boxes[0].text,
             texts::tr("qor::ResultBar", "No program could open %1. Open it from its folder with a program that plays it.")
                 .arg(destination));
    w.child<QPushButton>("btShowInFolder")->click();
    QTRY_COMPARE(w.watcher.boxes.size(), 2);
    QCOMPARE(w.watcher.boxes[1].text,
             texts::tr("qor::ResultBar", "No file manager could open the folder %1.").arg(w.temp.path()));
}

void TestResultHandover::sayWhatIsMissing_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("filled");  // the fields typed in first
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("field");       // the one that says what it misses
    QTest::addColumn<QString>("problem");
    const auto said = [](const char *context, const char *text) { return texts::tr(context, text); };
    QTest::newRow("watermark, nothing") << 0 << QStringList{} << "btWatermarka" << "watVideo"
                                        << said("qor::WatermarkPage", "Choose the video first.");
    QTest::newRow("watermark, no image") << 0 << QStringList{"watVideo", "watVideoSalvar"} << "btWatermarka"
                                         << "watWatermark"
                                         << said("qor::WatermarkPage", "Choose the image to lay on the video.");
    QTest::newRow("noise, no destination") << 2 << QStringList{"videoSrc"} << "Button3" << "videoDest"
                                           << said("qor::NoisePage", "Choose where to save the cleaned file.");
    QTest::newRow("join, no videos") << 1 << QStringList{} << "Button22" << "joinVideosList"
                                     << said("qor::JoinPage", "Add the videos to join first.");
}

void TestResultHandover::sayWhatIsMissing()
{
    QFETCH(int, page);
    QFETCH(QStringList, filled);
    QFETCH(QString, button);
    QFETCH(QString, field);
    QFETCH(QString, problem);
    TestWindow w(FakeTool, FakeTool);
    w.child<QTabWidget>("abas")->setCurrentIndex(page);
    for (const QString &name : filled)
        w.setText(name.toLatin1().constData(), w.temp.filePath(name + ".mp4"));
    w.child<QPushButton>(button.toLatin1().constData())->click();
    QVERIFY(!w.window->jobs().isBusy());
    QVERIFY(w.commandLog().isEmpty());
    auto *said = w.child<QLabel>((field + "Problem").toLatin1().constData());
    QVERIFY(said && said->isVisible());
    QCOMPARE(said->text(), problem);
    // Beside its field, and gone once the field is filled.
    if (field != QLatin1String("joinVideosList")) {
        w.setText(field.toLatin1().constData(), w.temp.filePath("given.mp4"));
        QVERIFY(!said->isVisible());
    }
}

void TestResultHandover::newSourceForgetsTheStretch()
{
    TestWindow w;
    const QString first = w.temp.filePath("first.wav");
    const QString second = w.temp.filePath("second.wav");
    for (const QString &file : {first, second})
        QVERIFY(QProcess::execute("sox", {"-n", "-r", "16000", "-c", "1", file, "synth", "3", "pinknoise", "vol", "0.1"}) == 0);
    w.dialogs.choose(first);
    w.click("Button1");
    w.setText("tempoStartRuido", "00:00:01.5");
    w.setText("tempoEndRuido", "00:00:02.5");
    w.setText("valorReducao", "0.4");
    // The same recording again keeps them; another one puts them back.
    w.dialogs.choose(first);
    w.click("Button1");
    QCOMPARE(w.text("valorReducao"), QStringLiteral("0.4"));
    w.dialogs.choose(second);
    w.click("Button1");
    QCOMPARE(w.text("tempoStartRuido"), QStringLiteral("00:00:00"));
    QCOMPARE(w.text("tempoEndRuido"), QStringLiteral("00:00:01"));
    QCOMPARE(w.text("valorReducao"), QStringLiteral("0.21"));
}

void TestResultHandover::helpWithoutBrowser()
{
    TestWindow w;
    w.window->setUrlOpener([](const QUrl &) { return false; });
    w.click("Button14");
    QTRY_COMPARE(w.watcher.boxes.size(), 1);
    QVERIFY2(w.watcher.boxes[0].text.endsWith(QString::fromLatin1(ProjectSiteAddress) + "/r/kpd/watermark.php"),
             qPrintable(w.watcher.boxes[0].text));
}

void TestResultHandover::missingToolAtStart()
{
    TestWindow w("/nowhere/ffmpeg/bin/ffmpeg", QString());
    QCOMPARE(w.status(), missingToolSentence("ffmpeg"));
}

void TestResultHandover::stillPictureIsNoVideo()
{
    TestWindow w;
    const QString picture = w.temp.filePath("photo.mp4");
    const QString logo = w.temp.filePath("logo.png");
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-nostdin", "-loglevel", "error", "-f", "lavfi", "-i", "color=c=red:s=64x64", "-frames:v",
                            "1", "-f", "image2", "-c:v", "png", picture});
    QVERIFY(ffmpeg.waitForFinished(30000) && ffmpeg.exitCode() == 0);
    QVERIFY(QFile::copy(picture, logo));
    const QString destination = w.temp.filePath("photo_watermark.mp4");
    w.setText("watVideo", picture);
    w.setText("watVideoSalvar", destination);
    w.setText("watWatermark", logo);
    w.click("btWatermarka");
    QCOMPARE(w.status(), texts::failed("Generating video...",
                                       texts::jobs("\"%1\" is a still picture, not a video. Choose a video file.")
                                           .arg("photo.mp4")));
    QVERIFY(w.commandLog().isEmpty()); // nothing ran
    QVERIFY(!QFileInfo::exists(destination));
}

namespace {
// A player that plays nothing and stays "playing" until stopped.
struct SilentPlayer : SoundPlayer
{
    void play(const QString &) override {}
    void stop() override {}
};

// Six seconds of a steady noise, and the strip of the noise page with it, waveform read.
NoiseStrip *stripWithRecording(TestWindow &w)
{
    const QString recording = w.temp.filePath("hiss.wav");
    QProcess sox;
    sox.start("sox", {"-n", "-r", "16000", "-c", "1", recording, "synth", "6", "brownnoise", "vol", "0.1"});
    if (!sox.waitForFinished(30000) || sox.exitCode() != 0)
        return nullptr;
    w.child<QTabWidget>("abas")->setCurrentIndex(2);
    auto *strip = w.window->findChild<NoiseStrip *>();
    strip->setSource(recording);
    if (!QTest::qWaitFor([strip] { return strip->waveform()->state() == WaveformView::State::Ready; }, 30000))
        return nullptr;
    return strip;
}
} // namespace

void TestResultHandover::previewSaysWhyItDidNotPlay_data()
{
    QTest::addColumn<bool>("realFfplay");
    QTest::addColumn<QByteArray>("driver"); // SDL's sound driver for the real ffplay; "none": no ffplay at all
    QTest::newRow("a stand-in ffplay that says so last") << false << QByteArray();
    // Before: the page read its words from the player's sentence, whose text had changed.
    QTest::newRow("no ffplay at all") << false << QByteArray("none");
    // The real ffplay says "audio open failed", then ends with a line that blames the file.
    // Before: "ffplay could not play the preview: Failed to open file '.../preview.wav' or
    // configure filtergraph".
    QTest::newRow("the real ffplay, no sound card") << true << QByteArray("alsa");
    QTest::newRow("the real ffplay, no such sound driver") << true << QByteArray("no-such-driver");
}

void TestResultHandover::previewSaysWhyItDidNotPlay()
{
    QFETCH(bool, realFfplay);
    QFETCH(QByteArray, driver);
    TestWindow w;
    // ffplay with no sound device: it gives up at once, saying so, and ends with exit code 0.
    QString ffplay = w.temp.filePath("ffplay");
    if (realFfplay) {
        ffplay = QStandardPaths::findExecutable("ffplay");
        if (ffplay.isEmpty())
            QSKIP("ffplay is not installed");
    } else if (driver == "none") {
        ffplay = w.temp.filePath("no-ffplay-here");
    } else {
        ffplay = standin::makeSayingTool(ffplay, {"SDL_OpenAudio (1 channels, 16000 Hz): No available audio device",
                                                  "audio open failed"});
        QVERIFY(!ffplay.isEmpty());
    }
    // An ALSA card that no machine has.
    const QList<std::pair<const char *, QByteArray>> environment = {{"SDL_AUDIODRIVER", driver},
                                                                    {"AUDIODEV", "hw:no-such-card"}};
    if (realFfplay) {
        for (const auto &[name, value] : environment)
            qputenv(name, value);
    }
    NoiseStrip *strip = stripWithRecording(w);
    QVERIFY(strip);
    strip->setPlayerFactory([ffplay] { return std::unique_ptr<SoundPlayer>(new FfplayPlayer(ffplay)); });
    strip->preview("00:00:00", "00:00:01", "0.21");
    const QString noDevice = driver != "none"
        ? texts::tr("qor::NoiseStrip", "The preview could not be played: no sound device could be opened. Is the sound on?")
        : qor::runningSystem() == qor::HostSystem::Windows
        ? texts::tr("qor::NoiseStrip", "The preview could not be played: ffplay is missing. It comes with ffmpeg: put "
                                       "ffplay.exe in the ffmpeg\\bin folder beside the program.")
        : texts::tr("qor::NoiseStrip", "The preview could not be played: ffplay is missing. On Debian or Ubuntu it comes "
                                       "with ffmpeg: sudo apt install ffmpeg.");
    const bool said = QTest::qWaitFor([&] { return strip->message() == noDevice; }, 30000);
    if (realFfplay) {
        for (const auto &[name, value] : environment)
            qunsetenv(name);
    }
    QVERIFY2(said, qPrintable(strip->message()));
    QVERIFY(!shown(w, "btStopPreview"));
    QVERIFY(shown(w, "btPreview"));
}

void TestResultHandover::previewCanBeStopped()
{
    TestWindow w;
    NoiseStrip *strip = stripWithRecording(w);
    QVERIFY(strip);
    strip->setPlayerFactory([] { return std::unique_ptr<SoundPlayer>(new SilentPlayer); });
    strip->preview("00:00:00", "00:00:01", "0.21");
    QTRY_COMPARE_WITH_TIMEOUT(strip->message(), texts::tr("qor::NoiseStrip", "Playing the preview..."), 30000);
    QVERIFY(shown(w, "btStopPreview"));
    QVERIFY(!shown(w, "btPreview"));
    w.child<QPushButton>("btStopPreview")->click();
    QCOMPARE(strip->message(), texts::tr("qor::NoiseStrip", "The preview was stopped."));
    QVERIFY(shown(w, "btPreview"));
    QVERIFY(!shown(w, "btStopPreview"));
}

QTEST_MAIN(TestResultHandover)
#include "tst_resulthandover.moc"
