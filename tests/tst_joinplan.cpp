// The join plan: which way a list of clips is joined, decided from what ffprobe found in them.
// Pure tables on MediaInfo values (matching clips keep today's exact command; every kind of
// difference brings the clips to the first one's picture and sound; refusals; the lossless
// join and why it is not possible), the size fitting shared with the other jobs, and real
// ffmpeg joins of small clips made here, checked on the joined file.
#include "core/join/joinjob.h"
#include "support/probenow.h"
#include "core/join/joinplan.h"
#include "core/media/mediaprobe.h"
#include "core/media/videofit.h"
#include "support/media.h"
#include "support/texts.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace qor;

namespace {

// ---- MediaInfo values as ffprobe would give them ----

StreamInfo video(int index, int width, int height, const QString &rate = "25/1", int rotation = 0,
                 const QString &sampleAspect = "1:1", const QString &pixelFormat = "yuv420p")
{
    StreamInfo s;
    s.index = index;
    s.type = "video";
    // Codec, profile, pixel format and sample aspect start out the same for every stream, so two
    // clips built here match until a row changes a field. The lossless refusal for different
    // codecs, for instance, comes from a row that writes "hevc" over this value.
    s.codec = "h264";
    s.profile = "High";
    s.width = width;
    s.height = height;
    s.sampleAspect = sampleAspect;
    s.frameRateText = rate;
    // The rate is kept as text, since the planner's filters repeat the fraction, and as a number.
    // "30000/1001" gives about 29.97, and a text without a slash is divided by 1. The "0/0" that
    // cover() passes gives not-a-number, which compares equal to no real rate.
    const QStringList parts = rate.split('/');
    s.frameRate = parts.value(0).toDouble() / (parts.size() == 2 ? parts[1].toDouble() : 1.0);
    s.rotation = rotation;
    s.pixelFormat = pixelFormat;
    return s;
}

// The defaults are the sound of the usual clip, 44.1 kHz stereo AAC. Start time and duration are
// not set here: rows about sound that starts late or ends early fill them in themselves on a copy.
StreamInfo audio(int index, int sampleRate = 44100, const QString &layout = "stereo", const QString &language = {})
{
    StreamInfo s;
    s.index = index;
    s.type = "audio";
    s.codec = "aac";
    s.profile = "LC";
    s.sampleRate = sampleRate;
    s.channelLayout = layout;
    // Anything but mono or stereo counts as six channels, which fits "5.1" and "5.1(side)", the
    // other layouts the rows use. A row with another layout, such as quad, needs its own case here
    // or the channel count will contradict the layout.
    s.channels = layout == "mono" ? 1 : layout == "stereo" ? 2 : 6;
    s.language = language;
    return s;
}

// Stands for subtitle and data tracks. The language stays unset, so a test that checks the
// language of a joined subtitle track has to write it into the finished clip.
StreamInfo other(int index, const QString &type, const QString &codec)
{
    StreamInfo s;
    s.index = index;
    s.type = type;
    s.codec = codec;
    return s;
}

// Type and size are those of an ordinary picture stream, so only attachedPicture tells a cover
// from a film. Rows with a sound file and its cover rely on that: the clip must count as having no
// picture.
StreamInfo cover(int index)
{
    StreamInfo s = video(index, 500, 500, "0/0");
    s.codec = "mjpeg";
    s.attachedPicture = true;
    return s;
}

// Rows number their streams by their place in the list, so that an expected label such as [1:0]
// means the same stream by index and by position. Keep that when adding one. The default length of
// 2 s is built into expectations such as "apad=whole_dur=2" and "duration 2".
MediaInfo clipOf(const QList<StreamInfo> &streams, double duration = 2.0)
{
    MediaInfo info;
    info.readable = true;
    info.duration = duration;
    info.formatName = "mov,mp4,m4a,3gp,3g2,mj2";
    info.streams = streams;
    return info;
}

// The reference clip of the tables: 1280x720 H.264 with one 44.1 kHz stereo track. Two of them are
// alike in all the planner compares, so a row can set one beside a changed clip and be sure which
// difference it tests.
MediaInfo hd(const QString &rate = "25/1")
{
    return clipOf({video(0, 1280, 720, rate), audio(1)});
}

// Filled by position: the second value is the preset, the third switches the resize, the fourth is
// its size and the last the CRF. With the resize off, the 1280x720 here must leave no trace in a
// plan; the expected commands show only "-crf 23" and "-preset medium".
const EncodingSettings Defaults{true, "medium", false, "1280x720", "23"};

// None of these paths has to exist, because the pure tests compute plans and neither write nor run
// them. The blank in "clip 1.mp4" is useful: the path has to survive as one argument and be quoted
// where a command is displayed.
JoinPlanRequest requestOf(const QList<MediaInfo> &infos, const QString &output = "/out/joined.mp4")
{
    JoinPlanRequest request;
    request.ffmpegProgram = "/usr/bin/ffmpeg";
    request.output = output;
    request.workFolder = "/work";
    request.settings = Defaults;
    // Clips are numbered from 1 in their file names but from 0 in ffmpeg's input labels, so
    // "/clips/clip 2.mp4" is the input behind [1:0].
    for (int i = 0; i < infos.size(); ++i)
        request.clips.append({QStringLiteral("/clips/clip %1.mp4").arg(i + 1), infos[i]});
    return request;
}

// Takes the last run because a join with subtitles has an earlier run that only takes the tracks
// out. The plan must hold at least one run, so callers check the number of runs first.
QString graphOf(const JoinPlan &plan)
{
    const QStringList args = plan.runs.last().command.arguments();
    // When the option is absent, indexOf gives -1 and this returns the first argument instead of a
    // graph. The caller's search for filter pieces then fails and prints that argument.
    return args.value(args.indexOf("-filter_complex") + 1);
}

// What a plan says of itself, as its status shows it: "(<part>; <part>)", each part in the
// language the test runs in.
QString said(const QStringList &parts)
{
    return QLatin1Char('(') + parts.join(QLatin1String("; ")) + QLatin1Char(')');
}

// Builds the text from the same translated source as the planner, so the test holds in any
// language. brought(1, 2, 1280, 720, "30") reads "1 of 2 clips brought to 1280x720, 30 fps" in
// English. The rate is a text because 30000/1001 is shown rounded, as "29.97".
QString brought(int changed, int clips, int width, int height, const QString &rate)
{
    return texts::jobs("%1 of %2 clips brought to %3x%4, %5 fps")
        .arg(changed)
        .arg(clips)
        .arg(width)
        .arg(height)
        .arg(rate);
}

// The count is fixed at 1, which also selects the singular form in a translation with plurals. A
// row where two clips lack sound needs a text made with its own count.
QString silenceForOne()
{
    return texts::jobs("silence for %n clips without sound", 1);
}

QString blackForOne()
{
    return texts::jobs("a black picture for %n clips without one", 1);
}

// The placeholders of the reason survive this call and are filled by the row afterwards.
// cannotJoin("%1 holds no picture and no sound.") still has its %1, and .arg("\"clip 1.mp4\"")
// then puts the name there. Reasons with two placeholders take both values in one arg call, so
// that a percent sign in the first cannot be replaced by the second.
QString cannotJoin(const char *why)
{
    return texts::jobs("Cannot join: %1").arg(texts::jobs(why));
}

} // namespace

// QtTest stores the cells of its tables as variants, so both types must be known to the metatype
// system before addColumn and QFETCH use them. The macro has to stand outside any namespace, which
// is why it comes after the helpers.
Q_DECLARE_METATYPE(QList<MediaInfo>)
Q_DECLARE_METATYPE(JoinPlan::Method)

class TestJoinPlan : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls this slot once before the tests, and when it fails none of them runs.
    void initTestCase();

    // QtTest pairs the slots by name: the one ending in _data fills a table, and its partner then
    // runs once for each row. Renaming one of a pair without the other leaves the test without its
    // rows.
    void matchingClipsKeepTodaysCommand_data();
    void matchingClipsKeepTodaysCommand();
    void differencesAreEvenedOut_data();
    void differencesAreEvenedOut();
    void refusals_data();
    void refusals();
    void losslessJoin_data();
    void losslessJoin();
    void concatListQuoting_data();
    void concatListQuoting();
    void subtitleTracksPlacedAtTheirClips();

    void fitInside_data();
    void fitInside();
    void sizeNamesReadAsFfmpegReadsThem_data();
    void sizeNamesReadAsFfmpegReadsThem();
    void fitInsideFilterMatchesFitInside_data();
    void fitInsideFilterMatchesFitInside();

    void realJoin_data();
    void realJoin();

private:
    // Holds the clips made for the real joins and the files of the filter test, and goes with the
    // test object. Joined files go to a separate folder for each row, so rows share only the
    // source clips.
    QTemporaryDir m_dir;
    QString path(const QString &name) const { return m_dir.filePath(name); }
};

// ---------------------------------------------------------------------------------------------
// Pure plans

void TestJoinPlan::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

