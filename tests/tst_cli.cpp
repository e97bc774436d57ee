// The command line program, driven as a script or a scheduler drives it, on media made here:
// every command and its main options with the exit code each cause earns; dry runs that print
// exactly what the window runs for the same settings; a Ctrl+C during a step that leaves nothing
// behind; JSON progress lines; GNU parallel over eight files and a rerun that skips them; one
// line of a manifest.
#include "core/jobs/jobdefaults.h"
#include "core/join/joinjob.h"
#include "core/jobs/noiseremovaljob.h"
#include "core/jobs/pendingresult.h"
#include "core/jobs/watermarkjob.h"
#include "core/media/mediaprobe.h"
#include "core/media/outputcontainer.h"
#include "core/noise/noisefinder.h"
#include "core/noise/removalsuggestion.h"
#include "core/process/shellquote.h"
#include "core/process/plainmessages.h"
#include "support/media.h"
#include "support/standintool.h"
#include "support/texts.h"

#include <QDirIterator>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

using namespace qor;

namespace {

// Runs the built program as a child process and judges it by what a caller can see: this exit code
// and text, and the files left behind. The media are made once in initTestCase; fresh copies them
// into a new folder for a case, environment points the program at a private temporary folder, and
// runCli starts it and waits. Cases that must act in the middle of a run use QProcess with
// startAndWaitForStep. The dry-run case also runs real jobs inside the test through windowCommands
// and compares both lists of command lines.
struct CliEnd
{
    // Stays -1 when the program cannot be started, runs out of time or crashes, so such an end
    // matches none of the codes the cases expect.
    int code = -1;
    QString out;
    QString err;
};

} // namespace

class TestCli : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void exitCodes_data();
    void exitCodes();
    void dryRunIsWhatTheWindowRuns_data();
    void dryRunIsWhatTheWindowRuns();
    void progressLinesParse();
    void vanishedInputMayPassOnRetry();
    void interruptLeavesNothing();
    void gnuParallelAndSkipExisting();
    void manifestLine();

private:
    QProcessEnvironment environment(const QString &path = {}) const;
    CliEnd runCli(const QStringList &arguments, const QProcessEnvironment &env = {}, const QString &input = {});
    QString fresh(const QString &name);

    // Holds the media, the program's temporary folder and the case folders, and deletes them
    // together when the test object goes.
    QTemporaryDir m_dir;
    QString m_media; // the media every case reads, never written
    QString m_temp;  // the program's TMPDIR
    // Only ever counts up, so each call of fresh gets a folder that no earlier case or data row
    // has written to.
    int m_caseNumber = 0;
};

// Builds on the system's environment. A null path keeps PATH as it is; an empty one is a real
// value and takes the tools away, so the two must not be confused.
QProcessEnvironment TestCli::environment(const QString &path) const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LC_ALL", "C.UTF-8"); // the test's own language
    env.insert("TMPDIR", m_temp);
    // The program looks at TEMP and TMP before TMPDIR, so either one left in would win over the
    // folder set above.
    env.remove("TEMP");
    env.remove("TMP");
    if (path.isNull())
        return env;
#ifdef Q_OS_WIN
    // The program finds its DLLs (Qt's) on PATH as well: only the folders that hold the tools go.
    QStringList folders;
    if (!path.isEmpty())
        folders << path;
    for (const QString &folder : env.value("PATH").split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (!QFileInfo::exists(folder + "/ffmpeg.exe") && !QFileInfo::exists(folder + "/sox.exe"))
            folders << folder;
    }
    env.insert("PATH", folders.join(QLatin1Char(';')));
#else
    // Here the given folder replaces PATH outright. The program itself is started through
    // CLI_PATH, so it does not depend on this value.
    env.insert("PATH", path);
#endif
    return env;
}

