// Reading ffmpeg's progress from what it prints, on captured output: the inputs' durations,
// the "time=" of the progress lines, lines cut across reads, "N/A" values, and output without
// line ends, which is passed over and not kept.
#include "core/process/ffmpegprogress.h"

#include <QtTest>

using namespace qor;

namespace {

// What the step line says of a one-step job at this percentage (-1: unknown), in the language
// the test runs in.
QString stepOfOne(int percent)
{
    // Without a percentage the sentence is a different, shorter one. Context and source text must
    // match the ones FfmpegProgress translates, or the comparison fails in a translated run.
    if (percent < 0)
        return QCoreApplication::translate("qor::FfmpegProgress", "Step %1 of %2").arg(1).arg(1);
    // The last % is literal: only %1 to %3 are replaced, so 33 gives "33%".
    return QCoreApplication::translate("qor::FfmpegProgress", "Step %1 of %2 \u00b7 %3%").arg(1).arg(1).arg(percent);
}

// Two inputs of 2 s and 3 s: the total is 3 s when the longest input counts and 5 s when they are
// summed. The percentages expected below rest on these two numbers.
const QByteArray JoinHeader =
    "Input #0, mov,mp4,m4a,3gp,3g2,mj2, from '/tmp/a.mp4':\n"
    "  Metadata:\n"
    "    major_brand     : isom\n"
    "  Duration: 00:00:02.00, start: 0.000000, bitrate: 205 kb/s\n"
    "  Stream #0:0[0x1](und): Video: h264 (High 4:4:4 Predictive) (avc1 / 0x31637661), yuv444p, 160x120\n"
    "Input #1, mov,mp4,m4a,3gp,3g2,mj2, from '/tmp/b.mp4':\n"
    "  Duration: 00:00:03.00, start: 0.000000, bitrate: 205 kb/s\n"
    "Stream mapping:\n"
    "Press [q] to stop, [?] for help\n";
// Ends in a carriage return, not a newline, as ffmpeg rewrites its status line in place. 1 s is
// 33% of the longest input and 20% of the sum.
const QByteArray ProgressAt1s =
    "frame=   25 fps=0.0 q=28.0 size=       0kB time=00:00:01.00 bitrate=   0.4kbits/s speed=1.9x    \r";
const QByteArray ProgressAt4s =
    "frame=  100 fps= 49 q=28.0 size=      60kB time=00:00:04.00 bitrate= 120.0kbits/s speed=1.9x    \r";
} // namespace

class TestFfmpegProgress : public QObject
{
    Q_OBJECT
private slots:
    void times_data();
    void times();
    void captured_data();
    void captured();
    void timeLeftOnceSteady();
    void overlongLineIsPassedOver_data();
    void overlongLineIsPassedOver();
};

void TestFfmpegProgress::times_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("seconds"); // -1: not a time
    // 1 minute and 2.5 seconds: 60 + 2.5 = 62.5.
    QTest::newRow("full") << "00:01:02.50" << 62.5;
    QTest::newRow("hours") << "01:00:00" << 3600.0;
    // Parts count from the right, so two of them are minutes and seconds: 2 * 60 + 3 = 123.
    QTest::newRow("minutes and seconds") << "02:03" << 123.0;
    QTest::newRow("plain seconds") << "1.5" << 1.5;
    QTest::newRow("typed with blanks") << " 00:00:01 " << 1.0;
    QTest::newRow("N/A") << "N/A" << -1.0;
    QTest::newRow("empty") << "" << -1.0;
    QTest::newRow("too many parts") << "1:2:3:4" << -1.0;
    // The same rules as a typed noise stretch: what ffmpeg itself would not read is no time.
    QTest::newRow("exponent") << "1e1" << -1.0;
    // Behind a colon, seconds have to stay below 60.
    QTest::newRow("sixty seconds") << "00:00:60" << -1.0;
    // Hours may have more than two digits: 100 * 3600 + 0.5.
    QTest::newRow("hours past 99") << "100:00:00.5" << 360000.5;
}

