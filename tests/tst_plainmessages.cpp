// The tools' common complaints told in the user's words: each row is a line as ffmpeg or sox
// prints it and the sentence the window shows instead.
#include "core/process/plainmessages.h"
#include "support/scriptedtoolrun.h"
#include "support/texts.h"

#include <QtTest>

#include <cerrno>
#include <cstring>

using namespace qor;

// Checks the path from a tool's raw output to the sentence shown to the user, one stage at a time.
// Single lines go to explainToolLine, whole scripted runs go through ToolFailure::of into
// explainFailure, and missing programs are checked by name and then by path. Expected sentences
// are looked up through plain() rather than typed as fixed English, so the rows hold in the
// language the test runs in. In the tables an empty sentence stands for "not recognised". The enum
// is declared as a metatype here, outside any namespace, so that a QtTest data column can carry
// it.
Q_DECLARE_METATYPE(qor::ToolOutcome::Kind)

namespace {

// A sentence of the window's plain messages, in the language the test runs in.
QString plain(const char *source)
{
    // The English source text is the key of the lookup, so it must match the program's own string
    // to the letter, placeholders included. The %1 to %3 marks come back unfilled, and each caller
    // fills them with arg().
    return texts::tr("qor::PlainMessages", source);
}


} // namespace

// QtTest runs a slot once for each row of its partner named with _data, and a slot without such a
// partner once. The class has no members, so no row depends on what an earlier one left behind.
class TestPlainMessages : public QObject
{
    Q_OBJECT
private slots:
    void toolLine_data();
    void toolLine();
    void failure_data();
    void failure();
    void systemWords();
    void missingTool_data();
    void missingTool();
    void missingToolsAtStart();
};

void TestPlainMessages::toolLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("sentence");
    // Only the last part of the path reaches the user: "/home/ana/notes.mp4" becomes "notes.mp4".
    QTest::newRow("not a media file")
        << "/home/ana/notes.mp4: Invalid data found when processing input"
        << plain("\"%1\" is not a video or sound file. Choose a media file.").arg("notes.mp4");
    QTest::newRow("damaged or unfinished")
        << "[mov,mp4,m4a,3gp,3g2,mj2 @ 0x55d3a68db880] moov atom not found"
        << plain("The file is damaged or was never finished (a recording cut off?). Try another copy of it.");
    QTest::newRow("missing file") << "/tmp/clips/gone.mp4: No such file or directory"
                                  << plain("\"%1\" is not there any more. Was it moved, renamed or deleted? Choose "
                                           "it again.").arg("gone.mp4");
    // sox puts the name between a backquote and an apostrophe and after words of its own, so the
    // same sentence must come out of a differently shaped line: "somtemp.wav", without the quotes
    // or the folder.
    QTest::newRow("missing file, sox")
        << "sox FAIL formats: can't open input file `/tmp/work/somtemp.wav': No such file or directory"
        << plain("\"%1\" is not there any more. Was it moved, renamed or deleted? Choose it again.").arg("somtemp.wav");
    QTest::newRow("not a sound file, sox") << "sox FAIL formats: no handler for file extension `xyz'"
                                           << plain("The file is not a sound file sox can read. Choose a media file.");
    QTest::newRow("no permission") << "/srv/shared/out.mp4: Permission denied"
                                   << plain("You are not allowed to use \"%1\". Check its permissions, or save to a "
                                            "folder of your own.").arg("out.mp4");
    QTest::newRow("full disk") << "Error writing trailer of /media/usb/joined.mp4: No space left on device"
                               << plain("The disk is full: \"%1\" could not be written. Free some room, or save to "
                                        "another disk.").arg("joined.mp4");
    QTest::newRow("full disk, sox") << "sox FAIL sox: `/tmp/work/somLimpo.wav' No space left on device"
                                    << plain("The disk is full: \"%1\" could not be written. Free some room, or "
                                             "save to another disk.").arg("somLimpo.wav");
    // The text before the colon is a function's name, not a file. The sentence without a name is
    // expected, so "av_interleaved_write_frame()" must not turn up in it as a file.
    QTest::newRow("full disk, no file") << "av_interleaved_write_frame(): No space left on device"
                                        << plain("The disk is full. Free some room, or save to another disk.");
    // Unknown complaints and ordinary progress lines give an empty sentence, which is how a caller
    // can tell that there is nothing to show in place of its own text.
    QTest::newRow("anything else") << "Unrecognized option 'x'." << "";
    QTest::newRow("progress") << "frame=  25 fps=0.0 q=-1.0 Lsize=  12kB time=00:00:01.00" << "";
}