CliEnd TestCli::runCli(const QStringList &arguments, const QProcessEnvironment &env, const QString &input)
{
    QProcess process;
    // An empty environment stands for the usual one, which lets a caller pass {} and still give
    // standard input as the third argument.
    process.setProcessEnvironment(env.isEmpty() ? environment() : env);
    process.setWorkingDirectory(m_dir.path());
    process.start(QStringLiteral(CLI_PATH), arguments);
    if (!input.isNull())
        process.write(input.toUtf8());
    // Closed whether or not anything was written: a program reading its list from standard input
    // would otherwise wait for more until the time ran out.
    process.closeWriteChannel();
    // After five minutes the default CliEnd is returned, with code -1, and the QProcess destructor
    // kills a child still running.
    if (!process.waitForFinished(300000))
        return {};
    // After a crash exitCode() has no dependable meaning, so the code is replaced by -1.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

// A folder of its own for a case: results land beside their inputs.
QString TestCli::fresh(const QString &name)
{
    const QString folder = m_dir.filePath(QStringLiteral("case%1").arg(++m_caseNumber));
    QDir().mkpath(folder);
    // Copies, so a case may delete or replace its files without touching the media that later
    // cases copy.
    for (const QString &file : QDir(m_media).entryList(QDir::Files))
        QFile::copy(m_media + "/" + file, folder + "/" + file);
    // The name need not be one of the copies: interruptLeavesNothing asks for long.mp4 and then
    // makes it at this path.
    return folder + "/" + name;
}

// QtTest calls this once before the other slots, and a failure here keeps them from running, so
// the cases may rely on the media being there.
void TestCli::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_media = m_dir.filePath("media");
    m_temp = m_dir.filePath("temp");
    // The temporary folder has to exist beforehand, because the program does not create a missing
    // one: it reports that it cannot make its work folder.
    QVERIFY(QDir().mkpath(m_media) && QDir().mkpath(m_temp));
    // A tone in steady noise, with a second of noise alone first: the noise finder finds that.
    QVERIFY(media::run("ffmpeg", {"-v", "error", "-f", "lavfi", "-i", "anoisesrc=a=0.1:d=4:r=44100", "-f", "lavfi",
                                  "-i", "sine=f=300:d=4:r=44100", "-filter_complex",
                                  "[1]volume='if(lt(t,1.2),0,1)':eval=frame[s];[0][s]amix=normalize=0",
                                  "-y", m_media + "/talk.wav"}));
    // Three seconds of silence: readable sound, but with no noise in it to find, for the row that
    // expects that search to fail.
    QVERIFY(media::run("sox", {"-n", "-r", "44100", "-c", "1", m_media + "/silence.wav", "trim", "0", "3"}));
    QVERIFY(media::makeVideo(m_media + "/clip.mp4"));
    QVERIFY(media::makeVideo(m_media + "/other.mp4", "320x240", 1.5, 660));
    QVERIFY(media::makeWatermark(m_media + "/logo.png", 64, 32, QRect(0, 0, 32, 32), Qt::red));
    // Plain text under a video's suffix, so the name alone does not give it away.
    QFile text(m_media + "/notes.mp4");
    QVERIFY(text.open(QIODevice::WriteOnly) && text.write("not a video\n") > 0);
}

