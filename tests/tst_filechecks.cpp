// A job reads files and writes a file, and nothing else: no protocol, folder, device or FIFO gets
// past its checks, a missing ffprobe stops it before it starts, a replaced file keeps what the user
// set on it, and the result's length is checked as closely one way as the other. The real window,
// the real ffmpeg and sox, small files made here.
#include "core/jobs/keptstreams.h"
#include "support/filestate.h"
#include "support/leftovers.h"
#include "support/probenow.h"
#include "support/media.h"
#include "support/testwindow.h"
#include "support/texts.h"

#include "core/files/filekind.h"
#include "core/jobs/job.h"
#include "core/jobs/resultcheck.h"
#include "core/files/samefile.h"
#include "core/media/mediaprobe.h"
#include "core/media/mediaprober.h"
#include "core/noise/waveformreader.h"
#include "app/consolewindow.h"
#include "app/jobprogressview.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QUrl>
#include <QtTest>

#include <acl/libacl.h>
#include <sys/acl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// A refusal of the destination, in the language the test runs in; %d stands for its path.
QString destinationIs(const char *sentence)
{
    return texts::jobs(sentence).arg(QStringLiteral("\"%d\""));
}

using filestate::FileState;
using filestate::stateOf;

} // namespace

class TestFileChecks : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void onlyFilesGetPast_data();
    void onlyFilesGetPast();
    void notMediaIsRefusedBeforeAnyStep_data();
    void notMediaIsRefusedBeforeAnyStep();
    void relativeDestinationLiesBesideTheSource();
    void replaceKeepsWhatTheUserSet_data();
    void replaceKeepsWhatTheUserSet();
    void lengthCheckBothWays_data();
    void lengthCheckBothWays();
    void resultHoldsWhatTheJobWrites_data();
    void resultHoldsWhatTheJobWrites();
    void probeThatNeverAnswers();
    void readingASourceTakesNoProtocol();
    void readingShowsAStepAndCancels_data();
    void readingShowsAStepAndCancels();
    void waveformOfAFileThatNeverAnswers();
    void resultFolderNeverStays_data();
    void resultFolderNeverStays();

private:
    void start(TestWindow &w, const QString &job, const QString &source, const QString &destination,
               bool wait = true) const;

    QTemporaryDir m_media;
    QString m_sound; // 3 s of a tone, 16-bit mono WAV
    QString m_clip;  // 2 s, 320x240
    QString m_image;
};

void TestFileChecks::initTestCase()
{
    QVERIFY(m_media.isValid());
    m_sound = m_media.filePath("talk.wav");
    m_clip = m_media.filePath("clip.mp4");
    m_image = m_media.filePath("logo.png");
    QVERIFY(media::run("sox", {"-n", "-r", "22050", "-c", "1", "-b", "16", m_sound, "synth", "3", "sine", "440"}));
    QVERIFY(media::makeVideo(m_clip, "320x240", 2.0));
    QVERIFY(media::makeWatermark(m_image, 320, 240, QRect(40, 40, 60, 60), QColor(255, 140, 0)));
}

void TestFileChecks::start(TestWindow &w, const QString &job, const QString &source,
                           const QString &destination, bool wait) const
{
    const auto click = [&w, wait](const char *button) {
        if (wait)
            w.click(button);
        else
            w.clickWithoutWaiting(button);
    };
    if (job == QLatin1String("watermark")) {
        w.setText("watVideo", source);
        w.setText("watVideoSalvar", destination);
        w.setText("watWatermark", m_image);
        click("btWatermarka");
    } else if (job == QLatin1String("join")) {
        w.dialogs.chooseMany({source});
        w.click("Button21");
        w.dialogs.choose(destination);
        click("Button22");
    } else {
        w.setText("videoSrc", source);
        w.setText("videoDest", destination);
        w.child<QRadioButton>(job == QLatin1String("noise sound") ? "noiseEhAudio" : "noiseEhVideo")->setChecked(true);
        click("Button3");
    }
}

