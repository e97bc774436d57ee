// File-name parts: the extension, folder and bare name the jobs build their file names from,
// the extension the table of kinds reads, and which extensions count as sound only.
#include "core/files/filenameparts.h"
#include "core/media/outputcontainer.h"

#include <QtTest>

using namespace qor;

class TestFileNameParts : public QObject
{
    Q_OBJECT
private slots:
    void parts_data();
    void parts();
};

void TestFileNameParts::parts_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("bare");
    QTest::addColumn<bool>("audio");

    // Backslash folders, as typed on Windows.
    QTest::newRow("backslash folders") << "D:\\rec\\clip.avi" << ".avi" << "D:\\rec\\" << "clip" << false;
    QTest::newRow("dot only in a backslash folder") << "D:\\rec.old\\clip" << "" << "D:\\rec.old\\" << "clip" << false;
    QTest::newRow("drive letter without a folder") << "D:clip.mp3" << ".mp3" << "D:" << "clip" << true;

    // Slash folders.
    QTest::newRow("slash folders") << "/videos/holiday 2023.mp4" << ".mp4" << "/videos/" << "holiday 2023" << false;
    QTest::newRow("dot only in a slash folder") << "/rec.old/clip" << "" << "/rec.old/" << "clip" << false;
    QTest::newRow("name that is only an extension") << "/videos/.avi" << ".avi" << "/videos/" << "" << false;
    QTest::newRow("folder only") << "/videos/" << "" << "/videos/" << "" << false;
    QTest::newRow("mixed separators") << "C:\\Users\\me/Music/song.Flac" << ".Flac" << "C:\\Users\\me/Music/" << "song"
                                      << true;

    // A colon ends a folder part too, wherever it is.
    QTest::newRow("colon inside a name") << "/rec/12:30 take.wav" << ".wav" << "/rec/12:" << "30 take" << true;
    QTest::newRow("dot before a colon") << "/rec/v1.2:take" << "" << "/rec/v1.2:" << "take" << false;

    // No folder at all.
    QTest::newRow("plain name") << "talk.avi" << ".avi" << "" << "talk" << false;
    QTest::newRow("several dots, upper case") << "talk.final.WAV" << ".WAV" << "" << "talk.final" << true;
    QTest::newRow("no extension") << "talk" << "" << "" << "talk" << false;
    QTest::newRow("empty") << "" << "" << "" << "" << false;
    QTest::newRow("only the last extension counts") << "talk.wav.bak" << ".bak" << "" << "talk.wav" << false;
    QTest::newRow("video extension that starts like a sound one") << "talk.wave" << ".wave" << "" << "talk" << false;

    // Every sound extension, in upper, lower and mixed case.
    QTest::newRow(".wav") << "/a/b.wav" << ".wav" << "/a/" << "b" << true;
    QTest::newRow(".MP3") << "/a/b.MP3" << ".MP3" << "/a/" << "b" << true;
    QTest::newRow(".wma") << "/a/b.wma" << ".wma" << "/a/" << "b" << true;
    QTest::newRow(".AMR") << "/a/b.AMR" << ".AMR" << "/a/" << "b" << true;
    QTest::newRow(".aac") << "/a/b.aac" << ".aac" << "/a/" << "b" << true;
    QTest::newRow(".M4a") << "/a/b.M4a" << ".M4a" << "/a/" << "b" << true;
    QTest::newRow(".FLAC") << "/a/b.FLAC" << ".FLAC" << "/a/" << "b" << true;
    // Video containers and look-alikes are not sound files.
    QTest::newRow(".mp4") << "/a/b.mp4" << ".mp4" << "/a/" << "b" << false;
    QTest::newRow(".m4v") << "/a/b.m4v" << ".m4v" << "/a/" << "b" << false;
    QTest::newRow(".mkv") << "/a/b.mkv" << ".mkv" << "/a/" << "b" << false;
    QTest::newRow(".wav in a folder name only") << "/a.wav/b" << "" << "/a.wav/" << "b" << false;
}

void TestFileNameParts::parts()
{
    QFETCH(QString, path);
    QFETCH(QString, extension);
    QFETCH(QString, folder);
    QFETCH(QString, bare);
    QFETCH(bool, audio);

    QCOMPARE(fileExtension(path), extension);
    QCOMPARE(folderPart(path), folder);
    QCOMPARE(bareName(path), bare);
    QCOMPARE(isAudioFile(path), audio);
    // The table of kinds reads the same extension: "D:\\rec.old\\clip" is no ".old\\clip" file.
    QCOMPARE(outputContainer(path).extension, extension.size() > 1 ? extension.toLower() : QString());
    // The parts put back together give the name again.
    QCOMPARE(folderPart(path) + bareName(path) + fileExtension(path), path);
}

QTEST_GUILESS_MAIN(TestFileNameParts)
#include "tst_filenameparts.moc"