// The rows tell four codes apart: 0 for success, 1 when the work cannot be done on these files, 2
// when the command line is wrong, 3 when a tool is missing or too old. Codes 4 and 130 need
// something to happen during a run and have cases of their own.
void TestCli::exitCodes_data()
{
    QTest::addColumn<QStringList>("arguments"); // {input} is the case's folder's copy of the file
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("code");
    // Each entry is a path within the case's folder, a colon and the stream kinds, as in
    // "out/clip_QorNR.mp4:video,audio". An empty list means that nothing may be added.
    QTest::addColumn<QStringList>("made");     // files there afterwards, with their streams' kinds
    QTest::addColumn<QString>("said");         // on standard error or output
    QTest::addColumn<QString>("tools");        // "": the real ones; "none"; "old": ffmpeg 4.4 and sox 14.3

    QTest::newRow("denoise a sound file") << QStringList{"denoise", "{input}"} << "talk.wav" << 0
                                          << QStringList{"talk_QorNR.wav:audio"} << "" << "";
    // Only the words before the colon of the suggestion are expected in the output, since the text
    // here is built from 0 and not from the value found in the file.
    QTest::newRow("denoise with the suggested strength")
        << QStringList{"denoise", "{input}", "--noise", "auto", "--strength", "suggested"} << "talk.wav" << 0
        << QStringList{"talk_QorNR.wav:audio"} << describeSuggestion(0).section(':', 0, 0) << "";
    QTest::newRow("denoise with found noise") << QStringList{"denoise", "{input}", "--noise", "auto"} << "talk.wav"
                                              << 0 << QStringList{"talk_QorNR.wav:audio"} << "" << "";
    // The "out" folder is not made by the test, so this row also shows that the program creates
    // its output folder.
    QTest::newRow("denoise as video into a folder")
        << QStringList{"denoise", "{input}", "--output-dir", "{folder}/out", "--type", "video", "--preset",
                       "ultrafast", "--resize", "160x120"}
        << "clip.mp4" << 0 << QStringList{"out/clip_QorNR.mp4:video,audio"} << "" << "";
    QTest::newRow("watermark at the bottom right")
        << QStringList{"watermark", "{input}", "--image", "{folder}/logo.png", "--position", "bottom-right",
                       "--margin", "5", "--opacity", "50", "--preset", "ultrafast"}
        << "clip.mp4" << 0 << QStringList{"clip_watermark.mp4:video,audio"} << "" << "";
    QTest::newRow("join with a watermark")
        << QStringList{"join", "{input}", "{folder}/other.mp4", "-o", "{folder}/joined.mp4", "--watermark",
                       "{folder}/logo.png", "--preset", "ultrafast"}
        << "clip.mp4" << 0 << QStringList{"joined.mp4:video,audio"} << "" << "";
    QTest::newRow("find-noise changes nothing")
        << QStringList{"find-noise", "{input}"} << "talk.wav" << 0 << QStringList{}
        << describeSuggestion(0).section(':', 0, 0) << "";
    QTest::newRow("not media") << QStringList{"watermark", "{input}", "--image", "{folder}/logo.png"} << "notes.mp4"
                               << 1 << QStringList{} << "notes.mp4" << "";
    QTest::newRow("no noise in silence") << QStringList{"denoise", "{input}", "--noise", "auto"} << "silence.wav" << 1
                                         << QStringList{}
                                         << texts::tr("qor::NoiseFinder", "No steady noise-only stretch found.") << "";
    // {input} and {folder}/talk.wav are the same file, so both would become talk_QorNR.wav. No
    // file is expected, which means that not even the first may be processed.
    QTest::newRow("two inputs, one destination: nothing runs")
        << QStringList{"denoise", "{input}", "{folder}/talk.wav", "--output-dir", "{folder}"} << "talk.wav" << 1
        << QStringList{} << "talk_QorNR.wav" << "";
    QTest::newRow("an unknown command") << QStringList{"clean", "{input}"} << "talk.wav" << 2 << QStringList{} << "" << "";
    QTest::newRow("quality out of range") << QStringList{"denoise", "{input}", "--quality", "99"} << "talk.wav" << 2
                                          << QStringList{} << "--quality" << "";
    QTest::newRow("join without a destination") << QStringList{"join", "{input}", "{folder}/other.mp4"}
                                                << "clip.mp4" << 2 << QStringList{} << "-o" << "";
    // --image belongs to the watermark command; given to denoise it is an error in the command
    // line, not something to ignore.
    QTest::newRow("an option of another command") << QStringList{"denoise", "{input}", "--image", "x.png"}
                                                  << "talk.wav" << 2 << QStringList{} << "image" << "";
    QTest::newRow("no ffmpeg") << QStringList{"denoise", "{input}"} << "talk.wav" << 3 << QStringList{}
                               << missingToolSentence("ffmpeg") << "none";
    QTest::newRow("ffmpeg too old") << QStringList{"watermark", "{input}", "--image", "{folder}/logo.png"}
                                    << "clip.mp4" << 3 << QStringList{} << "4.4.2" << "old";
}

