// Nothing of the user's is ever lost: whatever the destination is, however a job ends, no byte
// of an input changes and a file that was at the destination before is either replaced by a
// complete, checked result or left exactly as it was. The real window, the real ffmpeg and sox,
// small files made here.
#include "core/jobs/keptstreams.h"
#include "support/leftovers.h"
#include "support/media.h"
#include "support/scratchmount.h"
#include "support/testwindow.h"
#include "support/texts.h"

#include "app/consolewindow.h"
#include "app/consoleview.h"
#include "core/program/appenvironment.h"
#include "core/files/samefile.h"
#include "core/program/shutdownsignals.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <unistd.h>

namespace {

// The window's questions, in the language the test runs in.
QString stillRunningQuestion()
{
    // Context and source text have to match the program's own string exactly, since the tests
    // compare the question the window asked with this one character by character.
    return texts::tr("qor::MainWindow", "A job is still running. Stop it and close the program?");
}

// Takes the path as the program shows it. For the link tests that is the path typed, not the file
// it leads to.
QString replaceQuestion(const QString &path)
{
    return texts::tr("qor::JobHost", "%1 already exists. Replace it?").arg(path);
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A short write counts as a failure too, so a test does not go on with a file smaller than the
    // bytes it will later hash. Truncate drops earlier content.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Bytes from 0 to 255, as bounded() excludes its upper limit. Content made this way is no media
// file, so a result written by a tool cannot be taken for the earlier file, and the hash tells the
// two apart.
QByteArray randomBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &byte : bytes)
        byte = char(QRandomGenerator::global()->bounded(256));
    return bytes;
}

// The hashes of files, by name, to prove them untouched.
QMap<QString, QByteArray> hashesOf(const QStringList &files)
{
    // Comparing two such maps checks paths and hashes together. A path given twice becomes one
    // entry, and a file that changed shows up under its own name when the comparison fails.
    QMap<QString, QByteArray> hashes;
    for (const QString &file : files)
        hashes.insert(file, media::fileHash(file));
    return hashes;
}

// The first step of each job, and the step that writes its result.
QString resultStep(const QString &job)
{
    // Returns one title, that of the step in which the result is written. A job not named here
    // falls through to the watermark's title at the end, so a new job with another last step needs
    // its own branch.
    if (job == QLatin1String("noise sound"))
        return texts::jobs("Cleaning audio...");
    if (job == QLatin1String("noise video"))
        return texts::jobs("Joining audio + video...");
    if (job == QLatin1String("join"))
        return texts::jobs("Joining videos...");
    return texts::jobs("Generating video...");
}

// Sets an environment variable for the tools a test starts, and takes it away again.
struct ToolEnvironment
{
    // qputenv changes this process's own environment, which child processes inherit, so the object
    // has to be made before the job starts its tool and live until the job has ended. The names
    // are kept as bare pointers: pass string literals.
    explicit ToolEnvironment(QList<std::pair<const char *, QByteArray>> values) : m_values(std::move(values))
    {
        for (const auto &[name, value] : m_values)
            qputenv(name, value);
    }
    // Removes the variables instead of putting earlier values back, so use it for names that
    // nothing else in the test process relies on. Without this the next test's tools would inherit
    // them.
    ~ToolEnvironment()
    {
        for (const auto &[name, value] : m_values)
            qunsetenv(name);
    }
    QList<std::pair<const char *, QByteArray>> m_values;
};

// A loop-mounted exFAT or FAT image: a volume that ignores letter case, as camera cards do.
QString mountCaseInsensitiveVolume(const QString &image, const QString &point, scratch::Mount &mount)
{
    // The function returns an empty string when the volume is mounted and the reason otherwise, so
    // a caller can put the text straight into its skip message.
    if (geteuid() != 0)
        return QStringLiteral("mounting a disk image needs root");
    QStringList refusals;
    // exFAT comes first, with two type names because it may be mounted by the kernel's driver or
    // by the FUSE one; FAT is the second choice. A refusal moves on to the next candidate and is
    // remembered for the final message.
    for (const auto &[mkfs, types] : {std::pair{QStringLiteral("mkfs.exfat"), QStringList{"exfat", "exfat-fuse"}},
                                      std::pair{QStringLiteral("mkfs.vfat"), QStringList{"vfat"}}}) {
        QString program = QStandardPaths::findExecutable(mkfs);
        // Formatting tools often live in sbin folders that are not on an ordinary PATH. Given a
        // list of folders, findExecutable looks in those alone, hence the second call after the
        // first one.
        if (program.isEmpty())
            program = QStandardPaths::findExecutable(mkfs, {"/usr/sbin", "/sbin"});
        if (program.isEmpty()) {
            refusals << mkfs + " is not installed";
            continue;
        }
        // Truncating first and then growing to 16 MiB gives an image of zeros, so the second
        // formatter does not meet what the first one left. The file is closed before the formatter
        // opens it.
        QFile file(image);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || !file.resize(16 * 1024 * 1024))
            return QStringLiteral("cannot make the disk image");
        file.close();
        // An empty answer means the formatter succeeded. Otherwise just the first line of its
        // output is kept, so the skip message stays readable when several refusals are joined.
        const QString made = scratch::runQuietly(program, {image});
        if (!made.isEmpty()) {
            refusals << mkfs + ": " + made.section(QLatin1Char('\n'), 0, 0);
            continue;
        }
        for (const QString &type : types) {
            const QString why = mount.mount({"-t", type, "-o", "loop"}, image, point);
            if (why.isEmpty())
                return {};
            refusals << type + ": " + why.section(QLatin1Char('\n'), 0, 0);
        }
    }
    // Cannot be empty: a missing formatter, a failed format and a failed mount each add a refusal,
    // and a mount that works has returned already. That matters because empty means success to the
    // caller.
    return refusals.join(QStringLiteral("; "));
}

} // namespace

