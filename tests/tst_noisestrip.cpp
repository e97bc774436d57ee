// The noise page's strip and its suggestion on the offscreen platform, with the real ffmpeg
// reading real recordings: "Find the noise" answers from beside the window and fills nothing
// when it finds nothing, the suggested removal value goes into the field only by "Use it",
// and the preview refuses a stretch that holds no noise.
#include "app/noiseextras.h"
#include "app/noisestrip.h"
#include "app/waveformview.h"
#include "core/noise/soundplayer.h"

#include "support/media.h"
#include "support/texts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QComboBox>
#include <QtTest>

using namespace qor;

namespace {

class SilentPlayer : public SoundPlayer
{
public:
    void play(const QString &) override {}
    void stop() override {}
};

// The page's pieces that take part: the strip, the removal value field and the suggestion.
struct Page
{
    explicit Page(const QString &workFolder)
        : strip(QStandardPaths::findExecutable("ffmpeg"), QStandardPaths::findExecutable("sox"), workFolder)
    {
        removalValue.setText(QStringLiteral("0.21"));
        extras.attach(&strip, &removalValue);
        strip.setPlayerFactory([] { return std::make_unique<SilentPlayer>(); });
    }
    bool read(const QString &path)
    {
        QSignalSpy ready(strip.waveform(), &WaveformView::envelopeReady);
        strip.setSource(path);
        return ready.wait(30000);
    }
    NoiseStrip strip;
    QLineEdit removalValue;
    NoiseExtras extras;
};

} // namespace

class TestNoiseStrip : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void findsTheNoiseBesideTheWindow();
    void findingNothingLeavesTheFieldsAlone();
    void suggestionOnlyByUseIt_data();
    void suggestionOnlyByUseIt();
    void previewRefusesAStretchWithoutNoise_data();
    void previewRefusesAStretchWithoutNoise();

private:
    QString file(const QString &name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

void TestNoiseStrip::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString speech = file("speech.wav");
    QVERIFY(media::speak("say:A sentence, and after a pause, another one.", speech));
    // 1.5 s of hiss alone, then the voice with the hiss under it.
    QVERIFY(media::run("sox", {speech, "-r", "16000", "-c", "1", file("voiced.wav"), "pad", "1.5", "0.3"}));
    const QString length = QString::number(media::duration(file("voiced.wav")), 'f', 3);
    QVERIFY(media::run("sox", {"-R", "-n", "-r", "16000", "-c", "1", "-b", "16", file("hiss.wav"), "synth", length,
                               "whitenoise", "vol", "0.02"}));
    QVERIFY(media::run("sox", {"-m", "-v", "1", file("voiced.wav"), "-v", "1", file("hiss.wav"), file("noisy.wav")}));
    // The voice under the hiss made 22 dB louder against it: noisy enough to be worth cleaning.
    QVERIFY(media::run("sox", {"-m", "-v", "0.5", file("voiced.wav"), "-v", "6", file("hiss.wav"), file("loud.wav")}));
    // The same with its first second as digital zeros.
    QVERIFY(media::run("ffmpeg", {"-nostdin", "-y", "-loglevel", "error", "-i", file("noisy.wav"), "-af",
                                  "volume=enable='lt(t,1)':volume=0", "-c:a", "pcm_s16le", file("zeros.wav")}));
    // The voice over plucked notes all along: no stretch holds a noise alone.
    QVERIFY(media::run("ffmpeg", {"-nostdin", "-y", "-loglevel", "error", "-i", file("voiced.wav"), "-f", "lavfi", "-i",
                                  "aevalsrc=exprs='0.1*exp(-5*mod(t,1/3))*sin(2*PI*220*pow(2,mod(floor(t*3)*5,12)/12)*t)'"
                                  ":s=16000:d=" + length,
                                  "-filter_complex", "amix=inputs=2:normalize=0", "-c:a", "pcm_s16le",
                                  file("music.wav")}));
}