void TestCli::exitCodes()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, input);
    QFETCH(int, code);
    QFETCH(QStringList, made);
    QFETCH(QString, said);
    QFETCH(QString, tools);

    QString toolFolder;
    // For the real tools toolFolder stays null, and environment then leaves PATH alone. For "none"
    // the folder is made and left empty, so no tool is found in it.
    if (!tools.isEmpty()) {
        toolFolder = m_dir.filePath("tools-" + tools);
        QDir().mkpath(toolFolder);
        if (tools == QLatin1String("old")) {
            for (const auto &[name, line] : {std::pair{"ffmpeg", "ffmpeg version 4.4.2 Copyright"},
                                             std::pair{"ffprobe", "ffprobe version 4.4.2 Copyright"},
                                             std::pair{"sox", "sox:      SoX v14.3.2"}}) {
                QVERIFY(!standin::makeSayingTool(toolFolder + "/" + name, {line}).isEmpty());
            }
        }
    }
    const QString path = fresh(input);
    const QString folder = QFileInfo(path).path();
    // Listed before the run, so that the files expected afterwards are these copies and the row's
    // results.
    const QStringList before = QDir(folder).entryList(QDir::Files);
    for (QString &argument : arguments)
        argument.replace("{input}", path).replace("{folder}", folder);
    const CliEnd end = runCli(arguments, environment(toolFolder));
    QVERIFY2(end.code == code, qPrintable(QString("%1\n%2").arg(end.code).arg(end.err)));
    // Both streams are searched together, so a row need not say which one carries its text.
    if (!said.isEmpty())
        QVERIFY2((end.err + end.out).contains(said), qPrintable(end.err + end.out));
    QStringList expected = before;
    for (const QString &file : made) {
        const QString name = file.section(':', 0, 0);
        // For "clip_QorNR.mp4:video,audio" the name is the part before the colon and the kinds are
        // video and audio, compared in that order with the file's streams.
        const QStringList kinds = file.section(':', 1).split(',');
        QCOMPARE(media::streamTypes(folder + "/" + name), kinds);
        // A result in a subfolder has its streams checked above but is not in the listing compared
        // below, which shows only files directly in the folder.
        if (!name.contains('/'))
            expected << name;
    }
    // Nothing else: no half result, no hidden folder.
    expected.sort();
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
    // Folders are asked for separately and by prefix, because a row may rightly leave an "out"
    // folder behind.
    QVERIFY(QDir(folder).entryList({ResultFolderPrefix + "*"}, QDir::Dirs | QDir::Hidden).isEmpty());
    // The work folder must be gone after a failed run just as after a good one.
    QVERIFY(QDir(m_temp).isEmpty());
}

// What the window runs for a request built as its page builds it: the real job, its steps' command
// lines as run, the result's hidden folder written as the destination and the work folder as WORK.
static QStringList windowCommands(std::unique_ptr<Job> job, const QString &workFolder)
{
    QStringList commands;
    // Commands are gathered as each step starts and not all in advance, because the cleaning
    // step's length is known only once the first step has decoded the sound.
    QObject::connect(job.get(), &Job::stepStarted, job.get(), [&](int, int, const JobStep &step) {
        QStringList arguments = step.command.arguments();
        for (QString &argument : arguments) {
            // Looks for a folder starting with ResultFolderPrefix anywhere in the argument. The
            // whole argument is then replaced by the final destination, since the hidden folder's
            // full name is not known beforehand.
            static const QRegularExpression pending("/" + QRegularExpression::escape(ResultFolderPrefix) + "[^/]+/");
            if (argument.contains(pending))
                argument = job->destination();
        }
        // workFolder ends in a slash and so does "WORK/", so a file in it comes out as
        // WORK/somtemp.wav, the form the dry run's lines are brought to.
        commands << shellCommand(step.command.program(), arguments).replace(workFolder, "WORK/");
    });
    // A spy records only what is emitted after it is attached, so it has to be there before the
    // job starts.
    QSignalSpy finished(job.get(), &Job::finished);
    job->start();
    // A bad end only prints a warning here. The commands gathered so far are still returned, and
    // the caller's comparison decides.
    if (!finished.wait(300000) || job->result() != JobResult::Done)
        qWarning() << "the window's job did not end well:" << job->statusText();
    return commands;
}

// The options go to the program as they are, and the test translates them into the window's
// request by hand. A row with a new option needs a matching line in that loop.
void TestCli::dryRunIsWhatTheWindowRuns_data()
{
    QTest::addColumn<QString>("job");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QStringList>("options");

    QTest::newRow("denoise a sound file") << "denoise" << "talk.wav" << QStringList{"--strength", "0.3"};
    QTest::newRow("denoise a video, resized, stretch typed")
        << "denoise" << "clip.mp4"
        << QStringList{"--noise", "0.2-0.9", "--resize", "160x120", "--preset", "veryfast", "--quality", "28"};
    QTest::newRow("denoise keeping the picture") << "denoise" << "clip.mp4" << QStringList{"--keep-picture"};
    QTest::newRow("watermark placed") << "watermark" << "clip.mp4"
                                      << QStringList{"--position", "centre", "--size", "20", "--opacity", "70",
                                                     "--no-force-libx264"};
    QTest::newRow("join") << "join" << "clip.mp4" << QStringList{"--preset", "ultrafast"};
    QTest::newRow("join, lossless") << "join" << "clip.mp4" << QStringList{"--lossless"};
}