// The rows share one property: the clips agree in size, turning, frame rate and sound format, so
// the plain concat filter can take them as they are. The lengths may differ, and so may the codec,
// since the filter works on decoded pictures.
void TestJoinPlan::matchingClipsKeepTodaysCommand_data()
{
    QTest::addColumn<QList<MediaInfo>>("clips");
    QTest::addColumn<bool>("watermarkPass");
    QTest::addColumn<bool>("keepQuality");

    QTest::newRow("two 720p clips") << QList<MediaInfo>{hd(), hd()} << false << false;
    QTest::newRow("three, before a watermark pass") << QList<MediaInfo>{hd(), hd(), hd()} << true << false;
    // What counts is that the clips agree with each other, not with the usual 720p clip. The
    // second clip lasts 7.5 s, so its sound chain must be cut at 7.5 while the first one's is cut
    // at 2, and the total must come to 9.5 s.
    QTest::newRow("29.97 fps, both turned the same way")
        << QList<MediaInfo>{clipOf({video(0, 1920, 1080, "30000/1001", 90), audio(1, 48000)}),
                            clipOf({video(0, 1920, 1080, "30000/1001", 90), audio(1, 48000)}, 7.5)}
        << false << false;
    // Only the first clip has the data stream. It never reaches the joined file, so this
    // difference must not push the plan from Concat to Normalised; it shows up only as a note.
    QTest::newRow("phone clips with a timecode data stream")
        << QList<MediaInfo>{clipOf({video(0, 1280, 720), audio(1), other(2, "data", "")}), hd()} << false << false;
    // Lossless asked, but the codecs differ: the join re-encodes as it always did.
    MediaInfo otherCodec = hd();
    otherCodec.streams[0].codec = "hevc";
    QTest::newRow("lossless not possible") << QList<MediaInfo>{hd(), otherCodec} << false << true;
}

// The expected command is put together twice, as text written out here and through
// concatFilterJoinCommand. The text pins the exact form, so a change inside that function cannot
// alter the command and the expectation together unnoticed.
void TestJoinPlan::matchingClipsKeepTodaysCommand()
{
    QFETCH(QList<MediaInfo>, clips);
    QFETCH(bool, watermarkPass);
    QFETCH(bool, keepQuality);
    JoinPlanRequest request = requestOf(clips);
    request.watermarkPass = watermarkPass;
    request.keepOriginalQuality = keepQuality;

    const JoinPlan plan = planJoin(request);
    QCOMPARE(plan.method, JoinPlan::Method::Concat);
    QCOMPARE(plan.runs.size(), 1);
    // The concat filter reads the clips directly, so this kind of plan needs no list file and
    // leaves nothing in the work folder. The empty description means that the status has nothing
    // to say about changed clips.
    QVERIFY(plan.files.isEmpty());
    QVERIFY(plan.workFiles.isEmpty());
    QVERIFY(plan.description.isEmpty());

    QStringList paths;
    QList<double> lengths;
    QString display = "\"/usr/bin/ffmpeg\" ";
    QString sounds;
    QString graph;
    for (int i = 0; i < clips.size(); ++i) {
        paths.append(request.clips[i].path);
        lengths.append(clips[i].duration);
        display += QStringLiteral("-i \"%1\" ").arg(request.clips[i].path);
        // Each clip's sound is cut or padded to its picture: AAC decodes a few ms past it, and
        // the concat filter carried that into every clip after it.
        sounds += QStringLiteral("[%1:1] apad=whole_dur=%2,atrim=end=%2 [s%1]; ").arg(i).arg(clips[i].duration);
        graph += QStringLiteral("[%1:0] [s%1] ").arg(i);
    }
    // The sound chains come first because the concat part uses their labels. For two clips of 2 s
    // this gives "[0:1] apad=whole_dur=2,atrim=end=2 [s0]; [1:1] apad=whole_dur=2,atrim=end=2
    // [s1]; [0:0] [s0] [1:0] [s1] concat=n=2:v=1:a=1 [v] [a]".
    graph = sounds + graph + QStringLiteral("concat=n=%1:v=1:a=1 [v] [a]").arg(clips.size());
    // The doubled blanks belong to the expected text, which is compared character by character.
    // Ahead of a watermark pass the joined file is only an intermediate, so x264 writes it at qp
    // 0, without loss, and the picture loses quality in one encode instead of two.
    display += "-filter_complex \"" + graph + "\" -map \"[v]\" -map \"[a]\" "
        + (watermarkPass ? " -c:v libx264 -preset ultrafast -qp 0 " : " -c:v libx264  -crf 23  -preset medium ")
        + "\"/out/joined.mp4\"";
    const CommandLine &command = plan.runs[0].command;
    QCOMPARE(command.display(), display);
    const CommandLine today = concatFilterJoinCommand("/usr/bin/ffmpeg", paths, "/out/joined.mp4", watermarkPass,
                                          videoOptions(Defaults), QString(), lengths);
    // The displayed line is meant for reading, and two different argument lists could print alike.
    // Comparing the lists checks what the process is really given.
    QCOMPARE(command.arguments(), today.arguments());
    QCOMPARE(command.program(), today.program());

    double total = 0;
    for (const MediaInfo &clip : clips)
        total += clip.duration;
    QCOMPARE(plan.totalSeconds, total);
    // The phone clips' timecode is said to be left out; nothing else is said.
    QStringList notes = plan.notes;
    notes.removeAll(texts::leftOut("%n data stream(s) (timecode, GPS) were left out", 1));
    QCOMPARE(notes.join(QStringLiteral("; ")),
             keepQuality ? texts::jobs("no lossless join: %1").arg(texts::jobs("the clips use different codecs")) : QString());
}