// Each row names what stands at the source and at the destination; the job must refuse it
// before any tool runs, and every file there must stay as it was, byte for byte.
void TestFileChecks::onlyFilesGetPast_data()
{
    QTest::addColumn<QString>("job");
    QTest::addColumn<QString>("source");      // how the source is given
    QTest::addColumn<QString>("destination"); // what stands at the destination
    QTest::addColumn<QString>("message");     // %s: the source's path, %d: the destination's

    // Before: the result was written over the source (194,669 B -> 85,456 B), "Done!".
    QTest::newRow("file:/ address of the source as the source") << "watermark" << "file:/" << "the source"
                                                                << "same";
    QTest::newRow("file:/// address, noise removal") << "noise sound" << "file:///" << "the source" << "same";
    // Before: ffmpeg read it as its concat protocol and joined two files.
    QTest::newRow("concat: protocol as a clip") << "join" << "concat:a.mp4|b.mp4" << "nothing"
                                                << texts::jobs("%1 is not a file.").arg("\"concat:a.mp4|b.mp4\"");
    QTest::newRow("a folder as the source") << "noise sound" << "folder" << "nothing"
                                            << texts::jobs("%1 is a folder, not a file.").arg("\"%s\"");
    // Before: the window waited at "Using temp dir: ..." for as long as nobody wrote to it.
    QTest::newRow("a FIFO as the source") << "noise sound" << "fifo" << "nothing"
                                          << texts::jobs("%1 is a pipe (FIFO), not a file.").arg("\"%s\"");
    QTest::newRow("a device as the source") << "watermark" << "/dev/zero" << "nothing"
                                            << texts::jobs("%1 is a device, not a file.").arg("\"/dev/zero\"");
    QTest::newRow("a source that does not exist") << "watermark" << "missing" << "nothing"
                                                  << texts::jobs("%1 does not exist.").arg("\"%s\"");
    // Before: a character device and a link to (1,3) both became 85,456 B regular files.
    QTest::newRow("a character device as the destination") << "noise sound" << "file" << "device"
                                                            << destinationIs("The destination %1 is a device. "
                                                                             "Choose a file as the destination.");
    QTest::newRow("a link to /dev/null as the destination") << "watermark" << "file" << "link to /dev/null"
                                                            << destinationIs("The destination %1 is a device. "
                                                                             "Choose a file as the destination.");
    QTest::newRow("a FIFO as the destination") << "noise sound" << "file" << "fifo"
                                               << destinationIs("The destination %1 is a pipe (FIFO). "
                                                                "Choose a file as the destination.");
    // Before: "Replace it?", 6 to 16 s of encoding, then "Is a directory".
    QTest::newRow("a folder as the destination") << "watermark" << "file" << "folder"
                                                 << destinationIs("The destination %1 is a folder. "
                                                                  "Choose a file as the destination.");
    QTest::newRow("a link to a folder as the destination") << "join" << "file" << "link to a folder"
                                                           << destinationIs("The destination %1 is a folder. "
                                                                            "Choose a file as the destination.");
    // Before: the 20,000 B junk result of a failed run replaced the video, with "Done!".
    QTest::newRow("no ffprobe") << "watermark" << "file" << "nothing" << "no ffprobe";
}

