// The tools' common complaints told in the user's words: each row is a line as ffmpeg or sox
// prints it and the sentence the window shows instead.
#include "core/plainmessages.h"

#include <QtTest>

using namespace qor;

class TestPlainMessages : public QObject
{
    Q_OBJECT
private slots:
    void toolLine_data();
    void toolLine();
    void failure_data();
    void failure();
    void missingTool_data();
    void missingTool();
    void missingToolsAtStart();
};

void TestPlainMessages::toolLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("not a media file")
        << "/home/ana/notes.mp4: Invalid data found when processing input"
        << "\"notes.mp4\" is not a video or sound file. Choose a media file.";
    QTest::newRow("damaged or unfinished")
        << "[mov,mp4,m4a,3gp,3g2,mj2 @ 0x55d3a68db880] moov atom not found"
        << "The file is damaged or was never finished (a recording cut off?). Try another copy of it.";
    QTest::newRow("missing file") << "/tmp/clips/gone.mp4: No such file or directory"
                                  << "\"gone.mp4\" is not there any more. Was it moved, renamed or deleted? Choose it "
                                     "again.";
    QTest::newRow("missing file, sox")
        << "sox FAIL formats: can't open input file `/tmp/work/somtemp.wav': No such file or directory"
        << "\"somtemp.wav\" is not there any more. Was it moved, renamed or deleted? Choose it again.";
    QTest::newRow("not a sound file, sox") << "sox FAIL formats: no handler for file extension `xyz'"
                                           << "The file is not a sound file sox can read. Choose a media file.";
    QTest::newRow("no permission") << "/srv/shared/out.mp4: Permission denied"
                                   << "You are not allowed to use \"out.mp4\". Check its permissions, or save to a "
                                      "folder of your own.";
    QTest::newRow("full disk") << "Error writing trailer of /media/usb/joined.mp4: No space left on device"
                               << "The disk is full: \"joined.mp4\" could not be written. Free some room, or save to "
                                  "another disk.";
    QTest::newRow("full disk, sox") << "sox FAIL sox: `/tmp/work/somLimpo.wav' No space left on device"
                                    << "The disk is full: \"somLimpo.wav\" could not be written. Free some room, or "
                                       "save to another disk.";
    QTest::newRow("full disk, no file") << "av_interleaved_write_frame(): No space left on device"
                                        << "The disk is full. Free some room, or save to another disk.";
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
    QTest::addColumn<QString>("statusText");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<bool>("recognised");
    QTest::newRow("tool line")
        << "Generating video... failed: ffmpeg ended with exit code 1. /home/ana/logo.mp4: Invalid data found when "
           "processing input"
        << "\"logo.mp4\" is not a video or sound file. Choose a media file." << true;
    QTest::newRow("sox's FAIL line") << "Cleaning audio... failed: sox FAIL sox: `/tmp/w/out.wav' No space left on device"
                                     << "The disk is full: \"out.wav\" could not be written. Free some room, or save "
                                        "to another disk."
                                     << true;
    QTest::newRow("missing tool")
        << "Extracting audio... failed: ffmpeg could not be started: No such file or directory"
        << "ffmpeg is missing. On Debian or Ubuntu: sudo apt install ffmpeg. Or put it beside the program, as "
           "ffmpeg/bin/ffmpeg."
        << true;
    QTest::newRow("unknown line") << "Running... failed: ffmpeg ended with exit code 3. hello"
                                  << "Running... failed: ffmpeg ended with exit code 3. hello" << false;
    QTest::newRow("not a failure") << "Done!" << "Done!" << false;
    QTest::newRow("cancelled") << "Cancelled." << "Cancelled." << false;
}

void TestPlainMessages::failure()
{
    QFETCH(QString, statusText);
    QFETCH(QString, sentence);
    QFETCH(bool, recognised);
    const PlainFailure plain = explainFailure(statusText);
    QCOMPARE(plain.sentence, sentence);
    QCOMPARE(plain.recognised(), recognised);
    // The tool's own words are kept for the details.
    QCOMPARE(plain.details, recognised ? statusText : QString());
}

void TestPlainMessages::missingTool_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("ffmpeg") << "ffmpeg"
                            << "ffmpeg is missing. On Debian or Ubuntu: sudo apt install ffmpeg. Or put it beside the "
                               "program, as ffmpeg/bin/ffmpeg.";
    QTest::newRow("ffprobe") << "ffprobe"
                             << "ffprobe is missing. On Debian or Ubuntu: sudo apt install ffmpeg. Or put it beside "
                                "the program, as ffmpeg/bin/ffprobe.";
    QTest::newRow("sox") << "sox"
                         << "sox is missing. On Debian or Ubuntu: sudo apt install sox libsox-fmt-all. Or put it "
                            "beside the program, as sox/sox.";
}

void TestPlainMessages::missingTool()
{
    QFETCH(QString, tool);
    QFETCH(QString, sentence);
    QCOMPARE(missingToolSentence(tool), sentence);
}

void TestPlainMessages::missingToolsAtStart()
{
    const QString there = QStandardPaths::findExecutable("ffmpeg");
    const QString probe = QStandardPaths::findExecutable("ffprobe");
    const QString sox = QStandardPaths::findExecutable("sox");
    QVERIFY(!there.isEmpty() && !probe.isEmpty() && !sox.isEmpty());
    QCOMPARE(missingToolsSentence(there, sox, probe), QString());
    QCOMPARE(missingToolsSentence("/nowhere/ffmpeg/bin/ffmpeg", sox, probe), missingToolSentence("ffmpeg"));
    QCOMPARE(missingToolsSentence(there, "/nowhere/sox/sox", "/nowhere/ffprobe"),
             missingToolSentence("sox") + " " + missingToolSentence("ffprobe"));
    // A folder of that name is as good as missing.
    QCOMPARE(missingToolsSentence(there, QDir::tempPath(), probe), missingToolSentence("sox"));
}

QTEST_GUILESS_MAIN(TestPlainMessages)
#include "tst_plainmessages.moc"
