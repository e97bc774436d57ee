// Whether a job's destination is one of its inputs or lies in the work folder, under every name
// that leads there: paths, links, hard links, bind mounts and case-insensitive volumes.
#include "core/files/samefile.h"
#include "support/platform.h"
#include "support/scratchmount.h"

#include <QtTest>

using namespace qor;

// Builds one small tree of files, folders and links, then puts names that lead into it to the
// checks under test and compares each answer with a table. The tables write the tree's path as
// "@", and their relative rows work only because initTestCase makes the tree the current
// directory. After that setup the test functions write nothing into the shared tree, so rows do
// not depend on one another. The bind mount and disk image tests build temporary folders of their
// own and skip where the machine cannot mount.
class TestSameFile : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void destination_data();
    void destination();
    void linkedFile_data();
    void linkedFile();
    void bindMount();
    void caseInsensitiveVolume_data();
    void caseInsensitiveVolume();

private:
    // Joins names without looking at the disk, so the file need not exist. The argument must be
    // relative: QTemporaryDir gives an empty string for an absolute one.
    QString path(const QString &relative) const { return m_root.filePath(relative); }

    QTemporaryDir m_root;
    QString m_previousCurrent;
};

static bool writeFile(const QString &path, const QByteArray &bytes = "data")
{
    QFile file(path);
    // The parent folder must exist already. QFile's destructor closes the file on return, so the
    // bytes are on disk for the next step.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

void TestSameFile::initTestCase()
{
    QVERIFY(m_root.isValid());
    QDir root(m_root.path());
    // "work2" starts with the letters of "work", which would fool a folder check that compares
    // bare prefixes.
    for (const char *folder : {"in", "work", "work2"})
        QVERIFY(root.mkdir(folder));
    QVERIFY(writeFile(path("in/input.mp4"), "input"));
    QVERIFY(writeFile(path("in/other.mp4"), "other"));
    QVERIFY(writeFile(path("in/second.mp4"), "second input"));
    // Where case is ignored this name would open in/input.mp4 itself and overwrite its content.
    if (platform::caseSensitiveNames())
        QVERIFY(writeFile(path("in/INPUT.mp4"), "another file"));
    QVERIFY(writeFile(path("work/somRuido.wav")));
    if (platform::symbolicLinks()) {
        // A relative target is read from the folder that holds the link, not from the current
        // directory, so these links hold before setCurrent runs.
        QVERIFY(QFile::link("in/input.mp4", path("link-to-input.mp4")));
        QVERIFY(QFile::link("link-to-input.mp4", path("link-to-link.mp4")));
        // The target is itself a link, made further down; a symbolic link can be created before
        // what it names exists.
        QVERIFY(QFile::link("dangling.mp4", path("link-to-dangling.mp4")));
        QVERIFY(QFile::link("in", path("linked-folder")));
        QVERIFY(QFile::link("work", path("work-link")));
        QVERIFY(QFile::link("nowhere/missing.mp4", path("dangling.mp4")));
        // The folder work exists but somtemp.wav does not, so this link dangles while still
        // pointing into the work folder.
        QVERIFY(QFile::link("work/somtemp.wav", path("into-work.wav")));
    }
    // A hard link is a second directory entry with no target to follow. Comparing resolved paths
    // cannot match it to in/input.mp4; the file's identity on disk has to be compared.
    QVERIFY(platform::makeHardLink(path("in/input.mp4"), path("hard.mp4")));
    // Relative names are relative to the test folder.
    m_previousCurrent = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_root.path()));
}

void TestSameFile::cleanupTestCase()
{
    // The process must leave the folder before m_root deletes it: Windows does not remove a
    // directory that is some process's current one.
    QDir::setCurrent(m_previousCurrent);
}