void TestFileChecks::onlyFilesGetPast()
{
    QFETCH(QString, job);
    QFETCH(QString, source);
    QFETCH(QString, destination);
    QFETCH(QString, message);

    TestWindow w;
    const QString folder = w.temp.filePath("rec");
    QVERIFY(QDir().mkpath(folder));
    const bool sound = job == QLatin1String("noise sound");
    const QString file = folder + (sound ? "/talk.wav" : "/clip.mp4");
    QVERIFY(QFile::copy(sound ? m_sound : m_clip, file));

    QString sourcePath = file;
    QString typedSource = file;
    if (source.startsWith(QLatin1String("file:"))) {
        typedSource = source == QLatin1String("file:/") ? QUrl::fromLocalFile(file).toString().replace("file:///", "file:/")
                                                        : QUrl::fromLocalFile(file).toString();
    } else if (source == QLatin1String("folder")) {
        sourcePath = typedSource = folder + "/clips.mp4";
        QVERIFY(QDir().mkpath(sourcePath));
    } else if (source == QLatin1String("fifo")) {
        sourcePath = typedSource = folder + "/live.wav";
        QCOMPARE(::mkfifo(QFile::encodeName(sourcePath).constData(), 0600), 0);
    } else if (source == QLatin1String("missing")) {
        sourcePath = typedSource = folder + "/gone.mp4";
    } else if (source != QLatin1String("file")) {
        sourcePath = typedSource = source;
    }

    QString target = folder + (sound ? "/result.wav" : "/result.mp4");
    const QByteArray targetName = QFile::encodeName(target);
    if (destination == QLatin1String("the source")) {
        target = file;
    } else if (destination == QLatin1String("device")) {
        if (::mknod(targetName.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
            QSKIP(qPrintable("cannot make a device node here (mknod needs root): " + qt_error_string(errno)));
    } else if (destination == QLatin1String("link to /dev/null")) {
        QVERIFY(QFile::link("/dev/null", target));
    } else if (destination == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(targetName.constData(), 0600), 0);
    } else if (destination == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(target));
    } else if (destination == QLatin1String("link to a folder")) {
        QVERIFY(QDir().mkpath(folder + "/out"));
        QVERIFY(QFile::link(folder + "/out", target));
    }
    if (message == QLatin1String("same")) {
        message = qor::sameFileMessage(target);
    } else if (message == QLatin1String("no ffprobe")) {
        message = qor::missingProbeMessage(QStringLiteral("/nonexistent/ffprobe"));
        w.window->jobs().setProbeProgram(QStringLiteral("/nonexistent/ffprobe"));
    }
    message.replace("%s", sourcePath).replace("%d", target);

    QMap<QString, FileState> before;
    for (const QString &entry : leftovers::entries(folder))
        before.insert(entry, stateOf(folder + '/' + entry));
    const FileState devNull = stateOf("/dev/null");

    start(w, job, typedSource, target);

    QCOMPARE(w.watcher.boxes.size(), 1);
    QCOMPARE(w.watcher.boxes.first().text, message);
    QCOMPARE(w.watcher.consolesSeen, 0);
    QVERIFY(w.commandLog().isEmpty());
    QCOMPARE(w.questions, QStringList{});
    QCOMPARE(leftovers::entries(folder), before.keys());
    for (auto entry = before.cbegin(); entry != before.cend(); ++entry)
        QCOMPARE(stateOf(folder + '/' + entry.key()), entry.value());
    QCOMPARE(stateOf("/dev/null"), devNull);
}

void TestFileChecks::notMediaIsRefusedBeforeAnyStep_data()
{
    QTest::addColumn<QString>("job");
    QTest::addColumn<QString>("source");   // what the file holds
    QTest::addColumn<QString>("name");     // its name, which claims media
    QTest::addColumn<QString>("sentence"); // the window's words, %1 the file's name

    const char *notMedia = "\"%1\" is not a video or sound file. Choose a media file.";
    const char *cutOff = "\"%1\" is damaged or was never finished (a recording cut off?). Try another copy of it.";
    // Before: ffmpeg's first step ran, and failed in its own words.
    QTest::newRow("watermark: a text file renamed .mp4") << "watermark" << "text" << "notes.mp4" << notMedia;
    QTest::newRow("noise removal of a video: a text file renamed .mp4")
        << "noise video" << "text" << "notes.mp4" << notMedia;
    QTest::newRow("noise removal of a sound: a text file renamed .wav")
        << "noise sound" << "text" << "notes.wav" << notMedia;
    QTest::newRow("watermark: an empty .mp4") << "watermark" << "empty" << "empty.mp4" << notMedia;
    // A phone's recording cut off before its index, which an .mp4 writes at the end.
    QTest::newRow("watermark: an .mp4 cut off before its index") << "watermark" << "cut" << "cut.mp4" << cutOff;
    QTest::newRow("noise removal: an .mov cut off before its index") << "noise video" << "cut" << "cut.mov"
                                                                      << cutOff;
}

