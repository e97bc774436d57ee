// Interlaced clips through the join (and through noise removal and the watermark), as 1080i
// camcorders and DV make them: fields taken at different instants stay fields in their order
// where the result can keep them, and are deinterlaced where it cannot, so no frame of the result
// shows two instants woven together.
// ffmpeg's own detector of interlacing (idet) reads every result back.
#include "core/join/joinjob.h"
#include "core/join/joinplan.h"
#include "core/jobs/keptstreams.h"
#include "core/jobs/noiseremovaljob.h"
#include "core/jobs/watermarkjob.h"
#include "core/media/mediaprobe.h"
#include "core/process/toolrun.h"
#include "support/media.h"
#include "support/probenow.h"
#include "support/texts.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

using namespace qor;

namespace {

// The tests set the first member (forceLibx264) and the third (resize) again for each row. The
// size counts when resize is on: 640x480 is twice the clips' 320x240 both ways, so a resized
// result is easy to tell.
EncodingSettings quickSettings()
{
    return {true, QStringLiteral("ultrafast"), false, QStringLiteral("640x480"), QStringLiteral("23")};
}

// What idet found in the frames of a video, with its look at the frames around each one. It reads
// them at the clips' own size, where the lines of a woven frame alternate between two instants:
// scaled, they would alternate in pairs, which idet takes for whole frames.
struct Detection
{
    // These are counts of frames. A default Detection is all zeros, and that is also what
    // detected() returns when it finds no summary.
    int topFirst = 0;
    int bottomFirst = 0;
    int progressive = 0;
    int undetermined = 0;

    // Undetermined frames are part of the total, so they weigh against a result when the tests
    // compare one count with a share of frames().
    int frames() const { return topFirst + bottomFirst + progressive + undetermined; }
    int interlaced() const { return topFirst + bottomFirst; }
};

// Decodes the first video stream into ffmpeg's null output, so no file is written. The figures
// come from the log that media::run hands back, which is why the log level is not lowered here.
// The scale filter brings a 640x480 result back to 320x240 before idet looks at it.
Detection detected(const QString &path)
{
    QString said;
    media::run(QStringLiteral("ffmpeg"),
               {"-nostdin", "-hide_banner", "-nostats", "-i", path, "-map", "0:v:0", "-vf", "scale=320:240,idet", "-f",
                "null", "-"},
               &said);
    // The summary also has a line for single frame detection; the opening words pick the other
    // one. idet pads its numbers with blanks, hence the " *" before each group. Being static, the
    // expression is built once.
    static const QRegularExpression line(QStringLiteral(
        "Multi frame detection: TFF: *(\\d+) BFF: *(\\d+) Progressive: *(\\d+) Undetermined: *(\\d+)"));
    const auto match = line.match(said);
    // Without a summary the counts stay zero. The callers ask for at least 20 or 40 frames, so an
    // ffmpeg that failed fails the test instead of passing as "nothing interlaced".
    if (!match.hasMatch())
        return {};
    // The groups are captured in the order of the struct's members, so reordering either one would
    // silently swap the counts.
    return {match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt(),
            match.captured(4).toInt()};
}

// Serves as the message of the checks, so a failed one shows the four counts behind it.
QString inWords(const Detection &found)
{
    return QStringLiteral("TFF %1, BFF %2, progressive %3, undetermined %4")
        .arg(found.topFirst)
        .arg(found.bottomFirst)
        .arg(found.progressive)
        .arg(found.undetermined);
}

// The join's words, in the language the test runs in.
QString said(const QStringList &parts)
{
    // Builds the bracketed note that the plan's status is compared with: two parts give "(first;
    // second)". The order of the parts matters. Rows with nothing to report expect an empty
    // string, not "()".
    return QLatin1Char('(') + parts.join(QLatin1String("; ")) + QLatin1Char(')');
}

QString deinterlaced(int clips, int of)
{
    return texts::jobs("%1 of %2 clips deinterlaced").arg(clips).arg(of);
}

// The size comes as one text and is split at the x: "1280x720" fills %3 with 1280 and %4 with 720.
// The rate is fixed at 25 because picture() describes 25 frames a second.
QString brought(int clips, int of, const char *size)
{
    const QStringList wh = QString::fromLatin1(size).split(QLatin1Char('x'));
    return texts::jobs("%1 of %2 clips brought to %3x%4, %5 fps").arg(clips).arg(of).arg(wh[0], wh[1], "25");
}

// ---- What ffprobe would say of the clips, for the plans ----

StreamInfo picture(const QString &fieldOrder, int width = 1920, int height = 1080, int rotation = 0,
                   const QString &pixelFormat = QStringLiteral("yuv420p"))
{
    // The defaults describe one common camera picture, so a row names just the property it wants
    // to differ. The rate is given twice, as text and as number, and the two must agree: the
    // expected commands contain the text form, fps=25/1.
    StreamInfo s;
    s.index = 0;
    s.type = QStringLiteral("video");
    s.codec = QStringLiteral("h264");
    s.profile = QStringLiteral("High");
    s.width = width;
    s.height = height;
    s.sampleAspect = QStringLiteral("1:1");
    s.frameRateText = QStringLiteral("25/1");
    s.frameRate = 25;
    s.rotation = rotation;
    s.pixelFormat = pixelFormat;
    s.fieldOrder = fieldOrder;
    return s;
}

// The index is the stream's place in its file: 1 behind a picture, 0 in the clip that has sound
// alone. Another sample rate is enough to make two clips differ.
StreamInfo sound(int index, int sampleRate = 48000)
{
    StreamInfo s;
    s.index = index;
    s.type = QStringLiteral("audio");
    s.codec = QStringLiteral("aac");
    s.profile = QStringLiteral("LC");
    s.sampleRate = sampleRate;
    s.channelLayout = QStringLiteral("stereo");
    s.channels = 2;
    return s;
}

MediaInfo clipOf(const QList<StreamInfo> &streams)
{
    // Filled in by hand, as a successful probe of a two-second file would leave it, so the plan
    // can be tested without media files.
    MediaInfo info;
    info.readable = true;
    info.duration = 2.0;
    info.formatName = QStringLiteral("mov,mp4,m4a,3gp,3g2,mj2");
    info.streams = streams;
    return info;
}

// Two clips made here with the same field order match in every property, so in a row that uses
// this function alone the field order is what decides.
MediaInfo camera(const QString &fieldOrder)
{
    return clipOf({picture(fieldOrder), sound(1)});
}

} // namespace