void TestSameFile::destination_data()
{
    // "@" stands for the test folder. The inputs are @/in/second.mp4 and @/in/input.mp4,
    // the work folder @/work/.
    QTest::addColumn<QString>("destination");
    // No row sets both flags, as destination() expects a single message and looks at isInput
    // first.
    QTest::addColumn<bool>("isInput");
    QTest::addColumn<bool>("inWorkFolder");

    QTest::newRow("same path") << "@/in/input.mp4" << true << false;
    QTest::newRow("relative against absolute") << "in/input.mp4" << true << false;
    QTest::newRow("dots on the way") << "@/work/../in/./input.mp4" << true << false;
    QTest::newRow("symlinked file") << "@/link-to-input.mp4" << true << false;
    QTest::newRow("symlinked folder") << "@/linked-folder/input.mp4" << true << false;
    QTest::newRow("symlink to a symlink") << "@/link-to-link.mp4" << true << false;
    QTest::newRow("hard link") << "@/hard.mp4" << true << false;
    QTest::newRow("different file") << "@/in/other.mp4" << false << false;
    // On Windows the same file: its names differ in letter case only.
    QTest::newRow("another file whose name differs in case only")
        << "@/in/INPUT.mp4" << !platform::caseSensitiveNames() << false;
    QTest::newRow("missing destination") << "@/in/new.mp4" << false << false;
    QTest::newRow("missing destination in a missing folder") << "@/none/new.mp4" << false << false;
    QTest::newRow("dangling symlink") << "@/dangling.mp4" << false << false;
    // The link lies outside work, but writing through it would create work/somtemp.wav, so the
    // place it leads to decides.
    QTest::newRow("dangling symlink into the work folder") << "@/into-work.wav" << false << true;
    QTest::newRow("new file in the work folder") << "@/work/somtemp.wav" << false << true;
    QTest::newRow("existing work file") << "@/work/somRuido.wav" << false << true;
    QTest::newRow("relative name in the work folder") << "work/somtemp.wav" << false << true;
    QTest::newRow("work folder through a symlink") << "@/work-link/somtemp.wav" << false << true;
    // Neither sub nor the file exists, so the answer has to come from the nearest folder above
    // that does.
    QTest::newRow("deeper in the work folder") << "@/work/sub/somtemp.wav" << false << true;
    // Named without the closing slash, while destination() passes the work folder with one.
    QTest::newRow("the work folder itself") << "@/work" << false << true;
    QTest::newRow("a folder named like the work folder") << "@/work2/somtemp.wav" << false << false;
    QTest::newRow("beside the work folder") << "@/somtemp.wav" << false << false;
}

void TestSameFile::destination()
{
    QFETCH(QString, destination);
    QFETCH(bool, isInput);
    QFETCH(bool, inWorkFolder);
    // The skip goes by the row's name: a new row that needs a symbolic link must have "symlink" in
    // its tag, or it fails where links are unavailable.
    if (QByteArray(QTest::currentDataTag()).contains("symlink") && !platform::symbolicLinks())
        QSKIP("QFile::link makes a shortcut here, not a symbolic link");
    destination.replace(QLatin1Char('@'), m_root.path());
    const QString input = path("in/input.mp4");
    const QString second = path("in/second.mp4");
    const QString work = path("work") + QLatin1Char('/');

    QCOMPARE(isSameFile(destination, input), isInput);
    // Asked both ways round, since the answer must not depend on which name comes first.
    QCOMPARE(isSameFile(input, destination), isInput);
    // The match is the second entry, so the search must go past the first. It returns the input as
    // listed: "@/hard.mp4" gives the path of in/input.mp4, not of hard.mp4.
    QCOMPARE(inputSameAsDestination(destination, {second, input}), isInput ? input : QString());
    QCOMPARE(isInsideFolder(destination, work), inWorkFolder);
    // Both messages are built from the destination as the user gave it, not from the file it leads
    // to. For "@/into-work.wav" the flags are false and true, so the work folder message is
    // expected.
    const QString expected = isInput ? sameFileMessage(destination)
        : inWorkFolder               ? workFolderMessage(destination)
                                     : QString();
    QCOMPARE(destinationProblem(destination, {second, input}, work), expected);
}

void TestSameFile::linkedFile_data()
{
    // "@" stands for the test folder.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("leadsTo");

    QTest::newRow("plain file") << "@/in/input.mp4" << "@/in/input.mp4";
    QTest::newRow("relative name") << "in/input.mp4" << "@/in/input.mp4";
    QTest::newRow("no file yet") << "@/in/new.mp4" << "@/in/new.mp4";
    QTest::newRow("symlink to a file") << "@/link-to-input.mp4" << "@/in/input.mp4";
    QTest::newRow("symlink to a symlink") << "@/link-to-link.mp4" << "@/in/input.mp4";
    // Even the folder nowhere is missing, so QFileInfo::canonicalFilePath, which is empty for a
    // missing file, could not give this answer.
    QTest::newRow("dangling symlink: the file writing creates") << "@/dangling.mp4" << "@/nowhere/missing.mp4";
    QTest::newRow("symlink to a dangling symlink") << "@/link-to-dangling.mp4" << "@/nowhere/missing.mp4";
    QTest::newRow("symlink to a folder") << "@/linked-folder" << "@/in";
    // The file's own name is no link: the folder on the way is one, and the file lies in it.
    QTest::newRow("in a symlinked folder") << "@/linked-folder/input.mp4" << "@/linked-folder/input.mp4";
}

// The destination's check and the writing of the result follow a name's links to one file.
void TestSameFile::linkedFile()
{
    QFETCH(QString, name);
    QFETCH(QString, leadsTo);
    if (QByteArray(QTest::currentDataTag()).contains("symlink") && !platform::symbolicLinks())
        QSKIP("QFile::link makes a shortcut here, not a symbolic link");
    name.replace(QLatin1Char('@'), m_root.path());
    leadsTo.replace(QLatin1Char('@'), m_root.path());
    // Without qor:: the name would mean this test method, which hides the function inside the
    // class.
    QCOMPARE(qor::linkedFile(name), leadsTo);
}

