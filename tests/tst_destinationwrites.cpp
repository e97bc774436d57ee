// A result replaces the file that was checked and nothing else, or nothing at all: names swapped
// for links between the check and the write lead nowhere, a hard-linked destination on a full
// disk keeps its old content, and a disk too full for the result says so with the room it
// needs. The real window, the real ffmpeg and sox, small files and small disks made here. On
// Windows the swaps are made with hard links (a user makes no symbolic link there), and the
// small disks, which need a Linux mount, are skipped.
#include "support/filestate.h"
#include "support/leftovers.h"
#include "support/media.h"
#include "support/platform.h"
#include "support/scratchmount.h"
#include "support/testwindow.h"
#include "support/texts.h"

#include "core/jobs/pendingresult.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#endif

#include <cmath>
#include <thread>

using filestate::FileState;
using filestate::stateOf;

namespace {

QByteArray randomBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &byte : bytes)
        byte = char(QRandomGenerator::global()->bounded(256));
    return bytes;
}

bool writeFile(const QString &path, const QByteArray &bytes, unsigned mode = 0644)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return false;
    file.close();
#ifdef Q_OS_WIN
    Q_UNUSED(mode) // no POSIX mode there
    return true;
#else
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
#endif
}

// A file of this apparent size whose first bytes only take room on the disk, as a file on a
// compressing volume takes less than its size.
bool writeSparseFile(const QString &path, const QByteArray &start, qint64 size)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(start) == start.size()
        && file.resize(size);
}

bool link(const QString &from, const QString &to)
{
    return platform::makeHardLink(from, to);
}

// Another name for target, made as someone who can write in the folder would: a symbolic link,
// or on Windows a hard link.
bool otherName(const QString &target, const QString &name)
{
#ifdef Q_OS_WIN
    return link(target, name);
#else
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(name).constData()) == 0;
#endif
}

bool setNote(const QString &path, const QByteArray &note)
{
#ifdef Q_OS_WIN
    // Alternate data streams, which Wine does not keep faithfully: ReplaceFileW's part.
    Q_UNUSED(path)
    Q_UNUSED(note)
    return true;
#else
    return ::setxattr(QFile::encodeName(path).constData(), "user.qor.note", note.constData(), size_t(note.size()), 0)
        == 0;
#endif
}

// The room a message says is needed, read back from the size the message gives: "213.0 kB".
qint64 roomSaid(const QString &message)
{
    static const QRegularExpression size(QStringLiteral("(\\d+(?:[.,]\\d+)?)\\s*(B|kB|MB|GB)\\b"));
    qint64 largest = 0;
    for (const QRegularExpressionMatch &found : size.globalMatch(message)) {
        double value = QString(found.captured(1)).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
        const QString unit = found.captured(2);
        value *= unit == QLatin1String("kB") ? 1e3 : unit == QLatin1String("MB") ? 1e6 : unit == QLatin1String("GB") ? 1e9 : 1;
        largest = std::max(largest, qint64(std::ceil(value)));
    }
    return largest;
}

// The sentence a job fails with when the disk of the destination is full, any figures in it.
QRegularExpression fullDiskFailure(const QString &step, const char *sentence)
{
    const QString any = QStringLiteral(".+");
    return QRegularExpression(QLatin1Char('^')
                              + texts::pattern(texts::jobs("%1 failed: %2"),
                                               {QRegularExpression::escape(texts::jobs(step.toUtf8().constData())),
                                                texts::pattern(texts::jobs(sentence), {any, any, any, any})})
                              + QLatin1Char('$'));
}

} // namespace

class TestDestinationWrites : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void swappedBetweenCheckAndWrite_data();
    void swappedBetweenCheckAndWrite();
    void diskTooFull_data();
    void diskTooFull();

private:
    // Fills in the job's page ("noise sound" or "watermark") and runs the job to its end.
    void run(TestWindow &w, const QString &job, const QString &source, const QString &destination) const;

    QTemporaryDir m_media;
    QString m_sound; // 5 s, 44.1 kHz 16-bit mono WAV: its cleaned result is 441,044 bytes
    QString m_clip;  // 10 s, 640x360
    QString m_image;
};

void TestDestinationWrites::initTestCase()
{
    QVERIFY(m_media.isValid());
    m_sound = m_media.filePath("talk.wav");
    m_clip = m_media.filePath("clip.mp4");
    m_image = m_media.filePath("logo.png");
    QVERIFY(media::run("sox", {"-n", "-r", "44100", "-c", "1", "-b", "16", m_sound, "synth", "5", "whitenoise",
                               "vol", "0.05", "synth", "5", "sine", "mix", "440", "vol", "0.5"}));
    QVERIFY(media::makeVideo(m_clip, "640x360", 10.0));
    QVERIFY(media::makeWatermark(m_image, 640, 360, QRect(40, 40, 60, 60), QColor(255, 140, 0)));
}