void TestCli::dryRunIsWhatTheWindowRuns()
{
    QFETCH(QString, job);
    QFETCH(QString, input);
    QFETCH(QStringList, options);

    const QString source = fresh(input);
    const QString folder = QFileInfo(source).path();
    const QString other = folder + "/other.mp4";
    const QString joined = folder + "/joined.mp4";
    QStringList arguments{job, source};
    // join takes its second input and its destination as arguments of their own, while watermark
    // needs its image; denoise runs with just the source.
    if (job == QLatin1String("join"))
        arguments << other << "-o" << joined;
    if (job == QLatin1String("watermark"))
        arguments << "--image" << folder + "/logo.png";
    const CliEnd dry = runCli(arguments + options + QStringList{"--dry-run"});
    QVERIFY2(dry.code == 0, qPrintable(dry.err));
    QStringList printed;
    // Work folder names hold the time of the run, so they are reduced to a fixed word. With m_temp
    // in front, QorVideoTools_20260102030405/somtemp.wav first becomes /WORK/somtemp.wav and then,
    // with m_temp removed, WORK/somtemp.wav.
    static const QRegularExpression workFolder("/QorVideoTools_[^/]+/");
    // On Windows the work folder is written with backslashes, so between quotes: 'C:\...\somtemp.wav'.
    const QRegularExpression nativeWorkFolder("'" + QRegularExpression::escape(QDir::toNativeSeparators(m_temp))
                                              + "\\\\QorVideoTools_[^\\\\']+\\\\([^'\\\\]*)'");
    for (const QString &line : dry.out.split(QRegularExpression("\r?\n"), Qt::SkipEmptyParts)) {
        // Lines starting with # are not commands and have no counterpart in the list from the
        // window's job.
        if (!line.startsWith('#'))
            printed << QString(line)
                           .replace(workFolder, "/WORK/")
                           .replace(m_temp + "/WORK/", "WORK/")
                           .replace(nativeWorkFolder, "WORK/\\1");
    }
    // Nothing was written.
    QVERIFY(!QFileInfo::exists(joined) && QDir(folder).entryList({"*_QorNR*", "*_watermark*"}).isEmpty());

    // The window: the page's fields, the common options panel, the same request.
    const QString work = m_dir.filePath("window-work") + "/";
    // Kept apart from m_temp, which exitCodes and interruptLeavesNothing expect to find empty.
    QDir().mkpath(work);
#ifdef Q_OS_WIN
    // The tools the command line finds on PATH, written as it writes them.
    const auto onPath = [](const char *name) {
        return QDir::toNativeSeparators(QStandardPaths::findExecutable(QString::fromLatin1(name)));
    };
    JobTools tools{onPath("ffmpeg"), onPath("sox"), onPath("ffprobe"), work, processToolRuns()};
#else
    // The program's name is part of each compared line, so this case needs the three tools in
    // /usr/bin, where the command line must find them too.
    JobTools tools{"/usr/bin/ffmpeg", "/usr/bin/sox", "/usr/bin/ffprobe", work, processToolRuns()};
#endif
    // Starts from the defaults the program shares, so a default that differed on the command line
    // would show up as a difference between the two lists.
    EncodingSettings settings = defaultEncodingSettings();
    WatermarkPlacement placement;
    NoiseRemovalRequest noise;
    noise.noiseStart = DefaultNoiseStart;
    noise.noiseEnd = DefaultNoiseEnd;
    noise.removalValue = DefaultRemovalValue;
    // Looks at every option together with the entry after it. Switches without a value match none
    // of the names below and are read separately with contains; the last entry cannot have a
    // value, so a list of one skips the loop.
    for (int i = 0; i + 1 < options.size(); ++i) {
        const QString value = options.at(i + 1);
        if (options.at(i) == "--strength")
            noise.removalValue = value;
        if (options.at(i) == "--noise") {
            // "0.2-0.9" is cut at the hyphen into a start of 0.2 and an end of 0.9.
            noise.noiseStart = value.section('-', 0, 0);
            noise.noiseEnd = value.section('-', 1);
        }
        if (options.at(i) == "--resize") {
            settings.resize = true;
            settings.resolution = value;
        }
        if (options.at(i) == "--preset")
            settings.preset = value;
        if (options.at(i) == "--quality")
            settings.quality = value;
        // The rows only ever ask for the centre, so the value is not read. Another position in a
        // row would need to be told apart here.
        if (options.at(i) == "--position")
            placement.position = WatermarkPlacement::Position::Centre;
        if (options.at(i) == "--size")
            placement.widthPercent = value.toDouble();
        if (options.at(i) == "--opacity")
            placement.opacityPercent = value.toDouble();
    }
    // Set outright from the switch's absence, whatever the defaults say.
    settings.forceLibx264 = !options.contains("--no-force-libx264");
    std::unique_ptr<Job> windowJob;
    if (job == QLatin1String("denoise")) {
        // The rows give no --type, so the kind follows from the file: talk.wav is treated as sound
        // and clip.mp4 as video, which also decides the proposed destination.
        noise.audio = isAudioFile(source);
        noise.source = source;
        noise.destination = proposeNoiseDestination(source, noise.audio);
        noise.settings = settings;
        noise.keepPicture = options.contains("--keep-picture");
        windowJob = std::make_unique<NoiseRemovalJob>(tools, noise);
    } else if (job == QLatin1String("watermark")) {
        windowJob = std::make_unique<WatermarkJob>(
            tools, WatermarkRequest{source, folder + "/logo.png", proposeWatermarkDestination(source), settings,
                                    placement});
    } else {
        windowJob = std::make_unique<JoinJob>(
            tools, JoinRequest{{source, other}, joined, QString(), settings, options.contains("--lossless"), {}});
    }
    // The job really runs and writes its result, so it has to come after the check that the dry
    // run wrote nothing.
    QStringList window = windowCommands(std::move(windowJob), work);
    // Two empty lists would compare equal, so a job that ran no step must be caught before the
    // comparison.
    QVERIFY(!window.isEmpty());
    // The cleaning step cuts to the length of the sound its first step decoded, which a dry run
    // does not decode: there it prints ffprobe's length. Everything else is byte for byte.
    static const QRegularExpression cutLength(" trim 0 [0-9.]+");
    // Applied to both lists, so " trim 0 2.04" on one side and " trim 0 2.0" on the other both
    // become " trim 0 LENGTH".
    for (QStringList *commands : {&printed, &window})
        for (QString &command : *commands)
            command.replace(cutLength, " trim 0 LENGTH");
    QCOMPARE(printed, window);
}