// Qt Test calls the private slots in the order declared, running a test once per row of the slot
// with the same name and "_data". A test builds its own TestWindow with its own folder, so what
// they share is the set of made media files, which they copy or just read.
class TestNothingLost : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    // Destinations that are an input, or the program's own files
    void destinationIsAnInput_data();
    void destinationIsAnInput();
    void destinationIsAnInputUnderAnotherCase();
    void destinationInTheWorkFolder_data();
    void destinationInTheWorkFolder();

    // A destination that exists
    void existingDestination_data();
    void existingDestination();

    // Jobs that do not end well
    void cancelLeavesTheDestination_data();
    void cancelLeavesTheDestination();
    void fullDisk_data();
    void fullDisk();
    void toolThatWritesNothing();
    void userLinkAsDestination_data();
    void userLinkAsDestination();
    void typedValuesStayOneArgument_data();
    void typedValuesStayOneArgument();

    // Sources and the program itself
    void sourceWithoutExtension_data();
    void sourceWithoutExtension();
    void closingTheWindowDuringAJob_data();
    void closingTheWindowDuringAJob();
    void workFolderCannotBeMade_data();
    void workFolderCannotBeMade();
    void shutdownSignalStopsTheJob_data();
    void shutdownSignalStopsTheJob();

private:
    // Fills in the job's page as a person would and starts the job ("noise sound",
    // "noise video", "watermark", "join"); the join's destination is the answer to its save
    // dialog. Waits for the job to end unless told not to.
    void start(TestWindow &w, const QString &job, const QString &source, const QString &destination,
               bool wait = true) const;
    // What the job reads: the source, and the image for a watermark.
    QStringList inputsOf(const QString &job, const QString &source) const;
    // A copy of one of the made files, in a folder of the test window's own.
    QString copyOf(const TestWindow &w, const QString &made, const QString &relativePath) const;

    // Holds the made files for the whole run and deletes them with the test object. Tests work on
    // copies from copyOf(), so a job that damaged its source would not spoil the tests after it.
    QTemporaryDir m_media;
    QString m_sound; // 5 s of hiss with a tone, 16-bit mono WAV (430 KB)
    QString m_clip;  // 2 s, 320x240
    QString m_long;  // 10 s, 640x360: a second or two of encoding, time enough to cancel
    // Given to the watermark job directly and not as a copy, which is why inputsOf() lists it and
    // the tests hash it along with the source.
    QString m_image;
};

// Runs once, before the other slots. When a check fails here Qt Test does not run the tests, which
// would otherwise fail one by one for want of their media.
void TestNothingLost::initTestCase()
{
    QVERIFY(m_media.isValid());
    m_sound = m_media.filePath("talk.wav");
    m_clip = m_media.filePath("clip.mp4");
    m_long = m_media.filePath("long.mp4");
    m_image = m_media.filePath("logo.png");
    // The first synth makes noise, turned down to 0.05; the second mixes a 440 Hz tone into it. At
    // 44100 samples a second, 2 bytes each, 5 seconds come to 441,000 bytes and a small header.
    QVERIFY(media::run("sox", {"-n", "-r", "44100", "-c", "1", "-b", "16", m_sound, "synth", "5", "whitenoise",
                               "vol", "0.05", "synth", "5", "sine", "mix", "440", "vol", "0.5"}));
    QVERIFY(media::makeVideo(m_clip, "320x240", 2.0));
    QVERIFY(media::makeVideo(m_long, "640x360", 10.0));
    QVERIFY(media::makeWatermark(m_image, 320, 240, QRect(40, 40, 60, 60), QColor(255, 140, 0)));
    // fullDisk() depends on this size: its disk holds 300 KiB, or 307,200 bytes, while the sound
    // is over 409,600. A shorter or more compact sound might fit, and the test would then prove
    // nothing.
    QVERIFY(QFileInfo(m_sound).size() > 400 * 1024);
}

void TestNothingLost::start(TestWindow &w, const QString &job, const QString &source, const QString &destination,
                            bool wait) const
{
    // The noise page's button is the default; the watermark and join branches name their own. The
    // two noise jobs share a page and differ in the radio button checked.
    const char *button = "Button3";
    if (job == QLatin1String("watermark")) {
        w.setText("watVideo", source);
        w.setText("watVideoSalvar", destination);
        w.setText("watWatermark", m_image);
        button = "btWatermarka";
    } else if (job == QLatin1String("join")) {
        // The answer is queued before the click, because the click opens the dialog and does not
        // return until it has been answered. The same holds for the save dialog that the start
        // button opens.
        w.dialogs.chooseMany({source});
        w.click("Button21");
        w.dialogs.choose(destination);
        button = "Button22";
    } else {
        // The destination is filled in after the source, since choosing a source can propose a
        // destination, as sourceWithoutExtension() shows. In this order the test's own path is the
        // one that stands.
        w.setText("videoSrc", source);
        w.setText("videoDest", destination);
        w.child<QRadioButton>(job == QLatin1String("noise sound") ? "noiseEhAudio" : "noiseEhVideo")->setChecked(true);
    }
    // A plain click returns when the job has ended, so callbacks for its consoles must be set
    // before start() is called. The other form returns at once and leaves the waiting to the test.
    if (wait)
        w.click(button);
    else
        w.clickWithoutWaiting(button);
}

QStringList TestNothingLost::inputsOf(const QString &job, const QString &source) const
{
    return job == QLatin1String("watermark") ? QStringList{source, m_image} : QStringList{source};
}