void TestPlainMessages::toolLine()
{
    QFETCH(QString, line);
    QFETCH(QString, sentence);
    QCOMPARE(explainToolLine(line), sentence);
}

void TestPlainMessages::failure_data()
{
    // A run of the tool as it ended, and the sentence the window shows instead of the job's status
    // text (empty: the status text stands, and there are no details).
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QByteArray>("said");
    QTest::addColumn<ToolOutcome::Kind>("kind");
    QTest::addColumn<int>("errorNumber");
    QTest::addColumn<QString>("sentence");
    const auto failed = ToolOutcome::Kind::ExitedWithError;
    QTest::newRow("tool line")
        << "ffmpeg" << QByteArray("/home/ana/logo.mp4: Invalid data found when processing input\nConversion failed!\n")
        << failed << 0 << plain("\"%1\" is not a video or sound file. Choose a media file.").arg("logo.mp4");
    // A FAIL line from sox counts even when the run is reported as succeeded. Compare the "ended
    // well" row, where ffmpeg succeeds and its complaint is ignored.
    QTest::newRow("sox's FAIL line, with exit code 0")
        << "sox" << QByteArray("sox FAIL sox: `/tmp/w/out.wav' No space left on device\n") << ToolOutcome::Kind::Succeeded
        << 0 << plain("The disk is full: \"%1\" could not be written. Free some room, or save to another disk.").arg("out.wav");
    // explainFailure is given no system, so the expected sentence has to follow the one the test
    // runs on. Both variants are checked on any system by missingTool.
    QTest::newRow("missing tool")
        << "ffmpeg" << QByteArray() << ToolOutcome::Kind::LaunchFailed << ENOENT
        << (runningSystem() == HostSystem::Windows
                ? plain("%1 is missing. Put %2 in the %3 folder beside the program.")
                      .arg("ffmpeg", "ffmpeg.exe", "ffmpeg\\bin")
                : plain("%1 is missing. On Debian or Ubuntu: sudo apt install %2. Or put it beside the program, as %3.")
                      .arg("ffmpeg", "ffmpeg", "ffmpeg/bin/ffmpeg"));
    // The launch failed for a reason other than a missing file, so the sentence carries the
    // system's own words for the error number. They are built here with strerror too, since they
    // differ between systems and languages.
    QTest::newRow("tool that may not be run")
        << "sox" << QByteArray() << ToolOutcome::Kind::LaunchFailed << EACCES
        << plain("%1 could not be started (%2). Check that it may be run.")
               .arg("sox", QString::fromLocal8Bit(std::strerror(EACCES)));
    QTest::newRow("unknown line") << "ffmpeg" << QByteArray("hello\n") << failed << 0 << QString();
    QTest::newRow("ended well") << "ffmpeg" << QByteArray("Invalid data found when processing input\n")
                                << ToolOutcome::Kind::Succeeded << 0 << QString();
    // A user who cancelled needs no explanation, so words that sound like a known complaint must
    // leave the status text as it is.
    QTest::newRow("cancelled") << "ffmpeg" << QByteArray("No such file or directory\n") << ToolOutcome::Kind::Cancelled
                               << 0 << QString();
}

void TestPlainMessages::failure()
{
    QFETCH(QString, tool);
    QFETCH(QByteArray, said);
    QFETCH(ToolOutcome::Kind, kind);
    QFETCH(int, errorNumber);
    QFETCH(QString, sentence);
    ToolScript script;
    script.output = said;
    // The exit code is 1 only for a run that exited with an error, and 0 for the other kinds. The
    // error number matters in the rows where the launch failed.
    script.outcome = {kind, kind == ToolOutcome::Kind::ExitedWithError ? 1 : 0, errorNumber};
    ScriptedToolRun run(CommandLine(tool == "sox" ? Tool::Sox : Tool::Ffmpeg, tool), script);
    run.start();
    // The run ends through the event loop, which this wait keeps turning. The failure is read from
    // the run only afterwards, when its output and outcome are complete.
    QTRY_VERIFY(run.hasEnded());
    // Before: the words were found by parsing the status text back with patterns made from the
    // translations; a changed sentence broke it silently. Any status text does now.
    const QString statusText = QStringLiteral("Some step... went wrong");
    const PlainFailure told = explainFailure(statusText, ToolFailure::of(run));
    // For "hello" the status text stays as the sentence, recognised() is false and the details are
    // empty. For the logo.mp4 row the plain sentence takes its place and the status text moves to
    // the details.
    QCOMPARE(told.sentence, sentence.isEmpty() ? statusText : sentence);
    QCOMPARE(told.recognised(), !sentence.isEmpty());
    // The job's own words are kept for the details.
    QCOMPARE(told.details, sentence.isEmpty() ? QString() : statusText);
}