// Reads the output as a script would, one JSON object to a line, and follows the step numbers from
// the first line to the last.
void TestCli::progressLinesParse()
{
    const QString source = fresh("clip.mp4");
    const CliEnd end = runCli({"denoise", source, "--progress=json", "--preset", "ultrafast"});
    QCOMPARE(end.code, 0);
    const QStringList lines = end.out.split('\n', Qt::SkipEmptyParts);
    // At least one line for each of the five steps and one for the result makes six.
    QVERIFY(lines.size() >= 6);
    int lastStep = 0;
    for (const QString &line : lines) {
        QJsonParseError error;
        const QJsonObject object = QJsonDocument::fromJson(line.toUtf8(), &error).object();
        QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(line));
        QCOMPARE(object.value("file").toString(), source);
        if (object.contains("step")) {
            // A step may report many times but may not go back: 1, 1, 2 passes and 2, 1 does not.
            QVERIFY(object.value("step").toInt() >= lastStep);
            lastStep = object.value("step").toInt();
            QCOMPARE(object.value("steps").toInt(), 5);
            // A null percent is accepted as a step that cannot tell how far it is; a number may
            // not pass 100.
            QVERIFY(object.value("percent").isNull() || object.value("percent").toInt() <= 100);
        }
    }
    const QJsonObject last = QJsonDocument::fromJson(lines.last().toUtf8()).object();
    QCOMPARE(last.value("result").toString(), QString("done"));
    QCOMPARE(last.value("destination").toString(), proposeNoiseDestination(source, false));
    QCOMPARE(last.value("message").toString(), texts::jobs("Done!"));
    // The order check alone would let a run stop early, so the highest step seen must also be the
    // last of the five.
    QCOMPARE(lastStep, 5);
}

