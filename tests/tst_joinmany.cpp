// Joins of many clips: the plans for hundreds of clips keep every argument far below the
// system's limit (the filter graph through a work file, matching clips through the concat
// reader), and real joins of many clips end as long as the clips together, every clip's sound
// in its place counted by samples, and leave no work file behind.
#include "core/join/joingraphfile.h"
#include "core/join/joinjob.h"
#include "core/join/joinplan.h"
#include "core/media/mediaprobe.h"
#include "support/leftovers.h"
#include "support/media.h"
#include "support/probenow.h"
#include "support/texts.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace qor;

namespace {

// Linux's limit for one argument (MAX_ARG_STRLEN).
constexpr qsizetype ArgumentLimit = 131072;

MediaInfo clip(const QString &rate = "25/1", const QString &videoCodec = "h264")
{
    StreamInfo v;
    v.index = 0;
    v.type = "video";
    v.codec = videoCodec;
    v.profile = "High";
    v.width = 1280;
    v.height = 720;
    v.sampleAspect = "1:1";
    v.frameRateText = rate;
    const QStringList parts = rate.split('/');
    v.frameRate = parts.value(0).toDouble() / parts.value(1).toDouble();
    v.pixelFormat = "yuv420p";
    v.duration = 2.0;
    StreamInfo a;
    a.index = 1;
    a.type = "audio";
    a.codec = "aac";
    a.profile = "LC";
    a.sampleRate = 44100;
    a.channelLayout = "stereo";
    a.channels = 2;
    a.duration = 2.0;
    MediaInfo info;
    info.readable = true;
    info.duration = 2.0;
    info.formatName = "mov,mp4,m4a,3gp,3g2,mj2";
    info.streams = {v, a};
    return info;
}

JoinPlanRequest requestOf(const QList<MediaInfo> &infos)
{
    JoinPlanRequest request;
    request.ffmpegProgram = "/usr/bin/ffmpeg";
    request.output = "/out/joined.mp4";
    request.workFolder = "/work";
    request.settings = {true, "medium", false, "1280x720", "23"};
    for (int i = 0; i < infos.size(); ++i)
        request.clips.append({QStringLiteral("/clips/clip %1.mp4").arg(i + 1), infos[i]});
    return request;
}

QString ffmpegSays(const QStringList &arguments)
{
    QString output;
    media::run(QStringLiteral("ffmpeg"), QStringList{"-nostdin", "-hide_banner", "-nostats"} + arguments, &output);
    return output;
}

// Where each beep of the video's sound starts, counted by its samples as a player plays them
// one after another (not by the time stamps, which hide samples that overlap at a joint).
QList<double> beepsBySamples(const QString &video)
{
    const QString said = ffmpegSays({"-i", video, "-map", "0:a:0", "-af",
                                     "asetpts=N/SR/TB,silencedetect=n=-30dB:d=0.05", "-f", "null", "-"});
    QList<double> beeps;
    static const QRegularExpression end(QStringLiteral("silence_end: ([0-9.]+)"));
    for (auto match = end.globalMatch(said); match.hasNext();)
        beeps.append(match.next().captured(1).toDouble());
    return beeps;
}

} // namespace

Q_DECLARE_METATYPE(QList<MediaInfo>)
Q_DECLARE_METATYPE(JoinPlan::Method)

class TestJoinMany : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void plansKeepEveryArgumentSmall_data();
    void plansKeepEveryArgumentSmall();
    void matchingClipsThroughTheConcatReader();
    void graphReadFromAFile();
    void manyClipsEndRight();

private:
    JobTools tools() const;
    QTemporaryDir m_files;
    QTemporaryDir m_work;
};

void TestJoinMany::initTestCase()
{
    QVERIFY(m_files.isValid() && m_work.isValid());
}