void TestPlainMessages::systemWords()
{
    // A folder that cannot be made: the system's own words, kept by the job as they were said.
    const PlainFailure told =
        explainFailure(QStringLiteral("status"), {QString(), QStringLiteral("Cannot create /srv/clips: Permission denied")});
    // The path follows "Cannot create" and ends in a folder without an extension, yet its last
    // part, "clips", must still be found as the name.
    QCOMPARE(told.sentence,
             plain("You are not allowed to use \"%1\". Check its permissions, or save to a folder of your own.").arg("clips"));
    // With nothing said by either the tool or the system, the status text stands.
    QCOMPARE(explainFailure(QStringLiteral("status"), {}).sentence, QStringLiteral("status"));
}

void TestPlainMessages::missingTool_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<HostSystem>("system");
    QTest::addColumn<QString>("sentence");
    // %1 is the program, %2 what apt installs and %3 the path beside the program. They differ:
    // ffprobe comes with the package ffmpeg and lies in ffmpeg/bin, while sox also needs
    // libsox-fmt-all and lies directly in sox.
    const QString missing =
        plain("%1 is missing. On Debian or Ubuntu: sudo apt install %2. Or put it beside the program, as %3.");
    QTest::newRow("ffmpeg") << "ffmpeg" << HostSystem::Linux << missing.arg("ffmpeg", "ffmpeg", "ffmpeg/bin/ffmpeg");
    QTest::newRow("ffprobe") << "ffprobe" << HostSystem::Linux << missing.arg("ffprobe", "ffmpeg", "ffmpeg/bin/ffprobe");
    QTest::newRow("sox") << "sox" << HostSystem::Linux << missing.arg("sox", "sox libsox-fmt-all", "sox/sox");
    // Windows has no apt: the tools come in folders beside the program.
    const QString beside = plain("%1 is missing. Put %2 in the %3 folder beside the program.");
    QTest::newRow("Windows ffmpeg") << "ffmpeg" << HostSystem::Windows << beside.arg("ffmpeg", "ffmpeg.exe", "ffmpeg\\bin");
    QTest::newRow("Windows ffprobe") << "ffprobe" << HostSystem::Windows
                                     << beside.arg("ffprobe", "ffprobe.exe", "ffmpeg\\bin");
    QTest::newRow("Windows sox") << "sox" << HostSystem::Windows << beside.arg("sox", "sox.exe", "sox");
}

void TestPlainMessages::missingTool()
{
    QFETCH(QString, tool);
    QFETCH(HostSystem, system);
    QFETCH(QString, sentence);
    QCOMPARE(missingToolSentence(tool, system), sentence);
    // Holds for whatever rows are added later: a sentence that mentions apt may be expected for
    // Linux only.
    QVERIFY(!sentence.contains("apt") || system == HostSystem::Linux);
}

void TestPlainMessages::missingToolsAtStart()
{
    // The real tools must be on the search path, or the test fails at the check below instead of
    // being skipped. Their paths serve as the "present" arguments in the comparisons.
    const QString there = QStandardPaths::findExecutable("ffmpeg");
    const QString probe = QStandardPaths::findExecutable("ffprobe");
    const QString sox = QStandardPaths::findExecutable("sox");
    QVERIFY(!there.isEmpty() && !probe.isEmpty() && !sox.isEmpty());
    // The arguments go in the order ffmpeg, sox, ffprobe. With all three present the result is
    // empty.
    QCOMPARE(missingToolsSentence(there, sox, probe), QString());
    QCOMPARE(missingToolsSentence("/nowhere/ffmpeg/bin/ffmpeg", sox, probe), missingToolSentence("ffmpeg"));
    // Two missing tools give two whole sentences joined by one space, in the order of the
    // arguments: sox first, then ffprobe.
    QCOMPARE(missingToolsSentence(there, "/nowhere/sox/sox", "/nowhere/ffprobe"),
             missingToolSentence("sox") + " " + missingToolSentence("ffprobe"));
    // A folder of that name is as good as missing.
    QCOMPARE(missingToolsSentence(there, QDir::tempPath(), probe), missingToolSentence("sox"));
}

// No window is opened here, so a core application without a display is enough. It still provides
// the event loop that the scripted runs need.
QTEST_GUILESS_MAIN(TestPlainMessages)
#include "tst_plainmessages.moc"