void TestDestinationWrites::cleanup()
{
    qor::PendingResult::setBeforeCommit({});
}

void TestDestinationWrites::run(TestWindow &w, const QString &job, const QString &source,
                                const QString &destination) const
{
    if (job == QLatin1String("watermark")) {
        w.setText("watVideo", source);
        w.setText("watVideoSalvar", destination);
        w.setText("watWatermark", m_image);
        w.click("btWatermarka");
        return;
    }
    w.setText("videoSrc", source);
    w.setText("videoDest", destination);
    w.child<QRadioButton>("noiseEhAudio")->setChecked(true);
    w.click("Button3");
}

// ---------------------------------------------------------------------------------------------
// Names swapped for links in a folder that another user can write, at the moment between the
// job's checks and its write: a second thread swaps them while the commit waits at its seam.

void TestDestinationWrites::swappedBetweenCheckAndWrite_data()
{
    QTest::addColumn<QString>("swap");
    QTest::addColumn<bool>("earlierFile"); // a file was at the destination before the job
    QTest::addColumn<bool>("saved");       // the result is saved all the same (else refused)

    // Before: the file with two names that the user never named was written over in place,
    // 140,000 -> 441,044 bytes, and "Done!".
    QTest::newRow("the destination swapped for a link to a file with two names") << "destination" << true << false;
    QTest::newRow("no destination yet, then a link to a file with two names") << "destination" << false << false;
    // Before: the private key's mode went from 0600 to the destination's 0644, and the
    // destination became a link to the key.
    QTest::newRow("the result folder's entry swapped, its file a link to a private key")
        << "result folder" << true << true;
}

void TestDestinationWrites::swappedBetweenCheckAndWrite()
{
    QFETCH(QString, swap);
    QFETCH(bool, earlierFile);
    QFETCH(bool, saved);

    TestWindow w;
    const QString shared = w.temp.filePath("shared");
    const QString mine = w.temp.filePath("mine");
    QVERIFY(QDir().mkpath(shared) && QDir().mkpath(mine));
    const QString source = shared + "/talk.wav";
    QVERIFY(QFile::copy(m_sound, source));
    const QString destination = shared + "/talk_QorNR.wav";
    if (earlierFile)
        QVERIFY(writeFile(destination, randomBytes(20000), 0644));
    // The user's files that nobody named: one with two names, and a private key.
    const QString victim = mine + "/archive.dat";
    QVERIFY(writeFile(victim, randomBytes(140000), 0640));
    QVERIFY(setNote(victim, "mine"));
    QVERIFY(link(victim, mine + "/archive copy.dat"));
    const QString key = mine + "/id_ed25519";
    QVERIFY(writeFile(key, randomBytes(411), 0600));
    const QString target = swap == QLatin1String("destination") ? victim : key;
    const FileState untouched = stateOf(target);
    QCOMPARE(untouched.links, swap == QLatin1String("destination") ? 2u : 1u);

    bool swapped = false;
    qor::PendingResult::setBeforeCommit([&](const qor::PendingResult &pending) {
        std::thread other([&] {
            if (swap == QLatin1String("destination")) {
                if (earlierFile)
                    QFile::rename(destination, shared + "/moved away.wav");
                swapped = otherName(victim, destination);
                return;
            }
            const QString folder = QFileInfo(pending.path()).absolutePath();
#ifdef Q_OS_WIN
            // The job holds its folder open, so that it cannot be moved: there is nothing to swap.
            swapped = !QFile::rename(folder, folder + "-moved");
#else
            swapped = QFile::rename(folder, folder + "-moved") && QDir().mkdir(folder)
                && otherName(key, folder + '/' + QFileInfo(pending.path()).fileName());
#endif
        });
        other.join();
    });

    run(w, "noise sound", source, destination);

    QVERIFY(swapped);
    if (!platform::symbolicLinks() && !saved) {
        // The other name is the victim's own: it is left as it is, then taken away for the check.
        QCOMPARE(media::fileHash(destination), untouched.hash);
        QVERIFY(QFile::remove(destination));
    }
    QCOMPARE(stateOf(target), untouched);
    QCOMPARE(QFileInfo(target).size(), swap == QLatin1String("destination") ? 140000 : 411);
    if (!saved) {
        const QString changed = texts::jobs("%1 was replaced or changed while the job ran, so it was left as it "
                                            "is and the result was not saved.")
                                    .arg(QDir::toNativeSeparators(destination));
        QCOMPARE(w.status(), texts::failed("Cleaning audio...", changed));
        if (platform::symbolicLinks())
            QVERIFY(QFileInfo(destination).isSymLink());
        return;
    }
    QCOMPARE(w.status(), texts::done());
    QVERIFY(!QFileInfo(destination).isSymLink());
    QVERIFY(qAbs(media::duration(destination) - media::duration(source)) < 0.1);
}

