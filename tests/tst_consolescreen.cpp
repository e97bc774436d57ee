// What the console shows of a tool's output: lines, ffmpeg's progress line updated in place,
// text cut anywhere across reads, a bounded scroll-back, and a line without end kept to its end.
#include "core/process/consolescreen.h"

#include <QtTest>

using namespace qor;

class TestConsoleScreen : public QObject
{
    Q_OBJECT
private slots:
    void screen_data();
    void screen();
    void scrollBackIsBounded();
    void longLineKeepsItsEnd_data();
    void longLineKeepsItsEnd();
};

// Text that differs along the line, so that which part was kept shows.
static QByteArray digits(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char('0' + (i * 7 + i / 10) % 10);
    return bytes;
}

static QByteArrayList inReads(const QByteArray &bytes, qsizetype readSize)
{
    QByteArrayList reads;
    for (qsizetype at = 0; at < bytes.size(); at += readSize)
        reads << bytes.mid(at, readSize);
    return reads;
}

void TestConsoleScreen::screen_data()
{
    QTest::addColumn<QByteArrayList>("chunks");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("current");

    QTest::newRow("plain lines") << QByteArrayList{"one\ntwo\n"} << QStringList{"one", "two"} << "";
    QTest::newRow("progress replaces itself")
        << QByteArrayList{"frame=1 time=00:00:00.04\r", "frame=2 time=00:00:00.08\r"} << QStringList{}
        << "frame=2 time=00:00:00.08";
    QTest::newRow("last progress line kept by the newline")
        << QByteArrayList{"frame=1\rframe=2\r\nDone\n"} << QStringList{"frame=2", "Done"} << "";
    QTest::newRow("windows line ends") << QByteArrayList{"a\r\nb\r\n"} << QStringList{"a", "b"} << "";
    QTest::newRow("a line cut across reads") << QByteArrayList{"Dura", "tion: 00:00", ":02.00\nne"}
                                             << QStringList{"Duration: 00:00:02.00"} << "ne";
    QTest::newRow("a question without line end")
        << QByteArrayList{"File 'x' already exists. Overwrite? [y/N] "} << QStringList{}
        << "File 'x' already exists. Overwrite? [y/N] ";
    QTest::newRow("UTF-8 cut inside a character")
        << QByteArrayList{QByteArray("v\xc3"), QByteArray("\xad" "deo\n")} << QStringList{QString::fromUtf8("vídeo")}
        << "";
}

void TestConsoleScreen::screen()
{
    QFETCH(QByteArrayList, chunks);
    QFETCH(QStringList, lines);
    QFETCH(QString, current);
    ConsoleScreen screen;
    for (const QByteArray &chunk : chunks)
        screen.feed(chunk);
    QCOMPARE(screen.takeNewLines(), lines);
    QCOMPARE(screen.currentLine(), current);
    QVERIFY(screen.takeNewLines().isEmpty());
}

void TestConsoleScreen::scrollBackIsBounded()
{
    ConsoleScreen screen(100);
    QByteArray many;
    for (int i = 0; i < 1000; ++i)
        many += "line " + QByteArray::number(i) + "\n";
    screen.feed(many);
    const QStringList kept = screen.takeNewLines();
    QCOMPARE(kept.size(), 100);
    QCOMPARE(kept.first(), QStringLiteral("line 900"));
    QCOMPARE(kept.last(), QStringLiteral("line 999"));
}

void TestConsoleScreen::longLineKeepsItsEnd_data()
{
    QTest::addColumn<QByteArrayList>("reads"); // one line without a line end
    const QByteArray tenMegabytes = digits(10 * 1024 * 1024);
    QTest::newRow("exactly the limit") << QByteArrayList{digits(ConsoleLineLimit)};
    QTest::newRow("one more than the limit") << QByteArrayList{digits(ConsoleLineLimit + 1)};
    QTest::newRow("10 MB in one read") << QByteArrayList{tenMegabytes};
    QTest::newRow("10 MB in reads of 64 KiB") << inReads(tenMegabytes, 64 * 1024);
    QTest::newRow("1 MB a few bytes at a time") << inReads(digits(1024 * 1024), 7);
    QByteArray beyondBmp;
    for (int i = 0; i < 5000; ++i)
        beyondBmp += "\xf0\x9f\x8e\xac"; // a character of two UTF-16 units
    QTest::newRow("characters beyond the BMP") << inReads(beyondBmp + "b", 1000);
}

void TestConsoleScreen::longLineKeepsItsEnd()
{
    QFETCH(QByteArrayList, reads);
    const QString whole = QString::fromUtf8(reads.join());
    // What a terminal would show at the end of the line: its last characters, never half of one.
    QString expected = whole.right(ConsoleLineLimit);
    if (whole.size() > ConsoleLineLimit) {
        if (expected.front().isLowSurrogate())
            expected.remove(0, 1);
        expected.prepend(ConsoleScreen::cutMarker());
    }

    ConsoleScreen screen;
    for (const QByteArray &read : reads)
        screen.feed(read);
    QCOMPARE(screen.currentLine(), expected);

    // The line ends as it was shown, and what follows is read as usual.
    screen.feed("\nframe=1 time=00:00:01.00\r");
    QCOMPARE(screen.takeNewLines(), QStringList{expected});
    QCOMPARE(screen.currentLine(), QStringLiteral("frame=1 time=00:00:01.00"));

    // A long line that a carriage return sends back is replaced whole, the cut with it.
    for (const QByteArray &read : reads)
        screen.feed(read);
    screen.feed("\rframe=2\n");
    QCOMPARE(screen.takeNewLines(), QStringList{"frame=2"});
}

QTEST_GUILESS_MAIN(TestConsoleScreen)
#include "tst_consolescreen.moc"