// These types are columns of the plan's data table, which takes registered types. As with the
// enum's own declaration, the macros stand outside the unnamed namespace.
Q_DECLARE_METATYPE(QList<MediaInfo>)
Q_DECLARE_METATYPE(JoinPlan::Method)

class TestJoinInterlaced : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void thePlanKeepsOrDeinterlaces_data();
    void thePlanKeepsOrDeinterlaces();
    void clipsAreMadeAsCamerasMakeThem_data();
    void clipsAreMadeAsCamerasMakeThem();
    void fieldsAreKeptOrDeinterlaced_data();
    void fieldsAreKeptOrDeinterlaced();
    void oneFileKeepsOrDeinterlaces_data();
    void oneFileKeepsOrDeinterlaces();

private:
    // One second of a moving pattern with sound: "tt" and "bb" are 50 pictures a second woven
    // into 25 interlaced frames, the top or the bottom field first; "progressive" is 25 whole
    // frames a second of the same pattern.
    QString clip(const QString &kind);
    // The tools handed out here are the installed programs, run as real processes; the plan test
    // does not need them.
    JobTools tools() const;
    QString path(const QString &name) const { return m_files.filePath(name); }

    // Holds the source clips, the logo and the results for the whole run. The clips are shared
    // between rows, so a test must not write over them.
    QTemporaryDir m_files;
    QTemporaryDir m_work;
    // Set in initTestCase(), which QTest runs before the other tests; the watermark rows depend on
    // it.
    QString m_logo;
};