// A row names only the pieces of the filter graph that its difference should bring about, and the
// test looks for each as a substring. An empty status means the clips went through the filters
// without the user being told of a change.
void TestJoinPlan::differencesAreEvenedOut_data()
{
    QTest::addColumn<QList<MediaInfo>>("clips");
    QTest::addColumn<QString>("resize");     // typed size; empty: no resize
    QTest::addColumn<QString>("status");
    QTest::addColumn<QStringList>("inGraph"); // pieces the filter graph must hold
    QTest::addColumn<QStringList>("inCommand");

    // The scale fits the picture inside the box without changing its shape, with even sides as
    // yuv420p needs, and the pad centres it. A 1920x1080 clip fills 1280x720 exactly; an upright
    // one becomes 404x720 with 438 black pixels on either side.
    const QString fit720 = "scale=1280:720:force_original_aspect_ratio=decrease:force_divisible_by=2,"
                           "pad=1280:720:(ow-iw)/2:(oh-ih)/2";
    // The first clip sets the rate, so 29.97 fps goes to 30. The first clip passes through the
    // same chain though it needs no change, because concat wants the same picture format from all
    // its inputs. [a1x0] is the first sound track of the second clip. Equal sizes bring no scale
    // into the graph.
    QTest::newRow("30 with 29.97 fps")
        << QList<MediaInfo>{hd("30/1"), hd("30000/1001")} << ""
        << said({brought(1, 2, 1280, 720, "30")})
        << QStringList{"[0:0] setpts=PTS-STARTPTS,fps=30/1,setsar=1,format=yuv420p [v0]",
                       "[1:0] setpts=PTS-STARTPTS,fps=30/1,setsar=1,format=yuv420p [v1]",
                       "[v0] [a0x0] [v1] [a1x0] concat=n=2:v=1:a=1 [v] [a0]"}
        << QStringList{"-map \"[v]\" -map \"[a0]\"  -c:v libx264  -crf 23  -preset medium \"/out/joined.mp4\""};
    // The first clip is the measure and so not counted as changed, which makes it 2 of 3.
    QTest::newRow("25, 30 and 29.97 fps")
        << QList<MediaInfo>{hd("25/1"), hd("30/1"), hd("30000/1001")} << ""
        << said({brought(2, 3, 1280, 720, "25")}) << QStringList{"fps=25/1"} << QStringList{};
    QTest::newRow("720p then 1080p")
        << QList<MediaInfo>{hd(), clipOf({video(0, 1920, 1080), audio(1)})} << ""
        << said({brought(1, 2, 1280, 720, "25")})
        << QStringList{"[1:0] setpts=PTS-STARTPTS,fps=25/1," + fit720 + ",setsar=1,format=yuv420p [v1]"}
        << QStringList{};
    // Turned by 90 degrees, the 1920x1080 clip is shown as 1080x1920, and that shape is fitted
    // into the landscape frame. Its sound differs too, so the status carries two parts, picture
    // first and sound second.
    QTest::newRow("portrait phone clip after landscape")
        << QList<MediaInfo>{hd(), clipOf({video(0, 1920, 1080, "30000/1001", 90), audio(1, 48000)})} << ""
        << said({brought(1, 2, 1280, 720, "25"), texts::jobs("sound brought to %1").arg(texts::soundFormat("44.1", "stereo"))})
        << QStringList{"[1:0] setpts=PTS-STARTPTS,fps=25/1," + fit720,
                       "[1:1] asetpts=PTS-STARTPTS,aresample=44100,aformat=sample_rates=44100:channel_layouts=stereo,apad=whole_dur=2,atrim=end=2 [a1x0]"}
        << QStringList{};
    // The target must be the size as shown, 1080x1920, and not the stored 1920x1080. The landscape
    // clip is then the one that gets bars. The filter keeps the exact fraction 30000/1001, while
    // the status rounds it to 29.97.
    QTest::newRow("a turned first clip sets its displayed size")
        << QList<MediaInfo>{clipOf({video(0, 1920, 1080, "30000/1001", 270), audio(1, 48000)}), hd()} << ""
        << said({brought(1, 2, 1080, 1920, "29.97"), texts::jobs("sound brought to %1").arg(texts::soundFormat("48", "stereo"))})
        << QStringList{"[0:0] setpts=PTS-STARTPTS,fps=30000/1001,setsar=1,format=yuv420p [v0]",
                       "scale=1080:1920:force_original_aspect_ratio=decrease:force_divisible_by=2,"
                       "pad=1080:1920:(ow-iw)/2:(oh-ih)/2"}
        << QStringList{};
    // The silence must last exactly as long as the clip, 3.25 s here. The source has no end of its
    // own, and a wrong length would shift the sound of every clip that follows. The picture
    // already matches, so the status speaks of the silence alone.
    QTest::newRow("a clip without sound gets silence of its length")
        << QList<MediaInfo>{hd(), clipOf({video(0, 1280, 720)}, 3.25)} << "" << said({silenceForOne()})
        << QStringList{"anullsrc=r=44100:cl=stereo,atrim=duration=3.25 [a1x0]"} << QStringList{};
    // With no sound in the first clip there is no format to follow, and 48 kHz stereo is taken.
    // The second clip's 44.1 kHz track is therefore the one that gets resampled, which is why the
    // status names both a sound change and a silence.
    QTest::newRow("no sound in the first clip: 48 kHz stereo")
        << QList<MediaInfo>{clipOf({video(0, 1280, 720)}, 1.5), hd()} << ""
        << said({texts::jobs("sound brought to %1").arg(texts::soundFormat("48", "stereo")), silenceForOne()})
        << QStringList{"anullsrc=r=48000:cl=stereo,atrim=duration=1.5 [a0x0]",
                       "[1:1] asetpts=PTS-STARTPTS,aresample=48000,aformat=sample_rates=48000:channel_layouts=stereo,apad=whole_dur=2,atrim=end=2 [a1x0]"}
        << QStringList{};
    {
        // The sound of the second clip starts 0.5 s after its picture, of the third 0.25 s before it
        // and ends 0.5 s early: each is laid under its own picture before the concat.
        StreamInfo late = audio(1), early = audio(1);
        // Sound and picture are each reset to start at zero, which would lose this half second, so
        // the delay has to be put back as samples: 0.5 s at 44100 Hz is 22050, and the S marks the
        // unit. Delay and sound together fill the picture's 2 s.
        late.startTime = 0.5;
        late.duration = 1.5;
        early.duration = 1.5;
        StreamInfo picture = video(0, 1280, 720);
        // The picture starts at 0.25 s and the sound at 0, so the first 0.25 s of sound belongs to
        // no picture and is trimmed. Timestamps are reset again after the trim. The remaining 1.25
        // s is padded to the 2 s of the picture itself, not to the clip's 2.25 s.
        picture.startTime = 0.25;
        picture.duration = 2;
        QTest::newRow("sound that starts late, early or ends early is laid under its picture")
            << QList<MediaInfo>{hd(), clipOf({video(0, 1280, 720), late}), clipOf({picture, early}, 2.25)} << ""
            << ""
            << QStringList{"[1:1] asetpts=PTS-STARTPTS,aresample=44100,aformat=sample_rates=44100:channel_layouts=stereo,"
                           "adelay=delays=22050S:all=1,apad=whole_dur=2,atrim=end=2 [a1x0]",
                           "[2:1] asetpts=PTS-STARTPTS,atrim=start=0.25,asetpts=PTS-STARTPTS,aresample=44100,"
                           "aformat=sample_rates=44100:channel_layouts=stereo,apad=whole_dur=2,atrim=end=2 [a2x0]"}
            << QStringList{};
    }
    for (const double lateBy : {0.3, 0.45}) {
        // Before (a fault no test saw): a sound 0.3 to 0.5 s late, as long as its picture, in clips
        // that match otherwise took the plain concat, which starts every clip's sound with its picture.
        StreamInfo late = audio(1);
        late.startTime = lateBy;
        // The delay is counted in whole samples: 0.3 s becomes 13230 and 0.45 s becomes 19845. The
        // rounding keeps a product such as 0.3 * 44100 from ending up one sample short or being
        // printed with a fraction.
        QTest::newRow(qPrintable(QStringLiteral("matching clips, one's sound %1 s late").arg(lateBy)))
            << QList<MediaInfo>{hd(), clipOf({video(0, 1280, 720), late})} << "" << ""
            << QStringList{QStringLiteral("adelay=delays=%1S:all=1").arg(qRound(lateBy * 44100))} << QStringList{};
    }
    // Here [1:0] is sound and [1:1] picture, the reverse of the other clips. Fixed stream numbers
    // would feed sound to the picture filters. Nothing about the clip itself changes, so the
    // status stays empty.
    QTest::newRow("sound stream first: streams picked by type")
        << QList<MediaInfo>{hd(), clipOf({audio(0), video(1, 1280, 720)})} << "" << ""
        << QStringList{"[1:1] setpts=PTS-STARTPTS,fps=25/1,setsar=1,format=yuv420p [v1]",
                       "[1:0] asetpts=PTS-STARTPTS"}
        << QStringList{};
    // Two clips are converted, but the sound is reported once, because the text names the format
    // reached and not the number of clips.
    QTest::newRow("44.1 kHz stereo, 48 kHz mono and 5.1")
        << QList<MediaInfo>{hd(), clipOf({video(0, 1280, 720), audio(1, 48000, "mono")}),
                            clipOf({video(0, 1280, 720), audio(1, 48000, "5.1(side)")})}
        << "" << said({texts::jobs("sound brought to %1").arg(texts::soundFormat("44.1", "stereo"))})
        << QStringList{"[1:1] asetpts=PTS-STARTPTS,aresample=44100,aformat=sample_rates=44100:channel_layouts=stereo,apad=whole_dur=2,atrim=end=2 [a1x0]",
                       "[2:1] asetpts=PTS-STARTPTS,aresample=44100,aformat=sample_rates=44100:channel_layouts=stereo,apad=whole_dur=2,atrim=end=2 [a2x0]"}
        << QStringList{};
    // The first clip sets size, rate and sound, but not the pixel format: the result is yuv420p
    // even when the first clip has 10 bits. That change is not counted among the clips brought to
    // a new shape.
    QTest::newRow("a 10-bit clip becomes 8-bit 4:2:0")
        << QList<MediaInfo>{clipOf({video(0, 1280, 720, "25/1", 0, "1:1", "yuv420p10le"), audio(1)}), hd()} << ""
        << "" << QStringList{"setsar=1,format=yuv420p [v0]"} << QStringList{};
    // The fit goes by pixel counts, so pixels that are not square must be evened out before it.
    // 720 pixels of 16:11 are 1047.3 square ones, cut to the even 1046. Fitted without this step,
    // the clip would come out too narrow.
    QTest::newRow("wide pixels made square first")
        << QList<MediaInfo>{hd(), clipOf({video(0, 720, 576, "25/1", 0, "16:11"), audio(1)})} << ""
        << said({brought(1, 2, 1280, 720, "25")})
        << QStringList{"fps=25/1,scale=trunc(iw*sar/2)*2:ih,setsar=1,scale=1280:720:"} << QStringList{};
    // The cover is a still and does not count as the clip's picture. A black source replaces it,
    // with the size and rate of the first clip and the clip's 4 s as its end, since the source
    // would otherwise never stop.
    QTest::newRow("a sound file gets a black picture")
        << QList<MediaInfo>{hd(), clipOf({audio(0), cover(1)}, 4.0)} << "" << said({blackForOne()})
        << QStringList{"color=c=black:s=1280x720:r=25/1:d=4,setsar=1,format=yuv420p [v1]", "[1:0] asetpts"}
        << QStringList{};
    // The second track takes its format, 48 kHz 5.1, from the clip that has one, and the silence
    // for the other clip is made to match. Concat wants its inputs clip by clip, each picture
    // followed by all its sounds, so the order of the labels is part of the rule.
    QTest::newRow("a second sound track: silence where a clip has none")
        << QList<MediaInfo>{clipOf({video(0, 1280, 720), audio(1, 44100, "stereo", "eng"),
                                    audio(2, 48000, "5.1", "por")}),
                            hd()}
        << "" << "" // the second clip has sound, just not a second track
        << QStringList{"anullsrc=r=48000:cl=5.1,atrim=duration=2 [a1x1]",
                       "[v0] [a0x0] [a0x1] [v1] [a1x0] [a1x1] concat=n=2:v=1:a=2 [v] [a0] [a1]"}
        << QStringList{"-map \"[a0]\" -map \"[a1]\" -metadata:s:a:0 \"language=eng\" -metadata:s:a:1 \"language=por\""};
    // The typed size is a box, not the size of the result. 720x1280 scaled to a height of 720 is
    // 405 wide, made even as 404, and the joined picture takes that size without bars. Both clips
    // change, the first one included, so it says 2 of 2.
    QTest::newRow("matching clips resized: fitted, never stretched")
        << QList<MediaInfo>{clipOf({video(0, 720, 1280), audio(1)}), clipOf({video(0, 720, 1280), audio(1)})}
        << "1280x720" << said({brought(2, 2, 404, 720, "25")})
        << QStringList{"scale=404:720:force_original_aspect_ratio=decrease:force_divisible_by=2,pad=404:720"}
        << QStringList{" -c:v libx264  -crf 23  -preset medium \"/out/joined.mp4\""};
    // Read as the noise and watermark jobs read it, where "-s hd720" means the same size.
    QTest::newRow("resized to a size ffmpeg names: fitted like its numbers")
        << QList<MediaInfo>{clipOf({video(0, 720, 1280), audio(1)}), clipOf({video(0, 720, 1280), audio(1)})}
        << "hd720" << said({brought(2, 2, 404, 720, "25")})
        << QStringList{"scale=404:720:force_original_aspect_ratio=decrease:force_divisible_by=2,pad=404:720"}
        << QStringList{" -c:v libx264  -crf 23  -preset medium \"/out/joined.mp4\""};
    // A size that cannot be read does not stop the join. The clips keep their own size, so no
    // scale may appear in the chain, and the status repeats the typed text.
    QTest::newRow("resize with a size that is not one")
        << QList<MediaInfo>{hd(), hd()} << "big" << said({texts::jobs("the size \"%1\" is not understood, the clips keep their size").arg("big")})
        << QStringList{"[0:0] setpts=PTS-STARTPTS,fps=25/1,setsar=1,format=yuv420p [v0]"} << QStringList{};
}