// ---------------------------------------------------------------------------------------------
// Disks too full for the result

void TestDestinationWrites::diskTooFull_data()
{
    QTest::addColumn<QString>("job");
    QTest::addColumn<bool>("secondName"); // the old file has a second hard link
    QTest::addColumn<QString>("sentence");

    // Before: the room was judged by the old file's length, not by the room it takes; the old
    // content was cut to nothing, the write stopped half-way with "cannot replace ...: Unknown
    // error.", and neither the old content nor the result was left.
    QTest::newRow("hard-linked destination: room for the result beside it, not for it in place")
        << "noise sound" << true << "the disk of %1 is too full for %2: %3 more room is needed (%4).";
    // Before: '"talk_watermark.mp4" is damaged or was never finished (a recording cut off?). Try
    // another copy of it.'
    QTest::newRow("a disk that cannot hold the old file and the new one")
        << "watermark" << false
        << "the disk of %1 is too full to hold the new %2 beside the old one, which is kept until the new one is "
           "complete: about %3 more room is needed (%4).";
}

void TestDestinationWrites::diskTooFull()
{
    QFETCH(QString, job);
    QFETCH(bool, secondName);
    QFETCH(QString, sentence);

    TestWindow w;
    const bool sound = job == QLatin1String("noise sound");
    const QString source = w.temp.filePath(sound ? "rec/talk.wav" : "rec/clip.mp4");
    QVERIFY(QDir().mkpath(w.temp.filePath("rec")));
    QVERIFY(QFile::copy(sound ? m_sound : m_clip, source));

    // How big the result is, from the same job on a roomy disk.
    const QString roomy = w.temp.filePath(sound ? "rec/roomy.wav" : "rec/roomy.mp4");
    run(w, job, source, roomy);
    QCOMPARE(w.status(), texts::done());
    const qint64 resultSize = QFileInfo(roomy).size();

    const QString disk = w.temp.filePath("small disk");
    QVERIFY(QDir().mkpath(disk));
    const QString destination = disk + (sound ? "/talk_QorNR.wav" : "/clip_watermark.mp4");
    const QString other = disk + "/the same file.dat";
    // Hard-linked, the old file takes 64 KiB of the disk: the result fits beside it, but not
    // twice. Otherwise it is as big as the result, and the two do not fit together.
    const qint64 oldSize = secondName ? 64 * 1024 : resultSize;
    const qint64 diskSize = ((secondName ? resultSize * 3 / 2 : resultSize / 2) + oldSize) / 4096 * 4096;
    scratch::Mount mount; // unmounted before the window's folder goes
    const QString why = mount.mount({"-t", "tmpfs", "-o", QStringLiteral("size=%1").arg(diskSize)}, "tmpfs", disk);
    if (!why.isEmpty())
        QSKIP(qPrintable("cannot mount a small disk here: " + why));
    if (secondName) {
        QVERIFY(writeSparseFile(destination, randomBytes(64 * 1024), 2 * resultSize));
        QVERIFY(link(destination, other));
    } else {
        QVERIFY(writeFile(destination, randomBytes(int(oldSize)), 0640));
    }
    QVERIFY(setNote(destination, "mine"));
    const FileState untouched = stateOf(destination);

    run(w, job, source, destination);

    const QString step = sound ? "Cleaning audio..." : "Generating video...";
    QVERIFY2(fullDiskFailure(step, sentence.toUtf8().constData()).match(w.status()).hasMatch(), qPrintable(w.status()));
    QCOMPARE(stateOf(destination), untouched);
    if (secondName)
        QCOMPARE(stateOf(other), untouched);
    QCOMPARE(leftovers::pendingResultFolders(disk), QStringList{});

    // The room said is enough: with that much more, the same job saves its result.
    const qint64 more = roomSaid(w.status());
    QVERIFY2(more > 0, qPrintable(w.status()));
    QCOMPARE(scratch::runQuietly("mount", {"-o", QStringLiteral("remount,size=%1").arg(diskSize + more + 4096), disk}),
             QString());
    run(w, job, source, destination);
    QCOMPARE(w.status(), texts::done());
    QVERIFY(qAbs(media::duration(destination) - media::duration(source)) < 0.25);
    if (secondName) {
        QCOMPARE(stateOf(other), stateOf(destination));
        QCOMPARE(stateOf(destination).links, 2u);
    }
    QCOMPARE(leftovers::pendingResultFolders(disk), QStringList{});
}

QTEST_MAIN(TestDestinationWrites)
#include "tst_destinationwrites.moc"