QString TestNothingLost::copyOf(const TestWindow &w, const QString &made, const QString &relativePath) const
{
    // QFile::copy neither makes missing folders nor overwrites a file, so the parent folder is
    // made first and the relative path has to be new. After a failed copy the path is still
    // returned, with a warning in the log to explain the checks that fail later.
    const QString target = w.temp.filePath(relativePath);
    QDir().mkpath(QFileInfo(target).absolutePath());
    if (!QFile::copy(made, target))
        qWarning() << "could not copy" << made << "to" << target;
    return target;
}

// ---------------------------------------------------------------------------------------------
// Destinations that are an input, or the program's own files

void TestNothingLost::destinationIsAnInput_data()
{
    QTest::addColumn<QString>("job");
    QTest::addColumn<bool>("hardLink"); // else a symbolic link

    // In these rows the two paths differ as text, so comparing names cannot reveal that they lead
    // to one file. A hard link is harder to see than a symbolic one: neither name points to the
    // other, they share the same file on disk.
    QTest::newRow("noise removal, hard link to the source") << "noise sound" << true;
    QTest::newRow("watermark, hard link to the source") << "watermark" << true;
    QTest::newRow("join, hard link to the clip") << "join" << true;
    QTest::newRow("noise removal, symbolic link to the source") << "noise sound" << false;
}

void TestNothingLost::destinationIsAnInput()
{
    QFETCH(QString, job);
    QFETCH(bool, hardLink);

    TestWindow w;
    const bool sound = job == QLatin1String("noise sound");
    const QString source = copyOf(w, sound ? m_sound : m_clip, sound ? "rec/input.wav" : "rec/input.mp4");
    const QString destination = w.temp.filePath(sound ? "rec/result.wav" : "rec/result.mp4");
    // QFile::link makes a symbolic link, so the hard link needs the system call, which takes the
    // path as bytes in the file system's encoding. It returns 0 on success.
    if (hardLink)
        QCOMPARE(::link(QFile::encodeName(source).constData(), QFile::encodeName(destination).constData()), 0);
    else
        QVERIFY(QFile::link(source, destination));
    const auto hashes = hashesOf(inputsOf(job, source));

    start(w, job, source, destination);

    QCOMPARE(hashesOf(inputsOf(job, source)), hashes);
    // Both names still being there, with nothing beside them, shows that the link was not removed
    // or replaced and that no folder for a pending result was left.
    QCOMPARE(leftovers::entries(w.temp.filePath("rec")),
             (QStringList{QFileInfo(source).fileName(), QFileInfo(destination).fileName()}));
    // One message and no question, console or command: the job is refused before a tool starts,
    // not stopped halfway. The hashes alone would not tell these two apart.
    QCOMPARE(w.watcher.boxes.size(), 1);
    QCOMPARE(w.watcher.boxes.first().text, qor::sameFileMessage(destination));
    QCOMPARE(w.watcher.consolesSeen, 0);
    QVERIFY(w.commandLog().isEmpty());
}

void TestNothingLost::destinationIsAnInputUnderAnotherCase()
{
    TestWindow w;
    scratch::Mount mount; // unmounted before the window's folder goes
    const QString card = w.temp.filePath("card");
    QVERIFY(QDir().mkpath(card));
    // Needs root, a formatter and loop devices, so a machine without them skips the test with the
    // reasons collected and does not fail it.
    const QString why = mountCaseInsensitiveVolume(w.temp.filePath("card.img"), card, mount);
    if (!why.isEmpty())
        QSKIP(qPrintable("no volume that ignores letter case here: " + why));

    QVERIFY(QDir(card).mkdir("Rec"));
    // The source is written as Rec/Talk.wav and the destination as REC/TALK.WAV. Folder and file
    // name both differ in case, so a check that ignored the case of the last part alone would not
    // pass.
    const QString source = card + "/Rec/Talk.wav";
    QVERIFY(QFile::copy(m_sound, source));
    const QString destination = card + "/REC/TALK.WAV";
    QVERIFY(QFileInfo::exists(destination)); // the volume does ignore case
    const QByteArray hash = media::fileHash(source);

    start(w, "noise sound", source, destination);

    QCOMPARE(media::fileHash(source), hash);
    // The name keeps its first spelling and stands alone. A second entry or TALK.WAV here would
    // mean that something had been written over the source or next to it.
    QCOMPARE(leftovers::entries(card + "/Rec"), QStringList{"Talk.wav"});
    QCOMPARE(w.watcher.boxes.size(), 1);
    QCOMPARE(w.watcher.boxes.first().text, qor::sameFileMessage(destination));
    QCOMPARE(w.watcher.consolesSeen, 0);
}

void TestNothingLost::destinationInTheWorkFolder_data()
{
    QTest::addColumn<QString>("job");
    QTest::addColumn<QString>("name"); // in the work folder

    // The sound branch never writes somtemp.wav; the video branch would write its own
    // picture work file, and then delete the result with its work files.
    QTest::newRow("sound file, as a work file's name") << "noise sound" << "somtemp.wav";
    QTest::newRow("video, as its own picture work file") << "noise video" << "vidtemp.mp4";
}

void TestNothingLost::destinationInTheWorkFolder()
{
    QFETCH(QString, job);
    QFETCH(QString, name);

    TestWindow w;
    const QString work = w.window->environment().tempDir;
    const QString source = copyOf(w, job == QLatin1String("noise sound") ? m_sound : m_clip,
                                  job == QLatin1String("noise sound") ? "talk.wav" : "clip.mp4");
    // The name is joined on without a separator, so this relies on tempDir ending in a slash.
    const QString destination = work + name;
    const QByteArray hash = media::fileHash(source);

    start(w, job, source, destination);

    QCOMPARE(media::fileHash(source), hash);
    // An empty folder shows two things: no result was written there, and the refusal came before
    // the job made work files of its own.
    QCOMPARE(leftovers::entries(work), QStringList{});
    QCOMPARE(w.watcher.boxes.size(), 1);
    QCOMPARE(w.watcher.boxes.first().text, qor::workFolderMessage(destination));
    QCOMPARE(w.watcher.consolesSeen, 0);
    QVERIFY(w.commandLog().isEmpty());
}

