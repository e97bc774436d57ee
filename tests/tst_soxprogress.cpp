// What sox -S prints, as captured from a real run: its per cent, the time left measured on the
// wall clock, and a failure said at the end of the readout's line, which is still read as sox's
// failure.
#include "core/process/ffmpegprogress.h"
#include "core/process/soxprogress.h"
#include "core/process/stepprogress.h"
#include "core/process/toolrun.h"

#include <QtTest>

using namespace qor;

namespace {

const QByteArray Header = "\nInput File     : 'talk.wav'\nChannels       : 1\nSample Rate    : 44100\n"
                          "Duration       : 00:01:00.00 = 2646000 samples = 4500 CDDA sectors\n\n";
QByteArray soxLine(const char *percent, const char *left)
{
    return QByteArray("\rIn:") + percent + "% 00:00:25.63 [" + left + "] Out:1.13M [-=====|=====-]        Clip:0    ";
}

} // namespace

class TestSoxProgress : public QObject
{
    Q_OBJECT
private slots:
    void readout_data();
    void readout();
    void wholeJobTimeLeft();
    void failureAfterTheReadout();
};

void TestSoxProgress::readout_data()
{
    QTest::addColumn<QList<QByteArray>>("chunks");
    QTest::addColumn<QList<qint64>>("elapsed");
    QTest::addColumn<int>("percent");      // -1: none yet
    QTest::addColumn<int>("secondsLeft");  // -1: not yet steady
    QTest::newRow("header only") << QList<QByteArray>{Header} << QList<qint64>{10} << -1 << -1;
    QTest::newRow("first readout, too soon")
        << QList<QByteArray>{Header + soxLine("0.00", "00:01:00.00")} << QList<qint64>{10} << 0 << -1;
    QTest::newRow("a quarter after 5 s")
        << QList<QByteArray>{Header, soxLine("25.0", "00:00:45.00")} << QList<qint64>{10, 5000} << 25 << 15;
    QTest::newRow("cut across reads")
        << QList<QByteArray>{Header + "\rIn:4", "2.7% 00:00:25.63 [00:00:34.37] Out:1.13M", "  Clip:0    "}
        << QList<qint64>{10, 2000, 2000} << 42 << 3;
    QTest::newRow("done") << QList<QByteArray>{Header, soxLine("100", "00:00:00.00") + "\nDone.\n"}
                          << QList<qint64>{10, 8000} << 100 << 0;
}

void TestSoxProgress::readout()
{
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(QList<qint64>, elapsed);
    SoxProgress progress;
    for (qsizetype i = 0; i < chunks.size(); ++i)
        progress.feed(chunks[i], elapsed[i]);
    QTEST(progress.percent().value_or(-1), "percent");
    QTEST(progress.secondsLeft().value_or(-1), "secondsLeft");
}

void TestSoxProgress::wholeJobTimeLeft()
{
    // Step 2 of 4, 10 s in and 30 s to go, after a first step of 20 s: the two steps left are
    // taken to last as the average so far, (20 + 40) / 2.
    const StepReadout step{2, 4, 25, 30};
    QCOMPARE(wholeJobSecondsLeft(step, 30000, 10000), std::optional<int>(30 + 2 * 30));
    // The last step: its own time left is the job's.
    QCOMPARE(wholeJobSecondsLeft({4, 4, 25, 30}, 30000, 10000), std::nullopt);
    QCOMPARE(wholeJobSecondsLeft({2, 4, 25, std::nullopt}, 30000, 10000), std::nullopt);
    QCOMPARE(describeJob(step, 90), QCoreApplication::translate("qor::FfmpegProgress", "%1 \u00b7 whole job: about %2 left")
                                        .arg(describeStep(step), formatTimeLeft(90)));
}

void TestSoxProgress::failureAfterTheReadout()
{
    // sox -S on a full disk: the failure follows the readout on its line, and sox says "Done." after.
    ToolMessages messages;
    messages.feed(Header + soxLine("0.00", "00:00:05.00")
                  + "sox FAIL sox: `/small/o.wav' error writing output file: No space left on device\nDone.\n");
    QCOMPARE(messages.failureLine(),
             QStringLiteral("sox FAIL sox: `/small/o.wav' error writing output file: No space left on device"));
    QCOMPARE(messages.lastMessage(), messages.failureLine());
}

QTEST_MAIN(TestSoxProgress)
#include "tst_soxprogress.moc"