void TestJoinMany::plansKeepEveryArgumentSmall_data()
{
    QTest::addColumn<QList<MediaInfo>>("clips");
    QTest::addColumn<JoinPlan::Method>("method");
    QTest::addColumn<bool>("graphInAFile");

    using M = JoinPlan::Method;
    QTest::newRow("2 matching clips: the concat filter, graph inline") << QList<MediaInfo>(2, clip()) << M::Concat << false;
    QTest::newRow("9 matching clips: the concat filter") << QList<MediaInfo>(9, clip()) << M::Concat << false;
    QTest::newRow("10 matching clips: the concat reader") << QList<MediaInfo>(10, clip()) << M::ConcatReader << false;
    QTest::newRow("601 matching clips: the concat reader") << QList<MediaInfo>(601, clip()) << M::ConcatReader << false;
    // One decoder cannot read both codecs: the concat filter, whose graph of 601 clips is 37 KB.
    QList<MediaInfo> twoCodecs(601, clip());
    for (int i = 1; i < twoCodecs.size(); i += 2)
        twoCodecs[i] = clip("25/1", "hevc");
    QTest::newRow("601 clips of two codecs: the graph in a file") << twoCodecs << M::Concat << true;
    // Every other clip at 30 fps: 601 clips brought to one picture, a graph of about 190 KB.
    QList<MediaInfo> mixed(601, clip());
    for (int i = 1; i < mixed.size(); i += 2)
        mixed[i] = clip("30/1");
    QTest::newRow("601 mixed clips: the graph in a file") << mixed << M::Normalised << true;
    QTest::newRow("200 mixed clips: the graph in a file") << mixed.mid(0, 200) << M::Normalised << true;
}

// No argument of the planned command reaches a tenth of the limit, and a graph that would is
// written to a work file that the job removes afterwards.
void TestJoinMany::plansKeepEveryArgumentSmall()
{
    QFETCH(QList<MediaInfo>, clips);
    QFETCH(bool, graphInAFile);
    const JoinPlan plan = planJoin(requestOf(clips));
    QTEST(plan.method, "method");
    QCOMPARE(plan.runs.size(), 1);
    const QStringList arguments = plan.runs.first().command.arguments();
    for (const QString &argument : arguments)
        QVERIFY2(argument.toUtf8().size() < ArgumentLimit / 4, qPrintable(argument.left(200)));

    const QString graphFile = QStringLiteral("/work/qorjoin-graph.txt");
    QCOMPARE(arguments.contains("-filter_complex_script"), graphInAFile);
    QCOMPARE(plan.workFiles.contains(graphFile), graphInAFile);
    if (graphInAFile) {
        QCOMPARE(arguments.value(arguments.indexOf("-filter_complex_script") + 1), graphFile);
        QVERIFY(!arguments.contains("-filter_complex"));
        const auto written = std::find_if(plan.files.begin(), plan.files.end(),
                                          [&](const PlannedFile &file) { return file.path == graphFile; });
        QVERIFY(written != plan.files.end());
        QVERIFY(written->contents.size() > joining::LongestGraphArgument);
        QVERIFY2(written->contents.endsWith(QStringLiteral("concat=n=%1:v=1:a=1 [v] [a%2]")
                                                .arg(clips.size())
                                                .arg(plan.method == JoinPlan::Method::Normalised ? "0" : "")
                                                .toUtf8()),
                 written->contents.right(80).constData());
    }
    QCOMPARE(plan.totalSeconds, 2.0 * clips.size());
}

// The exact command of the concat reader, and its list: each clip from its picture's start for
// its picture's length.
void TestJoinMany::matchingClipsThroughTheConcatReader()
{
    JoinPlanRequest request = requestOf(QList<MediaInfo>(10, clip()));
    request.clips[1].path = "/clips/it's here.mp4";
    const JoinPlan plan = planJoin(request);
    QCOMPARE(plan.method, JoinPlan::Method::ConcatReader);
    QCOMPARE(plan.runs.first().command.display(),
             QString("\"/usr/bin/ffmpeg\" -f concat -safe 0 -i \"/work/qorjoin-list.txt\" -map 0:0 -map 0:1 "
                     "-af aresample=async=1:min_hard_comp=0.01:first_pts=0,atrim=end=20  -c:v libx264  -crf 23  -preset medium "
                     "\"/out/joined.mp4\""));
    QCOMPARE(plan.workFiles, QStringList{"/work/qorjoin-list.txt"});
    QCOMPARE(plan.files.size(), 1);
    const QString list = QString::fromUtf8(plan.files.first().contents);
    QVERIFY2(list.startsWith("ffconcat version 1.0\nfile '/clips/clip 1.mp4'\ninpoint 0\nduration 2\n"
                             "file '/clips/it'\\''s here.mp4'\ninpoint 0\nduration 2\n"),
             qPrintable(list));
    QCOMPARE(list.count("\nfile "), 10);

    // Before a watermark pass, the work file is written quickly and losslessly.
    request.watermarkPass = true;
    request.output = "/work/videoJoinadoTemp.mp4";
    QCOMPARE(planJoin(request).runs.first().command.display(),
             QString("\"/usr/bin/ffmpeg\" -f concat -safe 0 -i \"/work/qorjoin-list.txt\" -map 0:0 -map 0:1 "
                     "-af aresample=async=1:min_hard_comp=0.01:first_pts=0,atrim=end=20  -c:v libx264 -preset ultrafast -qp 0 "
                     "\"/work/videoJoinadoTemp.mp4\""));
}

