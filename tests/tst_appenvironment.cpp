// Start-up values: the temporary folder, the work folder and where the tools are found.
#include "core/appenvironment.h"

#include <QtTest>

using namespace qor;

class TestAppEnvironment : public QObject
{
    Q_OBJECT
private slots:
    void tempFolder_data();
    void tempFolder();
    void workFolderNameAndRights();
    void takenNameIsSkipped();
    void removalKeepsAFolderWithFiles();
    void toolsBesideTheProgramComeFirst();
    void toolsFallBackToPath();
};

void TestAppEnvironment::tempFolder_data()
{
    QTest::addColumn<QStringList>("variables"); // name=value pairs
    QTest::addColumn<QString>("expected");
    QTest::newRow("TEMP first") << QStringList{"TEMP=/a", "TMP=/b", "TMPDIR=/c"} << "/a/";
    QTest::newRow("TMP when TEMP is empty") << QStringList{"TEMP=", "TMP=/b/", "TMPDIR=/c"} << "/b/";
    QTest::newRow("TMPDIR when both are unset") << QStringList{"TMPDIR=/c/d"} << "/c/d/";
    QTest::newRow("a final backslash is kept") << QStringList{"TEMP=C:\\Temp\\"} << "C:\\Temp\\";
    QTest::newRow("the system's otherwise") << QStringList{} << QDir::tempPath() + "/";
}

void TestAppEnvironment::tempFolder()
{
    QFETCH(QStringList, variables);
    QFETCH(QString, expected);
    QProcessEnvironment env;
    for (const QString &pair : variables)
        env.insert(pair.section('=', 0, 0), pair.section('=', 1));
    QCOMPARE(userTempFolder(env), expected);
}

void TestAppEnvironment::workFolderNameAndRights()
{
    QTemporaryDir temp;
    const QDateTime when(QDate(2015, 8, 25), QTime(14, 30, 0));
    QCOMPARE(workFolderName(when), QStringLiteral("QorVideoTools_20150825143000"));

    const QString folder = createWorkFolder(temp.path() + "/", when);
    QCOMPARE(folder, temp.path() + "/QorVideoTools_20150825143000/");
    const QFileInfo info(folder);
    QVERIFY(info.isDir());
    QCOMPARE(info.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                   | QFile::WriteOther | QFile::ExeOther),
             QFileDevice::Permissions());
    QVERIFY(info.permissions().testFlags(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

void TestAppEnvironment::takenNameIsSkipped()
{
    QTemporaryDir temp;
    const QDateTime when(QDate(2026, 1, 2), QTime(3, 4, 5));
    // Someone else's folder (or another run in the same second) is never reused.
    QVERIFY(QDir(temp.path()).mkdir("QorVideoTools_20260102030405"));
    QVERIFY(QDir(temp.path()).mkdir("QorVideoTools_20260102030405_2"));
    QCOMPARE(createWorkFolder(temp.path() + "/", when), temp.path() + "/QorVideoTools_20260102030405_3/");
    QCOMPARE(createWorkFolder(temp.path() + "/", when), temp.path() + "/QorVideoTools_20260102030405_4/");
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
    QVERIFY(!removeWorkFolderIfEmpty(full));
    QVERIFY(QFileInfo::exists(full + "somRuido.wav"));
}

void TestAppEnvironment::toolsBesideTheProgramComeFirst()
{
    QTemporaryDir temp;
    const QString programFolder = temp.path() + "/my programs/";
    QVERIFY(QDir().mkpath(programFolder + "ffmpeg/bin"));
    QFile tool(programFolder + "ffmpeg/bin/ffmpeg");
    QVERIFY(tool.open(QIODevice::WriteOnly));
    tool.close();

    QProcessEnvironment env;
    env.insert("TEMP", temp.path());
    const AppEnvironment app = computeAppEnvironment(programFolder, env, QDateTime::currentDateTime());
    QCOMPARE(app.FfmpegPath, "\"" + programFolder + "ffmpeg/bin/ffmpeg\"");
    QCOMPARE(app.ffmpegProgram(), programFolder + "ffmpeg/bin/ffmpeg");
    QVERIFY(app.TempDir.startsWith(temp.path() + "/QorVideoTools_"));
    QVERIFY(app.TempDir.endsWith('/'));
    QVERIFY(QFileInfo(app.TempDir).isDir());
}

void TestAppEnvironment::toolsFallBackToPath()
{
    const QString onPath = QStandardPaths::findExecutable("sox");
    if (onPath.isEmpty())
        QSKIP("sox is not installed");
    QCOMPARE(locateTool("/nonexistent/", "sox/sox", "sox"), onPath);
    QCOMPARE(locateTool("/nonexistent/", "x/none", "no-such-tool-anywhere"), QStringLiteral("/nonexistent/x/none"));
}

QTEST_GUILESS_MAIN(TestAppEnvironment)
#include "tst_appenvironment.moc"
