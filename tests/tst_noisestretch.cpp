// The noise stretch typed on the noise page: times read as ffmpeg reads them, checked against
// the recording's length, and the texts that show times back to the user.
#include "core/noise/noisestretch.h"

#include <QtTest>

using namespace qor;

// Calls the parsing, checking and formatting functions directly with texts and numbers; no
// recording is opened, and lengths are simply passed in.
class TestNoiseStretch : public QObject
{
    Q_OBJECT
private slots:
    void parsing_data();
    void parsing();
    void checking_data();
    void checking();
    void fieldTimes_data();
    void fieldTimes();
    void lengthsAndPoints_data();
    void lengthsAndPoints();
    void pointsInPortuguese();
};

// The parts count from the right: seconds, minutes, hours. Minutes and seconds have to stay below
// 60 when they stand in a clock time, while plain seconds and hours have no such limit: "65" is
// read, "0:60" is not.
void TestNoiseStretch::parsing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<bool>("readable");

    QTest::newRow("hours, minutes, seconds") << "01:02:03" << 3723.0 << true;
    QTest::newRow("with a fraction") << "00:00:07.25" << 7.25 << true;
    // 100 × 3600 = 360000.
    QTest::newRow("hours past 99") << "100:00:00" << 360000.0 << true;
    QTest::newRow("one-digit parts") << "1:2:3" << 3723.0 << true;
    QTest::newRow("minutes and seconds") << "01:30.5" << 90.5 << true;
    QTest::newRow("plain seconds") << "65" << 65.0 << true;
    QTest::newRow("seconds with a fraction") << "65.5" << 65.5 << true;
    QTest::newRow("a dot and no digits") << "5." << 5.0 << true;
    QTest::newRow("blanks around") << "  00:00:02 " << 2.0 << true;
    // Reading a negative time succeeds; it is checkNoiseStretch that refuses it, so that the user
    // gets a message of its own for it.
    QTest::newRow("negative") << "-00:00:02" << -2.0 << true;
    QTest::newRow("sixty minutes") << "1:60:00" << 0.0 << false;
    QTest::newRow("sixty seconds") << "0:60" << 0.0 << false;
    // With two parts the first is minutes, so 90 is out of range and is not carried over into
    // hours.
    QTest::newRow("ninety minutes without hours") << "90:00" << 0.0 << false;
    QTest::newRow("fraction alone") << ".5" << 0.0 << false;
    QTest::newRow("decimal comma") << "1,5" << 0.0 << false;
    // QString's own number reading would take this as 10, so it cannot be relied on alone to tell
    // what is a time.
    QTest::newRow("exponent") << "1e1" << 0.0 << false;
    QTest::newRow("four parts") << "1:2:3:4" << 0.0 << false;
    QTest::newRow("words") << "two seconds" << 0.0 << false;
    QTest::newRow("empty") << "" << 0.0 << false;
}

void TestNoiseStretch::parsing()
{
    QFETCH(QString, text);
    QFETCH(double, seconds);
    QFETCH(bool, readable);
    const auto parsed = parseFfmpegTime(text);
    QCOMPARE(parsed.has_value(), readable);
    // For refused texts the seconds column is just a filler and is not compared.
    if (readable)
        QCOMPARE(*parsed, seconds);
}

// An expectedEnd of -1 marks a refusal, and expectedStart is then not looked at. The messages show
// times in the field's form, so a typed "5" comes back as 00:00:05.
void TestNoiseStretch::checking_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<double>("recording"); // seconds; 0 when unknown
    QTest::addColumn<double>("expectedStart");
    QTest::addColumn<double>("expectedEnd"); // -1 when refused
    QTest::addColumn<bool>("clipped");
    QTest::addColumn<QString>("message");

    QTest::newRow("the page's defaults") << "00:00:00" << "00:00:01" << 20.0 << 0.0 << 1.0 << false << "";
    QTest::newRow("the end is an end, not a length")
        << "00:00:07.2" << "00:00:09.4" << 20.0 << 7.2 << 9.4 << false << "";
    QTest::newRow("seconds and clock times mixed") << "7" << "00:00:09" << 20.0 << 7.0 << 9.0 << false << "";
    // With a length of 0 there is nothing to clip to, and the stretch is taken as typed.
    QTest::newRow("length unknown") << "00:01:00" << "00:01:02" << 0.0 << 60.0 << 62.0 << false << "";
    // The start, 19, lies inside the 20.5 s, so the stretch is kept and its end pulled from 25 to
    // 20.5.
    QTest::newRow("ends past the end: clipped") << "00:00:19" << "00:00:25" << 20.5 << 19.0 << 20.5 << true << "";
    QTest::newRow("ends exactly at the end") << "00:00:19" << "00:00:20" << 20.0 << 19.0 << 20.0 << false << "";
    QTest::newRow("end before start")
        << "00:00:05" << "00:00:03" << 20.0 << 0.0 << -1.0 << false
        << "The noise end time (00:00:03) must come after the noise start time (00:00:05).";
    // The two are compared as times, not as texts; equal ones leave an empty stretch, which is
    // refused.
    QTest::newRow("end equal to start")
        << "00:00:05" << "5" << 20.0 << 0.0 << -1.0 << false
        << "The noise end time (00:00:05) must come after the noise start time (00:00:05).";
    QTest::newRow("outside the recording")
        << "00:00:30" << "00:00:32" << 20.0 << 0.0 << -1.0 << false
        << "The noise stretch 00:00:30\u201300:00:32 lies outside the recording (0:20 long).";
    // Starting at 20 of 20 s leaves nothing once the end is clipped, so this counts as outside.
    QTest::newRow("starts at the very end")
        << "00:00:20" << "00:00:21" << 20.0 << 0.0 << -1.0 << false
        << "The noise stretch 00:00:20\u201300:00:21 lies outside the recording (0:20 long).";
    // 3725.4 s is 1 h, 2 min and 5.4 s, shown in whole seconds as 1:02:05; the start at 7200 s is
    // well past it.
    QTest::newRow("outside an hour-long recording")
        << "02:00:00" << "02:00:01.5" << 3725.4 << 0.0 << -1.0 << false
        << "The noise stretch 02:00:00\u201302:00:01.5 lies outside the recording (1:02:05 long).";
    QTest::newRow("negative start") << "-1" << "00:00:01" << 20.0 << 0.0 << -1.0 << false
                                    << "The noise start time cannot be negative.";
    QTest::newRow("negative end") << "00:00:00" << "-00:00:01" << 20.0 << 0.0 << -1.0 << false
                                  << "The noise end time cannot be negative.";
    QTest::newRow("unreadable start")
        << "0:0:0:1" << "00:00:01" << 20.0 << 0.0 << -1.0 << false
        << "The noise start time \u201c0:0:0:1\u201d is not a time: type it as 00:01:05.5 or in seconds, as 65.5.";
    // The blanks around the text are gone in the message, while the comma stays as typed.
    QTest::newRow("unreadable end")
        << "00:00:00" << " 1,5 " << 20.0 << 0.0 << -1.0 << false
        << "The noise end time \u201c1,5\u201d is not a time: type it as 00:01:05.5 or in seconds, as 65.5.";
    QTest::newRow("empty end") << "00:00:00" << "" << 20.0 << 0.0 << -1.0 << false << "Type the noise end time.";
}

