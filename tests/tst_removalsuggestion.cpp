// The removal value suggested from a recording's speech-to-noise ratio, and its words.
#include "core/removalsuggestion.h"

#include <QtTest>

using namespace qor;

class TestRemovalSuggestion : public QObject
{
    Q_OBJECT
private slots:
    void suggestion_data();
    void suggestion();
};

void TestRemovalSuggestion::suggestion_data()
{
    QTest::addColumn<double>("snrDb");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    // A voice far above its noise: the lightest touch, sox's noisered harms it at any amount.
    QTest::newRow("clean") << 34.0 << 0.02 << "Suggested for this recording: 0.02 (speech 34 dB above the noise)";
    QTest::newRow("at the step") << 15.0 << 0.02 << "Suggested for this recording: 0.02 (speech 15 dB above the noise)";
    QTest::newRow("rounded to the step") << 14.6 << 0.02 << "Suggested for this recording: 0.02 (speech 15 dB above the noise)";
    QTest::newRow("under the step") << 14.4 << 0.1 << "Suggested for this recording: 0.1 (speech 14 dB above the noise)";
    QTest::newRow("noisy") << 9.8 << 0.1 << "Suggested for this recording: 0.1 (speech 10 dB above the noise)";
    QTest::newRow("the noise louder") << -3.0 << 0.1 << "Suggested for this recording: 0.1 (speech 3 dB below the noise)";
}

void TestRemovalSuggestion::suggestion()
{
    QFETCH(double, snrDb);
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(suggestedRemovalValue(snrDb), value);
    QCOMPARE(describeSuggestion(snrDb), text);
    // Never the page's default: the default is for when nothing is known of the recording.
    QVERIFY(suggestedRemovalValue(snrDb) < 0.21);
}

QTEST_GUILESS_MAIN(TestRemovalSuggestion)
#include "tst_removalsuggestion.moc"
