// The removal value suggested from a recording's speech-to-noise ratio, and its words.
#include "core/noise/removalsuggestion.h"

#include <QtTest>

using namespace qor;

namespace {

// The suggestion's words, in the language the test runs in; the numbers are the test's own.
QString said(const char *source)
{
    return QCoreApplication::translate("qor::RemovalSuggestion", source);
}

} // namespace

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
    QTest::addColumn<double>("value"); // 0: no cleaning
    QTest::addColumn<QString>("text");

    // A voice far above its noise: sox's noisered harms it at every amount, so none is offered.
    const QString none = said("Suggested for this recording: no cleaning (speech %1 dB above the noise: cleaning "
                              "would take more of the voice than of the noise)");
    const QString some = said("Suggested for this recording: %1 (%2)");
    const QString above = said("speech %1 dB above the noise"), below = said("speech %1 dB below the noise");
    QTest::newRow("clean") << 34.0 << 0.0 << none.arg(34);
    QTest::newRow("at the step") << 15.0 << 0.0 << none.arg(15);
    QTest::newRow("rounded to the step") << 14.5 << 0.0 << none.arg(15);
    QTest::newRow("under the step") << 14.4 << 0.1 << some.arg(QLocale().toString(0.1), above.arg(14));
    QTest::newRow("noisy") << 9.8 << 0.1 << some.arg(QLocale().toString(0.1), above.arg(10));
    QTest::newRow("the noise louder") << -3.0 << 0.1 << some.arg(QLocale().toString(0.1), below.arg(3));
}

void TestRemovalSuggestion::suggestion()
{
    QFETCH(double, snrDb);
    QFETCH(double, value);
    QFETCH(QString, text);
    const std::optional<double> suggested = suggestedRemovalValue(snrDb);
    QCOMPARE(suggested.has_value(), value > 0);
    if (suggested) {
        QCOMPARE(*suggested, value);
        // Never the page's default: the default is for when nothing is known of the recording.
        QVERIFY(*suggested < 0.21);
    }
    QCOMPARE(describeSuggestion(snrDb), text);
}

QTEST_GUILESS_MAIN(TestRemovalSuggestion)
#include "tst_removalsuggestion.moc"
