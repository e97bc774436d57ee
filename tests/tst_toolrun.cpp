// One tool run as a child process: how it ended, what it printed, what it received,
// and a cancel that gets harder until the tool is gone.
#include "core/process/programcheck.h"
#include "core/process/toolrun.h"
#include "support/texts.h"

#include <QtTest>

#include <cerrno>
#include <cstdio>

using namespace qor;

namespace {
const QString FakeTool = QStringLiteral(FAKETOOL_PATH);

// Runs the tool until it has ended. The spy is connected before start(), so an end that comes
// early is not missed.
ToolOutcome runToEnd(ToolRun &run)
{
    QSignalSpy ended(&run, &ToolRun::ended);
    run.start();
    // A run that ended within start() sends no second signal, and waiting for one would last the
    // full 20 seconds. QVERIFY leaves its function with a bare return, which one returning a
    // ToolOutcome can't have, hence the lambda: a timeout is recorded as a failure, yet the
    // outcome is still returned.
    if (!run.hasEnded())
        [&] { QVERIFY(ended.wait(20000)); }();
    return run.outcome();
}
} // namespace

// Each function ending in _data fills the table for the test of the same name, which runs once per
// row. The runs start a real child process, the fake tool, whose behaviour is chosen by its
// arguments.
class TestToolRun : public QObject
{
    Q_OBJECT
private slots:
    void outcomes_data();
    void outcomes();
    void launchErrors_data();
    void launchErrors();
    void argumentsArriveWhole();
    void outputArrives();
    void cancel_data();
    void cancel();
    void releasedProcessIsDeletedAtExit();
    void messagesWhateverTheLineEnds_data();
    void messagesWhateverTheLineEnds();
};

void TestToolRun::outcomes_data()
{
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<ToolOutcome::Kind>("kind");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("description");
    QTest::newRow("success") << " exit 0" << ToolOutcome::Kind::Succeeded << 0 << texts::toolRun("%1 ended successfully.").arg("ffmpeg");
    QTest::newRow("exit code") << " exit 3" << ToolOutcome::Kind::ExitedWithError << 3
                               << texts::toolRun("%1 ended with exit code %2.").arg("ffmpeg").arg(3);
    // The 0 only fills the column: outcomes() doesn't compare the exit code of a crash.
    QTest::newRow("crash") << " crash" << ToolOutcome::Kind::Crashed << 0 << texts::toolRun("%1 crashed.").arg("ffmpeg");
}

void TestToolRun::outcomes()
{
    QFETCH(QString, arguments);
    QFETCH(ToolOutcome::Kind, kind);
    QFETCH(int, exitCode);
    QFETCH(QString, description);
    ProcessToolRun run(CommandLine(Tool::Ffmpeg, FakeTool).literal(arguments));
    const ToolOutcome outcome = runToEnd(run);
    QCOMPARE(outcome.kind, kind);
    if (kind != ToolOutcome::Kind::Crashed)
        QCOMPARE(outcome.exitCode, exitCode);
    QCOMPARE(outcome.describe("ffmpeg"), description);
}

void TestToolRun::launchErrors_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<int>("errorNumber");
    // A job's check found it startable, and it changed since: the run, which no longer looks at
    // the disk as it starts, fails to start all the same, with the right reason.
    QTest::addColumn<bool>("changedSinceItsCheck");
    // Static, because the rows hold only paths: a local folder would be deleted when this function
    // returns, before the first row is run.
    static QTemporaryDir temp;
    const QString plainFile = temp.filePath("not a program");
    QFile file(plainFile);
    file.open(QIODevice::WriteOnly);
    file.write("text");
    // The numbers are errno values: 2 is ENOENT, 13 is EACCES. launchErrors() compares them with
    // those names to choose how to spoil the program.
    QTest::newRow("missing") << temp.filePath("ffmpeg/bin/ffmpeg") << 2 << false;
    QTest::newRow("not executable") << plainFile << 13 << false;
    QTest::newRow("a folder") << temp.path() << 13 << false;
#ifdef Q_OS_WIN
    const QString programEnding = QStringLiteral(".exe");
#else
    const QString programEnding;
#endif
    // Neither of these two files exists yet; launchErrors() makes them as copies of the fake tool,
    // which need the platform's program ending to be startable.
    QTest::newRow("removed since its check") << temp.filePath("removed" + programEnding) << 2 << true;
    QTest::newRow("no longer executable since its check") << temp.filePath("made plain" + programEnding) << 13 << true;
}

