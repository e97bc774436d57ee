// The cleaner and removal value suggested for a recording, and their words. Each row is a kind
// of recording the rule was measured on (docs/benchmarks-noise.md), with the speech-to-noise
// ratio the finder gives it; the rows named after a failure are the recordings the last round
// got wrong.
#include "core/noise/removalsuggestion.h"

#include <QtTest>

using namespace qor;

namespace {

// The suggestion's words, in the language the test runs in; the numbers are the test's own.
QString said(const char *source)
{
    return QCoreApplication::translate("qor::RemovalSuggestion", source);
}

QString word(const char *source)
{
    return QCoreApplication::translate("qor::Cleaner", source);
}

} // namespace

class TestRemovalSuggestion : public QObject
{
    Q_OBJECT
private slots:
    void suggestion_data();
    void suggestion();
    void valueOfAChosenCleaner_data();
    void valueOfAChosenCleaner();
};

void TestRemovalSuggestion::suggestion_data()
{
    QTest::addColumn<double>("snrDb");
    QTest::addColumn<int>("steadiness"); // NoiseSteadiness
    QTest::addColumn<double>("lowShareDb");
    QTest::addColumn<int>("cleaner"); // Cleaner; -1: no cleaning
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("knownFailure"); // why the rule still suggests otherwise

    const QString some = said("Suggested for this recording: %1, %2 (%3)");
    const QString above = said("speech %1 dB above the noise"), below = said("speech %1 dB below the noise");
    const QString spectral = word("spectral"), profile = word("noise profile");
    const QString light = said("light"), veryLight = said("very light"), medium = said("medium");
    const int steady = int(NoiseSteadiness::Steady);
    const int sox = int(Cleaner::NoiseProfile), fft = int(Cleaner::Spectral);
    const QString none;

    // The last round read the voice from the loudest tenth, 7 to 8.5 dB high, and left 39 of 56
    // recordings alone; a voice well above its hiss is cleaned now, spectrally.
    QTest::newRow("hiss 22 dB under the speech: spectral, not left alone")
        << 22.4 << steady << 0.2 << fft << 0.21 << some.arg(spectral, medium, above.arg(22)) << none;
    QTest::newRow("a clean recording, 30 dB: still the spectral cleaner, which harmed none")
        << 30.0 << steady << 0.2 << fft << 0.21 << some.arg(spectral, medium, above.arg(30)) << none;
    // A steady tone at 10 dB was left alone, though cleaning it gains +13 dB and more; noisered wins
    // clearly under loud noise with little under 250 Hz: a tone, rain, hiss as loud as the voice.
    QTest::newRow("a steady 1 kHz tone at 10 dB: the noise profile")
        << 10.0 << steady << 0.0 << sox << 0.1 << some.arg(profile, light, above.arg(10)) << none;
    QTest::newRow("heavy rain at 6 dB: the noise profile")
        << 6.0 << steady << 0.8 << sox << 0.1 << some.arg(profile, light, above.arg(6)) << none;
    QTest::newRow("hiss louder than the voice")
        << -3.0 << steady << 0.2 << sox << 0.1 << some.arg(profile, light, below.arg(3)) << none;
    QTest::newRow("at the step") << 11.0 << steady << 0.0 << sox << 0.1 << some.arg(profile, light, above.arg(11))
                                 << none;
    QTest::newRow("rounded over the step")
        << 11.5 << steady << 0.0 << fft << 0.21 << some.arg(spectral, medium, above.arg(12)) << none;
    // A fan under a voice barely above it: afftdn gained more (+4.1 against +2.2 dB), and a fan that
    // ramps up lost segmental SNR under noisered from 0.05 on.
    QTest::newRow("a fan at 8 dB: spectral, medium")
        << 8.3 << steady << 8.4 << fft << 0.21 << some.arg(spectral, medium, above.arg(8)) << none;
    // Mains hum under a voice barely above it: a touch of noisered, more took the voice's spectrum.
    QTest::newRow("mains hum at 4 dB: the noise profile, very light")
        << 4.4 << steady << 12.0 << sox << 0.02 << some.arg(profile, veryLight, above.arg(4)) << none;
    // Deep rumble: noisered took log-spectral distance at every value (a car at 8 kHz, -0.26 dB).
    QTest::newRow("a car interior at 6 dB: spectral, very light")
        << 5.5 << steady << 13.9 << fft << 0.03 << some.arg(spectral, veryLight, above.arg(6)) << none;
    QTest::newRow("HVAC rumble at 7 dB: spectral, very light")
        << 7.4 << steady << 16.0 << fft << 0.03 << some.arg(spectral, veryLight, above.arg(7)) << none;
    // Hum under a voice well above it: afftdn from 0.05 on took the voice under hum with a fan.
    QTest::newRow("50 Hz hum at 18 dB: spectral, very light")
        << 18.5 << steady << 13.6 << fft << 0.03 << some.arg(spectral, veryLight, above.arg(19)) << none;
    QTest::newRow("hum with fan noise at 16 dB: spectral, very light")
        << 16.4 << steady << 10.6 << fft << 0.03 << some.arg(spectral, veryLight, above.arg(16)) << none;
    // Noise that is not steady: noisered made every one worse (down to -5.7 dB); afftdn without
    // a sampled profile does no harm, and the suggestion says why.
    QTest::newRow("a fridge cycling on and off")
        << 10.5 << int(NoiseSteadiness::Cycling) << 0.1 << fft << 0.1
        << some.arg(spectral, light,
                    said("the noise cycles on and off, so a profile of one stretch would not fit the rest"))
        << none;
    QTest::newRow("a camera's zoom and autofocus motors, at a low ratio too")
        << 8.0 << int(NoiseSteadiness::Bursts) << 0.2 << fft << 0.1
        << some.arg(spectral, light,
                    said("the noise comes in bursts, so a profile of one stretch would not fit the rest"))
        << none;
    QTest::newRow("electrical crackle")
        << 17.0 << int(NoiseSteadiness::Crackle) << 0.2 << fft << 0.05
        << some.arg(spectral, veryLight,
                    said("the noise crackles, so a profile of one stretch would not fit the rest and a light "
                         "touch keeps the voice"))
        << none;
    // Failures left, from the held-back part: what the rule should have said, and why it does not.
    const QString noCleaning = said("Suggested for this recording: no cleaning (speech %1 dB above the noise: cleaning "
                                    "would take more of the voice than of the noise)");
    QTest::newRow("mains hum at 9 dB that every cleaner harms (book-hum50-5db, held back)")
        << 8.7 << steady << 13.6 << -1 << 0.0 << noCleaning.arg(9)
        << QStringLiteral("noisered at 0.02 takes 0.46 dB of log-spectral distance and afftdn at 0.03 0.18 dB; under "
                          "hum at 4 and 9 dB on the tuned part (espeak-hum60-5db, espeak-hum60) noisered did no harm");
    QTest::newRow("a car interior at 8 dB that every cleaner harms (book-car, held back)")
        << 7.6 << steady << 14.5 << -1 << 0.0 << noCleaning.arg(8)
        << QStringLiteral("afftdn at 0.03 takes 0.12 dB of log-spectral distance; under the tuned car (cards-car-8k) "
                          "it did no harm");
    QTest::newRow("a cycling fridge judged steady (book-fridge, held back)")
        << 8.2 << steady << 11.3 << -1 << 0.0 << noCleaning.arg(8)
        << QStringLiteral("the finder judges the fridge steady (its off time keeps a room tone within 12 dB), and "
                          "every cleaner from its stretch takes 2.5 dB of segmental SNR and more");
    QTest::newRow("electrical crackle that every cleaner harms (cards-crackle, held back)")
        << 15.6 << int(NoiseSteadiness::Crackle) << 0.2 << -1 << 0.0 << noCleaning.arg(16)
        << QStringLiteral("afftdn at 0.03 and 0.05 takes 0.45 and 0.95 dB of segmental SNR, where it gained on the "
                          "tuned crackle (espeak-crackle)");
    // From the second held-back part, measured once at the end.
    QTest::newRow("a van on a motorway at 1 dB, read as hum (espeak-nl-van, second held-back part)")
        << 1.3 << steady << 13.6 << fft << 0.03 << some.arg(spectral, veryLight, above.arg(1))
        << QStringLiteral("13.6 dB low is mains hum's colour, so noisered is suggested, and takes 0.45 dB of "
                          "log-spectral distance; afftdn at 0.03 gains 1.3 dB and does no harm");
    QTest::newRow("two voices in a van at 9 dB, read as hum (espeak-two-voices-van, second held-back part)")
        << 9.1 << steady << 13.0 << fft << 0.03 << some.arg(spectral, veryLight, above.arg(9))
        << QStringLiteral("noisered at 0.02 takes 0.31 dB of log-spectral distance; afftdn at 0.03 does no harm");
    QTest::newRow("a steady 440 Hz tone at 8 dB (pause-book-tone440, second held-back part)")
        << 8.4 << steady << 0.4 << fft << 0.03 << some.arg(spectral, veryLight, above.arg(8))
        << QStringLiteral("noisered gains 11.8 dB but takes 1.05 dB of log-spectral distance at 0.1 (0.45 at 0.02), "
                          "where it did none under the 1 kHz tone; only afftdn at 0.03 does no harm");
    QTest::newRow("organ chords taken for a steady noise (espeak-organ, second held-back part)")
        << 8.3 << steady << 2.8 << fft << 0.03 << some.arg(spectral, veryLight, above.arg(8))
        << QStringLiteral("the finder takes organ chords held 2.4 s for a steady noise; noisered takes 0.48 dB of "
                          "log-spectral distance, afftdn at 0.03 does no harm");
}

