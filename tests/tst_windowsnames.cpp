// Names Windows keeps for devices (CON, NUL, COM1, aux.mp4) or changes (a final dot or blank) are
// refused as sources and destinations there, as device files are on Linux; elsewhere they are
// plain names.
#include "core/files/filekind.h"
#include "core/files/reservednames.h"
#include "support/texts.h"

#include <QtTest>

using namespace qor;

// Checks the rule at two levels. The kinds test gives bare strings to windowsNameKind and expects
// the same answers on whatever platform it runs. The refusedOnWindowsOnly test passes real paths
// through jobFilesProblem, where the expected answer depends on the platform the test is built
// for.
class TestWindowsNames : public QObject
{
    Q_OBJECT
private slots:
    void kinds_data();
    void kinds();
    void refusedOnWindowsOnly_data();
    void refusedOnWindowsOnly();
};

void TestWindowsNames::kinds_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<WindowsName>("kind");
    const auto device = WindowsName::Device;
    const auto plain = WindowsName::Plain;
    const auto ending = WindowsName::LosesItsEnding;
    QTest::newRow("CON") << "CON" << device;
    // The last part of the path decides, in either case of letters; a folder named CON further up
    // does not count, as a row below shows.
    QTest::newRow("nul in a folder") << "C:\\Users\\ana\\nul" << device;
    QTest::newRow("COM1 with a slash") << "C:/videos/COM1" << device;
    QTest::newRow("aux.mp4") << "D:\\aux.mp4" << device;
    // What stands before the first dot is compared: "prn.tar.gz" counts as "prn", and in the next
    // row "lpt9 " counts without its blank.
    QTest::newRow("two extensions") << "prn.tar.gz" << device;
    QTest::newRow("blank before the dot") << "lpt9 .wav" << device;
    QTest::newRow("superscript digit") << QString::fromUtf8("COM\u00b9") << device;
    QTest::newRow("console input") << "conin$" << device;
    QTest::newRow("final dot") << "C:\\v\\clip.mp4." << ending;
    QTest::newRow("final blank") << "C:\\v\\clip.mp4 " << ending;
    QTest::newRow("a longer name") << "console.mp4" << plain;
    // One digit makes a port name, so COM1 is a device and COM10 is not.
    QTest::newRow("COM10") << "COM10" << plain;
    QTest::newRow("device name inside") << "my aux.mp4" << plain;
    QTest::newRow("a folder named CON") << "C:\\CON\\clip.mp4" << plain;
    // This path ends in a dot too, but ".." is the parent folder and not a name that would lose
    // its ending.
    QTest::newRow("dot dot") << "C:\\v\\.." << plain;
    QTest::newRow("plain") << "C:\\v\\clip.mp4" << plain;
}

void TestWindowsNames::kinds()
{
    QFETCH(QString, path);
    QFETCH(WindowsName, kind);
    QCOMPARE(windowsNameKind(path), kind);
}

void TestWindowsNames::refusedOnWindowsOnly_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("asSource");
    // The folder is not known until the test runs, so %1 stays in the text and is filled in at the
    // comparison.
    QTest::addColumn<QString>("windowsProblem"); // %1: the quoted path
    const QString device = texts::jobs("%1 is a device, not a file.");
    const QString deviceDestination = texts::jobs("The destination %1 is a device. Choose a file as the destination.");
    QTest::newRow("aux.mp4 as the source") << "aux.mp4" << true << device;
    QTest::newRow("NUL as the source") << "NUL" << true << device;
    QTest::newRow("con.mkv as the destination") << "con.mkv" << false << deviceDestination;
    QTest::newRow("COM1.mp4 as the destination") << "COM1.mp4" << false << deviceDestination;
    QTest::newRow("a final dot as the destination")
        << "out.mp4." << false
        << texts::jobs("The destination %1 ends in a dot or a blank, which Windows drops from file names. "
                       "Choose another name.");
}

void TestWindowsNames::refusedOnWindowsOnly()
{
    QFETCH(QString, name);
    QFETCH(bool, asSource);
    QFETCH(QString, windowsProblem);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString source = folder.filePath("in.mp4");
    QFile sourceFile(source);
    // Opening for writing creates the file, so the destination rows have an existing source and
    // the name under test is the one thing out of the ordinary.
    QVERIFY(sourceFile.open(QIODevice::WriteOnly));
    sourceFile.close();
    const QString path = folder.filePath(name);
    // On Linux the name is a plain file like any other, and may be read.
#ifndef Q_OS_WIN
    if (asSource) {
        // A source has to exist to be accepted. In the destination rows the path is left
        // uncreated.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
#endif
    // The name under test takes one role and an ordinary name the other.
    const QStringList inputs{asSource ? path : source};
    const QString destination = asSource ? folder.filePath("out.mp4") : path;
    const QString problem = jobFilesProblem(inputs, destination, folder.filePath("work"));
#ifdef Q_OS_WIN
    // The message shows the path in quotes and with backslashes, while QTemporaryDir returns it
    // with forward slashes.
    QCOMPARE(problem, windowsProblem.arg('"' + QDir::toNativeSeparators(path) + '"'));
#else
    // An empty text means that no problem was found.
    QCOMPARE(problem, QString());
#endif
}

// No widget is used, so a QCoreApplication is enough and the test runs without a display.
QTEST_GUILESS_MAIN(TestWindowsNames)
#include "tst_windowsnames.moc"