void TestJoinPlan::differencesAreEvenedOut()
{
    QFETCH(QList<MediaInfo>, clips);
    QFETCH(QString, resize);
    QFETCH(QStringList, inGraph);
    QFETCH(QStringList, inCommand);
    JoinPlanRequest request = requestOf(clips);
    // One column serves for both settings: an empty text means that no resize is asked for. This
    // replaces the size and the switch that the default settings brought along.
    request.settings.resize = !resize.isEmpty();
    request.settings.resolution = resize;

    const JoinPlan plan = planJoin(request);
    QCOMPARE(plan.method, JoinPlan::Method::Normalised);
    QTEST(plan.statusText(), "status");
    QCOMPARE(plan.runs.size(), 1);
    const QString graph = graphOf(plan);
    for (const QString &piece : inGraph)
        QVERIFY2(graph.contains(piece), qPrintable(graph));
    const QString display = plan.runs.last().command.display();
    for (const QString &piece : inCommand)
        QVERIFY2(display.contains(piece), qPrintable(display));
    // Sizes come from the filters only: the options' "-s" would stretch.
    QVERIFY(!plan.runs.last().command.arguments().contains("-s"));
    // Every picture is brought to one frame rate and one pixel format, so nothing runs without end.
    QCOMPARE(graph.count("fps="), clips.size() - graph.count("color=c=black"));
    // Each picture chain, black ones included, ends in this filter, so the count equals the number
    // of clips. The sound chains do not disturb it, as their "aformat=" goes on with sample_rates.
    QCOMPARE(graph.count("format=yuv420p"), clips.size());
    // ffmpeg applies output options to the file named after them, so anything behind the output
    // path would have no effect on it.
    QCOMPARE(plan.runs.last().command.arguments().last(), QString("/out/joined.mp4"));
}

void TestJoinPlan::refusals_data()
{
    QTest::addColumn<QList<MediaInfo>>("clips");
    QTest::addColumn<QString>("error");

    MediaInfo unreadable;
    // ffprobe's message begins with the path. The expected refusal names the file once, by its
    // bare name in quotes, and keeps only the part after the path as the reason.
    unreadable.error = "/clips/clip 2.mp4: Invalid data found when processing input";
    QTest::newRow("a clip ffprobe cannot read")
        << QList<MediaInfo>{hd(), unreadable, hd()}
        << cannotJoin("%1 cannot be read (%2).").arg("\"clip 2.mp4\"", "Invalid data found when processing input");
    QTest::newRow("a clip with neither picture nor sound")
        << QList<MediaInfo>{clipOf({other(0, "subtitle", "subrip")}), hd()}
        << cannotJoin("%1 holds no picture and no sound.").arg("\"clip 1.mp4\"");
    // A cover does not count as a picture here either. A black picture needs the size and rate of
    // some other clip, and when no clip has a picture there is nothing to take them from.
    QTest::newRow("no picture in any clip") << QList<MediaInfo>{clipOf({audio(0)}), clipOf({audio(0), cover(1)})}
                                            << cannotJoin("none of the clips holds a picture.");
    // A length of -1 stands for one that ffprobe could not tell. It matters because this clip has
    // no sound: the silence made for it needs an end, so the plan is refused.
    QTest::newRow("silence needs the clip's length") << QList<MediaInfo>{hd(), clipOf({video(0, 1280, 720)}, -1)}
                                                     << cannotJoin("the length of %1 is unknown.").arg("\"clip 2.mp4\"");
    QTest::newRow("nothing to join") << QList<MediaInfo>{} << cannotJoin("there are no videos to join.");
}

void TestJoinPlan::refusals()
{
    QFETCH(QList<MediaInfo>, clips);
    const JoinPlan plan = planJoin(requestOf(clips));
    QVERIFY(plan.refused());
    QTEST(plan.error, "error");
    // A refused plan has to be empty as well as marked, so that code which goes through its runs
    // or files finds nothing to do.
    QVERIFY(plan.runs.isEmpty());
    QVERIFY(plan.files.isEmpty());
}

void TestJoinPlan::losslessJoin_data()
{
    QTest::addColumn<QList<MediaInfo>>("clips");
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("watermarkPass");
    QTest::addColumn<bool>("resize");
    QTest::addColumn<JoinPlan::Method>("method");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("arguments"); // of the lossless run, after the list

    const MediaInfo film = clipOf({video(0, 1280, 720), audio(1, 48000, "stereo", "eng"),
                                   audio(2, 48000, "5.1", "por"), other(3, "subtitle", "subrip")});
    // The picture is copied but the AAC sound is not. Each AAC stream opens with priming samples,
    // which would add up from clip to clip when copied end to end. The resampler follows the
    // timestamps instead and fills or drops samples where they have drifted.
    QTest::newRow("matching clips") << QList<MediaInfo>{hd(), hd(), hd()} << "/out/j.mp4" << false << false
                                    << JoinPlan::Method::StreamCopy << said({texts::jobs("picture joined without re-encoding, sound encoded again to stay in step")})
                                    << "-map 0:0 -map 0:1 -c copy -c:a:0 aac -b:a:0 192k -filter:a:0 aresample=async=1:min_hard_comp=0.001 /out/j.mp4";
    // MP4 has no SubRip track, so the text is converted to mov_text. The "-c:s" comes after the
    // general "-c copy" because ffmpeg takes the last option that matches a stream. Each sound
    // track gets its own encoder, bit rate and filter.
    QTest::newRow("all tracks; SubRip becomes mov_text in MP4")
        << QList<MediaInfo>{film, film} << "/out/j.mp4" << false << false << JoinPlan::Method::StreamCopy
        << said({texts::jobs("picture joined without re-encoding, sound encoded again to stay in step")}) << "-map 0:0 -map 0:1 -map 0:2 -map 0:3 -c copy -c:a:0 aac -b:a:0 192k -filter:a:0 aresample=async=1:min_hard_comp=0.001 -c:a:1 aac -b:a:1 192k -filter:a:1 aresample=async=1:min_hard_comp=0.001 -c:s mov_text /out/j.mp4";
    QTest::newRow("Matroska keeps SubRip as it is")
        << QList<MediaInfo>{film, film} << "/out/j.mkv" << false << false << JoinPlan::Method::StreamCopy
        << said({texts::jobs("picture joined without re-encoding, sound encoded again to stay in step")}) << "-map 0:0 -map 0:1 -map 0:2 -map 0:3 -c copy -c:a:0 aac -b:a:0 192k -filter:a:0 aresample=async=1:min_hard_comp=0.001 -c:a:1 aac -b:a:1 192k -filter:a:1 aresample=async=1:min_hard_comp=0.001 /out/j.mkv";
    // Only the subtitle stream goes: "-map 0:3" is missing from the arguments and the rest is
    // joined as before. The status must say so, since the user would otherwise miss the tracks
    // only on playing the file.
    QTest::newRow("AVI takes no subtitles")
        << QList<MediaInfo>{film, film} << "/out/j.avi" << false << false << JoinPlan::Method::StreamCopy
        << said({texts::jobs("picture joined without re-encoding, sound encoded again to stay in step"), texts::jobs("the subtitles do not fit in %1 files").arg(".avi")})
        << "-map 0:0 -map 0:1 -map 0:2 -c copy -c:a:0 aac -b:a:0 192k -filter:a:0 aresample=async=1:min_hard_comp=0.001 "
           "-c:a:1 aac -b:a:1 192k -filter:a:1 aresample=async=1:min_hard_comp=0.001 /out/j.avi";
    // The clips match, so the way back is the plain Concat and not Normalised. The status gives
    // the reason, because the user asked for a join without loss and gets another kind.
    QTest::newRow("WebM holds no H.264 as it is: re-encoded")
        << QList<MediaInfo>{hd(), hd()} << "/out/j.webm" << false << false << JoinPlan::Method::Concat
        << said({texts::jobs("no lossless join: %1").arg(texts::jobs("%1 files cannot hold the clips' %2 as it is").arg(".webm", "h264"))}) << "";
    QTest::newRow("MPEG-PS holds no H.264 as it is: re-encoded")
        << QList<MediaInfo>{hd(), hd()} << "/out/j.mpg" << false << false << JoinPlan::Method::Concat
        << said({texts::jobs("no lossless join: %1").arg(texts::jobs("%1 files cannot hold the clips' %2 as it is").arg(".mpg", "h264"))}) << "";
    QTest::newRow("phone's timecode left out, cover pictures too")
        << QList<MediaInfo>{clipOf({video(0, 1280, 720), audio(1), other(2, "data", "")}),
                            clipOf({video(0, 1280, 720), audio(1), other(2, "data", "")})}
        << "/out/j.mp4" << false << false << JoinPlan::Method::StreamCopy
        << said({texts::jobs("picture joined without re-encoding, sound encoded again to stay in step"), texts::leftOut("%n data stream(s) (timecode, GPS) were left out", 1)})
        << "-map 0:0 -map 0:1 -c copy -c:a:0 aac -b:a:0 192k -filter:a:0 aresample=async=1:min_hard_comp=0.001 /out/j.mp4";

    {
        // PCM sound has no priming samples: copied as it is.
        StreamInfo pcm = audio(1, 48000);
        pcm.codec = "pcm_s16le";
        // PCM has no profile, so the "LC" that audio() sets must go, or the stream would describe
        // something that does not exist.
        pcm.profile.clear();
        const MediaInfo camera = clipOf({video(0, 1280, 720), pcm});
        QTest::newRow("PCM sound is copied too")
            << QList<MediaInfo>{camera, camera} << "/out/j.mov" << false << false << JoinPlan::Method::StreamCopy
            << said({texts::jobs("joined without re-encoding")}) << "-map 0:0 -map 0:1 -c copy /out/j.mov";
    }

    // Where clips differ, the lossless join gives way to Normalised. The status then has two parts
    // in a fixed order: what was changed first, and after it why no lossless join was possible.
    QTest::newRow("sizes differ") << QList<MediaInfo>{hd(), clipOf({video(0, 640, 360), audio(1)})} << "/out/j.mp4"
                                  << false << false << JoinPlan::Method::Normalised
                                  << said({brought(1, 2, 1280, 720, "25"), texts::jobs("no lossless join: %1").arg(texts::jobs("the clips differ in size"))})
                                  << "";
    QTest::newRow("frame rates differ") << QList<MediaInfo>{hd(), hd("30/1")} << "/out/j.mp4" << false << false
                                        << JoinPlan::Method::Normalised
                                        << said({brought(1, 2, 1280, 720, "25"), texts::jobs("no lossless join: %1").arg(texts::jobs("the clips differ in frame rate"))})
                                        << "";
    QTest::newRow("sound formats differ")
        << QList<MediaInfo>{hd(), clipOf({video(0, 1280, 720), audio(1, 48000)})} << "/out/j.mp4" << false << false
        << JoinPlan::Method::Normalised
        << said({texts::jobs("sound brought to %1").arg(texts::soundFormat("44.1", "stereo")), texts::jobs("no lossless join: %1").arg(texts::jobs("the clips differ in sound format"))}) << "";
    QTest::newRow("streams differ") << QList<MediaInfo>{hd(), clipOf({video(0, 1280, 720)})} << "/out/j.mp4" << false
                                    << false << JoinPlan::Method::Normalised
                                    << said({silenceForOne(), texts::jobs("no lossless join: %1").arg(texts::jobs("the clips hold different streams"))})
                                    << "";
    // Drawing a watermark changes the pictures, so they must be encoded anyway. The clips
    // themselves match, hence Concat; the resize in the next row changes their size and so needs
    // Normalised.
    QTest::newRow("a watermark follows") << QList<MediaInfo>{hd(), hd()} << "/out/j.mp4" << true << false
                                         << JoinPlan::Method::Concat
                                         << said({texts::jobs("no lossless join: %1").arg(texts::jobs("a watermark is asked for"))}) << "";
    QTest::newRow("a resize is asked for") << QList<MediaInfo>{hd(), hd()} << "/out/j.mp4" << false << true
                                           << JoinPlan::Method::Normalised
                                           << said({brought(2, 2, 640, 360, "25"), texts::jobs("no lossless join: %1").arg(texts::jobs("a resize is asked for"))})
                                           << "";
}