void TestToolRun::launchErrors()
{
    QFETCH(QString, program);
    QFETCH(int, errorNumber);
    QFETCH(bool, changedSinceItsCheck);
    if (changedSinceItsCheck) {
#ifdef Q_OS_WIN
        if (errorNumber == EACCES)
            QSKIP("Windows runs a file by the ending of its name, not by a permission that can be taken away.");
#endif
        // QFile::copy() doesn't overwrite, so a leftover file would make it fail.
        QFile::remove(program);
        QVERIFY(QFile::copy(FakeTool, program));
        // 0 means startable. The check has to come before the change below, as this row is about a
        // result that has gone stale.
        QCOMPARE(ProgramCheck::check(program), 0);
        // Deleting the copy leads to ENOENT. Otherwise the file stays but loses its execute
        // permission, which leads to EACCES.
        if (errorNumber == ENOENT)
            QVERIFY(QFile::remove(program));
        else
            QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner));
    }
    ProcessToolRun run(CommandLine(Tool::Sox, program).literal(" -n"));
    QSignalSpy ended(&run, &ToolRun::ended);
    run.start();
    // After a passed check the failure may be reported only once the event loop turns, so this
    // waits for it.
    if (changedSinceItsCheck)
        QTRY_VERIFY(run.hasEnded());
    else
        QVERIFY(run.hasEnded()); // known before start() returns: no console is opened for it
    // A failed launch must still report its end, and exactly once.
    QCOMPARE(ended.size(), 1);
    QCOMPARE(run.outcome().kind, ToolOutcome::Kind::LaunchFailed);
    QCOMPARE(run.outcome().errorNumber, errorNumber);
}

// Quoted parts must reach the tool as one argument each, with blanks, quotes, shell syntax and
// non-ASCII letters untouched. Literal parts are split at blanks, so " -crf 23  " becomes "-crf"
// and "23", and the value "slow " arrives as "slow".
void TestToolRun::argumentsArriveWhole()
{
    QTemporaryDir temp;
    const QString record = temp.filePath("args.txt");
    // Set before the run is made, since the child gets its environment as it starts; the tool then
    // writes its arguments to this file.
    qputenv("FAKETOOL_RECORD", record.toLocal8Bit());
    const QString tricky = "/tmp/a \"quoted\" $(touch /tmp/pwned) `x` \\ ção.mp4";
    ProcessToolRun run(CommandLine(Tool::Ffmpeg, FakeTool)
                    .literal(" -i ")
                    .quoted(tricky)
                    .literal(" -preset ")
                    .value("slow ")
                    .literal(" -crf 23  ")
                    .quoted("-leading dash.mp4"));
    QCOMPARE(runToEnd(run).kind, ToolOutcome::Kind::Succeeded);
    qunsetenv("FAKETOOL_RECORD");
    QFile file(record);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The record holds one argument per line, so a test argument must not contain a line break
    // itself.
    const QStringList received = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(received, (QStringList{"-i", tricky, "-preset", "slow", "-crf", "23", "-leading dash.mp4"}));
}

void TestToolRun::outputArrives()
{
    // "print hello" yields "hello\n" and "progress 50%" yields "50%\r", a line end without "\n"
    // that has to come through as well.
    ProcessToolRun run(CommandLine(Tool::Ffmpeg, FakeTool).literal(" print hello progress 50% exit 0"));
    QByteArray output;
    // The output may come in several chunks, so they are joined and compared only after the end.
    connect(&run, &ToolRun::output, this, [&](const QByteArray &chunk) { output += chunk; });
    runToEnd(run);
    // A Windows program's lines end with "\r\n": the bytes arrive as the tool wrote them.
    QCOMPARE(output.replace("\r\n", "\n"), QByteArray("hello\n50%\r"));
}

// The rows go up the ladder of a cancel: the key q for ffmpeg, then terminate, then kill. Each
// tool ignores the steps before the one that its row is about.
void TestToolRun::cancel_data()
{
    QTest::addColumn<Tool>("tool");
    QTest::addColumn<QString>("arguments");
    QTest::newRow("ffmpeg stops at q") << Tool::Ffmpeg << " print ready wait-q";
    QTest::newRow("ffmpeg ignoring q is terminated") << Tool::Ffmpeg << " print ready sleep 30000";
    QTest::newRow("sox is terminated") << Tool::Sox << " print ready sleep 30000";
    // "ignore-term" stands before "print ready", so once the output arrives the tool is already
    // deaf to terminate.
    QTest::newRow("a tool ignoring terminate is killed") << Tool::Sox << " ignore-term print ready sleep 30000";
}

void TestToolRun::cancel()
{
    QFETCH(Tool, tool);
    QFETCH(QString, arguments);
    ProcessToolRun run(CommandLine(tool, FakeTool).literal(arguments));
    // Kept short so that a cancel which has to go through several steps still ends well within the
    // 10 seconds waited below.
    run.setGracePeriod(200);
    QSignalSpy output(&run, &ToolRun::output);
    QSignalSpy ended(&run, &ToolRun::ended);
    run.start();
    QVERIFY(output.wait(10000)); // the tool is up and has set itself up
    run.cancel();
    QVERIFY(ended.wait(10000));
    // The kind is the same whether the tool left by itself or was killed: a kill must not be
    // reported as a crash.
    QCOMPARE(run.outcome().kind, ToolOutcome::Kind::Cancelled);
}