void TestJoinInterlaced::initTestCase()
{
    QVERIFY(m_files.isValid() && m_work.isValid());
    // A skip in initTestCase() skips the whole class, so without ffmpeg or ffprobe the plan rows
    // are not run either.
    for (const char *tool : {"ffmpeg", "ffprobe"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            QSKIP(qPrintable(QStringLiteral("%1 is not installed").arg(QLatin1String(tool))));
    }
    m_logo = path(QStringLiteral("logo.png"));
    QVERIFY(media::makeWatermark(m_logo, 320, 240, QRect(0, 0, 20, 20), Qt::red));
}

// Makes a clip the first time it is asked for and returns the same file afterwards. An empty
// string means ffmpeg failed, and the callers check for it before they go on. A kind other than
// "tt" and "progressive" is made with the bottom field first.
QString TestJoinInterlaced::clip(const QString &kind)
{
    const QString file = path(kind + QStringLiteral(".mp4"));
    if (QFile::exists(file))
        return file;
    // The pattern is drawn at twice the size and brought down, so that its finest lines do not
    // look like combing to idet.
    QString picture = QStringLiteral("testsrc2=s=640x480:r=50,scale=320:240");
    // Stays empty for the progressive kind, so x264 gets no interlacing options and codes whole
    // frames.
    QStringList coding;
    if (kind == QLatin1String("progressive")) {
        picture = QStringLiteral("testsrc2=s=640x480:r=25,scale=320:240");
    } else {
        const bool top = kind == QLatin1String("tt");
        // The interleave modes take one field from each of two successive pictures and keep the
        // height, so 50 pictures a second become 25 frames of 320x240, like the progressive clip.
        // setfield then marks the frames with the order they were woven in.
        picture += QStringLiteral(",tinterlace=%1,setfield=%2")
                       .arg(top ? "interleave_top" : "interleave_bottom", top ? "tff" : "bff");
        // Asks the encoder for interlaced coding in the same field order as the weaving. The two
        // have to agree: a wrong mark would make a player or a deinterlacer show the instants in
        // the wrong order.
        coding = {"-flags", "+ildct+ilme", "-x264opts", top ? "tff=1" : "bff=1"};
    }
    // Both generated sources are endless, so -t 1 is what ends the command. One second at 25
    // frames a second gives about 25 frames, the number the later minimums of 20 and, for two
    // clips, 40 are based on.
    const bool made = media::run(
        QStringLiteral("ffmpeg"),
        QStringList{"-nostdin", "-y", "-loglevel", "error", "-f", "lavfi", "-i", picture, "-f", "lavfi", "-i",
                    "sine=frequency=440:sample_rate=48000", "-t", "1", "-c:v", "libx264", "-preset", "ultrafast"}
            + coding + QStringList{"-pix_fmt", "yuv420p", "-c:a", "aac", file});
    return made ? file : QString();
}

// The work folder is passed with a slash at its end.
JobTools TestJoinInterlaced::tools() const
{
    return {QStandardPaths::findExecutable(QStringLiteral("ffmpeg")), QStandardPaths::findExecutable(QStringLiteral("sox")),
            QStandardPaths::findExecutable(QStringLiteral("ffprobe")), m_work.path() + QLatin1Char('/'),
            processToolRuns()};
}

void TestJoinInterlaced::thePlanKeepsOrDeinterlaces_data()
{
    QTest::addColumn<QList<MediaInfo>>("clips");
    QTest::addColumn<QString>("destination");
    QTest::addColumn<bool>("watermarkPass");
    QTest::addColumn<bool>("resize");
    QTest::addColumn<JoinPlan::Method>("method");
    QTest::addColumn<QStringList>("inCommand"); // pieces of the joining command as the log shows it
    QTest::addColumn<QStringList>("notInCommand");
    QTest::addColumn<QString>("status");

    // One contiguous piece of the command, so the options must appear together and in this order.
    // The field order is stated twice, by -top and by the x264 parameter, and both must name the
    // same field first.
    const QString keepTop = QStringLiteral(" -flags +ildct+ilme -top 1 -x264-params tff=1");
    const QString keepBottom = QStringLiteral(" -flags +ildct+ilme -top 0 -x264-params bff=1");
    // send_frame gives one frame for each frame read, so 25 stays 25. The parity is the clip's own
    // field order, and deint=all treats every frame whether or not it is marked as interlaced.
    const QString deinterlaceTop = QStringLiteral("bwdif=mode=send_frame:parity=tff:deint=all");
    const QString deinterlaceBottom = QStringLiteral("bwdif=mode=send_frame:parity=bff:deint=all");
    const QList<MediaInfo> topTwice{camera("tt"), camera("tt")};
    using M = JoinPlan::Method;

    // The empty status belongs to the row: a plain join changes nothing that the user must be
    // told.
    QTest::newRow("matching, top first: the plain join keeps the fields")
        << topTwice << "joined.mp4" << false << false << M::Concat << QStringList{keepTop}
        << QStringList{"bwdif"} << "";
    QTest::newRow("matching, bottom first, into .mkv")
        << QList<MediaInfo>{camera("bb"), camera("bb")} << "joined.mkv" << false << false << M::Concat
        << QStringList{keepBottom} << QStringList{"bwdif"} << "";
    // Only the sound has to change, so the picture may be encoded again without bwdif or scale and
    // keep its fields.
    QTest::newRow("sound that differs: brought to one format, the fields kept")
        << QList<MediaInfo>{camera("tt"), clipOf({picture("tt"), sound(1, 44100)})} << "joined.mp4" << false << false
        << M::Normalised << QStringList{keepTop, "setpts=PTS-STARTPTS,fps=25/1,setsar=1,format=yuv420p [v1]"}
        << QStringList{"bwdif", "scale="} << said({texts::jobs("sound brought to %1").arg(texts::soundFormat("48", "stereo"))});
    // In 4:2:0 the colour lines are halved in height too. Converted as a whole frame, neighbouring
    // colour lines of two instants would be mixed; interl=1 makes the scaler work on each field by
    // itself.
    QTest::newRow("4:2:2: brought to 4:2:0 field by field")
        << QList<MediaInfo>{clipOf({picture("tt", 1920, 1080, 0, "yuv422p"), sound(1)}),
                            clipOf({picture("tt", 1920, 1080, 0, "yuv422p"), sound(1)})}
        << "joined.mp4" << false << false << M::Normalised
        << QStringList{keepTop, "setpts=PTS-STARTPTS,scale=interl=1,format=yuv420p,fps=25/1"}
        << QStringList{"bwdif"} << "";
    // The second clip has no picture and so no field order that could contradict the first one's;
    // the black picture made for it does not force deinterlacing.
    QTest::newRow("a clip without a picture: black, the fields kept")
        << QList<MediaInfo>{camera("tt"), clipOf({sound(0)})} << "joined.mp4" << false << false << M::Normalised
        << QStringList{keepTop} << QStringList{"bwdif"} << said({texts::jobs("a black picture for %n clips without one", 1)});
    // The keeping options must follow "-qp 0", x264's lossless setting, directly. The blank at the
    // end makes sure that tff=1 closes its argument.
    QTest::newRow("watermark pass: the intermediate file keeps the fields")
        << topTwice << "joined.mp4" << true << false << M::Normalised
        << QStringList{"-qp 0" + keepTop + " "} << QStringList{"bwdif"} << "";
    // The filter goes only into the chain of the interlaced clip: [0:0] has bwdif between setpts
    // and fps, while [1:0] goes from setpts straight to fps. Hence 1 of 2 in the status.
    QTest::newRow("interlaced and progressive")
        << QList<MediaInfo>{camera("tt"), camera("progressive")} << "joined.mp4" << false << false
        << M::Normalised
        << QStringList{"[0:0] setpts=PTS-STARTPTS," + deinterlaceTop + ",fps=25/1",
                       "[1:0] setpts=PTS-STARTPTS,fps=25/1"}
        << QStringList{"ildct"} << said({deinterlaced(1, 2)});
    // One result has one field order, so neither clip keeps its fields, and each is deinterlaced
    // with its own parity.
    QTest::newRow("field orders differ")
        << QList<MediaInfo>{camera("tt"), camera("bb")} << "joined.mp4" << false << false << M::Normalised
        << QStringList{deinterlaceTop, deinterlaceBottom} << QStringList{"ildct"} << said({deinterlaced(2, 2)});
    // One clip is scaled, from 1440 to 1920 wide, but both are deinterlaced: the clip that already
    // fits cannot stay interlaced beside a progressive one.
    QTest::newRow("sizes differ")
        << QList<MediaInfo>{camera("tt"), clipOf({picture("tt", 1440, 1080), sound(1)})} << "joined.mp4" << false
        << false << M::Normalised << QStringList{deinterlaceTop} << QStringList{"ildct"}
        << said({brought(1, 2, "1920x1080"), deinterlaced(2, 2)});
    // A quarter turn makes columns of the lines, and fields are made of lines, so even a single
    // clip has to be deinterlaced first.
    QTest::newRow("turned") << QList<MediaInfo>{clipOf({picture("tt", 1920, 1080, 90), sound(1)})} << "joined.mp4"
                            << false << false << M::Normalised << QStringList{deinterlaceTop} << QStringList{"ildct"}
                            << said({deinterlaced(1, 1)});
    // The piece also fixes the order of the filters: bwdif comes before scale. Scaling first would
    // blend lines of two instants, and no deinterlacer could part them afterwards.
    QTest::newRow("resized") << topTwice << "joined.mp4" << false << true << M::Normalised
                             << QStringList{deinterlaceTop + ",fps=25/1,scale=1280:720"} << QStringList{"ildct"}
                             << said({brought(2, 2, "1280x720"), deinterlaced(2, 2)});
    // The resizing is left to the watermark pass, so the status says nothing of a new size. The
    // fields must go already in this step, because the later scaling would mix them.
    QTest::newRow("watermark pass, resized afterwards")
        << topTwice << "joined.mp4" << true << true << M::Normalised << QStringList{deinterlaceTop}
        << QStringList{"ildct"} << said({deinterlaced(2, 2)});
    QTest::newRow("into .webm, whose VP9 has no fields")
        << topTwice << "joined.webm" << false << false << M::Normalised << QStringList{deinterlaceTop}
        << QStringList{"ildct"} << said({deinterlaced(2, 2)});
    // The joining command writes an .mp4 here, which could hold fields, yet the final .webm
    // decides.
    QTest::newRow("watermark pass into .webm")
        << topTwice << "joined.webm" << true << false << M::Normalised << QStringList{deinterlaceTop}
        << QStringList{"ildct"} << said({deinterlaced(2, 2)});
    // An empty field order, from a clip for which ffprobe names none, is treated like
    // "progressive": the two clips match and are joined plainly.
    QTest::newRow("progressive clips: as always")
        << QList<MediaInfo>{camera("progressive"), camera("")} << "joined.mp4" << false << false << M::Concat
        << QStringList{} << QStringList{"ildct", "bwdif"} << "";
}

// Which clips keep their fields and which are deinterlaced, read from the plan's commands.
void TestJoinInterlaced::thePlanKeepsOrDeinterlaces()
{
    QFETCH(QList<MediaInfo>, clips);
    QFETCH(QString, destination);
    QFETCH(bool, watermarkPass);
    QFETCH(bool, resize);
    QFETCH(QStringList, inCommand);
    QFETCH(QStringList, notInCommand);

    JoinPlanRequest request;
    request.ffmpegProgram = QStringLiteral("/usr/bin/ffmpeg");
    request.destination = QStringLiteral("/out/") + destination;
    // With a watermark pass the command writes an intermediate .mp4, while destination still names
    // the final file. The plan needs both, as the .webm rows show.
    request.output = watermarkPass ? QStringLiteral("/work/videoJoinadoTemp.mp4") : request.destination;
    request.workFolder = QStringLiteral("/work");
    request.settings = {!destination.endsWith(QLatin1String(".webm")), QStringLiteral("medium"), resize,
                        QStringLiteral("1280x720"), QStringLiteral("23")};
    request.watermarkPass = watermarkPass;
    // The paths are made up; what a probe would have said of clip 1, clip 2 and so on comes from
    // the row.
    for (int i = 0; i < clips.size(); ++i)
        request.clips.append({QStringLiteral("/clips/clip %1.mts").arg(i + 1), clips[i]});

    const JoinPlan plan = planJoin(request);
    // QTEST compares with the current row's column of that name, which is why method and status
    // are not fetched above.
    QTEST(plan.method, "method");
    QTEST(plan.statusText(), "status");
    const QString command = plan.runs.last().command.display();
    // The pieces are looked for one by one, so their order in the list does not matter. A miss
    // prints the whole command.
    for (const QString &piece : inCommand)
        QVERIFY2(command.contains(piece), qPrintable(command));
    for (const QString &piece : notInCommand)
        QVERIFY2(!command.contains(piece), qPrintable(command));
}

void TestJoinInterlaced::clipsAreMadeAsCamerasMakeThem_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("fieldOrder");
    QTest::newRow("top field first") << "tt" << "tt";
    QTest::newRow("bottom field first") << "bb" << "bb";
    QTest::newRow("progressive") << "progressive" << "progressive";
}

