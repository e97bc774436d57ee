// Start-up values: the temporary folder, the work folder and where the tools are found. The work
// folder is always new and private: nothing planted under its name is reused or followed.
#include "core/program/appenvironment.h"
#include "support/platform.h"
#include "support/scratchmount.h"

#include <QtTest>

#include <cerrno>

using namespace qor;

// Checks the values worked out at start-up by calling their functions directly, with the
// environment variables and the clock handed in as arguments, so that an expected name can be
// written out exactly. The cases that make folders do so under a QTemporaryDir of their own, which
// is deleted when the case returns. A slot ending in _data fills a table, and QtTest then runs the
// slot of the same name once for each row. This mask picks out the rights of group and others,
// which must be absent from a work folder wherever the platform helper reports such rights.
static const QFileDevice::Permissions AnyGroupOrOther = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
    | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

class TestAppEnvironment : public QObject
{
    Q_OBJECT
private slots:
    void tempFolder_data();
    void tempFolder();
    void workFolderNameAndRights();
    void plantedNameIsNeitherReusedNorFollowed_data();
    void plantedNameIsNeitherReusedNorFollowed();
    void noFolderCanBeMade_data();
    void noFolderCanBeMade();
    void removalKeepsAFolderWithFiles();
    void toolsBesideTheProgramComeFirst();
    void toolsFallBackToPath();
};

// The rows fix the order TEMP, TMP, TMPDIR and then the system's own folder. Each expected value
// ends in one separator, so a name can be joined straight onto it.
void TestAppEnvironment::tempFolder_data()
{
    QTest::addColumn<QStringList>("variables"); // name=value pairs
    QTest::addColumn<HostSystem>("system");
    QTest::addColumn<QString>("expected");
    // The system is an argument and not the one running, so the rules for Windows separators are
    // checked on Linux as well.
    const HostSystem onLinux = HostSystem::Linux;
    const HostSystem onWindows = HostSystem::Windows;
    QTest::newRow("TEMP first") << QStringList{"TEMP=/a", "TMP=/b", "TMPDIR=/c"} << onLinux << "/a/";
    // An empty TEMP counts as unset, and the slash TMP already ends in is not doubled: "/b/" stays
    // "/b/".
    QTest::newRow("TMP when TEMP is empty") << QStringList{"TEMP=", "TMP=/b/", "TMPDIR=/c"} << onLinux << "/b/";
    QTest::newRow("TMPDIR when both are unset") << QStringList{"TMPDIR=/c/d"} << onLinux << "/c/d/";
    QTest::newRow("a final backslash is kept") << QStringList{"TEMP=C:\\Temp\\"} << onWindows << "C:\\Temp\\";
    QTest::newRow("Windows: a TEMP written with slashes")
        << QStringList{"TEMP=C:/Users/ana/AppData/Local/Temp"} << onWindows << "C:\\Users\\ana\\AppData\\Local\\Temp\\";
    QTest::newRow("Windows: mixed separators")
        << QStringList{"TEMP=C:\\Users/ana\\Temp/"} << onWindows << "C:\\Users\\ana\\Temp\\";
    // The expected value comes from QDir, which follows the system the test runs on, so this row
    // must pass runningSystem() and not a fixed one.
    QTest::newRow("the system's otherwise")
        << QStringList{} << runningSystem() << QDir::toNativeSeparators(QDir::tempPath()) + QDir::separator();
}

void TestAppEnvironment::tempFolder()
{
    QFETCH(QStringList, variables);
    QFETCH(HostSystem, system);
    QFETCH(QString, expected);
    QProcessEnvironment env;
    // Splits at the first equals sign only, so "TEMP=" puts an empty value in the environment,
    // which is a different case from leaving TEMP out.
    for (const QString &pair : variables)
        env.insert(pair.section('=', 0, 0), pair.section('=', 1));
    QCOMPARE(userTempFolder(env, system), expected);
}