void TestNoiseStretch::checking()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(double, recording);
    QFETCH(double, expectedStart);
    QFETCH(double, expectedEnd);
    QFETCH(bool, clipped);
    QFETCH(QString, message);

    const NoiseStretchCheck check = checkNoiseStretch(start, end, recording);
    QCOMPARE(check.message, message);
    QCOMPARE(check.clippedToEnd, clipped);
    if (expectedEnd < 0) {
        QVERIFY(!check.ok());
    } else {
        // Has to hold before the stretch is read: a refused check has no stretch to look into.
        QVERIFY(check.ok());
        QCOMPARE(check.stretch->start, expectedStart);
        QCOMPARE(check.stretch->end, expectedEnd);
    }
}

void TestNoiseStretch::fieldTimes_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("text");

    QTest::newRow("zero") << 0.0 << "00:00:00";
    QTest::newRow("whole seconds") << 7.0 << "00:00:07";
    QTest::newRow("tenths") << 7.2 << "00:00:07.2";
    QTest::newRow("hundredths") << 7.25 << "00:00:07.25";
    // 7200.4 ms round to 7200, and zeros at the end of the fraction are dropped.
    QTest::newRow("below a millisecond rounds") << 7.2004 << "00:00:07.2";
    // Rounding has to come before splitting into parts: 59.9996 s become 60000 ms and so one
    // minute, where the other order could show sixty seconds, which the field would refuse to
    // read.
    QTest::newRow("rounding carries into the minute") << 59.9996 << "00:01:00";
    QTest::newRow("hours") << 3723.5 << "01:02:03.5";
    QTest::newRow("negative shows zero") << -1.0 << "00:00:00";
}

void TestNoiseStretch::fieldTimes()
{
    QFETCH(double, seconds);
    QFETCH(QString, text);
    // Both sides are compared in whole milliseconds because the text keeps no more: 7.2004 shows
    // as 7.2, and both give 7200. Negative times are left out, as they show as zero.
    QCOMPARE(formatFieldTime(seconds), text);
    // What the field shows reads back as the same time.
    if (seconds >= 0)
        QCOMPARE(qRound64(parseFfmpegTime(text).value_or(-1) * 1000), qRound64(seconds * 1000));
}

void TestNoiseStretch::lengthsAndPoints_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("point");

    QTest::newRow("short") << 7.24 << "0:07" << "0:07.2";
    QTest::newRow("rounds to the nearest") << 19.96 << "0:20" << "0:20.0";
    QTest::newRow("minutes") << 724.0 << "12:04" << "12:04.0";
    QTest::newRow("hours") << 3723.46 << "1:02:03" << "1:02:03.5";
}

void TestNoiseStretch::pointsInPortuguese()
{
    // Brazilians write a decimal comma; the window's language decides.
    const QLocale before;
    // This default holds for the whole process, so it is put back before the comparison; a failing
    // QCOMPARE leaves the function and would pass the comma on to later tests.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const QString point = formatStretchPoint(3723.46);
    QLocale::setDefault(before);
    QCOMPARE(point, QStringLiteral("1:02:03,5"));
}

void TestNoiseStretch::lengthsAndPoints()
{
    QFETCH(double, seconds);
    QFETCH(QString, length);
    QFETCH(QString, point);
    QCOMPARE(formatRecordingLength(seconds), length);
    QCOMPARE(formatStretchPoint(seconds), point);
}

// No application object is made: nothing tested here waits for events.
QTEST_APPLESS_MAIN(TestNoiseStretch)
#include "tst_noisestretch.moc"