void TestSameFile::bindMount()
{
    // Declared before the mounts: locals are destroyed in reverse order, so the Mount objects go
    // before the folder they were mounted in.
    QTemporaryDir dir;
    QDir folder(dir.path());
    for (const char *name : {"in", "work", "in-again", "work-again"})
        QVERIFY(folder.mkdir(name));
    const QString input = dir.filePath("in/input.mp4");
    QVERIFY(writeFile(input));
    QVERIFY(writeFile(dir.filePath("in/other.mp4")));

    scratch::Mount inputs;
    const QString why = inputs.mount({"--bind"}, dir.filePath("in"), dir.filePath("in-again"));
    // An empty string means mounted; otherwise it holds the reason. Once the first mount has
    // worked, a refusal of the second is a failure, not a skip.
    if (!why.isEmpty())
        QSKIP(qPrintable("no bind mount here: " + why));
    scratch::Mount work;
    QCOMPARE(work.mount({"--bind"}, dir.filePath("work"), dir.filePath("work-again")), QString());

    // No link is involved and the two paths stay different when resolved, so only the file's
    // identity can match them.
    QVERIFY(isSameFile(dir.filePath("in-again/input.mp4"), input));
    QVERIFY(!isSameFile(dir.filePath("in-again/other.mp4"), input));
    // The file does not exist yet, so it is the folder that must be recognised as work.
    QVERIFY(isInsideFolder(dir.filePath("work-again/somtemp.wav"), dir.filePath("work/")));
    QVERIFY(!isInsideFolder(dir.filePath("in-again/somtemp.wav"), dir.filePath("work/")));
}

void TestSameFile::caseInsensitiveVolume_data()
{
    QTest::addColumn<QString>("mkfs");
    QTest::addColumn<QStringList>("types"); // tried in this order: the kernel's, then FUSE
    QTest::newRow("FAT") << "mkfs.vfat" << QStringList{"vfat"};
    QTest::newRow("exFAT") << "mkfs.exfat" << QStringList{"exfat", "exfat-fuse"};
}

void TestSameFile::caseInsensitiveVolume()
{
    QFETCH(QString, mkfs);
    QFETCH(QStringList, types);
    if (!platform::runningAsRoot())
        QSKIP("mounting a disk image needs root (and Linux)");
    QString mkfsProgram = QStandardPaths::findExecutable(mkfs);
    // The sbin folders are often absent from PATH, even where the tool is installed.
    if (mkfsProgram.isEmpty())
        mkfsProgram = QStandardPaths::findExecutable(mkfs, {"/usr/sbin", "/sbin"});
    if (mkfsProgram.isEmpty())
        QSKIP(qPrintable(mkfs + " is not installed"));

    QTemporaryDir dir;
    const QString image = dir.filePath("card.img");
    const QString card = dir.filePath("card");
    QFile imageFile(image);
    // An empty image of 16 MiB (16,777,216 bytes), closed before mkfs writes its file system into
    // it.
    QVERIFY(imageFile.open(QIODevice::WriteOnly) && imageFile.resize(16 * 1024 * 1024));
    imageFile.close();
    QCOMPARE(scratch::runQuietly(mkfsProgram, {image}), QString());
    QVERIFY(QDir().mkdir(card));

    scratch::Mount mount;
    QStringList refusals;
    for (const QString &type : types) {
        const QString why = mount.mount({"-t", type, "-o", "loop"}, image, card);
        if (why.isEmpty())
            break;
        // Keeps the first line of each refusal. If exfat is refused and exfat-fuse mounts, the
        // loop ends there and the list goes unused.
        refusals << type + ": " + why.section(QLatin1Char('\n'), 0, 0);
    }
    if (!mount.isMounted())
        QSKIP(qPrintable("cannot mount the image here: " + refusals.join("; ")));

    // Made only after mounting: folders created in card earlier would be hidden beneath the
    // volume.
    QVERIFY(QDir(card).mkdir("Clips") && QDir(card).mkdir("Work"));
    const QString input = card + "/Clips/Talk.mp4";
    QVERIFY(writeFile(input));
    QVERIFY(writeFile(card + "/Clips/Other.mp4"));
    QVERIFY(QFileInfo::exists(card + "/CLIPS/TALK.MP4")); // the volume does ignore case

    QVERIFY(isSameFile(card + "/Clips/TALK.MP4", input));
    QVERIFY(isSameFile(card + "/clips/talk.mp4", input));
    QVERIFY(!isSameFile(card + "/CLIPS/OTHER.MP4", input));
    QCOMPARE(destinationProblem(card + "/CLIPS/TALK.MP4", {input}, card + "/Work/"),
             sameFileMessage(card + "/CLIPS/TALK.MP4"));
    // somtemp.wav does not exist, so WORK must be matched to Work by the folder alone.
    QCOMPARE(destinationProblem(card + "/WORK/somtemp.wav", {input}, card + "/Work/"),
             workFolderMessage(card + "/WORK/somtemp.wav"));
    QCOMPARE(destinationProblem(card + "/Clips/New.mp4", {input}, card + "/Work/"), QString());
}

// Runs on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestSameFile)
#include "tst_samefile.moc"