// Starts the program and waits for its first JSON line that names a step.
static bool startAndWaitForStep(QProcess &process, const QStringList &arguments, int step)
{
    // What is read here is taken out of the process's buffer. Both callers go on to use only the
    // exit code and standard error, so they do not miss it.
    process.start(QStringLiteral(CLI_PATH), arguments);
    QElapsedTimer clock;
    clock.start();
    QByteArray seen;
    // Ends after two minutes or as soon as the program has stopped, so a run that fails early does
    // not use up the whole wait.
    while (clock.elapsed() < 120000 && process.state() != QProcess::NotRunning) {
        process.waitForReadyRead(200);
        // Output is collected across reads, since one read may end in the middle of a line and
        // split the text looked for.
        seen += process.readAllStandardOutput();
        // Matches the raw bytes, so it relies on there being no space after the colon. "steps":5
        // does not match, because the closing quote must follow "step".
        if (seen.contains(QByteArray("\"step\":") + QByteArray::number(step)))
            return true;
    }
    return false;
}

void TestCli::vanishedInputMayPassOnRetry()
{
    const QString first = fresh("clip.mp4");
    const QString second = QFileInfo(first).path() + "/other.mp4";
    QProcess process;
    process.setProcessEnvironment(environment());
    // The slow preset keeps the program at work on the first file while the second, still waiting
    // for its turn, is taken away.
    QVERIFY(startAndWaitForStep(process, {"watermark", first, second, "--image", QFileInfo(first).path() + "/logo.png",
                                          "--progress=json", "--preset", "veryslow"}, 1));
    QVERIFY(QFile::remove(second));
    QVERIFY(process.waitForFinished(300000));
    // The input was there at the start and went missing during the run. That earns 4 and not 1, so
    // a scheduler can tell a cause worth another try from a lasting one.
    QCOMPARE(process.exitCode(), 4);
}

#ifndef Q_OS_WIN
// The processes still running whose command line names the text.
static QStringList processesNaming(const QString &text)
{
    QStringList found;
    // On Linux /proc has a folder for each process, named by its number. Other names, such as
    // "self", turn into 0 and are passed over, and so is a process that ends before its file is
    // opened.
    for (const QString &pid : QDir("/proc").entryList(QDir::Dirs)) {
        QFile cmdline("/proc/" + pid + "/cmdline");
        // The arguments in cmdline are separated by zero bytes, so the text is found only within a
        // single argument, such as a path.
        if (pid.toInt() > 0 && cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().contains(text.toUtf8()))
            found << pid;
    }
    return found;
}
#endif

void TestCli::interruptLeavesNothing()
{
#ifdef Q_OS_WIN
    QSKIP("Windows has no SIGINT to send: Ctrl+C reaches a console program only through a console it shares with "
          "the sender, and the test's child started by QProcess has none of its own");
#else
    const QString source = fresh("long.mp4");
    QVERIFY(media::makeVideo(source, "640x480", 30.0));
    const QString folder = QFileInfo(source).path();
    // Taken after the long video is made and with hidden entries and folders included, so a hidden
    // result folder left by the stop would show in the comparison.
    const QStringList before = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot);
    QProcess process;
    process.setProcessEnvironment(environment());
    // The last step re-encodes the picture slowly: the stop comes while ffmpeg writes the result.
    QVERIFY(startAndWaitForStep(process, {"denoise", source, "--progress=json", "--preset", "veryslow"}, 5));
    ::kill(pid_t(process.processId()), SIGINT);
    QVERIFY(process.waitForFinished(60000));
    // A normal exit means the program caught the signal and returned by itself; ended by the
    // signal, it would count as a crash.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    // 130 is the shell's convention for an interrupted program: 128 plus 2, the number of SIGINT.
    QCOMPARE(process.exitCode(), 130);
    QVERIFY(process.readAllStandardError().contains(texts::jobs("Cancelled.").toUtf8()));
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot), before);
    QVERIFY(QDir(m_temp).isEmpty());
    // The signal went to the program alone, whereas Ctrl+C in a terminal reaches its children too.
    // An ffmpeg still running would have the source on its command line and be listed here.
    QCOMPARE(processesNaming(source), QStringList());
#endif
}

