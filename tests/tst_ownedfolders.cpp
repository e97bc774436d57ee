// A program run that is killed cannot clean up after itself: the next start removes the work
// folder it left in TEMP, and the next job writing beside a destination removes the hidden
// result folder it left there; nothing that another run still uses, or that is not the
// program's own, is touched.
#include "core/program/appenvironment.h"
#include "core/jobs/pendingresult.h"
#include "core/program/ownedfolders.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace qor;

class TestOwnedFolders : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void killedRunIsCleanedUpAtTheNextStart();
    void onlyAbandonedFoldersGo_data();
    void onlyAbandonedFoldersGo();

private:
    qint64 m_gonePid = 0; // a process that ran and is gone
};

void TestOwnedFolders::initTestCase()
{
    QProcess process;
    process.start(QStringLiteral(FAKETOOL_PATH), {QStringLiteral("sleep"), QStringLiteral("60000")}); // a program on every system
    QVERIFY(process.waitForStarted());
    m_gonePid = process.processId();
    process.kill();
    QVERIFY(process.waitForFinished());
}

void TestOwnedFolders::killedRunIsCleanedUpAtTheNextStart()
{
    // Before: SIGKILL left the work folder in TEMP, and the next start cleaned nothing.
    QTemporaryDir temp;
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TEMP"), temp.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(QORVIDEOTOOLS_PATH), {});
    QVERIFY(program.waitForStarted());
    const QDir tempDir(temp.path());
    QVERIFY(QTest::qWaitFor([&] { return tempDir.entryList({"QorVideoTools_*"}, QDir::AllEntries).size() == 2; },
                            30000));
    const QStringList made = tempDir.entryList({"QorVideoTools_*"}, QDir::AllEntries, QDir::Name);
    QVERIFY(QFileInfo(tempDir.filePath(made.first())).isDir());
    QCOMPARE(made.last(), made.first() + ".owner");
    QFile work(tempDir.filePath(made.first() + "/somtemp.wav"));
    QVERIFY(work.open(QIODevice::WriteOnly) && work.write("left behind") > 0);
    work.close();
    program.kill(); // SIGKILL; TerminateProcess on Windows
    QVERIFY(program.waitForFinished());

    const AppEnvironment next =
        computeAppEnvironment(QStringLiteral("/nonexistent/"), environment, QDateTime::currentDateTime());

    // The killed run's folder is gone with what it held (the new one may bear the same name, when
    // made within the same second).
    QVERIFY(!next.tempDir.isEmpty());
    QVERIFY(!QFileInfo::exists(work.fileName()));
    const QString nextName = QFileInfo(QDir::cleanPath(next.tempDir)).fileName();
    QCOMPARE(tempDir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
             (QStringList{nextName, nextName + ".owner"}));
    QCOMPARE(QDir(next.tempDir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{});
    // This run's own folder is marked, and unmarked at a normal end.
    QVERIFY(QFileInfo::exists(workFolderOwnerFile(next.tempDir)));
    QVERIFY(removeWorkFolderIfEmpty(next.tempDir));
    QCOMPARE(tempDir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{});
}

void TestOwnedFolders::onlyAbandonedFoldersGo_data()
{
    QTest::addColumn<QString>("kind");  // "work folder" in TEMP, or "result folder" beside a destination
    QTest::addColumn<QString>("owner"); // "gone", "running" (this process), "none", "garbage"
    QTest::addColumn<bool>("removed");

    // Before: a killed job left .qorvideotools-XXXXXX/out.mp4, a whole hidden copy of the result.
    QTest::newRow("result folder of a run that is gone") << "result folder" << "gone" << true;
    QTest::newRow("result folder of a running job") << "result folder" << "running" << false;
    QTest::newRow("result folder without an owner file") << "result folder" << "none" << false;
    QTest::newRow("work folder of a run that is gone") << "work folder" << "gone" << true;
    QTest::newRow("work folder of a running program") << "work folder" << "running" << false;
    QTest::newRow("work folder without an owner file") << "work folder" << "none" << false;
    QTest::newRow("work folder whose owner file holds no number") << "work folder" << "garbage" << false;
}

void TestOwnedFolders::onlyAbandonedFoldersGo()
{
    QFETCH(QString, kind);
    QFETCH(QString, owner);
    QFETCH(bool, removed);

    QTemporaryDir temp;
    const bool result = kind == QLatin1String("result folder");
    const QString folder = temp.filePath(result ? ".qorvideotools-Ab12Cd" : "QorVideoTools_20260101120000");
    QVERIFY(QDir().mkpath(folder));
    QFile inside(folder + "/out.mp4");
    QVERIFY(inside.open(QIODevice::WriteOnly) && inside.write("a whole hidden copy") > 0);
    inside.close();
    const QString ownerFile = result ? ownerFileInside(folder) : workFolderOwnerFile(folder);
    if (owner != QLatin1String("none")) {
        QFile file(ownerFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const qint64 pid = owner == QLatin1String("gone") ? m_gonePid : QCoreApplication::applicationPid();
        file.write(owner == QLatin1String("garbage") ? QByteArray("x\n") : QByteArray::number(pid) + '\n');
    }

    if (result) {
        PendingResult next(temp.filePath("clip_watermark.mp4"));
        QString error;
        QVERIFY2(next.prepare(&error), qPrintable(error));
        QVERIFY(QFileInfo::exists(ownerFileInside(QFileInfo(next.path()).path())));
    } else {
        // As the next start does in TEMP.
        removeAbandonedWorkFolders(temp.path());
    }

    QCOMPARE(QFileInfo::exists(folder), !removed);
    QCOMPARE(QFileInfo::exists(ownerFile), !removed && owner != QLatin1String("none"));
}

QTEST_MAIN(TestOwnedFolders)
#include "tst_ownedfolders.moc"