// The clips are what the join is tried on: idet sees the fields of the interlaced ones in their
// order, and whole frames in the progressive one.
void TestJoinInterlaced::clipsAreMadeAsCamerasMakeThem()
{
    QFETCH(QString, kind);
    QFETCH(QString, fieldOrder);
    const QString file = clip(kind);
    QVERIFY(!file.isEmpty());
    // value(0) gives an empty StreamInfo when the file has no video, so the comparison fails
    // cleanly instead of reading past the list.
    QCOMPARE(probeMediaNow(QStringLiteral("ffprobe"), file).videoStreams().value(0).fieldOrder, fieldOrder);
    const Detection found = detected(file);
    const int matching = kind == QLatin1String("tt")   ? found.topFirst
                         : kind == QLatin1String("bb") ? found.bottomFirst
                                                       : found.progressive;
    // Stricter than the checks on results: every frame must be of the expected sort, with none
    // undetermined. Otherwise a later failure could be the clip's and not the job's.
    QVERIFY2(matching == found.frames() && found.frames() >= 20, qPrintable(inWords(found)));
}

void TestJoinInterlaced::fieldsAreKeptOrDeinterlaced_data()
{
    QTest::addColumn<QStringList>("clips");
    QTest::addColumn<QString>("destination"); // the extension
    QTest::addColumn<bool>("resize");         // to 640x480
    QTest::addColumn<bool>("lossless");       // "Keep the original quality when the clips match"
    QTest::addColumn<bool>("watermark");
    QTest::addColumn<QString>("fieldOrder"); // of the result

    const QStringList topTwice{"tt", "tt"};
    QTest::newRow("matching, top field first: kept") << topTwice << "mp4" << false << false << false << "tt";
    QTest::newRow("matching, bottom field first: kept")
        << QStringList{"bb", "bb"} << "mp4" << false << false << false << "bb";
    QTest::newRow("matching, into .mkv: kept") << topTwice << "mkv" << false << false << false << "tt";
    QTest::newRow("lossless join: kept") << topTwice << "mp4" << false << true << false << "tt";
    QTest::newRow("watermarked: kept") << topTwice << "mp4" << false << false << true << "tt";
    QTest::newRow("interlaced and progressive: deinterlaced")
        << QStringList{"tt", "progressive"} << "mp4" << false << false << false << "progressive";
    // The interlaced clip comes second here and with the other parity, so the outcome cannot hang
    // on the first clip alone.
    QTest::newRow("progressive first: deinterlaced")
        << QStringList{"progressive", "bb"} << "mp4" << false << false << false << "progressive";
    QTest::newRow("field orders differ: deinterlaced")
        << QStringList{"tt", "bb"} << "mp4" << false << false << false << "progressive";
    QTest::newRow("resized: deinterlaced") << topTwice << "mp4" << true << false << false << "progressive";
    QTest::newRow("into .webm, whose VP9 has no fields: deinterlaced")
        << topTwice << "webm" << false << false << false << "progressive";
    QTest::newRow("watermarked, with progressive: deinterlaced")
        << QStringList{"bb", "progressive"} << "mp4" << false << false << true << "progressive";
    QTest::newRow("watermarked and resized: deinterlaced")
        << topTwice << "mp4" << true << false << true << "progressive";
}