// ---------------------------------------------------------------------------------------------
// A destination that exists

void TestNothingLost::existingDestination_data()
{
    QTest::addColumn<QString>("job");
    QTest::addColumn<QString>("chosen"); // typed, in "Save as...", or there and then another typed
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("replaced");

    QTest::newRow("typed, the user says no") << "noise sound" << "typed" << false << true << false;
    QTest::newRow("typed, the user says yes") << "noise sound" << "typed" << true << true << true;
    // The answer is "no" although a replacement is expected. Should the program ask a second time,
    // the job would be refused and the row would fail, so it proves that the dialog's own question
    // is enough.
    QTest::newRow("chosen in Save as..., which asked already") << "watermark" << "save as" << false << false << true;
    QTest::newRow("chosen in the join's save dialog, which asked already") << "join" << "join's dialog" << false
                                                                           << false << true;
    // Consent given in the dialog belongs to the path chosen there. Once another existing file is
    // typed the program has to ask again, and here "no" must leave both files as they were.
    QTest::newRow("chosen in Save as..., then another typed") << "watermark" << "save as, then typed" << false
                                                              << true << false;
}

void TestNothingLost::existingDestination()
{
    QFETCH(QString, job);
    QFETCH(QString, chosen);
    QFETCH(bool, answer);
    QFETCH(bool, asked);
    QFETCH(bool, replaced);

    TestWindow w;
    w.answer = answer;
    const bool sound = job == QLatin1String("noise sound");
    const QString source = copyOf(w, sound ? m_sound : m_clip, sound ? "rec/input.wav" : "rec/input.mp4");
    const QString destination = w.temp.filePath(sound ? "rec/result.wav" : "rec/result.mp4");
    const QString otherExisting = w.temp.filePath("rec/other.mp4");
    const QByteArray earlier = randomBytes(20000);
    QVERIFY(writeFile(destination, earlier));
    QVERIFY(writeFile(otherExisting, earlier));
    const auto hashes = hashesOf(inputsOf(job, source));

    QString typed = destination;
    // Matches both rows that use the dialog, "save as" and "save as, then typed". The second then
    // switches to the other file, and start() types that over the path the dialog filled in.
    if (chosen.startsWith(QLatin1String("save as"))) {
        w.dialogs.choose(destination);
        w.click("Button8");
        QCOMPARE(w.text("watVideoSalvar"), destination);
        if (chosen.endsWith(QLatin1String("typed")))
            typed = otherExisting;
    }
    start(w, job, source, typed);

    QCOMPARE(w.questions, asked ? QStringList{replaceQuestion(typed)} : QStringList{});
    QCOMPARE(hashesOf(inputsOf(job, source)), hashes);
    QCOMPARE(leftovers::pendingResultFolders(w.temp.filePath("rec")), QStringList{});
    if (!replaced) {
        QCOMPARE(w.watcher.consolesSeen, 0);
        QVERIFY(w.commandLog().isEmpty());
        // Both files got the same earlier bytes, so one expected hash serves for the two. In the
        // rows without a second file typed and destination are the same path.
        QCOMPARE(media::fileHash(typed), QCryptographicHash::hash(earlier, QCryptographicHash::Sha256));
        QCOMPARE(media::fileHash(destination), QCryptographicHash::hash(earlier, QCryptographicHash::Sha256));
        return;
    }
    QCOMPARE(w.status(), qor::doneText({}));
    // The earlier file was random bytes, so a length within a quarter of a second of the source's
    // shows that a finished result has taken its place. The small allowance is for encoders that
    // round to whole frames.
    QVERIFY2(qAbs(media::duration(typed) - media::duration(source)) < 0.25, qPrintable(typed));
}

// ---------------------------------------------------------------------------------------------
// Jobs that do not end well

void TestNothingLost::cancelLeavesTheDestination_data()
{
    QTest::addColumn<QString>("job");
    QTest::addColumn<int>("step");        // whose console is cancelled
    QTest::addColumn<bool>("pressQ");     // else the Cancel button
    QTest::addColumn<bool>("earlierFile"); // at the destination before the job

    QTest::newRow("watermark, Cancel, no earlier file") << "watermark" << 1 << false << false;
    QTest::newRow("watermark, Q, earlier file") << "watermark" << 1 << true << true;
    // The video noise job runs five commands, as sourceWithoutExtension() counts, so step 5 is the
    // last one. Cancelling there interrupts the tool while the result itself is being written,
    // after four steps have left work files behind.
    QTest::newRow("noise removal, while the result is written, earlier file") << "noise video" << 5 << false << true;
    QTest::newRow("join, Q, earlier file") << "join" << 1 << true << true;
}