void TestAppEnvironment::workFolderNameAndRights()
{
    QTemporaryDir temp;
    // The name carries the time to the second: 25 August 2015 at 14:30:00 becomes 20150825143000.
    const QDateTime when(QDate(2015, 8, 25), QTime(14, 30, 0));
    QCOMPARE(workFolderName(when), QStringLiteral("QorVideoTools_20150825143000"));

    const QString folder = createWorkFolder(temp.path() + "/", when);
    // The result ends in the system's separator, so callers append a file name directly, as
    // removalKeepsAFolderWithFiles does.
    QCOMPARE(folder, temp.path() + "/QorVideoTools_20150825143000" + QDir::separator());
    const QFileInfo info(folder);
    QVERIFY(info.isDir());
    if (platform::ownerGroupOtherRights()) {
        // Only the masked bits are compared, because QFileInfo may also set flags for the current
        // user, which say nothing about group or others.
        QCOMPARE(info.permissions() & AnyGroupOrOther, QFileDevice::Permissions());
        QVERIFY(info.permissions().testFlags(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
}

void TestAppEnvironment::plantedNameIsNeitherReusedNorFollowed_data()
{
    QTest::addColumn<QString>("planted"); // what someone else left under the first name
    // The text is more than a label: the test compares it to choose what to plant, with "file" as
    // the final else. A new kind needs a branch there too.
    QTest::newRow("dangling symlink") << "dangling symlink";
    QTest::newRow("symlink to a folder") << "symlink to a folder";
    QTest::newRow("folder") << "folder";
    QTest::newRow("file") << "file";
}

// Puts something under the name that createWorkFolder would choose first for this time, and
// expects it to succeed with another name, leaving no error.
void TestAppEnvironment::plantedNameIsNeitherReusedNorFollowed()
{
    QFETCH(QString, planted);
    QTemporaryDir temp;
    const QDateTime when(QDate(2026, 1, 2), QTime(3, 4, 5));
    const QString firstName = temp.filePath("QorVideoTools_20260102030405");
    const QString target = temp.filePath("target");
    if (planted.contains("symlink") && !platform::symbolicLinks())
        QSKIP("QFile::link makes a shortcut here, not a symbolic link");
    if (planted == "dangling symlink") {
        // The target is not made in this row, so finding it afterwards would show that something
        // was created through the link.
        QVERIFY(QFile::link(target, firstName));
    } else if (planted == "symlink to a folder") {
        QVERIFY(QDir().mkdir(target));
        QVERIFY(QFile::link(target, firstName));
    } else if (planted == "folder") {
        QVERIFY(QDir().mkdir(firstName, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                            | QFile::WriteOther | QFile::ExeOther));
    } else {
        QFile file(firstName);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("planted") == 7);
    }
    const QFileInfo before(firstName);

    // Starts with text in it, so the comparison after the call shows that success clears the
    // message and does not merely leave it alone.
    QString error = "stale";
    const QString folder = createWorkFolder(temp.path() + "/", when, &error);
    QCOMPARE(error, QString());
    // The fallback is the first name, an underscore and six letters or digits, such as
    // QorVideoTools_20260102030405_aB3xY9. The path and the separator are escaped because a dot or
    // a backslash would otherwise have a meaning of its own in the pattern.
    const QRegularExpression randomName("^" + QRegularExpression::escape(firstName) + "_[A-Za-z0-9]{6}"
                                         + QRegularExpression::escape(QDir::separator()) + "$");
    QVERIFY2(randomName.match(folder).hasMatch(), qPrintable(folder));
    QVERIFY(!QFileInfo(folder).isSymLink());
    QVERIFY(QFileInfo(folder).isDir());
    if (platform::ownerGroupOtherRights())
        QCOMPARE(QFileInfo(folder).permissions() & AnyGroupOrOther, QFileDevice::Permissions());

    // What was planted is as it was, and nothing was made through it.
    const QFileInfo after(firstName);
    QCOMPARE(after.isSymLink(), before.isSymLink());
    QCOMPARE(after.isDir(), before.isDir());
    QCOMPARE(after.permissions(), before.permissions());
    if (planted == "dangling symlink")
        QVERIFY(!QFileInfo::exists(target));
    // canonicalFilePath follows a link, so this one check looks inside the link's target and
    // inside a planted folder alike.
    if (planted == "symlink to a folder" || planted == "folder")
        QVERIFY(QDir(after.canonicalFilePath()).isEmpty());
    // Seven bytes is the word "planted" as written above: the file was neither emptied nor added
    // to.
    if (planted == "file")
        QCOMPARE(after.size(), 7);

    // Each further run in the same second gets a name of its own.
    const QString second = createWorkFolder(temp.path() + "/", when);
    QVERIFY2(randomName.match(second).hasMatch(), qPrintable(second));
    QVERIFY(second != folder);
}

void TestAppEnvironment::noFolderCanBeMade_data()
{
    QTest::addColumn<QString>("temp"); // the temporary folder is...
    QTest::newRow("missing") << "missing";
    QTest::newRow("a file") << "a file";
    QTest::newRow("read-only") << "read-only";
}

// Each row prepares a parent folder that fails with one known system error. The message is then
// compared twice: from createWorkFolder itself, and from computeAppEnvironment, which gets the
// same folder through TEMP.
void TestAppEnvironment::noFolderCanBeMade()
{
    QFETCH(QString, temp);
    QTemporaryDir scratchFolder;
    const QString folder = scratchFolder.filePath("temp");
    int reason = 0;
    // Locals are destroyed in reverse order, so this one goes before scratchFolder deletes the
    // tree it may be mounted in. Keep it declared after that folder.
    scratch::Mount readOnly;
#ifdef Q_OS_WIN
    // Windows says the same of both, in its own error numbers; Wine does not enforce folder rights.
    constexpr int NoSuchFolder = ERROR_PATH_NOT_FOUND;
    constexpr int NotAFolder = ERROR_PATH_NOT_FOUND;
    if (temp != "missing" && temp != "a file")
        QSKIP("Wine does not enforce a folder's rights");
#else
    // The two causes have separate numbers here: ENOENT when the parent does not exist, ENOTDIR
    // when a plain file stands where a folder is needed.
    constexpr int NoSuchFolder = ENOENT;
    constexpr int NotAFolder = ENOTDIR;
#endif
    if (temp == "missing") {
        reason = NoSuchFolder;
    } else if (temp == "a file") {
        QFile file(folder);
        QVERIFY(file.open(QIODevice::WriteOnly));
        reason = NotAFolder;
    } else {
        QVERIFY(QDir().mkdir(folder));
        if (platform::runningAsRoot()) {
            // Rights do not stop root: a read-only file system does.
            const QString why = readOnly.mount({"-t", "tmpfs", "-o", "ro,size=1m"}, "tmpfs", folder);
            if (!why.isEmpty())
                QSKIP(qPrintable("cannot mount a read-only folder here: " + why));
            reason = EROFS;
        } else {
            // Without the write right mkdir gives EACCES, while read and execute still let the
            // isEmpty check at the end list the folder.
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
            reason = EACCES;
        }
    }
    // The folder as it was given; TEMP's in the system's separators (backslashes on Windows).
    const auto expectedFor = [reason](const QString &shown) {
        // The sentence is looked up in the program's own translation context and the reason comes
        // from the system's error text, so neither is tied to one language here.
        return QCoreApplication::translate("qor::AppEnvironment", "Cannot create a work folder in %1: %2")
            .arg(shown, qt_error_string(reason));
    };
    const QString expected = expectedFor(QDir::toNativeSeparators(folder + "/"));

    QString error;
    QCOMPARE(createWorkFolder(folder + "/", QDateTime::currentDateTime(), &error), QString());
    QCOMPARE(error, expectedFor(folder + "/"));

    QProcessEnvironment env;
    env.insert("TEMP", folder);
    const AppEnvironment app = computeAppEnvironment(scratchFolder.path() + "/", env, QDateTime::currentDateTime());
    // Failure is reported by an empty tempDir together with workFolderError; the call still
    // returns a value.
    QCOMPARE(app.tempDir, QString());
    QCOMPARE(app.workFolderError, expected);
    // A missing temporary folder must not be created on the way, and nothing may be left beside
    // it, hidden entries included.
    QCOMPARE(QDir(scratchFolder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             temp == "missing" ? QStringList() : QStringList{"temp"});
    if (temp == "read-only")
        QVERIFY(QDir(folder).isEmpty());
}

void TestAppEnvironment::removalKeepsAFolderWithFiles()
{
    QTemporaryDir temp;
    const QString empty = createWorkFolder(temp.path() + "/", QDateTime::currentDateTime());
    QVERIFY(removeWorkFolderIfEmpty(empty));
    QVERIFY(!QFileInfo::exists(empty));

    const QString full = createWorkFolder(temp.path() + "/", QDateTime::currentDateTime());
    QFile leftover(full + "somRuido.wav");
    QVERIFY(leftover.open(QIODevice::WriteOnly));
    leftover.close();
    // A folder with something in it is refused with false. The file is looked for as well, since
    // the answer alone would not show that it survived.
    QVERIFY(!removeWorkFolderIfEmpty(full));
    QVERIFY(QFileInfo::exists(full + "somRuido.wav"));
}

void TestAppEnvironment::toolsBesideTheProgramComeFirst()
{
    QTemporaryDir temp;
    // The space in the name makes quoting matter: ffmpegPath is expected between double quotes,
    // and ffmpegProgram() is the same path without them.
    const QString programFolder = temp.path() + "/my programs/";
    QVERIFY(QDir().mkpath(programFolder + "ffmpeg/bin"));
    const QString besideFfmpeg = programFolder + "ffmpeg/bin/ffmpeg" + platform::executableSuffix();
    QFile tool(besideFfmpeg);
    // An empty file, never given the right to execute, is enough for the copy beside the program
    // to be chosen.
    QVERIFY(tool.open(QIODevice::WriteOnly));
    tool.close();

    QProcessEnvironment env;
    env.insert("TEMP", temp.path());
    const AppEnvironment app = computeAppEnvironment(programFolder, env, QDateTime::currentDateTime());
    // Shown in the command log as the system writes paths ("C:\...\ffmpeg\bin\ffmpeg.exe").
    QCOMPARE(app.ffmpegPath, "\"" + QDir::toNativeSeparators(besideFfmpeg) + "\"");
    QCOMPARE(app.ffmpegProgram(), QDir::toNativeSeparators(besideFfmpeg));
    QVERIFY(app.tempDir.startsWith(QDir::toNativeSeparators(temp.path() + "/QorVideoTools_")));
    QVERIFY(app.tempDir.endsWith(QDir::separator()));
    QVERIFY(QFileInfo(app.tempDir).isDir());
}

void TestAppEnvironment::toolsFallBackToPath()
{
    const QString onPath = QStandardPaths::findExecutable("sox");
    if (onPath.isEmpty())
        QSKIP("sox is not installed");
    QCOMPARE(locateTool("/nonexistent/", "sox/sox", "sox"), QDir::toNativeSeparators(onPath));
    // A tool found nowhere still yields a path, the one beside the program, and not an empty
    // string.
    QCOMPARE(locateTool("/nonexistent/", "x/none", "no-such-tool-anywhere"),
             QDir::toNativeSeparators(QStringLiteral("/nonexistent/x/none")));
}

QTEST_GUILESS_MAIN(TestAppEnvironment)
#include "tst_appenvironment.moc"