// A file that holds no media is refused once ffprobe has read it, before any step runs,
// in a sentence that names it; the tool's words stay behind "Details".
void TestFileChecks::notMediaIsRefusedBeforeAnyStep()
{
    QFETCH(QString, job);
    QFETCH(QString, source);
    QFETCH(QString, name);
    QFETCH(QString, sentence);

    TestWindow w;
    const QString file = w.temp.filePath(name);
    QByteArray contents;
    if (source == QLatin1String("text")) {
        contents = "Shopping list:\n- milk\n- bread\n";
    } else if (source == QLatin1String("cut")) {
        QFile clip(m_clip);
        QVERIFY(clip.open(QIODevice::ReadOnly));
        contents = clip.read(clip.size() / 2);
    }
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    QCOMPARE(out.write(contents), contents.size());
    out.close();
    const QString destination = w.temp.filePath(job == QLatin1String("noise sound") ? "result.wav" : "result.mp4");

    start(w, job, file, destination);

    QCOMPARE(w.child<QLabel>("statusPanel")->text(),
             QCoreApplication::translate("qor::PlainMessages", qPrintable(sentence)).arg(name));
    // ffprobe's own words stay behind "Details...".
    QVERIFY2(w.status().endsWith(source == QLatin1String("cut") ? QLatin1String(": moov atom not found")
                                                                : QLatin1String(": Invalid data found when processing input")),
             qPrintable(w.status()));
    QVERIFY(w.commandLog().isEmpty());
    QCOMPARE(w.watcher.consolesSeen, 0);
    QVERIFY(!QFileInfo::exists(destination));
    QCOMPARE(leftovers::pendingResultFolders(w.temp.path()), QStringList{});
    QFile kept(file);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), contents);
}

void TestFileChecks::relativeDestinationLiesBesideTheSource()
{
    // Before: "result.wav" was written into the program's working folder, without a word.
    TestWindow w;
    const QString folder = w.temp.filePath("rec");
    QVERIFY(QDir().mkpath(folder));
    const QString source = folder + "/talk.wav";
    QVERIFY(QFile::copy(m_sound, source));
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(w.temp.path()));

    start(w, "noise sound", source, "result.wav");
    QDir::setCurrent(before);

    QCOMPARE(w.status(), qor::doneText({}));
    QCOMPARE(leftovers::entries(folder), (QStringList{"result.wav", "talk.wav"}));
    QVERIFY(!QFileInfo::exists(w.temp.filePath("result.wav")));
    QCOMPARE(qor::destinationPath("result.wav", source), folder + "/result.wav");
    QCOMPARE(qor::destinationPath("file://" + folder + "/x.wav", source), folder + "/x.wav");
}

void TestFileChecks::replaceKeepsWhatTheUserSet_data()
{
    QTest::addColumn<bool>("secondName"); // the old file has a second hard link

    // Before: mode 0640 became 0644, owner 1000:1000 became 0:0, xattrs and ACL dropped.
    QTest::newRow("one name: mode, owner, xattrs and ACL kept") << false;
    // Before: the second hard link kept the old content.
    QTest::newRow("two names: both see the result") << true;
}

void TestFileChecks::replaceKeepsWhatTheUserSet()
{
    QFETCH(bool, secondName);

    TestWindow w;
    const QString folder = w.temp.filePath("rec");
    QVERIFY(QDir().mkpath(folder));
    const QString source = folder + "/talk.wav";
    const QString destination = folder + "/clean.wav";
    const QString other = folder + "/other name.wav";
    QVERIFY(QFile::copy(m_sound, source));
    QFile old(destination);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(20000, 'x'));
    old.close();
    const QByteArray name = QFile::encodeName(destination);
    QCOMPARE(::chmod(name.constData(), 0640), 0);
    const bool root = ::geteuid() == 0;
    if (root)
        QCOMPARE(::chown(name.constData(), 1000, 1000), 0);
    QCOMPARE(::setxattr(name.constData(), "user.qor.note", "mine", 4, 0), 0);
    acl_t acl = acl_from_text("u::rw-,u:1234:r--,g::r--,m::r--,o::---");
    QVERIFY(acl);
    QCOMPARE(acl_set_file(name.constData(), ACL_TYPE_ACCESS, acl), 0);
    acl_free(acl);
    if (secondName)
        QCOMPARE(::link(name.constData(), QFile::encodeName(other).constData()), 0);
    const FileState before = stateOf(destination);

    start(w, "noise sound", source, destination);

    QCOMPARE(w.status(), qor::doneText({}));
    const FileState after = stateOf(destination);
    QVERIFY(after.hash != before.hash);
    QVERIFY(qAbs(media::duration(destination) - media::duration(source)) < 0.1);
    QCOMPARE(after.mode, before.mode);
    QCOMPARE(after.uid, before.uid);
    QCOMPARE(after.gid, before.gid);
    QCOMPARE(after.attributes, before.attributes);
    QVERIFY(after.attributes.contains("system.posix_acl_access"));
    QCOMPARE(after.links, before.links);
    if (secondName)
        QCOMPARE(stateOf(other), after);
    QCOMPARE(leftovers::pendingResultFolders(folder), QStringList{});
}