void TestNoiseStrip::findsTheNoiseBesideTheWindow()
{
    Page page(m_dir.path());
    QVERIFY(page.read(file("noisy.wav")));
    QSignalSpy chosen(&page.strip, &NoiseStrip::stretchChosen);
    page.strip.findNoise();
    // The answer comes later, from the finder's own thread.
    QCOMPARE(page.strip.message(), texts::tr("qor::NoiseStrip", "Looking for the noise\u2026"));
    QVERIFY(chosen.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(chosen.size(), 1, 10000);
    const auto stretch = chosen.at(0).at(0).value<NoiseStretch>();
    QVERIFY2(stretch.start >= 0 && stretch.end <= 1.5, qPrintable(page.strip.message()));
    QVERIFY(page.strip.message().startsWith(
        texts::before(texts::tr("qor::NoiseFinder", "Noise-only stretch found: %1\u2013%2 (%3 dB)"))));
    QVERIFY(page.strip.pausesDb().has_value());
}

void TestNoiseStrip::findingNothingLeavesTheFieldsAlone()
{
    Page page(m_dir.path());
    QVERIFY(page.read(file("music.wav")));
    QSignalSpy chosen(&page.strip, &NoiseStrip::stretchChosen);
    page.strip.findNoise();
    QTRY_COMPARE_WITH_TIMEOUT(page.strip.message(), texts::tr("qor::NoiseFinder", "No steady noise-only stretch found."), 10000);
    QVERIFY(chosen.isEmpty());
    QVERIFY(page.extras.suggestionLabel()->text().isEmpty());
    QVERIFY(!page.extras.useButton()->isEnabled());
}

void TestNoiseStrip::suggestionOnlyByUseIt_data()
{
    QTest::addColumn<QString>("recording");
    QTest::addColumn<QString>("typed"); // the field's text before the stretch is found
    QTest::addColumn<int>("cleaner");   // the one suggested
    QTest::addColumn<QString>("value");
    // A voice 7 dB above loud hiss: sox's noise profile, light; 23 dB above quiet hiss: the
    // spectral cleaner, which the last round's "no cleaning" gave up.
    QTest::newRow("loud hiss, the default") << "loud.wav" << "0.21" << int(Cleaner::NoiseProfile) << "0.1";
    QTest::newRow("loud hiss, a typed value") << "loud.wav" << "0.3" << int(Cleaner::NoiseProfile) << "0.1";
    QTest::newRow("quiet hiss, a typed value") << "noisy.wav" << "0.3" << int(Cleaner::Spectral) << "0.21";
}

void TestNoiseStrip::suggestionOnlyByUseIt()
{
    QFETCH(QString, recording);
    QFETCH(QString, typed);
    QFETCH(int, cleaner);
    QFETCH(QString, value);
    Page page(m_dir.path());
    QVERIFY(page.read(file(recording)));
    page.removalValue.setText(typed);
    page.extras.setCleaner(Cleaner::Automatic);
    page.strip.findNoise();
    QTRY_VERIFY_WITH_TIMEOUT(!page.extras.suggestionLabel()->text().isEmpty(), 10000);
    // The sentence in the language the test runs in, its numbers left open.
    const auto said = [](const char *source) { return texts::tr("qor::RemovalSuggestion", source); };
    const QString ratio = texts::pattern(said("speech %1 dB above the noise"), {QStringLiteral("([0-9]+)")});
    const CleaningSuggestion expected{Cleaner(cleaner), value.toDouble()};
    const QRegularExpression suggestion(
        "^"
        + texts::pattern(said("Suggested for this recording: %1, %2 (%3)"),
                         {QRegularExpression::escape(cleanerWord(Cleaner(cleaner))),
                          QRegularExpression::escape(strengthWord(expected.value)), ratio})
        + "$");
    const auto match = suggestion.match(page.extras.suggestionLabel()->text());
    QVERIFY2(match.hasMatch(), qPrintable(page.extras.suggestionLabel()->text()));
    // Never changed behind the user's back.
    QCOMPARE(page.removalValue.text(), typed);
    QCOMPARE(page.extras.cleaner(), Cleaner::Automatic);
    QVERIFY(page.extras.useButton()->isEnabled());
    page.extras.useButton()->click();
    QCOMPARE(page.removalValue.text(), value);
    QCOMPARE(int(page.extras.cleaner()), cleaner);
    QCOMPARE(page.extras.cleanerBox()->currentText(), cleanerName(Cleaner(cleaner)));
    // Another recording: the suggestion goes until its stretch is known.
    page.strip.setSource(file("zeros.wav"));
    QVERIFY(page.extras.suggestionLabel()->text().isEmpty());
    QVERIFY(!page.extras.useButton()->isEnabled());
}

void TestNoiseStrip::previewRefusesAStretchWithoutNoise_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("message");
    QTest::newRow("digital zeros") << "00:00:00" << "00:00:01"
                                   << texts::tr("qor::NoiseStretch",
                                                "The noise stretch %1 is silent: it holds no noise to take a "
                                                "profile of. Mark a stretch where only the noise can be heard.")
                                          .arg(texts::decimals("0:00.0\u20130:01.0"));
    QTest::newRow("the hiss") << "00:00:01.1" << "00:00:01.4" << texts::tr("qor::NoiseStrip", "Playing the preview...");
}

void TestNoiseStrip::previewRefusesAStretchWithoutNoise()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, message);
    Page page(m_dir.path());
    QVERIFY(page.read(file("zeros.wav")));
    page.strip.preview(start, end, QStringLiteral("0.21"));
    QTRY_COMPARE_WITH_TIMEOUT(page.strip.message(), message, 20000);
}

QTEST_MAIN(TestNoiseStrip)
#include "tst_noisestrip.moc"
