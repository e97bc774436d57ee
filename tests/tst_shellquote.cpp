// What a dry run prints: each command line quoted so that a POSIX shell reads back exactly the
// arguments the tool would get, whatever a file name holds; and the tools' version lines the
// command line program judges ffmpeg, ffprobe and sox by.
#include "core/process/shellquote.h"
#include "core/process/toolversions.h"

#include <QProcess>
#include <QtTest>

using namespace qor;

// Checks two separate things: command lines turned into text, and version numbers read from a
// tool's output. Quoting is checked from the inside out: a command built piece by piece must print
// like a ready list, that text must equal the table's, and then a real sh must split it back into
// the same list. The version rows run raw output through the choice of line, the parsing and the
// verdict in one go.
class TestShellQuote : public QObject
{
    Q_OBJECT
private slots:
    void shellReadsBackTheArguments_data();
    void shellReadsBackTheArguments();
    void versions_data();
    void versions();
};

void TestShellQuote::shellReadsBackTheArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("text"); // as printed, after the program

    QTest::newRow("plain") << QStringList{"-i", "/v/clip.mp4", "-crf", "23"} << "-i /v/clip.mp4 -crf 23";
    QTest::newRow("blank in a name") << QStringList{"/v/my clip.mp4"} << "'/v/my clip.mp4'";
    // Nothing can be escaped inside single quotes, so the quoting closes them, adds \' and opens
    // them again: it's becomes 'it'\''s'.
    QTest::newRow("single quote") << QStringList{"/v/it's.mp4"} << "'/v/it'\\''s.mp4'";
    QTest::newRow("what a shell expands") << QStringList{"$HOME", "`id`", "*.mp4", "a;b", "~x", "!1"}
                                          << "'$HOME' '`id`' '*.mp4' 'a;b' '~x' '!1'";
    // Without the quotes the shell would drop the argument and shift those after it.
    QTest::newRow("empty argument") << QStringList{""} << "''";
    QTest::newRow("filter graph") << QStringList{"[0][1]overlay=W-w:H-h[picture]"}
                                  << "'[0][1]overlay=W-w:H-h[picture]'";
    QTest::newRow("accents and a line break") << QStringList{"/v/ação\nfinal.wav"} << "'/v/ação\nfinal.wav'";
    QTest::newRow("backslash and double quote") << QStringList{"C:\\v\\\"x\".mp4"} << "'C:\\v\\\"x\".mp4'";
}

void TestShellQuote::shellReadsBackTheArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, text);

    CommandLine command(Tool::Ffmpeg, "printf");
    for (const QString &argument : arguments)
        command.quoted(argument).literal(" ");
    // section(' ', 1) drops the program's name from both texts. The blank added after the last
    // argument must not show up in the printed command.
    QCOMPARE(shellCommand(command).section(' ', 1), shellCommand("printf", arguments).section(' ', 1));
    QCOMPARE(shellCommand("printf", arguments), "printf " + text);
#ifdef Q_OS_WIN
    QSKIP("No POSIX shell on Windows to read the command back (the quoting is checked above)");
#endif
    // The shell gives printf back every argument as it was.
    QProcess shell;
    // printf repeats its format for each argument and ends each with a NUL, which no argument can
    // contain, so blanks and line breaks survive the split.
    shell.start("sh", {"-c", shellCommand("printf", QStringList{"%s\\0"} + arguments)});
    QVERIFY(shell.waitForFinished());
    QStringList readBack = QString::fromUtf8(shell.readAllStandardOutput()).split(QChar(0));
    // The output ends in a NUL, so the split leaves one empty piece too many: "a;b" and "~x" come
    // back as three.
    readBack.removeLast();
    QCOMPARE(readBack, arguments);
}

void TestShellQuote::versions_data()
{
    // An int needs no meta type declared for Tool; versions() casts it back.
    QTest::addColumn<int>("tool");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("recentEnough");

    QTest::newRow("Debian 12's ffmpeg") << int(Tool::Ffmpeg)
                                        << "ffmpeg version 5.1.6-0+deb12u1 Copyright (c) 2000-2024\nbuilt with gcc"
                                        << "5.1.6" << true;
    QTest::newRow("Ubuntu 22.04's ffmpeg") << int(Tool::Ffmpeg) << "ffmpeg version 4.4.2-0ubuntu0.22.04.1 Copyright"
                                           << "4.4.2" << false;
    QTest::newRow("a release build with n") << int(Tool::Ffprobe) << "ffprobe version n6.1.1 Copyright" << "6.1.1"
                                            << true;
    // A snapshot carries no release number: the parsed version is null, prints as an empty string
    // and still passes as recent enough.
    QTest::newRow("a git snapshot") << int(Tool::Ffmpeg) << "ffmpeg version N-113195-g7b0b5e4ab2 Copyright" << ""
                                    << true;
    QTest::newRow("sox") << int(Tool::Sox) << "/usr/bin/sox:      SoX v14.4.2\n" << "14.4.2" << true;
    QTest::newRow("an old sox") << int(Tool::Sox) << "sox: SoX v14.3.2" << "14.3.2" << false;
}

void TestShellQuote::versions()
{
    QFETCH(int, tool);
    QFETCH(QString, output);
    QFETCH(QString, version);
    QFETCH(bool, recentEnough);

    const QVersionNumber parsed = parseToolVersion(Tool(tool), versionLine(output.toUtf8()));
    QCOMPARE(parsed.toString(), version);
    QCOMPARE(isRecentEnough(Tool(tool), parsed), recentEnough);
}

QTEST_GUILESS_MAIN(TestShellQuote)
#include "tst_shellquote.moc"