// A result must be as long as what went in, to within a fraction of a second either way,
// whatever the length. The files are real and read by the real ffprobe.
void TestFileChecks::lengthCheckBothWays_data()
{
    QTest::addColumn<double>("input");
    QTest::addColumn<double>("result");
    QTest::addColumn<bool>("accepted");

    // Before: a tolerance of 0.5 s + 2 % let 58.38 s of a 60 s recording through.
    QTest::newRow("2 s short of 60 s") << 60.0 << 58.0 << false;
    // Before: a longer result passed unnoticed (the check was never tried that way).
    QTest::newRow("2 s over 60 s") << 60.0 << 62.0 << false;
    QTest::newRow("1.62 s short of 60 s (58.38 s)") << 60.0 << 58.38 << false;
    QTest::newRow("half a second short of 10 s") << 10.0 << 9.5 << false;
    QTest::newRow("two frames over 60 s") << 60.0 << 60.08 << true;
    QTest::newRow("two frames short of 60 s") << 60.0 << 59.92 << true;
}

void TestFileChecks::lengthCheckBothWays()
{
    QFETCH(double, input);
    QFETCH(double, result);
    QFETCH(bool, accepted);

    // Sound at 8 kHz: a minute is under a megabyte, and its length is exact to the sample.
    const QString path = m_media.filePath(QStringLiteral("length-%1.wav").arg(result));
    if (!QFileInfo::exists(path))
        QVERIFY(media::run("sox", {"-n", "-r", "8000", "-c", "1", "-b", "8", path, "synth",
                                   QString::number(result), "sine", "300"}));
    const qor::MediaInfo info = qor::probeMediaNow(qor::ffprobeBeside(QStringLiteral("ffmpeg")), path);
    QVERIFY(info.readable);
    const QString problem = qor::resultProblem(info, {input, texts::jobs("the recording"), false, true});
    QCOMPARE(problem.isEmpty(), accepted);
    if (!accepted)
        QVERIFY2(problem.startsWith(texts::before(texts::jobs("the result is %1 long, %2 %3."))), qPrintable(problem));
}

// A result without the picture or the sound the job writes is refused, however long it is.
void TestFileChecks::resultHoldsWhatTheJobWrites_data()
{
    QTest::addColumn<QString>("made");    // what the result holds: "picture", "sound" or both
    QTest::addColumn<bool>("picture");    // what the job expects
    QTest::addColumn<bool>("sound");
    QTest::addColumn<QString>("problem"); // empty: accepted

    const QString noSound = texts::jobs("the result has no sound.");
    const QString noPicture = texts::jobs("the result has no picture.");
    QTest::newRow("a video with its sound") << "picture+sound" << true << true << QString();
    QTest::newRow("a sound file") << "sound" << false << true << QString();
    // Before (a fault no test saw): a join or a noise removal whose sound went missing was saved.
    QTest::newRow("a video whose sound went missing") << "picture" << true << true << noSound;
    QTest::newRow("a sound file with no sound") << "picture" << false << true << noSound;
    QTest::newRow("a video whose picture went missing") << "sound" << true << true << noPicture;
}

void TestFileChecks::resultHoldsWhatTheJobWrites()
{
    QFETCH(QString, made);
    QFETCH(bool, picture);
    QFETCH(bool, sound);
    QFETCH(QString, problem);

    const QString path = m_media.filePath(QStringLiteral("holds-%1.mkv").arg(made).replace(QLatin1Char('+'), QLatin1Char('-')));
    if (!QFileInfo::exists(path)) {
        QStringList arguments{"-nostdin", "-y", "-loglevel", "error"};
        if (made.contains("picture"))
            arguments << "-f" << "lavfi" << "-i" << "color=c=gray:s=64x48:r=10:d=2";
        if (made.contains("sound"))
            arguments << "-f" << "lavfi" << "-i" << "sine=frequency=440:sample_rate=8000:duration=2";
        QVERIFY(media::run("ffmpeg", arguments << "-c:v" << "mpeg4" << "-c:a" << "pcm_s16le" << path));
    }
    const qor::MediaInfo info = qor::probeMediaNow(qor::ffprobeBeside(QStringLiteral("ffmpeg")), path);
    QVERIFY(info.readable);
    QCOMPARE(qor::resultProblem(info, {2.0, texts::jobs("the recording"), picture, sound}), problem);
}