void TestRemovalSuggestion::suggestion()
{
    QFETCH(double, snrDb);
    QFETCH(int, steadiness);
    QFETCH(double, lowShareDb);
    QFETCH(int, cleaner);
    QFETCH(double, value);
    QFETCH(QString, text);
    QFETCH(QString, knownFailure);
    const CleaningSuggestion suggested = suggestCleaning(snrDb, NoiseSteadiness(steadiness), lowShareDb);
    // The finder's answer leads to the same suggestion.
    FoundNoise found{{1, 2}, -40, -40 + snrDb, NoiseSteadiness(steadiness)};
    found.lowShareDb = lowShareDb;
    QCOMPARE(suggestCleaning(found).cleaner, suggested.cleaner);
    QCOMPARE(suggestCleaning(found).value, suggested.value);
    const QByteArray why = knownFailure.toUtf8();
    if (!knownFailure.isEmpty())
        QEXPECT_FAIL("", why.constData(), Abort);
    QCOMPARE(describeSuggestion(suggested), text);
    QCOMPARE(suggested.cleans(), cleaner >= 0);
    if (suggested.cleans()) {
        QCOMPARE(int(*suggested.cleaner), cleaner);
        QCOMPARE(suggested.value, value);
        QVERIFY(*suggested.cleaner != Cleaner::Automatic);
    }
    // Callers that know the ratio alone get the value for a steady noise of hiss's colour.
    if (steadiness == int(NoiseSteadiness::Steady) && lowShareDb < SuggestionRule::BrightDb)
        QCOMPARE(suggestedRemovalValue(snrDb).value_or(0), value);
}

