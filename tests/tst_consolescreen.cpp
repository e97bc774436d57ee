// What the console shows of a tool's output: lines, ffmpeg's progress line updated in place,
// text cut anywhere across reads, and a bounded scroll-back.
#include "core/consolescreen.h"

#include <QtTest>

using namespace qor;

class TestConsoleScreen : public QObject
{
    Q_OBJECT
private slots:
    void screen_data();
    void screen();
    void scrollBackIsBounded();
};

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

QTEST_GUILESS_MAIN(TestConsoleScreen)
#include "tst_consolescreen.moc"
