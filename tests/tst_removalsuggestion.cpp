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
    QTest::addColumn<int>("cleaner");    // Cleaner; -1: no cleaning
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    const QString some = said("Suggested for this recording: %1, %2 (%3)");
    const QString above = said("speech %1 dB above the noise"), below = said("speech %1 dB below the noise");
    const QString spectral = word("spectral"), profile = word("noise profile");
    const QString light = said("light"), veryLight = said("very light"), medium = said("medium");
    const int steady = int(NoiseSteadiness::Steady);
    const int sox = int(Cleaner::NoiseProfile), fft = int(Cleaner::Spectral);

    // The last round read the voice from the loudest tenth, 7 to 8.5 dB high, and left 39 of 56
    // recordings alone; a voice well above its hiss is cleaned now, gently and spectrally.
    QTest::newRow("hiss 22 dB under the speech: spectral, not left alone")
        << 22.4 << steady << fft << 0.21 << some.arg(spectral, medium, above.arg(22));
    QTest::newRow("a clean recording, 30 dB: still the spectral cleaner, which harmed none")
        << 30.0 << steady << fft << 0.21 << some.arg(spectral, medium, above.arg(30));
    // A steady tone at 10 dB was left alone, though cleaning it gains +13 dB and more.
    QTest::newRow("a steady 1 kHz tone at 10 dB: the noise profile")
        << 10.0 << steady << sox << 0.02 << some.arg(profile, veryLight, above.arg(10));
    // noisered wins clearly under a loud noise: rain, fans, hiss as loud as the voice.
    QTest::newRow("heavy rain at 6 dB: the noise profile")
        << 6.0 << steady << sox << 0.02 << some.arg(profile, veryLight, above.arg(6));
    QTest::newRow("the noise louder than the voice")
        << -3.0 << steady << sox << 0.02 << some.arg(profile, veryLight, below.arg(3));
    QTest::newRow("at the step")
        << 11.0 << steady << sox << 0.02 << some.arg(profile, veryLight, above.arg(11));
    QTest::newRow("rounded over the step")
        << 11.5 << steady << fft << 0.21 << some.arg(spectral, medium, above.arg(12));
    // Mains hum, a car, HVAC rumble, a fan that ramps up: more than a touch of noisered took some of
    // the voice's spectrum.
    QTest::newRow("mains hum at 4 dB: the noise profile, very light")
        << 4.4 << steady << sox << 0.02 << some.arg(profile, veryLight, above.arg(4));
    QTest::newRow("HVAC rumble at 8 dB: the noise profile, very light")
        << 7.7 << steady << sox << 0.02 << some.arg(profile, veryLight, above.arg(8));
    // Hum, clicks, a fan ramping up, room tone: afftdn with the stretch's spectrum wins above 11 dB.
    QTest::newRow("50 Hz hum at 18 dB: spectral")
        << 18.5 << steady << fft << 0.21 << some.arg(spectral, medium, above.arg(19));
    // Noise that is not steady: noisered made every one worse (down to -5.7 dB); afftdn without
    // a sampled profile does no harm, and the suggestion says why.
    QTest::newRow("a fridge cycling on and off")
        << 27.0 << int(NoiseSteadiness::Cycling) << fft << 0.1
        << some.arg(spectral, light,
                    said("the noise cycles on and off, so a profile of one stretch would not fit the rest"));
    QTest::newRow("a camera's zoom and autofocus motors, at a low ratio too")
        << 8.0 << int(NoiseSteadiness::Bursts) << fft << 0.1
        << some.arg(spectral, light,
                    said("the noise comes in bursts, so a profile of one stretch would not fit the rest"));
    QTest::newRow("electrical crackle")
        << 17.0 << int(NoiseSteadiness::Crackle) << fft << 0.05
        << some.arg(spectral, veryLight,
                    said("the noise crackles, so a profile of one stretch would not fit the rest and a light "
                         "touch keeps the voice"));
}

void TestRemovalSuggestion::suggestion()
{
    QFETCH(double, snrDb);
    QFETCH(int, steadiness);
    QFETCH(int, cleaner);
    QFETCH(double, value);
    QFETCH(QString, text);
    const CleaningSuggestion suggested = suggestCleaning(snrDb, NoiseSteadiness(steadiness));
    QCOMPARE(suggested.cleans(), cleaner >= 0);
    if (suggested.cleans()) {
        QCOMPARE(int(*suggested.cleaner), cleaner);
        QCOMPARE(suggested.value, value);
        QVERIFY(*suggested.cleaner != Cleaner::Automatic);
    }
    QCOMPARE(describeSuggestion(suggested), text);
    // The finder's answer leads to the same suggestion.
    const FoundNoise found{{1, 2}, -40, -40 + snrDb, NoiseSteadiness(steadiness)};
    QCOMPARE(suggestCleaning(found).cleaner, suggested.cleaner);
    QCOMPARE(suggestCleaning(found).value, suggested.value);
    // Callers that know the ratio alone get the value for a steady noise.
    if (steadiness == int(NoiseSteadiness::Steady))
        QCOMPARE(suggestedRemovalValue(snrDb).value_or(0), value);
}

void TestRemovalSuggestion::valueOfAChosenCleaner_data()
{
    QTest::addColumn<int>("cleaner");
    QTest::addColumn<double>("snrDb");
    QTest::addColumn<double>("value");
    QTest::newRow("the noise profile where the spectral cleaner is suggested")
        << int(Cleaner::NoiseProfile) << 20.0 << 0.02;
    QTest::newRow("the spectral cleaner where the noise profile is suggested") << int(Cleaner::Spectral) << 5.0 << 0.21;
    QTest::newRow("automatic: the suggestion's") << int(Cleaner::Automatic) << 5.0 << 0.02;
}

void TestRemovalSuggestion::valueOfAChosenCleaner()
{
    QFETCH(int, cleaner);
    QFETCH(double, snrDb);
    QFETCH(double, value);
    QCOMPARE(ruleValue(Cleaner(cleaner), snrDb), value);
}

QTEST_GUILESS_MAIN(TestRemovalSuggestion)
#include "tst_removalsuggestion.moc"