// The result keeps the clips' fields in their order, or is deinterlaced: idet finds the fields
// of a kept result in that order, and whole frames, not two instants woven, in any other.
void TestJoinInterlaced::fieldsAreKeptOrDeinterlaced()
{
    QFETCH(QStringList, clips);
    QFETCH(QString, destination);
    QFETCH(bool, resize);
    QFETCH(bool, lossless);
    QFETCH(bool, watermark);
    QFETCH(QString, fieldOrder);

    QStringList videos;
    for (const QString &kind : clips) {
        videos.append(clip(kind));
        QVERIFY(!videos.last().isEmpty());
    }
    // The name holds all the values that set one row apart, such as "tt-tt-0-0-0.mp4", so no row
    // finds or overwrites the result of another.
    const QString result = path(QStringLiteral("%1-%2-%3-%4.%5")
                                    .arg(clips.join(QLatin1Char('-')))
                                    .arg(resize)
                                    .arg(lossless)
                                    .arg(watermark)
                                    .arg(destination));
    EncodingSettings settings = quickSettings();
    settings.resize = resize;
    // VP9 goes into .webm, so libx264 must not be forced there.
    settings.forceLibx264 = destination != QLatin1String("webm");
    JoinRequest request{videos, result, watermark ? m_logo : QString(), settings};
    request.keepOriginalQuality = lossless;
    JoinJob job(tools(), request);
    QSignalSpy finished(&job, &Job::finished);
    job.start();
    // wait() sees only emissions that come after it is called. A job that ended inside start()
    // would make it wait the full five minutes and fail, so hasFinished() is asked first.
    QVERIFY(job.hasFinished() || finished.wait(300000));
    const QString status = job.statusText();
    // Only the beginning is compared, because notes on what was changed may follow the word.
    QVERIFY2(status.startsWith(texts::done()), qPrintable(status));
    // Deinterlacing changes the picture, and the job says so.
    static const QRegularExpression deinterlacedClips(
        texts::pattern(texts::jobs("%1 of %2 clips deinterlaced"), {QStringLiteral("\\d+"), QStringLiteral("\\d+")}));
    // Works in both directions: the note must be there when the result is progressive and must be
    // missing when the fields were kept. The numbers in it are left open.
    QCOMPARE(deinterlacedClips.match(status).hasMatch(), fieldOrder == QLatin1String("progressive"));

    const StreamInfo picture = probeMediaNow(QStringLiteral("ffprobe"), result).videoStreams().value(0);
    QCOMPARE(picture.fieldOrder, fieldOrder);
    QCOMPARE(QSize(picture.width, picture.height), resize ? QSize(640, 480) : QSize(320, 240));

    const Detection found = detected(result);
    // Every row joins two clips of about 25 frames, so some 50 are expected.
    QVERIFY2(found.frames() >= 40, qPrintable(inWords(found)));
    // idet needs a few frames to settle at the start; every other frame counts.
    if (fieldOrder == QLatin1String("progressive")) {
        // With 50 frames, up to 10 may look interlaced and at least 37 must be progressive; a kept
        // result needs 45 in the right order.
        QVERIFY2(found.interlaced() <= found.frames() / 5, qPrintable(inWords(found)));
        QVERIFY2(found.progressive >= found.frames() * 3 / 4, qPrintable(inWords(found)));
    } else {
        const int inOrder = fieldOrder == QLatin1String("tt") ? found.topFirst : found.bottomFirst;
        QVERIFY2(inOrder >= found.frames() * 9 / 10, qPrintable(inWords(found)));
    }
}