void TestJoinPlan::losslessJoin()
{
    QFETCH(QList<MediaInfo>, clips);
    QFETCH(QString, output);
    QFETCH(bool, watermarkPass);
    QFETCH(bool, resize);
    QFETCH(JoinPlan::Method, method);
    QFETCH(QString, arguments);
    JoinPlanRequest request = requestOf(clips, output);
    request.keepOriginalQuality = true;
    request.watermarkPass = watermarkPass;
    request.settings.resize = resize;
    // This size is set for all rows, but it may act only where the resize column is true. The
    // other rows therefore also check that a size left in the settings is ignored.
    request.settings.resolution = "640x360";

    const JoinPlan plan = planJoin(request);
    QCOMPARE(plan.method, method);
    QTEST(plan.statusText(), "status");
    // The list file, the arguments and the known length are checked for stream copies alone; rows
    // with another method leave the arguments column empty.
    if (method != JoinPlan::Method::StreamCopy)
        return;

    QCOMPARE(plan.files.size(), 1);
    QCOMPARE(plan.files[0].path, QString("/work/qorjoin-list.txt"));
    QCOMPARE(plan.workFiles, QStringList{"/work/qorjoin-list.txt"});
    // The duration lines tell the concat demuxer where the next clip starts, in place of the
    // length it would work out from the file. Each stream copy row uses clips of the default 2 s,
    // so a row with another length needs this loop changed.
    QString list = "ffconcat version 1.0\n";
    for (int i = 0; i < clips.size(); ++i)
        list += QStringLiteral("file '/clips/clip %1.mp4'\nduration 2\n").arg(i + 1);
    QCOMPARE(QString::fromUtf8(plan.files[0].contents), list);
    QCOMPARE(plan.runs.size(), 1);
    const CommandLine &command = plan.runs[0].command;
    // With "-safe 0" the demuxer accepts absolute paths and names with blanks, which it refuses by
    // default. These options belong to the list as an input, so they must come before "-i".
    QCOMPARE(command.arguments().mid(0, 6), (QStringList{"-f", "concat", "-safe", "0", "-i", "/work/qorjoin-list.txt"}));
    QCOMPARE(command.arguments().mid(6).join(' '), arguments);
    // Three clips of 2 s must give 6 s.
    QCOMPARE(plan.runs[0].knownSeconds, std::optional<double>(2.0 * clips.size()));
}

// Inside single quotes ffmpeg takes each character as it stands, backslash and hash included. Only
// the quote itself needs work: it is closed, written as \' outside and opened again, so it's
// becomes 'it'\''s'. Quotes at the ends leave empty pairs, which do no harm.
void TestJoinPlan::concatListQuoting_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("entry");
    QTest::newRow("plain") << "/v/a.mp4" << "file '/v/a.mp4'";
    QTest::newRow("quote") << "/v/it's.mp4" << "file '/v/it'\\''s.mp4'";
    QTest::newRow("quote at the ends") << "'a'" << "file ''\\''a'\\'''";
    QTest::newRow("blanks, backslash, hash") << "/v/a b\\c #1.mp4" << "file '/v/a b\\c #1.mp4'";
}

void TestJoinPlan::concatListQuoting()
{
    QFETCH(QString, path);
    QTEST(concatListEntry(path), "entry");
}

void TestJoinPlan::subtitleTracksPlacedAtTheirClips()
{
    // Clip 1 without subtitles, clips 2 and 3 with one track each, clip 4 without again.
    const MediaInfo withSubtitles = clipOf({video(0, 1280, 720), audio(1), other(2, "subtitle", "subrip")}, 3.0);
    JoinPlanRequest request = requestOf({clipOf({video(0, 1280, 720), audio(1)}, 1.5), withSubtitles,
                                     clipOf({video(0, 1280, 720), audio(1), other(2, "subtitle", "ass")}, 4.0),
                                     clipOf({video(0, 1280, 720), audio(1)}, 2.5)});
    // The first of the two subtitle tracks is given a language. The second has none, and the
    // joined track is expected to be marked "fra".
    request.clips[1].info.streams[2].language = "fra";
    const JoinPlan plan = planJoin(request);
    QCOMPARE(plan.method, JoinPlan::Method::Normalised);
    // The order matters: the first run writes the subtitle files that the second one reads through
    // its list.
    QCOMPARE(plan.runs.size(), 2);

    // The first run takes the tracks out as SubRip files in the work folder.
    QCOMPARE(plan.runs[0].command.arguments(),
             (QStringList{"-y", "-i", "/clips/clip 2.mp4", "-i", "/clips/clip 3.mp4", "-map", "0:2", "-c:s", "srt",
                          "/work/qorjoin-subtitles-1-0.srt", "-map", "1:2", "-c:s", "srt",
                          "/work/qorjoin-subtitles-2-0.srt"}));
    // The list places the parts: clip 1's length before the first, the last part lengthened by clip 4.
    QCOMPARE(plan.files.size(), 1);
    // The list runs from the start of clip 2 to the end of the join. Its first part lasts the 3 s
    // of clip 2, the second the 4 s of clip 3 and the 2.5 s of clip 4, 6.5 s together. The 1.5 s
    // of clip 1 are not in it; they come back as the "-itsoffset" of this input.
    QCOMPARE(QString::fromUtf8(plan.files[0].contents),
             QString("ffconcat version 1.0\n"
                     "file '/work/qorjoin-subtitles-1-0.srt'\nduration 3\n"
                     "file '/work/qorjoin-subtitles-2-0.srt'\nduration 6.5\n"));
    // Both the extracted tracks and the list that names them are work files, given in the order in
    // which they are needed.
    QCOMPARE(plan.workFiles, (QStringList{"/work/qorjoin-subtitles-1-0.srt", "/work/qorjoin-subtitles-2-0.srt",
                                          "/work/qorjoin-subtitles-0.txt"}));
    const QString display = plan.runs[1].command.display();
    QVERIFY2(display.contains("-itsoffset 1.5 -f concat -safe 0 -i \"/work/qorjoin-subtitles-0.txt\" -filter_complex"),
             qPrintable(display));
    // The four clips are inputs 0 to 3, so the subtitle list is input 4. The output is MP4, which
    // again asks for mov_text.
    QVERIFY2(display.contains("-map 4:0 -c:s mov_text -metadata:s:s:0 \"language=fra\""), qPrintable(display));
    QCOMPARE(plan.runs[1].knownSeconds, std::optional<double>(11.0));

    // Where subtitles cannot go, they are left out and the status says so.
    request.output = "/out/joined.avi";
    // With AVI the run that takes the subtitles out must go as well, which leaves one run.
    const JoinPlan avi = planJoin(request);
    QCOMPARE(avi.runs.size(), 1);
    QCOMPARE(avi.statusText(), said({texts::jobs("the subtitles do not fit in %1 files").arg(".avi")}));
}