void TestFfmpegProgress::times()
{
    QFETCH(QString, text);
    QFETCH(double, seconds);
    // The result is an optional. The table's -1 stands for an empty one, which cannot clash with a
    // row that expects a time, as those are all positive.
    const auto parsed = parseFfmpegTime(text);
    if (seconds < 0)
        QVERIFY(!parsed);
    else
        QCOMPARE(parsed.value_or(-1), seconds);
}

void TestFfmpegProgress::captured_data()
{
    QTest::addColumn<QByteArrayList>("chunks");
    QTest::addColumn<ProgressHint>("hint");
    QTest::addColumn<int>("percent"); // -1: unknown
    QTest::addColumn<QString>("describe");

    // The default hint measures against the longest input: 1 s of 3 s gives 33.
    const ProgressHint longest;
    // The empty second member means that no length is known beforehand, so the total comes from
    // the Duration lines.
    const ProgressHint sum{ProgressHint::Total::SumOfInputs, std::nullopt};
    QTest::newRow("longest input") << QByteArrayList{JoinHeader, ProgressAt1s} << longest << 33
                                   << stepOfOne(33);
    // The newest time replaces the earlier one: 4 s of 2 + 3 s is 80%, not 1 + 4 s.
    QTest::newRow("a join sums its inputs") << QByteArrayList{JoinHeader, ProgressAt1s, ProgressAt4s} << sum << 80
                                            << stepOfOne(80);
    // The second cut falls inside the time= value, so neither read holds a usable time and the
    // pieces must be put together first.
    QTest::newRow("lines cut across reads")
        << QByteArrayList{JoinHeader.left(200), JoinHeader.mid(200), ProgressAt4s.left(50), ProgressAt4s.mid(50)}
        << sum << 80 << stepOfOne(80);
    // 4 s is past the longest input's 3 s, and the percentage stops at 100.
    QTest::newRow("carriage-return joined lines")
        << QByteArrayList{JoinHeader + ProgressAt1s + ProgressAt4s} << longest << 100 << stepOfOne(100);
    // The N/A duration must not wipe out the 10 s read before it: 2.5 of 10 is 25%.
    QTest::newRow("a picture input says N/A")
        << QByteArrayList{"  Duration: 00:00:10.00, start: 0.0\n  Duration: N/A, bitrate: N/A\n"
                          "frame=1 time=00:00:02.50 bitrate=N/A\r"}
        << longest << 25 << stepOfOne(25);
    // With the total known, a missing time counts as 0%, not as unknown.
    QTest::newRow("progress time N/A") << QByteArrayList{"  Duration: 00:00:10.00,\nframe=0 time=N/A bitrate=N/A\r"}
                                       << longest << 0 << stepOfOne(0);
    // The reverse case: a time is read, but without a total there is nothing to measure it
    // against.
    QTest::newRow("no duration at all") << QByteArrayList{"  Duration: N/A, bitrate: N/A\n" + ProgressAt1s} << longest
                                        << -1 << stepOfOne(-1);
    // A length given in the hint wins over the inputs' durations: 0.5 s of 1 s is 50%, where the
    // header's 3 s would give 16%.
    QTest::newRow("a cut of known length")
        << QByteArrayList{JoinHeader, "size=N/A time=00:00:00.50 bitrate=N/A\r"}
        << ProgressHint{ProgressHint::Total::LongestInput, 1.0} << 50 << stepOfOne(50);
    // The last line holds a time= too, but is no progress line. Were it read, 2 s of 3 s would
    // give 66 instead of 33.
    QTest::newRow("the debug log's other lines are passed over")
        << QByteArrayList{"[h264 @ 0x55] nal_unit_type: 7(SPS), nal_ref_idc: 3\n", JoinHeader, ProgressAt1s,
                          "[out_0_0 @ 0x5] Setting 'time=00:00:02' to value\n"}
        << longest << 33 << stepOfOne(33);
}