void TestRemovalSuggestion::valueOfAChosenCleaner_data()
{
    QTest::addColumn<int>("cleaner");
    QTest::addColumn<double>("snrDb");
    QTest::addColumn<double>("lowShareDb");
    QTest::addColumn<double>("value");
    QTest::newRow("the noise profile where the spectral cleaner is suggested")
        << int(Cleaner::NoiseProfile) << 20.0 << 0.2 << 0.02;
    QTest::newRow("the spectral cleaner where the noise profile is suggested")
        << int(Cleaner::Spectral) << 5.0 << 0.2 << 0.21;
    QTest::newRow("the spectral cleaner under mains hum") << int(Cleaner::Spectral) << 5.0 << 12.0 << 0.03;
    QTest::newRow("automatic: the suggestion's") << int(Cleaner::Automatic) << 5.0 << 0.2 << 0.1;
}

void TestRemovalSuggestion::valueOfAChosenCleaner()
{
    QFETCH(int, cleaner);
    QFETCH(double, snrDb);
    QFETCH(double, lowShareDb);
    QFETCH(double, value);
    QCOMPARE(ruleValue(Cleaner(cleaner), snrDb, NoiseSteadiness::Steady, lowShareDb), value);
}

QTEST_GUILESS_MAIN(TestRemovalSuggestion)
#include "tst_removalsuggestion.moc"