void TestNothingLost::cancelLeavesTheDestination()
{
    QFETCH(QString, job);
    QFETCH(int, step);
    QFETCH(bool, pressQ);
    QFETCH(bool, earlierFile);

    TestWindow w;
    const QString source = copyOf(w, m_long, "rec/long.mp4");
    const QString destination = w.temp.filePath("out/result.mp4");
    QVERIFY(QDir().mkpath(w.temp.filePath("out")));
    const QByteArray earlier = randomBytes(50000);
    if (earlierFile)
        QVERIFY(writeFile(destination, earlier));
    const auto hashes = hashesOf(inputsOf(job, source));

    int consoles = 0;
    bool cancelled = false;
    w.watcher.onConsole([&](qor::ConsoleWindow &console) {
        // The count goes up first, whatever the rest decides: for step 5 the consoles 1 to 4 are
        // counted and left alone. A tool that has already ended is not cancelled, and the flag
        // stays false so that the test says so.
        if (++consoles != step || console.toolHasEnded())
            return;
        cancelled = true;
        if (pressQ)
            QTest::keyClick(console.view(), Qt::Key_Q);
        else
            console.cancelButton()->click();
    });
    start(w, job, source, destination);

    QVERIFY2(cancelled, "the tool had ended before it could be cancelled");
    QCOMPARE(w.status(), texts::jobs("Cancelled."));
    // As many commands as the step cancelled: with step 5 the log holds 5, with step 1 just 1. One
    // more would mean that the job had gone on after the cancel.
    QCOMPARE(w.commandLog().size(), step);
    if (earlierFile)
        QCOMPARE(media::fileHash(destination), QCryptographicHash::hash(earlier, QCryptographicHash::Sha256));
    // The folder holds the earlier file or nothing, so neither a half-written result nor a folder
    // for a pending one stays behind.
    QCOMPARE(leftovers::entries(w.temp.filePath("out")), earlierFile ? QStringList{"result.mp4"} : QStringList{});
    QCOMPARE(leftovers::entries(w.window->environment().tempDir), QStringList{});
    QCOMPARE(hashesOf(inputsOf(job, source)), hashes);
}

void TestNothingLost::fullDisk_data()
{
    QTest::addColumn<QString>("job");
    QTest::addColumn<bool>("earlierFile");

    // sox reports a full disk with "FAIL" and may still exit with 0.
    QTest::newRow("noise removal (sox), no earlier file") << "noise sound" << false;
    QTest::newRow("noise removal (sox), earlier file") << "noise sound" << true;
    QTest::newRow("watermark (ffmpeg), no earlier file") << "watermark" << false;
    QTest::newRow("watermark (ffmpeg), earlier file") << "watermark" << true;
}

void TestNothingLost::fullDisk()
{
    QFETCH(QString, job);
    QFETCH(bool, earlierFile);

    TestWindow w;
    scratch::Mount mount; // unmounted before the window's folder goes
    const QString disk = w.temp.filePath("small disk");
    QVERIFY(QDir().mkpath(disk));
    // A tmpfs with a size limit fails writes with the real "no space" error once 300 KiB are used,
    // without filling a disk of the machine. It needs the right to mount, hence the skip.
    const QString why = mount.mount({"-t", "tmpfs", "-o", "size=300k"}, "tmpfs", disk);
    if (!why.isEmpty())
        QSKIP(qPrintable("cannot mount a small disk here: " + why));

    const bool sound = job == QLatin1String("noise sound");
    const QString source = copyOf(w, sound ? m_sound : m_long, sound ? "rec/talk.wav" : "rec/long.mp4");
    const QString destination = disk + (sound ? "/talk_QorNR.wav" : "/long_watermark.mp4");
    // 100 KiB fits on the small disk and leaves about 200 KiB free. The job then has to fail for
    // lack of room while the earlier file is still there to be kept.
    const QByteArray earlier = randomBytes(100 * 1024);
    if (earlierFile)
        QVERIFY(writeFile(destination, earlier));
    const auto hashes = hashesOf(inputsOf(job, source));

    start(w, job, source, destination);

    // With an empty reason, failed() gives the beginning that such messages have in common. The
    // reason differs from tool to tool and is checked separately below.
    QVERIFY2(w.status().startsWith(texts::failed(resultStep(job), QString())), qPrintable(w.status()));
    QVERIFY(!w.status().contains(QLatin1Char('\n')));
    // In the tool's words, or as the file system says it.
    bool saysFull = w.status().contains("No space left on device");
    // The sentences carry values that the test cannot know, so just the part after the last
    // placeholder is compared. The first one gives ": the disk is full."; one without a
    // placeholder is compared whole. Going through texts::jobs keeps this working in a translated
    // run.
    for (const char *sentence : {"the result is %1 long, %2 %3: the disk is full.",
                                 "the result cannot be read: %1, and the disk is full.",
                                 "the result cannot be read, and the disk is full.",
                                 "the result's length cannot be read, and the disk is full."})
        saysFull = saysFull || w.status().endsWith(texts::jobs(sentence).section(QRegularExpression("%[0-9]"), -1));
    QVERIFY2(saysFull, qPrintable(w.status()));
    if (earlierFile)
        QCOMPARE(media::fileHash(destination), QCryptographicHash::hash(earlier, QCryptographicHash::Sha256));
    QCOMPARE(leftovers::entries(disk), earlierFile ? QStringList{QFileInfo(destination).fileName()} : QStringList{});
    QCOMPARE(hashesOf(inputsOf(job, source)), hashes);
    QCOMPARE(leftovers::entries(w.window->environment().tempDir), QStringList{});
}

void TestNothingLost::toolThatWritesNothing()
{
    // A stand-in ffmpeg that exits with 0 and writes nothing.
    TestWindow w(QStringLiteral(FAKETOOL_PATH));
    const QString source = copyOf(w, m_clip, "rec/clip.mp4");
    const QString destination = w.temp.filePath("rec/clip_watermark.mp4");
    // The earlier file makes the loss visible: a program that trusted the exit code would replace
    // these bytes with nothing.
    const QByteArray earlier = randomBytes(20000);
    QVERIFY(writeFile(destination, earlier));

    start(w, "watermark", source, destination);

    QCOMPARE(w.questions, QStringList{replaceQuestion(destination)});
    // The one command shows that the replacement was agreed to and the tool did run. The failure
    // below therefore comes from checking the result, as the exit code was 0.
    QCOMPARE(w.commandLog().size(), 1);
    QVERIFY2(w.status().startsWith(texts::failed("Generating video...", QString())), qPrintable(w.status()));
    QCOMPARE(media::fileHash(destination), QCryptographicHash::hash(earlier, QCryptographicHash::Sha256));
    QCOMPARE(leftovers::entries(w.temp.filePath("rec")), (QStringList{"clip.mp4", "clip_watermark.mp4"}));
}