void TestJoinInterlaced::oneFileKeepsOrDeinterlaces_data()
{
    QTest::addColumn<bool>("watermark"); // else noise removal
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("destination");
    QTest::addColumn<bool>("resize");
    QTest::addColumn<QString>("fieldOrder"); // of the result

    // Both jobs get the same four cases, which makes eight rows. The job's name in front keeps the
    // row names distinct.
    for (const bool watermark : {false, true}) {
        // A lambda with a deduced return type would return the row by value, and QTestData cannot
        // be copied. It returns the address instead, and the callers dereference it to go on with
        // <<.
        const auto row = [watermark](const char *what) {
            return &QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(
                watermark ? QStringLiteral("watermark") : QStringLiteral("noise removal"), QLatin1String(what))));
        };
        *row("top field first, kept") << watermark << "tt" << "mp4" << false << "tt";
        *row("bottom field first, kept") << watermark << "bb" << "mp4" << false << "bb";
        // Before: scaled as whole frames, the two instants woven into each one.
        *row("resized: deinterlaced") << watermark << "tt" << "mp4" << true << "progressive";
        *row("into .webm, whose VP9 codes no fields: deinterlaced") << watermark << "bb" << "webm" << false
                                                                     << "progressive";
    }
}

void TestJoinInterlaced::oneFileKeepsOrDeinterlaces()
{
    QFETCH(bool, watermark);
    QFETCH(QString, source);
    QFETCH(QString, destination);
    QFETCH(bool, resize);
    QFETCH(QString, fieldOrder);

    const QString input = clip(source);
    QVERIFY(!input.isEmpty());
    // The prefix "one-" keeps these results apart from the source clips and the joined files in
    // the same folder.
    const QString result =
        path(QStringLiteral("one-%1-%2-%3.%4").arg(watermark).arg(source).arg(resize).arg(destination));
    EncodingSettings settings = quickSettings();
    settings.resize = resize;
    settings.forceLibx264 = destination != QLatin1String("webm");
    // Held through the base class, so starting, waiting and checking are written once for both
    // jobs.
    std::unique_ptr<Job> job;
    if (watermark)
        job = std::make_unique<WatermarkJob>(tools(), WatermarkRequest{input, m_logo, result, settings});
    else
        job = std::make_unique<NoiseRemovalJob>(tools(), NoiseRemovalRequest{false, input, result, QStringLiteral("0"),
                                                                             QStringLiteral("0.3"),
                                                                             QStringLiteral("0.21"), settings});
    QSignalSpy finished(job.get(), &Job::finished);
    job->start();
    QVERIFY(job->hasFinished() || finished.wait(300000));
    const QString status = job->statusText();
    QVERIFY2(status.startsWith(texts::done()), qPrintable(status));
    // Deinterlacing changes the picture, and the job says so.
    QCOMPARE(status.contains(texts::jobs("the interlaced picture was deinterlaced")),
             fieldOrder == QLatin1String("progressive"));

    const StreamInfo picture = probeMediaNow(QStringLiteral("ffprobe"), result).videoStreams().value(0);
    // A result without a stated field order counts as progressive. A result that should have kept
    // its fields gets no such allowance: it must say "tt" or "bb".
    QCOMPARE(picture.fieldOrder.isEmpty() ? QStringLiteral("progressive") : picture.fieldOrder, fieldOrder);
    const Detection found = detected(result);
    // A single clip of about 25 frames, so the minimum is half of the join's. The shares below
    // then allow 5 frames that look interlaced, or ask for 22 in order.
    QVERIFY2(found.frames() >= 20, qPrintable(inWords(found)));
    if (fieldOrder == QLatin1String("progressive")) {
        QVERIFY2(found.interlaced() <= found.frames() / 5, qPrintable(inWords(found)));
    } else {
        const int inOrder = fieldOrder == QLatin1String("tt") ? found.topFirst : found.bottomFirst;
        QVERIFY2(inOrder >= found.frames() * 9 / 10, qPrintable(inWords(found)));
    }
}

// Runs on a QCoreApplication, which gives the jobs their event loop without needing a display.
QTEST_GUILESS_MAIN(TestJoinInterlaced)
#include "tst_joininterlaced.moc"