void TestFileChecks::probeThatNeverAnswers()
{
    // Before: the window stayed at "Using temp dir: ..." for as long as ffprobe slept.
    TestWindow w(QStringLiteral(FAKETOOL_PATH));
    w.window->jobs().setProbeTimeout(500);
    qputenv("FAKEPROBE_SLEEP_MS", "60000");
    const QString source = w.temp.filePath("clip.mp4");
    QVERIFY(QFile::copy(m_clip, source));

    start(w, "watermark", source, w.temp.filePath("marked.mp4"));
    qunsetenv("FAKEPROBE_SLEEP_MS");

    QCOMPARE(w.status(),
             texts::jobs("Reading %1 failed: %2").arg(source, texts::toolRun("%1 gave no answer within %2 s.").arg("ffprobe").arg(0.5)));
    QCOMPARE(w.watcher.consolesSeen, 0);
    QVERIFY(!QFileInfo::exists(w.temp.filePath("marked.mp4")));
    QCOMPARE(leftovers::pendingResultFolders(w.temp.path()), QStringList{});

    // The noise page's reading of its source gives up the same way.
    qor::MediaProber prober;
    prober.setTimeout(300);
    QSignalSpy answered(&prober, &qor::MediaProber::finished);
    qputenv("FAKEPROBE_SLEEP_MS", "60000");
    prober.start(QStringLiteral(FAKETOOL_PATH), source);
    qunsetenv("FAKEPROBE_SLEEP_MS");
    QVERIFY(answered.wait(10000));
    const auto info = answered.first().first().value<qor::MediaInfo>();
    QVERIFY(!info.readable);
    QCOMPARE(info.error,
             texts::toolRun("%1 gave no answer within %2 s.").arg("ffprobe").arg(0.3));
}

void TestFileChecks::readingASourceTakesNoProtocol()
{
    // Before: the noise page's reading of a source typed as "concat:a.mp4|b.mp4" joined two files.
    QTemporaryDir folder;
    QVERIFY(QFile::copy(m_clip, folder.filePath("a.mp4")) && QFile::copy(m_clip, folder.filePath("b.mp4")));
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder.path()));
    qor::MediaProber prober;
    QSignalSpy answered(&prober, &qor::MediaProber::finished);
    prober.start(qor::ffprobeBeside(QStringLiteral("ffmpeg")), QStringLiteral("concat:a.mp4|b.mp4"));
    const bool ended = answered.wait(30000);
    QDir::setCurrent(before);
    QVERIFY(ended);
    QVERIFY(!answered.first().first().value<qor::MediaInfo>().readable);
    QCOMPARE(qor::toolPath(QStringLiteral("concat:a.mp4|b.mp4")), QStringLiteral("file:concat:a.mp4|b.mp4"));
    QCOMPARE(qor::toolPath(QStringLiteral("/v/a.mp4")), QStringLiteral("/v/a.mp4"));
}

void TestFileChecks::readingShowsAStepAndCancels_data()
{
    QTest::addColumn<QString>("job");
    QTest::addColumn<QString>("step");

    // Before: the status stayed at "Using temp dir: ..." while ffprobe read, and nothing but
    // closing the window could stop it.
    const QString readingClip = texts::tr("qor::Job", "Reading %1...").arg("clip.mp4");
    QTest::newRow("watermark: its source") << "watermark" << readingClip;
    QTest::newRow("noise removal: its source") << "noise video" << readingClip;
    QTest::newRow("join: its clips") << "join" << texts::tr("qor::JoinJob", "Reading the clips...");
}