void TestNothingLost::userLinkAsDestination_data()
{
    QTest::addColumn<bool>("targetExists");
    QTest::addColumn<bool>("jobFails");     // a stand-in ffmpeg writes its output, then fails
    QTest::addColumn<bool>("otherVolume"); // the file linked to is on another disk

    QTest::newRow("link to nothing yet, the job fails") << false << true << false;
    QTest::newRow("link to a file elsewhere, the job fails") << true << true << false;
    QTest::newRow("link to a file elsewhere, the job succeeds") << true << false << false;
    QTest::newRow("link to a file on another disk, the job succeeds") << true << false << true;
}

void TestNothingLost::userLinkAsDestination()
{
    QFETCH(bool, targetExists);
    QFETCH(bool, jobFails);
    QFETCH(bool, otherVolume);

    TestWindow w(jobFails ? QStringLiteral(FAKETOOL_PATH) : QString());
    // Declared at function level so that the variables last through the job. When the job is to
    // succeed the list is empty and nothing is set or removed.
    const ToolEnvironment failing(jobFails ? QList<std::pair<const char *, QByteArray>>{{"FAKETOOL_WRITE_LAST", "1"},
                                                                                       {"FAKETOOL_EXIT", "1"}}
                                           : QList<std::pair<const char *, QByteArray>>{});
    const QString source = copyOf(w, m_clip, "rec/clip.mp4");
    QVERIFY(QDir().mkpath(w.temp.filePath("elsewhere")) && QDir().mkpath(w.temp.filePath("out")));
    scratch::Mount mount; // unmounted before the window's folder goes
    if (otherVolume) {
        // Mounted over "elsewhere" before the target is written, so the file lands on the other
        // volume. A rename cannot cross volumes, so a result made beside the link could not simply
        // be moved onto the target.
        const QString why = mount.mount({"-t", "tmpfs", "-o", "size=5m"}, "tmpfs", w.temp.filePath("elsewhere"));
        if (!why.isEmpty())
            QSKIP(qPrintable("cannot mount another disk here: " + why));
    }
    const QString target = w.temp.filePath("elsewhere/kept.mp4");
    const QString link = w.temp.filePath("out/clip_watermark.mp4");
    const QByteArray earlier = randomBytes(20000);
    if (targetExists)
        QVERIFY(writeFile(target, earlier));
    // A symbolic link can be made before its target exists, which gives the row where the link
    // leads to nothing yet.
    QVERIFY(QFile::link(target, link));

    start(w, "watermark", source, link);

    // Checked for failed and finished jobs alike. Moving a result onto the link's own path would
    // replace the link with a plain file and leave the target with its old content.
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(QFileInfo(link).symLinkTarget(), target);
    QCOMPARE(leftovers::entries(w.temp.filePath("out")), QStringList{"clip_watermark.mp4"});
    if (jobFails) {
        QVERIFY2(w.status().startsWith(texts::failed("Generating video...", QString())), qPrintable(w.status()));
        QCOMPARE(leftovers::entries(w.temp.filePath("elsewhere")), targetExists ? QStringList{"kept.mp4"}
                                                                                : QStringList{});
        if (targetExists)
            QCOMPARE(media::fileHash(target), QCryptographicHash::hash(earlier, QCryptographicHash::Sha256));
        return;
    }
    // The link keeps leading to the file it named, which now holds the result.
    QCOMPARE(w.status(), qor::doneText({}));
    QCOMPARE(leftovers::pendingResultFolders(w.temp.filePath("elsewhere")), QStringList{});
    QCOMPARE(leftovers::entries(w.temp.filePath("elsewhere")), QStringList{"kept.mp4"});
    QVERIFY(qAbs(media::duration(target) - media::duration(source)) < 0.25);
}

void TestNothingLost::typedValuesStayOneArgument_data()
{
    QTest::addColumn<QString>("job");
    QTest::addColumn<QString>("field");   // "@" stands for the victim's path
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("failedStep");
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("toolSaid"); // part of the tool's last line

    // Typed values are read before anything runs, and what is wrong is said beside the field: no
    // tool ever sees these (the removal value reached sox, before).
    QTest::newRow("removal value") << "noise sound" << "valorReducao" << "0.21 noiseprof @" << ""
                                   << ""
                                   << texts::after(texts::tr("qor::NoiseFields",
                                                             "The removal value \u201c%1\u201d is not a number: type "
                                                             "a number from 0 to 1, as 0.21."));
    QTest::newRow("noise start") << "noise sound" << "tempoStartRuido" << "00:00:01 -y -f wav @" << ""
                                 << ""
                                 << texts::after(texts::tr("qor::NoiseStretch",
                                                           "The noise start time \u201c%1\u201d is not a time: type it "
                                                           "as 00:01:05.5 or in seconds, as 65.5."));
    // This one does reach ffmpeg, which has to see the whole text as one preset name and reject
    // it. Split at the spaces, "-y -f mp4" and the path would become a further output and
    // overwrite the victim.
    QTest::newRow("preset") << "watermark" << "txtPreset" << "medium -y -f mp4 @" << "Generating video..."
                            << "ffmpeg" << "invalid preset";
}