void TestFfmpegProgress::captured()
{
    QFETCH(QByteArrayList, chunks);
    QFETCH(ProgressHint, hint);
    QFETCH(int, percent);
    QFETCH(QString, describe);
    FfmpegProgress progress(hint);
    // The clock stands still at 100 for all chunks, so there is no pace to work out and describe()
    // is expected to give the sentence without a time left.
    for (const QByteArray &chunk : chunks)
        progress.feed(chunk, 100);
    QCOMPARE(progress.percent().value_or(-1), percent);
    QCOMPARE(progress.describe(1, 1), describe);
}

void TestFfmpegProgress::timeLeftOnceSteady()
{
    // The second argument of feed() is the caller's clock in milliseconds. Passing it in makes the
    // estimate repeatable without any waiting.
    FfmpegProgress progress({ProgressHint::Total::SumOfInputs, std::nullopt});
    progress.feed(JoinHeader, 0); // 5 s of media in all
    progress.feed("frame=1 time=00:00:00.50\r", 500);
    QVERIFY(!progress.secondsLeft()); // too early to tell
    progress.feed("frame=2 time=00:00:01.00\r", 1000);
    progress.feed("frame=3 time=00:00:02.00\r", 2000);
    // 2 of 5 s are done at 2000 ms, so the remaining 3 media seconds take 3 s.
    QCOMPARE(progress.secondsLeft().value_or(-1), 3); // one media second per second, three to go
    // The percentage is that of the running step, 2 of 5 s = 40; the step numbers 2 and 6 are only
    // printed.
    QCOMPARE(progress.describe(2, 6), QCoreApplication::translate("qor::FfmpegProgress", "Step %1 of %2 \u00b7 %3% \u00b7 %4 left")
                                          .arg(2)
                                          .arg(6)
                                          .arg(40)
                                          .arg("0:03"));
    QCOMPARE(formatTimeLeft(35), QStringLiteral("0:35"));
    // 12 * 60 + 4 = 724. Minutes are not padded until hours stand before them, as in the next
    // check.
    QCOMPARE(formatTimeLeft(724), QStringLiteral("12:04"));
    QCOMPARE(formatTimeLeft(3723), QStringLiteral("1:02:03"));
}

void TestFfmpegProgress::overlongLineIsPassedOver_data()
{
    QTest::addColumn<QByteArray>("line"); // 10 MB without a line end
    QTest::addColumn<int>("readSize");
    const QByteArray junk(10 * 1024 * 1024, 'x');
    QTest::newRow("in one read") << junk << int(junk.size());
    // 160 reads, so the line has to be recognised as too long across feed() calls, not just within
    // one.
    QTest::newRow("in reads of 64 KiB") << junk << 64 * 1024;
    // Too long for a progress line, whatever it starts with.
    QTest::newRow("starting like a progress line") << "frame=1 time=00:00:04.00 " + junk << 64 * 1024;
}

void TestFfmpegProgress::overlongLineIsPassedOver()
{
    QFETCH(QByteArray, line);
    QFETCH(int, readSize);
    FfmpegProgress progress({ProgressHint::Total::SumOfInputs, std::nullopt});
    progress.feed(JoinHeader, 0); // 5 s in all
    // mid() stops at the end of the array, so the last read may be shorter than readSize.
    for (qsizetype at = 0; at < line.size(); at += readSize) {
        progress.feed(line.mid(at, readSize), 100);
        // Checked after every read, because a buffer that grows and is emptied only at the end
        // would pass a single check after the loop.
        QVERIFY(progress.heldBytes() <= FfmpegProgress::MaxLineBytes);
    }
    // Ends the overlong line. Without it the progress line fed below would still belong to that
    // line and be passed over with it.
    progress.feed("\r", 100);
    // 0 and not -1, since the header gave a total. In the row that starts like a progress line,
    // reading its 4 s would give 80.
    QCOMPARE(progress.percent().value_or(-1), 0);
    QCOMPARE(progress.heldBytes(), 0);
    // Reading picks up again with the next line: 1 s of 5 s is 20%.
    progress.feed(ProgressAt1s, 100);
    QCOMPARE(progress.percent().value_or(-1), 20);
}

// Runs on a QCoreApplication, so no display is needed. The .moc include has to follow because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestFfmpegProgress)
#include "tst_ffmpegprogress.moc"