void TestCli::gnuParallelAndSkipExisting()
{
#ifdef Q_OS_WIN
    QSKIP("GNU parallel is a Unix program: there is no Windows build of it to run the program side by side");
#endif
    const QString folder = QFileInfo(fresh("talk.wav")).path() + "/batch";
    QDir().mkpath(folder);
    QStringList inputs;
    for (int i = 0; i < 8; ++i) {
        inputs << folder + QStringLiteral("/talk%1.wav").arg(i);
        QVERIFY(QFile::copy(m_media + "/talk.wav", inputs.last()));
    }
    const QString log = folder + "/../joblog";
    QProcess parallel;
    parallel.setProcessEnvironment(environment());
    // Up to four programs run at once with the same temporary folder, often starting within one
    // second, so each must get a work folder of its own. GNU parallel puts each name after ":::"
    // in place of {}.
    parallel.start("parallel", QStringList{"-j", "4", "--joblog", log, CLI_PATH, "denoise", "{}", ":::"} + inputs);
    QVERIFY(parallel.waitForFinished(300000));
    // GNU parallel's exit code counts the jobs that failed, so 0 means that all eight went well.
    QCOMPARE(parallel.exitCode(), 0);
    QFile joblog(log);
    QVERIFY(joblog.open(QIODevice::ReadOnly));
    QCOMPARE(joblog.readAll().trimmed().split('\n').size(), 9); // its header and eight jobs
    QList<QByteArray> hashes;
    for (const QString &input : inputs) {
        const QString result = proposeNoiseDestination(input, true);
        QCOMPARE(media::streamTypes(result), QStringList{"audio"});
        // talk.wav lasts four seconds; a tenth is allowed for, while a result cut short is still
        // caught.
        QVERIFY(media::duration(result) > 3.9);
        // Kept to show at the end that the skipped files have the same contents and were not
        // merely made again.
        hashes << media::fileHash(result);
    }
    // Again, the results there: refused without --skip-existing, skipped with it, untouched.
    QCOMPARE(runCli({"denoise", inputs.first()}).code, 1);
    // The eight paths arrive on standard input, one to a line, because the list is given as "-".
    const CliEnd again = runCli({"denoise", "--skip-existing", "--progress=json", "--input-list", "-"}, {},
                                inputs.join('\n') + '\n');
    QCOMPARE(again.code, 0);
    QCOMPARE(again.out.count("\"result\":\"skipped\""), 8);
    // No line about a step means that no work was begun on any of the files.
    QVERIFY(!again.out.contains("\"step\""));
    for (int i = 0; i < inputs.size(); ++i)
        QCOMPARE(media::fileHash(proposeNoiseDestination(inputs.at(i), true)), hashes.at(i));
}

// find-noise writes the manifest, and the program is then run on one of its lines at a time, as a
// task of a job array would be.
void TestCli::manifestLine()
{
    const QString folder = QFileInfo(fresh("talk.wav")).path() + "/m";
    QDir().mkpath(folder);
    for (int i = 0; i < 4; ++i)
        QVERIFY(QFile::copy(m_media + "/talk.wav", folder + QStringLiteral("/take%1.wav").arg(i)));
    const QString manifest = folder + "/../jobs.jsonl";
    // The program expands the wildcard itself, as on Windows.
    const CliEnd found = runCli({"find-noise", folder + "/take*.wav", "--manifest-out", manifest});
    QVERIFY2(found.code == 0, qPrintable(found.err));
    QFile file(manifest);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // One line for each of the four sounds, so a line's number can stand for a file.
    QCOMPARE(file.readAll().trimmed().split('\n').size(), 4);
    QVERIFY(QDir(folder).entryList({"*_QorNR*"}).isEmpty());

    QProcessEnvironment env = environment();
    // With --index auto the number comes from this variable. Lines are counted from 0, so 2 picks
    // the third one, take2.wav, and the next check expects that result alone.
    env.insert("SLURM_ARRAY_TASK_ID", "2");
    const CliEnd ran = runCli({"--manifest", manifest, "--index", "auto"}, env);
    QVERIFY2(ran.code == 0, qPrintable(ran.err));
    QCOMPARE(QDir(folder).entryList({"*_QorNR*"}), QStringList{"take2_QorNR.wav"});
    // The result of the run before is still there, so --skip-existing turns what would be a
    // refusal into a success.
    QCOMPARE(runCli({"--manifest", manifest, "--index", "2", "--skip-existing"}).code, 0);
    // Four lines are numbered 0 to 3, so 4 is one past the end and counts as a mistake in the
    // command line.
    QCOMPARE(runCli({"--manifest", manifest, "--index", "4"}).code, 2);
}

// Gives the test an event loop without needing a display. windowCommands depends on that loop,
// since QSignalSpy::wait runs it until the job has finished.
QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