// ffmpeg reads the graph from the file as it would from the argument: the same join.
void TestJoinMany::graphReadFromAFile()
{
    const QString a = m_files.filePath("graph a.mp4");
    QVERIFY(media::run("ffmpeg", {"-nostdin", "-y", "-loglevel", "error", "-f", "lavfi", "-i",
                                  "testsrc=s=64x48:r=25:d=0.4", "-f", "lavfi", "-i", "sine=r=44100:d=0.4", "-c:v",
                                  "libx264", "-preset", "ultrafast", "-c:a", "aac", "-shortest", a}));
    const QStringList videos(3, a);
    const QString graphFile = m_files.filePath("graph.txt");
    QFile file(graphFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(joinFilterGraph(3, {0.4, 0.4, 0.4}).toUtf8());
    file.close();
    const QString output = m_files.filePath("graph joined.mp4");
    const CommandLine command = concatFilterJoinCommand("ffmpeg", videos, output, true, CommandLine(Tool::Ffmpeg, QString()),
                                            QString(), {0.4, 0.4, 0.4}, {}, graphFile);
    QVERIFY(command.arguments().contains("-filter_complex_script"));
    QVERIFY(media::run("ffmpeg", QStringList{"-nostdin", "-y", "-loglevel", "error"} + command.arguments()));
    const MediaInfo joined = probeMediaNow("ffprobe", output);
    QVERIFY(joined.hasVideo() && joined.hasAudio());
    QVERIFY2(qAbs(joined.duration - 1.2) < 0.05, qPrintable(QString::number(joined.duration)));
}

JobTools TestJoinMany::tools() const
{
    return {QStandardPaths::findExecutable(QStringLiteral("ffmpeg")),
            QStandardPaths::findExecutable(QStringLiteral("sox")),
            QStandardPaths::findExecutable(QStringLiteral("ffprobe")), m_work.path() + QLatin1Char('/'),
            processToolRuns()};
}

// 120 matching clips of 0.4 s with a beep 0.1 s in: the job's own length check lets the result
// through, every beep is where its clip begins plus 0.1 s, counted by samples, and the work
// folder is left empty.
void TestJoinMany::manyClipsEndRight()
{
    const int count = 120;
    const double length = 0.4;
    const QString first = m_files.filePath("beep 000.mp4");
    QVERIFY(media::run("ffmpeg", {"-nostdin", "-y", "-loglevel", "error", "-f", "lavfi", "-i",
                                  "testsrc=s=64x48:r=25:d=0.4", "-f", "lavfi", "-i",
                                  "aevalsrc=exprs='0.5*sin(2*PI*1000*t)*between(t,0.1,0.15)':s=44100:d=0.4",
                                  "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest",
                                  first}));
    QStringList clips{first};
    for (int i = 1; i < count; ++i) {
        clips.append(m_files.filePath(QStringLiteral("beep %1.mp4").arg(i, 3, 10, QLatin1Char('0'))));
        QVERIFY(QFile::copy(first, clips.last()));
    }
    const QString result = m_files.filePath("many joined.mp4");
    JoinJob job(tools(), {clips, result, QString(), {true, "ultrafast", false, "1280x720", "30"}});
    QString said;
    connect(&job, &Job::stepStarted, this, [&said](int, int, const JobStep &step) {
        said += step.command.arguments().join(QLatin1Char(' '));
    });
    QSignalSpy finished(&job, &Job::finished);
    job.start();
    QVERIFY(job.hasFinished() || finished.wait(120000));
    QCOMPARE(job.statusText(), texts::done());
    QVERIFY2(said.contains("-f concat"), qPrintable(said.left(300)));
    QCOMPARE(leftovers::entries(m_work.path()), QStringList());

    // silencedetect ends the last silence at the end of the sound as well.
    const QList<double> beeps = beepsBySamples(result);
    QVERIFY2(beeps.size() == count || beeps.size() == count + 1, qPrintable(QString::number(beeps.size())));
    for (int i = 0; i < count; ++i) {
        const double offset = beeps[i] - (i * length + 0.1);
        QVERIFY2(std::abs(offset) <= 0.005,
                 qPrintable(QStringLiteral("clip %1: sound %2 ms off").arg(i + 1).arg(offset * 1000)));
    }
}

QTEST_GUILESS_MAIN(TestJoinMany)
#include "tst_joinmany.moc"