void TestNothingLost::typedValuesStayOneArgument()
{
    QFETCH(QString, job);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, failedStep);
    QFETCH(QString, tool);
    QFETCH(QString, toolSaid);

    TestWindow w;
    const bool sound = job == QLatin1String("noise sound");
    const QString source = copyOf(w, sound ? m_sound : m_clip, sound ? "rec/talk.wav" : "rec/clip.mp4");
    const QString destination = w.temp.filePath(sound ? "rec/talk_QorNR.wav" : "rec/clip_watermark.mp4");
    const QString victim = w.temp.filePath("victim/precious.dat");
    QVERIFY(QDir().mkpath(w.temp.filePath("victim")));
    const QByteArray precious = randomBytes(5000);
    QVERIFY(writeFile(victim, precious));
    // The rows are made before the test window and its folder exist, so the path is put in here.
    // It replaces the "@" in the typed text.
    typed.replace(QLatin1Char('@'), victim);
    // The preset is a combo box and not a line edit. setCurrentText puts free text into an
    // editable box; in one that is not editable, a text missing from the list would change
    // nothing.
    if (field == QLatin1String("txtPreset"))
        w.child<QComboBox>("txtPreset")->setCurrentText(typed);
    else
        w.setText(field.toLatin1().constData(), typed);
    const auto hashes = hashesOf(inputsOf(job, source));

    start(w, job, source, destination);

    QCOMPARE(media::fileHash(victim), QCryptographicHash::hash(precious, QCryptographicHash::Sha256));
    // A piece of the larger pattern below. The exit code must start with 1 to 9, so "exit code 0"
    // does not match, and the tool's name is escaped because it stands inside a regular
    // expression.
    const QString ended = texts::pattern(texts::toolRun("%1 ended with exit code %2."),
                                         {QRegularExpression::escape(tool), QStringLiteral("[1-9][0-9]*")});
    // Together they ask for the step, the tool that ended with an error and then at least one
    // character of what it said. For rows without a failed step the pattern is built but not used.
    const QRegularExpression failure(
        "^"
        + texts::pattern(texts::jobs("%1 failed: %2"),
                         {QRegularExpression::escape(texts::jobs(failedStep.toUtf8().constData())), ended + " .+"}));
    if (failedStep.isEmpty())
        QVERIFY(w.commandLog().isEmpty());
    else
        QVERIFY2(failure.match(w.status()).hasMatch(), qPrintable(w.status()));
    // A noise value refused before the job is explained in the label beside the field; a failure
    // of the tool is told in the status line. The text is looked for where the user would find it.
    const QString said = failedStep.isEmpty() && job != QLatin1String("watermark")
        ? w.child<QLabel>("lblNoiseFieldProblem")->text()
        : w.status();
    QVERIFY2(said.contains(toolSaid), qPrintable(said));
    QVERIFY(!QFileInfo::exists(destination));
    QCOMPARE(hashesOf(inputsOf(job, source)), hashes);
    // The hash proves the victim's content; this shows that nothing was written beside it under a
    // name made from the typed text.
    QCOMPARE(leftovers::entries(w.temp.filePath("victim")), QStringList{"precious.dat"});
    QCOMPARE(leftovers::pendingResultFolders(w.temp.filePath("rec")), QStringList{});
}

// ---------------------------------------------------------------------------------------------
// Sources and the program itself

void TestNothingLost::sourceWithoutExtension_data()
{
    QTest::addColumn<QString>("name");

    QTest::newRow("no extension") << "clip";
    QTest::newRow("ending in a dot") << "clip.";
}

void TestNothingLost::sourceWithoutExtension()
{
    QFETCH(QString, name);

    TestWindow w;
    const QString source = copyOf(w, m_clip, "rec/" + name);
    const QByteArray hash = media::fileHash(source);
    // Chosen through the button and not with start(), which would type a destination over the one
    // the program proposes, and that proposal is what is checked.
    w.dialogs.choose(source);
    w.click("Button1");
    const QString destination = w.text("videoDest");
    // Both "clip" and "clip." lead to this name: the final dot is dropped and .mp4 is added,
    // although the source has no extension to copy.
    QCOMPARE(destination, w.temp.filePath("rec/clip_QorNR.mp4"));
    QVERIFY(w.child<QRadioButton>("noiseEhVideo")->isChecked());

    w.click("Button3");

    QCOMPARE(w.status(), qor::doneText({}));
    QCOMPARE(w.commandLog().size(), 5);
    // Sorted because the order of the streams in the file does not matter, just that sound and
    // picture are both there.
    QStringList streams = media::streamTypes(destination);
    streams.sort();
    QCOMPARE(streams, (QStringList{"audio", "video"}));
    QVERIFY(qAbs(media::duration(destination) - media::duration(source)) < 0.25);
    QCOMPARE(media::fileHash(source), hash);
    QCOMPARE(leftovers::entries(w.temp.filePath("rec")), (QStringList{name, "clip_QorNR.mp4"}));
    QCOMPARE(leftovers::entries(w.window->environment().tempDir), QStringList{});
}

void TestNothingLost::closingTheWindowDuringAJob_data()
{
    QTest::addColumn<bool>("answer");

    QTest::newRow("stop it and close") << true;
    QTest::newRow("keep it running") << false;
}

void TestNothingLost::closingTheWindowDuringAJob()
{
    QFETCH(bool, answer);

    TestWindow w;
    w.answer = answer;
    const QString source = copyOf(w, m_long, "rec/long.mp4");
    const QString destination = w.temp.filePath("rec/long_watermark.mp4");
    bool closedWhileRunning = false;
    // Called while start() is still waiting for the job, so the window is closed in the middle of
    // it, as a user would. The flag guards against a tool so fast that the test would close an
    // idle window.
    w.watcher.onConsole([&](qor::ConsoleWindow &console) {
        if (console.toolHasEnded())
            return;
        closedWhileRunning = true;
        w.window->close();
    });

    start(w, "watermark", source, destination);

    QVERIFY2(closedWhileRunning, "the tool had ended before the window could be closed");
    QCOMPARE(w.questions, QStringList{stillRunningQuestion()});
    // Visible exactly when the answer was no. start() returns after the job's end in both rows, so
    // this also shows that the window does not close by itself once a kept job is finished.
    QCOMPARE(w.window->isVisible(), !answer);
    if (answer) {
        QCOMPARE(w.status(), texts::jobs("Cancelled."));
        QCOMPARE(leftovers::entries(w.temp.filePath("rec")), QStringList{"long.mp4"});
        QCOMPARE(leftovers::entries(w.window->environment().tempDir), QStringList{});
        return;
    }
    // The job that was kept has to come to its normal end: the question must not have disturbed
    // the tool while it was open.
    QCOMPARE(w.status(), qor::doneText({}));
    QVERIFY(qAbs(media::duration(destination) - media::duration(source)) < 0.25);
}