// ---------------------------------------------------------------------------------------------
// Fitting a picture inside a size

void TestJoinPlan::fitInside_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QSize>("fitted"); // invalid: the typed text is no size

    // The tighter side decides: 1280 high must become 720, and 720 * 720 / 1280 is 405, cut to the
    // even 404. Rounding up would leave the box in cases where the width is the tight side.
    QTest::newRow("portrait into landscape") << "1280x720" << QSize(720, 1280) << QSize(404, 720);
    QTest::newRow("larger, same shape") << "1280x720" << QSize(1920, 1080) << QSize(1280, 720);
    QTest::newRow("smaller grows") << "1280x720" << QSize(640, 360) << QSize(1280, 720);
    QTest::newRow("square") << "1280x720" << QSize(1000, 1000) << QSize(720, 720);
    QTest::newRow("4:3 into 16:9") << "1280x720" << QSize(640, 480) << QSize(960, 720);
    // Here the width is the tight side: 2560 is halved to 1280, and the height follows from 1080
    // to 540.
    QTest::newRow("wider than the box") << "1280x720" << QSize(2560, 1080) << QSize(1280, 540);
    // The source already fills the box exactly, and still both sides drop by one, because yuv420p
    // halves the colour planes in both directions and needs even sides.
    QTest::newRow("odd sides become even") << "1281x721" << QSize(1281, 721) << QSize(1280, 720);
    QTest::newRow("capital X and blanks") << " 640 X 480 " << QSize(1920, 1080) << QSize(640, 360);
    QTest::newRow("ffmpeg's name") << "hd720" << QSize(720, 1280) << QSize(404, 720);
    QTest::newRow("ffmpeg's name, another") << "vga" << QSize(1920, 1080) << QSize(640, 360);
    // ffmpeg matches its names exactly: "-s HD720" is refused.
    QTest::newRow("ffmpeg's name in capitals") << "HD720" << QSize(1920, 1080) << QSize();
    QTest::newRow("not a size") << "large" << QSize(1920, 1080) << QSize();
    QTest::newRow("empty") << "" << QSize(1920, 1080) << QSize();
    QTest::newRow("no height") << "1280x" << QSize(1920, 1080) << QSize();
}

void TestJoinPlan::fitInside()
{
    QFETCH(QString, typed);
    QFETCH(QSize, source);
    QFETCH(QSize, fitted);
    const std::optional<QSize> box = parseVideoSize(typed);
    // A default QSize is invalid, so a row without a size also says that the text must not be read
    // as one. This catches wrong texts that are accepted as well as right ones that are refused.
    QCOMPARE(box.has_value(), fitted.isValid());
    // The call below needs its namespace, because inside this class the plain name finds the test
    // slot.
    if (box)
        QCOMPARE(qor::fitInside(source, *box), fitted);
}

void TestJoinPlan::sizeNamesReadAsFfmpegReadsThem_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"hd720", "hd1080", "vga", "qvga", "pal", "ntsc", "ntsc-film", "4k", "2kscope", "uhd2160",
                             "nhd", "wxga", "cif"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestJoinPlan::sizeNamesReadAsFfmpegReadsThem()
{
    QFETCH(QString, name);
    // The named flag must be set as well as the size: it tells a name such as "vga" from typed
    // numbers.
    const TypedVideoSize typed = readVideoSize(name);
    QVERIFY(typed.named);
    QProcess ffprobe;
    // ffprobe itself makes a picture in the named size and reports it, so the table of names is
    // held against the installed ffmpeg and not against numbers copied here. At 25 fps, 0.04 s is
    // a single frame. The output is one line such as "1280,720".
    ffprobe.start("ffprobe", {"-v", "error", "-f", "lavfi", "-i", QStringLiteral("color=s=%1:d=0.04").arg(name),
                              "-show_entries", "stream=width,height", "-of", "csv=p=0"});
    // This also fails when ffprobe cannot be started, so a machine without it shows up here and
    // not as a wrong size.
    QVERIFY(ffprobe.waitForFinished(30000));
    QCOMPARE(QString::fromUtf8(ffprobe.readAllStandardOutput()).trimmed(),
             QStringLiteral("%1,%2").arg(typed.size.width()).arg(typed.size.height()));
}

void TestJoinPlan::fitInsideFilterMatchesFitInside_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QString>("sampleAspect");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QSize>("fitted");

    QTest::newRow("portrait") << QSize(720, 1280) << "1:1" << QSize(1280, 720) << QSize(404, 720);
    QTest::newRow("landscape grows") << QSize(320, 180) << "1:1" << QSize(1280, 720) << QSize(1280, 720);
    QTest::newRow("4:3 into 16:9") << QSize(640, 480) << "1:1" << QSize(1280, 720) << QSize(960, 720);
    // 720x576 with 16:11 pixels shows as 1046x576; fitted by shape, not by pixel count.
    QTest::newRow("wide pixels") << QSize(720, 576) << "16:11" << QSize(1280, 720) << QSize(1280, 704);
}

// Two pieces of code work out the same fit, the C++ function for plans and the filter for ffmpeg.
// This runs the filter for real and holds both to one expected size, so that a plan cannot
// announce one size and the file have another.
void TestJoinPlan::fitInsideFilterMatchesFitInside()
{
    QFETCH(QSize, source);
    QFETCH(QString, sampleAspect);
    QFETCH(QSize, box);
    QFETCH(QSize, fitted);
    // The row's name becomes part of the file name, so rows do not overwrite each other's result.
    // Its characters must therefore be allowed in a file name.
    const QString out = path(QStringLiteral("fit-%1.mp4").arg(QTest::currentDataTag()));
    QVERIFY(media::run("ffmpeg", {"-nostdin", "-y", "-loglevel", "error", "-f", "lavfi", "-i",
                                  QStringLiteral("testsrc2=size=%1x%2:rate=5:duration=0.4,setsar=%3")
                                      .arg(source.width())
                                      .arg(source.height())
                                      .arg(sampleAspect.replace(':', '/')),
                                  "-vf", fitInsideFilter(box.width(), box.height()), "-c:v", "libx264", "-preset",
                                  "ultrafast", "-pix_fmt", "yuv420p", out}));
    const MediaInfo info = probeMediaNow("ffprobe", out);
    QVERIFY(info.hasVideo());
    const StreamInfo result = info.videoStreams().first();
    QCOMPARE(QSize(result.width, result.height), fitted);
    QCOMPARE(result.sampleAspect, QString("1:1"));
    // The replace above changed the text in place, so a row's "1:1" reads "1/1" by now. The C++
    // function sees only pixel counts, so it can be compared just where pixels are square; the
    // 16:11 row has shape and pixel count apart.
    if (sampleAspect == "1/1")
        QCOMPARE(qor::fitInside(source, box), fitted);
}

// ---------------------------------------------------------------------------------------------
// Real joins