void TestToolRun::messagesWhateverTheLineEnds_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("failure");

    // The expected message has no line end and nothing of the progress before it.
    const QString noFile = QStringLiteral("in.mp4: No such file or directory");
    QTest::newRow("Linux line ends") << QByteArray("ffmpeg version 5\nin.mp4: No such file or directory\n")
                                     << noFile << QString();
    QTest::newRow("Windows line ends") << QByteArray("ffmpeg version 5\r\nin.mp4: No such file or directory\r\n")
                                       << noFile << QString();
    // A bare "\r" ends a progress line, so the message starts after the last of them and not at
    // the start of the output.
    QTest::newRow("Windows, after progress lines")
        << QByteArray("frame=  1 time=00:00:01\rframe=  2 time=00:00:02\rin.mp4: No such file or directory\r\n")
        << noFile << QString();
    QTest::newRow("a progress line last is no message")
        << QByteArray("Stream mapping:\r\nframe=  2 time=00:00:02\r") << QStringLiteral("Stream mapping:") << QString();
    // No line end ever comes here, so the rest is taken as a message only when finish() is called.
    QTest::newRow("a last line without its line end")
        << QByteArray("Press [q] to stop\r\nConversion ended") << QStringLiteral("Conversion ended") << QString();
    // The only row with a failure line: the WARN line before it doesn't count, and the FAIL line
    // is the last message too.
    QTest::newRow("sox.exe's failure, Windows line ends")
        << QByteArray("C:\\sox\\sox.exe WARN dither: x\r\nC:\\sox\\sox.exe FAIL sox: `o.wav' No space left on device\r\n")
        << QStringLiteral("C:\\sox\\sox.exe FAIL sox: `o.wav' No space left on device")
        << QStringLiteral("C:\\sox\\sox.exe FAIL sox: `o.wav' No space left on device");
}

// A tool's output arrives in chunks cut anywhere, also between a line's "\r" and its "\n".
void TestToolRun::messagesWhateverTheLineEnds()
{
    QFETCH(QByteArray, output);
    QFETCH(QString, message);
    QFETCH(QString, failure);

    // Tries every cut, both ends included, where one chunk is empty. For "a\r\n" the cuts run from
    // 0 to 3, and cut 2 feeds "a\r" and then "\n", which must still count as one line end.
    for (qsizetype cut = 0; cut <= output.size(); ++cut) {
        // A new object for each cut, since it keeps unfinished text between feeds.
        ToolMessages messages;
        messages.feed(output.left(cut));
        messages.feed(output.mid(cut));
        messages.finish();
        QCOMPARE(messages.lastMessage(), message);
        QCOMPARE(messages.failureLine(), failure);
    }
}


// A process let go of while its tool runs, as the program ends without turning its event loop
// again: it is still killed and deleted (before, its deleteLater() never ran, and LeakSanitizer
// counted it).
void TestToolRun::releasedProcessIsDeletedAtExit()
{
    // Deletion at exit can be seen only from outside, so this test program starts itself again in
    // its other role and reads what that prints.
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {"--release-at-exit"});
    QVERIFY(child.waitForFinished(20000));
    const QString said = QString::fromUtf8(child.readAllStandardOutput());
    QCOMPARE(child.exitCode(), 0);
    QVERIFY2(said.contains("deleted"), qPrintable(said));
    const QString pid = said.section(QLatin1Char(' '), 1, 1).trimmed();
    QVERIFY(!pid.isEmpty());
    QVERIFY2(!QFileInfo::exists("/proc/" + pid + "/cmdline")
                 || !QFile("/proc/" + pid + "/cmdline").open(QIODevice::ReadOnly),
             "the tool outlived the program");
}

// The child of releasedProcessIsDeletedAtExit(): starts a tool, lets go of it and ends.
static int releaseAtExit(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Without a parent, so nothing but releaseProcess() takes care of deleting it.
    auto *process = new QProcess;
    process->start(FakeTool, {"print", "ready", "ignore-term", "sleep", "30000"});
    if (!process->waitForStarted(10000))
        return 1;
    // Printed before the release, after which the pointer must not be used.
    std::printf("started %lld\n", process->processId());
    // Connected before the release, so the deletion can't be missed. The lambda has no receiver
    // object and is called directly from the destructor, with no need for an event loop.
    QObject::connect(process, &QObject::destroyed, [] { std::printf("deleted\n"); });
    releaseProcess(process);
    std::fflush(stdout);
    // Returning destroys the application without exec() having run, which is the very case under
    // test.
    return 0;
}

// Written by hand instead of using a QTEST macro, because the program has two roles. The flag is
// looked at first: Qt Test would not know it, and releaseAtExit() creates its own
// QCoreApplication, of which only one may exist at a time.
int main(int argc, char *argv[])
{
    if (argc == 2 && qstrcmp(argv[1], "--release-at-exit") == 0)
        return releaseAtExit(argc, argv);
    QCoreApplication app(argc, argv);
    TestToolRun test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_toolrun.moc"