void TestNothingLost::workFolderCannotBeMade_data()
{
    QTest::addColumn<QString>("job");

    QTest::newRow("noise removal") << "noise sound";
    QTest::newRow("watermark") << "watermark";
    QTest::newRow("join") << "join";
}

void TestNothingLost::workFolderCannotBeMade()
{
    QFETCH(QString, job);

    // The user's temporary folder is a file.
    QTemporaryDir home;
    const QString notAFolder = home.filePath("temp");
    QVERIFY(writeFile(notAFolder, "not a folder"));
    // Starts empty and holds TEMP alone, so the outcome does not depend on the machine's own
    // variables, and the test process's environment stays as it is.
    QProcessEnvironment system;
    system.insert("TEMP", notAFolder);
    const qor::AppEnvironment environment =
        qor::computeAppEnvironment(home.path() + "/", system, QDateTime::currentDateTime());
    // An empty tempDir is how a missing work folder is told, with the reason in workFolderError.
    // No folder can be made below a plain file, not even by root, so the failure is certain.
    QVERIFY(environment.tempDir.isEmpty());
    QVERIFY(environment.workFolderError.startsWith(
        texts::before(texts::tr("qor::AppEnvironment", "Cannot create a work folder in %1: %2")) + notAFolder));

    TestWindow w(environment);
    // The reason is shown as soon as the window is up, before a job is tried. After the attempt
    // the same text has to be there again, and in a message box too.
    QCOMPARE(w.status(), environment.workFolderError);
    const bool sound = job == QLatin1String("noise sound");
    const QString source = copyOf(w, sound ? m_sound : m_clip, sound ? "rec/talk.wav" : "rec/clip.mp4");
    const QString destination = w.temp.filePath(sound ? "rec/talk_QorNR.wav" : "rec/result.mp4");

    start(w, job, source, destination);

    QCOMPARE(w.status(), environment.workFolderError);
    QCOMPARE(w.watcher.boxes.size(), 1);
    QCOMPARE(w.watcher.boxes.first().text, environment.workFolderError);
    QCOMPARE(w.watcher.consolesSeen, 0);
    QVERIFY(w.commandLog().isEmpty());
    // The source is alone in its folder: the program did not fall back on working beside it when
    // it had no work folder.
    QCOMPARE(leftovers::entries(w.temp.filePath("rec")), QStringList{QFileInfo(source).fileName()});
}

void TestNothingLost::shutdownSignalStopsTheJob_data()
{
    QTest::addColumn<int>("signalNumber");

    QTest::newRow("SIGTERM") << int(SIGTERM);
    // Before: SIGQUIT was not handled; ffmpeg went on writing, orphaned, and both folders stayed.
    QTest::newRow("SIGQUIT") << int(SIGQUIT);
}

void TestNothingLost::shutdownSignalStopsTheJob()
{
    QFETCH(int, signalNumber);
    // As the program does: SIGTERM, SIGINT, SIGHUP or SIGQUIT stops the running job, then it leaves.
    qor::ShutdownSignals shutdown;
    QSignalSpy received(&shutdown, &qor::ShutdownSignals::received);
    TestWindow w;
    bool stopped = false;
    // The window is the connection's context, so the connection goes when the window does. The
    // callback given to stopJobThen sets the flag the test waits for, in the place where the
    // program would leave.
    connect(&shutdown, &qor::ShutdownSignals::received, w.window.get(),
            [&] { w.window->stopJobThen([&stopped] { stopped = true; }); });
    const QString source = copyOf(w, m_long, "rec/long.mp4");
    const QString destination = w.temp.filePath("rec/long_watermark.mp4");
    bool raised = false;
    w.watcher.onConsole([&](qor::ConsoleWindow &console) {
        if (console.toolHasEnded())
            return;
        raised = true;
        // A real signal to this very process, raised while the tool is running, so the path from
        // the handler to the Qt signal is tested as well.
        std::raise(signalNumber);
    });

    // Does not wait for the job, as the end that matters here is the callback's. qWaitFor keeps
    // the event loop turning, which the job and the Qt signal need, and gives up after 60 seconds.
    start(w, "watermark", source, destination, false);
    QVERIFY(QTest::qWaitFor([&] { return stopped; }, 60000));

    QVERIFY2(raised, "the tool had ended before the signal came");
    // One notice for one signal, carrying its number, so the program can tell which signal ended
    // it.
    QCOMPARE(received.size(), 1);
    QCOMPARE(received.first().first().toInt(), signalNumber);
    // The callback must come after the job has ended, not when the stop was asked for: by then
    // nothing runs and both folders are already cleared.
    QVERIFY(!w.window->jobs().isBusy());
    QCOMPARE(w.status(), texts::jobs("Cancelled."));
    QCOMPARE(leftovers::entries(w.temp.filePath("rec")), QStringList{"long.mp4"});
    QCOMPARE(leftovers::entries(w.window->environment().tempDir), QStringList{});
}

// Makes the QApplication that the windows need and runs the slots. The include after it brings in
// the moc code for the class, which is required because the Q_OBJECT class is declared in a source
// file.
QTEST_MAIN(TestNothingLost)
#include "tst_nothinglost.moc"