void TestFileChecks::readingShowsAStepAndCancels()
{
    QFETCH(QString, job);
    QFETCH(QString, step);

    TestWindow w(QStringLiteral(FAKETOOL_PATH));
    const QString source = w.temp.filePath("clip.mp4");
    QVERIFY(QFile::copy(m_clip, source));
    qputenv("FAKEPROBE_SLEEP_MS", "60000");
    start(w, job, source, w.temp.filePath("result.mp4"), false);

    QPushButton *cancel = w.window->progressView().cancelButton();
    // Unset once ffprobe runs: it starts after the job's files are checked, on a later turn.
    QTRY_COMPARE(w.status(), step);
    qunsetenv("FAKEPROBE_SLEEP_MS");
    QVERIFY(!cancel->isHidden());
    cancel->click();
    QVERIFY(w.waitForJob(5000)); // at once, not after ffprobe's sleep or the minute's time-out
    QCOMPARE(w.status(), texts::jobs("Cancelled."));
    QVERIFY(cancel->isHidden());
    QCOMPARE(w.watcher.consolesSeen, 0);
    QVERIFY(!QFileInfo::exists(w.temp.filePath("result.mp4")));
    QCOMPARE(leftovers::pendingResultFolders(w.temp.path()), QStringList{});
}

void TestFileChecks::waveformOfAFileThatNeverAnswers()
{
    // Before: a FIFO as the noise page's source kept the waveform at "Reading the sound..." for
    // as long as nobody wrote to it.
    QTemporaryDir folder;
    const QString fifo = folder.filePath("talk.wav");
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    qor::WaveformReader reader(QStringLiteral("ffmpeg"));
    reader.setStallTimeout(300);
    QSignalSpy failed(&reader, &qor::WaveformReader::failed);
    reader.read(fifo);
    QVERIFY(failed.wait(10000));
    QCOMPARE(failed.first().first().toString(),
             texts::tr("qor::WaveformReader", "ffmpeg could not read the sound of this file: %1")
                 .arg(texts::toolRun("%1 gave no answer within %2 s.").arg("ffmpeg").arg(0.3)));
    QVERIFY(!reader.isBusy());
}

void TestFileChecks::resultFolderNeverStays_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("status");

    // Before: the hidden folder was removed by its old name, so it stayed in the renamed folder.
    QTest::newRow("the destination's folder renamed mid-job, then cancelled")
        << "rename, cancel" << texts::jobs("Cancelled.");
    QTest::newRow("the destination's folder renamed mid-job, the tool ends")
        << "rename" << texts::failed("Generating video...", texts::jobs("the output file was not written."));
    // Before: "cannot write in ...: File name too long", only because of the hidden folder's name.
    QTest::newRow("a destination path of 4,085 bytes") << "long" << texts::done();
}

void TestFileChecks::resultFolderNeverStays()
{
    QFETCH(QString, what);
    QFETCH(QString, status);

    TestWindow w(QStringLiteral(FAKETOOL_PATH));
    const QString source = w.temp.filePath("clip.mp4");
    QVERIFY(QFile::copy(m_clip, source));
    QString folder = w.temp.filePath("videos");
    if (what == QLatin1String("long")) {
        // Nested folders of 200 bytes each, up to a destination of exactly 4,085 bytes.
        const QString name = QStringLiteral("/marked.mp4");
        while (QFile::encodeName(folder).size() + 201 + name.size() <= 4085)
            folder += QLatin1Char('/') + QString(200, QLatin1Char('d'));
        folder += QLatin1Char('/') + QString(4085 - name.size() - QFile::encodeName(folder).size() - 1, QLatin1Char('e'));
    }
    QVERIFY(QDir().mkpath(folder));
    const QString destination = folder + QStringLiteral("/marked.mp4");
    if (what == QLatin1String("long"))
        QCOMPARE(QFile::encodeName(destination).size(), 4085);
    const QString moved = w.temp.filePath("moved");
    w.watcher.onConsole([&](qor::ConsoleWindow &console) {
        if (console.toolHasEnded() || !what.startsWith(QLatin1String("rename")))
            return;
        QVERIFY(QDir().rename(folder, moved));
        if (what.endsWith(QLatin1String("cancel")))
            console.cancelButton()->click();
    });
    qputenv("FAKETOOL_WRITE_LAST", "1");
    qputenv("FAKETOOL_SLEEP_MS", "300");
    start(w, "watermark", source, destination);
    qunsetenv("FAKETOOL_WRITE_LAST");
    qunsetenv("FAKETOOL_SLEEP_MS");

    QCOMPARE(w.status(), status);
    const QString where = what.startsWith(QLatin1String("rename")) ? moved : folder;
    QCOMPARE(leftovers::pendingResultFolders(where), QStringList{});
    if (what == QLatin1String("long")) {
        QFile written(destination);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), QByteArray("output"));
    }
}

QTEST_MAIN(TestFileChecks)
#include "tst_filechecks.moc"