namespace {

enum class Sound { Stereo44, Mono48, Stereo48, Surround48, None };

// A one-second clip of testsrc2 with the given sound, H.264 and AAC; turned for display by a
// display matrix when asked (as a phone films upright), or with its sound as the first stream.
struct ClipRecipe
{
    // The ending of the name chooses the container. Clips fills these fields by name, and C++
    // demands the order of declaration there, so moving a field breaks rows that set several. The
    // defaults describe the plain 25 fps clip.
    QString name;
    QString size = "640x360";
    QString rate = "25";
    Sound sound = Sound::Stereo44;
    int rotation = 0;
    bool soundFirst = false;
    QStringList subtitles = {}; // one line each, in a track of its own
    int tone = 440;
};

bool makeClip(const QString &folder, const ClipRecipe &recipe)
{
    const QString out = folder + "/" + recipe.name;
    QStringList args{"-nostdin", "-y", "-loglevel", "error", "-f", "lavfi", "-i",
                     QStringLiteral("testsrc2=size=%1:rate=%2:duration=1").arg(recipe.size, recipe.rate)};
    // The texts are glued to the end of the sine source, so they begin with its last option and
    // may go on with a filter: "sine=frequency=440:duration=1:" and
    // "sample_rate=48000,aformat=channel_layouts=mono" together make one input.
    const QHash<Sound, QString> sounds{{Sound::Stereo44, "sample_rate=44100,aformat=channel_layouts=stereo"},
                                       {Sound::Mono48, "sample_rate=48000,aformat=channel_layouts=mono"},
                                       {Sound::Stereo48, "sample_rate=48000,aformat=channel_layouts=stereo"},
                                       {Sound::Surround48, "sample_rate=48000,aformat=channel_layouts=5.1"}};
    if (recipe.sound != Sound::None) {
        const QString sine = QStringLiteral("sine=frequency=%1:duration=1:").arg(recipe.tone);
        args << "-f" << "lavfi" << "-i" << sine + sounds.value(recipe.sound);
        // A second track, an octave up, for clips with subtitles (films carry several).
        if (!recipe.subtitles.isEmpty())
            args << "-f" << "lavfi" << "-i" << QStringLiteral("sine=frequency=%1:duration=1:sample_rate=48000").arg(recipe.tone * 2);
    }
    for (int i = 0; i < recipe.subtitles.size(); ++i) {
        const QString srt = out + QStringLiteral(".%1.srt").arg(i);
        QFile file(srt);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        // Each line is shown from 0.2 to 0.8 s of its clip. realJoin expects it 0.2 s after the
        // clip's start in the joined file, so the two numbers must change together.
        file.write(QStringLiteral("1\n00:00:00,200 --> 00:00:00,800\n%1\n").arg(recipe.subtitles[i]).toUtf8());
        file.close();
        args << "-i" << srt;
    }
    // Counts the inputs added above, so that each is mapped once. A film clip has picture, two
    // sounds and one subtitle file, 1 + 2 + 1 = 4; the silent clip has just the picture. A new
    // kind of input has to be added here too, or it is read but not mapped.
    const int inputs = 1 + (recipe.sound != Sound::None ? (recipe.subtitles.isEmpty() ? 1 : 2) : 0) + int(recipe.subtitles.size());
    QList<int> order;
    for (int i = 0; i < inputs; ++i)
        order.append(i);
    // The first two inputs change places, so the file holds sound as stream 0. This needs a recipe
    // with sound, otherwise there is no second entry to swap.
    if (recipe.soundFirst)
        std::swap(order[0], order[1]);
    for (int input : order)
        args << "-map" << QString::number(input);
    args << "-c:v" << "libx264" << "-preset" << "ultrafast" << "-pix_fmt" << "yuv420p" << "-c:a" << "aac";
    // The title goes to the second sound track, which exists only when a recipe has both sound and
    // subtitles. realJoin looks for it in the joined file.
    if (!recipe.subtitles.isEmpty())
        args << "-c:s" << "srt" << "-metadata:s:a:1" << "title=Commentary";
    // A turned clip takes two steps: it is encoded flat under another name, then copied to its
    // real name with the turn added. The copy leaves the pictures as they are, so only the way
    // they are shown changes.
    const QString made = recipe.rotation ? out + ".flat.mp4" : out;
    args << made;
    if (!media::run("ffmpeg", args))
        return false;
    if (!recipe.rotation)
        return true;
    // ffmpeg 5 writes a "rotate" tag of 360 - n as the display matrix of a clockwise turn by n.
    return media::run("ffmpeg", {"-nostdin", "-y", "-loglevel", "error", "-i", made, "-map", "0", "-c", "copy",
                                 "-metadata:s:v:0", QStringLiteral("rotate=%1").arg(360 - recipe.rotation), out});
}

// Runs a command line to its end; a run that does not end within the limit is a failure.
bool runToEnd(const CommandLine &command, QString *output)
{
    QProcess process;
    // ffmpeg writes its messages to standard error. Merged into one channel, they end up in the
    // text that a failed row prints.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(command.program(), command.arguments());
    if (!process.waitForStarted(10000))
        return false;
    // Closing the input gives the process an end of file, so that it cannot sit waiting for keys.
    process.closeWriteChannel();
    if (!process.waitForFinished(120000)) {
        // After the kill it waits for the process to be gone, so the last output can be collected
        // and the object is not destroyed with a process still running.
        process.kill();
        process.waitForFinished();
        *output = "ran without end:\n" + QString::fromUtf8(process.readAll()).right(2000);
        return false;
    }
    *output = QString::fromUtf8(process.readAll());
    // Both are needed: after a crash the exit code alone says nothing reliable.
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Packets are counted instead of decoded frames, which is quicker and gives the same number for
// these H.264 files, with one frame to a packet. If ffprobe fails, the empty text turns into 0,
// and realJoin refuses that.
int frameCount(const QString &path)
{
    QString text;
    media::run("ffprobe", {"-v", "error", "-count_packets", "-select_streams", "v:0", "-show_entries",
                           "stream=nb_read_packets", "-of", "default=noprint_wrappers=1:nokey=1", path},
               &text);
    return text.trimmed().toInt();
}

// The start times of the subtitle lines of a file's first subtitle track, in seconds.
QList<double> subtitleStarts(const QString &path)
{
    QString text;
    // Everything is turned into SRT on standard output, so mov_text from an MP4 and SubRip from
    // Matroska are read by the same pattern. A failed run gives an empty list, which then differs
    // in size from what is expected.
    media::run("ffmpeg", {"-nostdin", "-loglevel", "error", "-i", path, "-map", "0:s:0", "-f", "srt", "-"}, &text);
    QList<double> starts;
    static const QRegularExpression line("(\\d+):(\\d+):(\\d+),(\\d+) -->");
    for (auto match = line.globalMatch(text); match.hasNext();) {
        const auto m = match.next();
        // The parts are hours, minutes, seconds and milliseconds: "00:00:01,200 -->" gives 1.2.
        starts.append(m.captured(1).toInt() * 3600 + m.captured(2).toInt() * 60 + m.captured(3).toInt()
                      + m.captured(4).toInt() / 1000.0);
    }
    return starts;
}

// The first two clips match but for their tone, and most others differ from them in one respect.
// The upright clip differs in rate, sound and turning at once, as a phone's would. The films are
// Matroska so that they can hold SubRip, and the last name has a quote and blanks to test the list
// file.
const QList<ClipRecipe> Clips{
    {.name = "a25.mp4"},
    {.name = "b25.mp4", .tone = 660},
    {.name = "c30.mp4", .rate = "30"},
    {.name = "d2997.mp4", .rate = "30000/1001"},
    {.name = "hd.mp4", .size = "1280x720"},
    {.name = "upright.mp4", .rate = "30000/1001", .sound = Sound::Stereo48, .rotation = 90},
    {.name = "silent.mp4", .sound = Sound::None},
    {.name = "mono48.mp4", .sound = Sound::Mono48},
    {.name = "surround.mp4", .sound = Sound::Surround48},
    {.name = "soundfirst.mp4", .soundFirst = true},
    {.name = "film1.mkv", .subtitles = {"Hello"}},
    {.name = "film2.mkv", .subtitles = {"World"}},
    {.name = "it's a clip.mp4"},
};

} // namespace

void TestJoinPlan::realJoin_data()
{
    // Clips are made before the rows are declared, and only those not yet there. A clip that
    // cannot be made stops this slot, and the message names it.
    for (const ClipRecipe &recipe : Clips)
        if (!QFile::exists(path(recipe.name)))
            QVERIFY2(makeClip(m_dir.path(), recipe), qPrintable(recipe.name));
    // The turned clip must really carry a display matrix, or the rows below prove nothing.
    QCOMPARE(probeMediaNow("ffprobe", path("upright.mp4")).videoStreams().value(0).rotation, 90);

    QTest::addColumn<QStringList>("clips");
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("keepQuality");
    QTest::addColumn<QString>("resize");
    QTest::addColumn<JoinPlan::Method>("method");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("fps");
    QTest::addColumn<int>("sampleRate");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("audioTracks");
    QTest::addColumn<int>("subtitleTracks");

    using M = JoinPlan::Method;
    const QSize wide(640, 360);
    // The columns after the method describe the joined file: size, frame rate, sample rate,
    // layout, and the numbers of sound and subtitle tracks.
    QTest::newRow("matching clips, today's command") << QStringList{"a25.mp4", "b25.mp4"} << "j.mp4" << false << ""
                                                     << M::Concat << wide << 25.0 << 44100 << "stereo" << 1 << 0;
    QTest::newRow("25, 30 and 29.97 fps") << QStringList{"a25.mp4", "c30.mp4", "d2997.mp4"} << "j.mp4" << false << ""
                                          << M::Normalised << wide << 25.0 << 44100 << "stereo" << 1 << 0;
    QTest::newRow("29.97 fps first") << QStringList{"d2997.mp4", "c30.mp4"} << "j.mp4" << false << ""
                                     << M::Normalised << wide << 30000.0 / 1001 << 44100 << "stereo" << 1 << 0;
    QTest::newRow("640x360 then 1280x720") << QStringList{"a25.mp4", "hd.mp4"} << "j.mp4" << false << ""
                                           << M::Normalised << wide << 25.0 << 44100 << "stereo" << 1 << 0;
    QTest::newRow("1280x720 then 640x360") << QStringList{"hd.mp4", "a25.mp4"} << "j.mp4" << false << ""
                                           << M::Normalised << QSize(1280, 720) << 25.0 << 44100 << "stereo" << 1
                                           << 0;
    QTest::newRow("landscape then a phone's upright clip")
        << QStringList{"a25.mp4", "upright.mp4"} << "j.mp4" << false << "" << M::Normalised << wide << 25.0 << 44100
        << "stereo" << 1 << 0;
    // The clip is stored as 640x360 and shown as 360x640, and being first it sets size, rate and
    // sound for the whole. The same clip in second place, in the row above, has to fit into
    // 640x360 instead.
    QTest::newRow("a phone's upright clip first")
        << QStringList{"upright.mp4", "a25.mp4"} << "j.mp4" << false << "" << M::Normalised << QSize(360, 640)
        << 30000.0 / 1001 << 48000 << "stereo" << 1 << 0;
    QTest::newRow("a clip without sound") << QStringList{"a25.mp4", "silent.mp4", "b25.mp4"} << "j.mp4" << false << ""
                                          << M::Normalised << wide << 25.0 << 44100 << "stereo" << 1 << 0;
    QTest::newRow("no sound in the first clip") << QStringList{"silent.mp4", "a25.mp4"} << "j.mp4" << false << ""
                                                << M::Normalised << wide << 25.0 << 48000 << "stereo" << 1 << 0;
    QTest::newRow("44.1 kHz stereo, 48 kHz mono and 5.1")
        << QStringList{"a25.mp4", "mono48.mp4", "surround.mp4"} << "j.mp4" << false << "" << M::Normalised << wide
        << 25.0 << 44100 << "stereo" << 1 << 0;
    QTest::newRow("sound stream first") << QStringList{"a25.mp4", "soundfirst.mp4"} << "j.mp4" << false << ""
                                        << M::Normalised << wide << 25.0 << 44100 << "stereo" << 1 << 0;
    // The box limits the height: 360x640 grows to a height of 720, which makes it 405 wide and,
    // made even, 404.
    QTest::newRow("upright clip resized into 1280x720")
        << QStringList{"upright.mp4", "a25.mp4"} << "j.mp4" << false << "1280x720" << M::Normalised << QSize(404, 720)
        << 30000.0 / 1001 << 48000 << "stereo" << 1 << 0;
    // The first clip has one sound track and no subtitles, yet the result has two and one. Its
    // missing second track has to be filled with silence, and the subtitles must wait until the
    // first film starts. The Matroska row puts the clip without them in the middle.
    QTest::newRow("two sound tracks and subtitles, into MP4")
        << QStringList{"a25.mp4", "film1.mkv", "film2.mkv"} << "j.mp4" << false << "" << M::Normalised << wide << 25.0
        << 44100 << "stereo" << 2 << 1;
    QTest::newRow("two sound tracks and subtitles, into Matroska")
        << QStringList{"film1.mkv", "a25.mp4", "film2.mkv"} << "j.mkv" << false << "" << M::Normalised << wide << 25.0
        << 44100 << "stereo" << 2 << 1;
    QTest::newRow("lossless") << QStringList{"a25.mp4", "b25.mp4", "a25.mp4"} << "j.mp4" << true << ""
                              << M::StreamCopy << wide << 25.0 << 44100 << "stereo" << 1 << 0;
    QTest::newRow("lossless, a quote in a name") << QStringList{"it's a clip.mp4", "a25.mp4"} << "j.mp4" << true << ""
                                                 << M::StreamCopy << wide << 25.0 << 44100 << "stereo" << 1 << 0;
    QTest::newRow("lossless Matroska with subtitles into MP4")
        << QStringList{"film1.mkv", "film2.mkv"} << "j.mp4" << true << "" << M::StreamCopy << wide << 25.0 << 44100
        << "stereo" << 2 << 1;
    QTest::newRow("lossless asked, sizes differ") << QStringList{"a25.mp4", "hd.mp4"} << "j.mp4" << true << ""
                                                  << M::Normalised << wide << 25.0 << 44100 << "stereo" << 1 << 0;
}

void TestJoinPlan::realJoin()
{
    QFETCH(QStringList, clips);
    QFETCH(QString, output);
    QFETCH(bool, keepQuality);
    QFETCH(QString, resize);
    QFETCH(QSize, size);
    QFETCH(double, fps);
    QFETCH(int, audioTracks);
    QFETCH(int, subtitleTracks);

    QTemporaryDir work;
    QVERIFY(work.isValid());
    JoinPlanRequest request;
    request.ffmpegProgram = "ffmpeg";
    request.workFolder = work.path();
    request.output = work.filePath(output);
    // The same order as in the default settings. A fast preset and a high CRF keep the many
    // encodes short; no check looks at picture quality.
    request.settings = {true, "ultrafast", !resize.isEmpty(), resize, "30"};
    request.keepOriginalQuality = keepQuality;
    double total = 0;
    for (const QString &clip : clips) {
        // The request is filled from ffprobe's real findings here, so the planner is also tested
        // on values that the hand-made tables might have wrong.
        request.clips.append({path(clip), probeMediaNow("ffprobe", path(clip))});
        QVERIFY2(request.clips.last().info.readable, qPrintable(clip));
        total += request.clips.last().info.duration;
    }

    const JoinPlan plan = planJoin(request);
    QTEST(plan.method, "method");
    QString why;
    // The files must be on disk before any run starts, since a lossless join reads its clip list
    // from there.
    QVERIFY2(writePlanFiles(plan, &why), qPrintable(why));
    // Runs go one by one in the plan's order and the test stops at the first failure, because a
    // later run may read what an earlier one wrote.
    for (const PlannedRun &run : plan.runs) {
        QString log;
        const bool ran = runToEnd(run.command, &log);
        if (!ran)
            qWarning().noquote() << run.command.display() << "\n" << log.right(3000);
        QVERIFY(ran);
    }
    for (const QString &file : plan.workFiles)
        QVERIFY2(QFile::exists(file), qPrintable(file));

    const MediaInfo joined = probeMediaNow("ffprobe", request.output);
    QVERIFY2(joined.readable, qPrintable(joined.error));
    // The clips one after another: their lengths add up (AAC's padding and frame rounding aside).
    QVERIFY2(qAbs(joined.duration - total) < 0.2,
             qPrintable(QStringLiteral("joined %1 s, clips %2 s").arg(joined.duration).arg(total)));

    QCOMPARE(joined.videoStreams().size(), 1);
    const StreamInfo picture = joined.videoStreams().first();
    // Compared as displayed, so a turn left behind in the joined file would show up as swapped
    // sides.
    QCOMPARE(QSize(picture.displayWidth(), picture.displayHeight()), size);
    QCOMPARE(picture.sampleAspect, QString("1:1"));
    QCOMPARE(picture.pixelFormat, QString("yuv420p"));
    // A copy keeps each clip's own timing, sound a little longer than picture included.
    const double rateTolerance = plan.method == JoinPlan::Method::StreamCopy ? 0.05 : 0.01;
    // The limits are 1 % for an encoded join and 5 % for a copy, at 25 fps 0.25 and 1.25 fps.
    // Either is far too narrow to take 30 for 25.
    QVERIFY2(qAbs(picture.frameRate - fps) < fps * rateTolerance, qPrintable(picture.frameRateText));
    // No frames made up without end: about one per 1/fps of the whole.
    const int frames = frameCount(request.output);
    // A join of 2 s at 25 fps may hold 52 frames at most: 50 and two spare for rounding at the
    // seams. An endless source or repeated frames would go far past that.
    QVERIFY2(frames > 0 && frames <= qCeil(joined.duration * fps) + 2, qPrintable(QString::number(frames)));

    QCOMPARE(joined.audioStreams().size(), audioTracks);
    QTEST(joined.audioStreams().first().sampleRate, "sampleRate");
    QTEST(joined.audioStreams().first().channelLayout, "layout");
    QCOMPARE(joined.subtitleStreams().size(), subtitleTracks);
    // The second sound track keeps its name, as the watermark and the noise removal keep it: a
    // title in Matroska, the handler name players show in MP4. Before: "SoundHandler" in MP4.
    if (audioTracks > 1 && plan.method == JoinPlan::Method::Normalised) {
        const StreamInfo commentary = joined.audioStreams().at(1);
        QCOMPARE(output.endsWith(".mp4") ? commentary.handlerName : commentary.title, QString("Commentary"));
    }
    if (subtitleTracks > 0) {
        QCOMPARE(joined.subtitleStreams().first().codec, output.endsWith(".mp4") ? QString("mov_text") : QString("subrip"));
        // Each clip's line at 0.2 s into that clip.
        QList<double> expected;
        // Walks along the clips and adds up their lengths. With a plain clip before two films of
        // about a second each, the lines are expected near 1.2 and 2.2 s; clips without subtitles
        // move the time on but add no line.
        double start = 0;
        for (const JoinClip &clip : request.clips) {
            if (!clip.info.subtitleStreams().isEmpty())
                expected.append(start + 0.2);
            start += clip.info.duration;
        }
        const QList<double> starts = subtitleStarts(request.output);
        // The sizes are compared first, since the loop below uses one index for both lists.
        QCOMPARE(starts.size(), expected.size());
        for (int i = 0; i < starts.size(); ++i)
            QVERIFY2(qAbs(starts[i] - expected[i]) < 0.1,
                     qPrintable(QStringLiteral("line %1 at %2 s, expected %3 s").arg(i).arg(starts[i]).arg(expected[i])));
    }
    // A copy may neither lose nor add a frame, so the count must be exact. Multiplying the first
    // clip's count is enough because the clips in the lossless rows share rate and length: three
    // of 25 frames make 75.
    if (plan.method == JoinPlan::Method::StreamCopy)
        QCOMPARE(frames, frameCount(request.clips[0].path) * clips.size());
}

// Plans, files and processes need no windows, so the test runs without a display.
QTEST_GUILESS_MAIN(TestJoinPlan)
#include "tst_joinplan.moc"
