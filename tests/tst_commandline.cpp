// Command lines: the text the log shows, character for character, and the arguments the
// tool really receives, for every job's command lines.
#include "core/join/joinjob.h"
#include "core/jobs/keptstreams.h"
#include "core/jobs/noiseremovaljob.h"
#include "core/jobs/recordingtags.h"
#include "core/jobs/watermarkjob.h"
#include "core/process/commandline.h"
#include "core/media/containercodecs.h"
#include "core/media/encodingsettings.h"
#include "core/media/mediaprobe.h"
#include "core/media/watermarkplacement.h"
#include "core/media/watermarkpreview.h"
#include "support/texts.h"

#include <QtTest>

using namespace qor;

namespace {
// Only compared as text, since the tests in this class build command lines and start no tool. The
// backslashes and the .exe check that a Windows path comes through the display unchanged, inside
// double quotes.
const QString Ffmpeg = QStringLiteral("C:\\Apps\\ffmpeg\\bin\\ffmpeg.exe");

// The fields are filled by position: force libx264, preset, resize, resolution, quality. The
// resolution 1280x720 has no effect while resize is false, so tests that want the fit only switch
// resize on. A new field put in the middle of the struct would shift these values without a word
// from the test.
EncodingSettings defaults()
{
    return {true, QStringLiteral("medium"), false, QStringLiteral("1280x720"), QStringLiteral("23")};
}
} // namespace

// Qt Test runs the private slots in the order declared and calls a slot's _data function first,
// running the slot once per row. The expected command lines are written out in full on purpose: a
// changed blank or a changed order of options is a change in what the log shows, and has to be
// made here too.
class TestCommandLine : public QObject
{
    Q_OBJECT
private slots:
    // The pairing is by name alone: arguments_data feeds arguments. If one of the two is renamed
    // without the other, QFETCH finds no column and the test fails at run time, not at compile
    // time.
    void arguments_data();
    void arguments();
    void watermark_data();
    void watermark();
    void watermarkGraph_data();
    void watermarkGraph();
    void watermarkGraphOnThePictureAsShown_data();
    void watermarkGraphOnThePictureAsShown();
    void recordingTagOptions_data();
    void recordingTagOptions();
    void placedWatermark();
    void namesThatLookLikePatterns_data();
    void namesThatLookLikePatterns();
    void watermarkPreview();
    void keptStreams_data();
    void keptStreams();
    void containerCodecs_data();
    void containerCodecs();
    void join_data();
    void join();
    void noiseRemovalAudio_data();
    void noiseRemovalAudio();
    void noiseRemovalVideo();
    void noiseRemovalVideoWithChangedOptions();
    void spectralCleaning_data();
    void spectralCleaning();
    void noiseRemovalReadsTheSourceAsItIs_data();
    void noiseRemovalReadsTheSourceAsItIs();
    void workFilesPastFourGiB_data();
    void workFilesPastFourGiB();
};

// Each row builds a command from three kinds of piece and gives both results. A literal is split
// at its blanks into arguments, a quoted piece is one argument shown between double quotes, and a
// value is one argument shown bare.
void TestCommandLine::arguments_data()
{
    // Column names and types must match the QFETCH lines in arguments() exactly; Qt checks them
    // only when the test runs. CommandLine has to be known to Qt's meta-type system to be held in
    // a row.
    QTest::addColumn<CommandLine>("command");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QStringList>("arguments");

    const QString p = QStringLiteral("/opt/qor/ffmpeg");
    // The quotes belong to the display only. The argument is the bare path, because the tool gets
    // its arguments as a list and no shell takes quotes off.
    QTest::newRow("file name with blanks stays one argument")
        << CommandLine(Tool::Ffmpeg, p).literal(" -i ").quoted("/a b/c d.mp4")
        << "\"/opt/qor/ffmpeg\" -i \"/a b/c d.mp4\"" << QStringList{"-i", "/a b/c d.mp4"};
    // The display is not reversible: the shown text reads like two quoted names with -y between
    // them, while the list holds the single argument x" -y "z. The display must therefore never be
    // split to get the arguments back.
    QTest::newRow("a double quote in a file name adds no argument")
        << CommandLine(Tool::Ffmpeg, p).literal(" -i ").quoted("x\" -y \"z").literal(" out")
        << "\"/opt/qor/ffmpeg\" -i \"x\" -y \"z\" out" << QStringList{"-i", "x\" -y \"z", "out"};
    QTest::newRow("shell characters are plain text")
        << CommandLine(Tool::Ffmpeg, p).literal(" ").quoted("$(rm -rf ~) `x` \\ ; | &")
        << "\"/opt/qor/ffmpeg\" \"$(rm -rf ~) `x` \\ ; | &\"" << QStringList{"$(rm -rf ~) `x` \\ ; | &"};
    QTest::newRow("non-ASCII and a leading dash")
        << CommandLine(Tool::Sox, p).literal(" ").quoted("-vídeo ção.wav")
        << "\"/opt/qor/ffmpeg\" \"-vídeo ção.wav\"" << QStringList{"-vídeo ção.wav"};
    // The value keeps its trailing blank in the display, next to the leading blank of the
    // following literal, so two blanks stand before -crf. The argument is trimmed to "slow", which
    // is the name the encoder knows.
    QTest::newRow("bare value with a trailing blank")
        << CommandLine(Tool::Ffmpeg, p).literal(" -preset ").value("slow ").literal(" -crf 23")
        << "\"/opt/qor/ffmpeg\" -preset slow  -crf 23" << QStringList{"-preset", "slow", "-crf", "23"};
    // Trimming touches only the ends of a value. The blank inside "1280 720" stays, so the tool
    // gets one odd size instead of a size and a stray output name.
    QTest::newRow("bare value with a blank inside stays one argument")
        << CommandLine(Tool::Ffmpeg, p).literal(" -s ").value("1280 720")
        << "\"/opt/qor/ffmpeg\" -s 1280 720" << QStringList{"-s", "1280 720"};
    // Split at its blanks, this preset would give ffmpeg -y and a second output file. Here the
    // outer blanks are trimmed and the rest stays one argument, which ffmpeg can only read as the
    // name of a preset.
    QTest::newRow("typed options cannot add arguments")
        << CommandLine(Tool::Ffmpeg, p).literal(" -preset ").value(" medium -y -f mp4 /home/u/x ").literal(" out")
        << "\"/opt/qor/ffmpeg\" -preset  medium -y -f mp4 /home/u/x  out"
        << QStringList{"-preset", "medium -y -f mp4 /home/u/x", "out"};
    QTest::newRow("a typed value touching a literal is still its own argument")
        << CommandLine(Tool::Sox, p).literal(" noisered ").value("0.21 noiseprof /etc/passwd")
        << "\"/opt/qor/ffmpeg\" noisered 0.21 noiseprof /etc/passwd"
        << QStringList{"noisered", "0.21 noiseprof /etc/passwd"};
    // The empty argument must stay in the list. If it were dropped, the option after it would be
    // taken as the preset's value and the rest of the line would be read out of step.
    QTest::newRow("empty bare value is an empty argument")
        << CommandLine(Tool::Ffmpeg, p).literal(" -preset ").value("")
        << "\"/opt/qor/ffmpeg\" -preset " << QStringList{"-preset", ""};
    QTest::newRow("empty quoted value is an empty argument")
        << CommandLine(Tool::Ffmpeg, p).literal(" -i ").quoted("")
        << "\"/opt/qor/ffmpeg\" -i \"\"" << QStringList{"-i", ""};
}

// Both forms are checked separately, because either can be right while the other is wrong: a value
// split into two arguments shows the same text as one that is whole.
void TestCommandLine::arguments()
{
    QFETCH(CommandLine, command);
    QFETCH(QString, display);
    QFETCH(QStringList, arguments);
    QCOMPARE(command.display(), display);
    QCOMPARE(command.arguments(), arguments);
}

// The fit-inside filter for 1280x720, as the command lines show it.
static const QString Fit1280x720 = QStringLiteral(
    "scale=trunc(iw*sar/2)*2:ih,setsar=1,scale=1280:720:force_original_aspect_ratio=decrease:force_divisible_by=2,"
    "setsar=1");

// A source with two sound tracks, a text and a picture subtitle, as ffprobe reads it.
static MediaInfo talkWithTracks()
{
    // The codecs are chosen so that containers treat the tracks differently in keptStreams: .mp4
    // takes AAC as it is but has Vorbis encoded, turns SubRip into mov_text and cannot hold the
    // picture subtitle, while .mkv takes them all.
    MediaInfo info;
    info.readable = true;
    info.duration = 10;
    // The index is the stream's number in the file, the one that -map 0:2 names. It is not the
    // count within its type: stream 2 is the second sound track, a:1 in the output.
    const auto stream = [](int index, const char *type, const char *codec, const char *title = "",
                           const char *language = "") {
        StreamInfo s;
        s.index = index;
        s.type = QString::fromLatin1(type);
        s.codec = QString::fromLatin1(codec);
        s.title = QString::fromLatin1(title);
        s.language = QString::fromLatin1(language);
        return s;
    };
    info.streams = {stream(0, "video", "h264"), stream(1, "audio", "aac", "Main", "eng"),
                    stream(2, "audio", "vorbis", "Commentary", "und"), stream(3, "subtitle", "subrip", "", "fra"),
                    stream(4, "subtitle", "hdmv_pgs_subtitle")};
    // To ffmpeg a cover is a second video stream, told apart only by its attached-picture mark.
    // With it in the source, "the video" is no longer clear by type, which is why the commands in
    // keptStreams name stream 0 by number.
    StreamInfo cover = stream(5, "video", "mjpeg");
    cover.attachedPicture = true;
    info.streams.append(cover);
    return info;
}

// The rows share one settings object that is changed as they go on. Each row stores a copy, so the
// order of the changes matters: forceLibx264 stays false for the .avi row too, until the defaults
// are set again.
void TestCommandLine::watermark_data()
{
    QTest::addColumn<EncodingSettings>("settings");
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QStringList>("arguments");

    // Ends just after -filter_complex and its blank, so that a row can go on with a graph that is
    // bare or in quotes. A plain overlay=0:0 is shown bare; a graph with the resize fit in it is
    // shown in quotes.
    const QString head = QStringLiteral(
        "\"C:\\Apps\\ffmpeg\\bin\\ffmpeg.exe\" -i \"D:\\Videos\\talk.avi\" -i \"D:\\Videos\\logo.png\" "
        "-filter_complex ");
    const QStringList inputs = {"-i", "D:\\Videos\\talk.avi", "-i", "D:\\Videos\\logo.png", "-filter_complex"};
    const QString out = QStringLiteral("D:\\Videos\\talk_watermark.mp4");
    // Expected for the .mp4 rows, whether libx264 is forced or not. The two blanks before it in
    // the display come from the pieces being joined; the argument list has no empty entry for
    // them.
    const QString picture = QStringLiteral("-pix_fmt yuv420p -fps_mode:v vfr -enc_time_base:v 1:90000 ");
    const QStringList pictureArguments = {"-pix_fmt", "yuv420p", "-fps_mode:v", "vfr", "-enc_time_base:v", "1:90000"};

    EncodingSettings s = defaults();
    QTest::newRow("defaults")
        << s << out << head + "overlay=0:0 -c:v libx264 -preset medium -crf 23  " + picture + "\"D:\\Videos\\talk_watermark.mp4\""
        << inputs + QStringList{"overlay=0:0", "-c:v", "libx264", "-preset", "medium", "-crf", "23"} + pictureArguments
            + QStringList{out};
    // Only -c:v libx264 goes away. The preset and the quality stay, as ffmpeg's own choice for
    // .mp4 is H.264 as well and takes the same options.
    s.forceLibx264 = false;
    QTest::newRow("libx264 cleared, still H.264 in .mp4")
        << s << out << head + "overlay=0:0 -preset medium -crf 23  " + picture + "\"D:\\Videos\\talk_watermark.mp4\""
        << inputs + QStringList{"overlay=0:0", "-preset", "medium", "-crf", "23"} + pictureArguments + QStringList{out};
    // AVI places frames by their number: no B-frames, no streams moved later for MP3's priming.
    QTest::newRow("libx264 cleared, MPEG-4 in .avi")
        << s << "D:\\Videos\\talk_marked.avi"
        << head + "overlay=0:0 -preset medium -crf 23  -bf 0 -avoid_negative_ts disabled \"D:\\Videos\\talk_marked.avi\""
        << inputs + QStringList{"overlay=0:0", "-preset", "medium", "-crf", "23", "-bf", "0", "-avoid_negative_ts",
                                "disabled", "D:\\Videos\\talk_marked.avi"};
    s = defaults();
    // The fit joins the overlay's chain after a comma instead of being a -vf of its own, because
    // ffmpeg does not allow a simple filter on a stream that comes out of a complex graph. The
    // image is laid at the source's size and shrinks or grows with the picture.
    s.resize = true;
    QTest::newRow("resize: fitted after the overlay")
        << s << out
        << head + "\"overlay=0:0," + Fit1280x720 + "\" -c:v libx264 -preset medium -crf 23  " + picture
            + "\"D:\\Videos\\talk_watermark.mp4\""
        << inputs + QStringList{"overlay=0:0," + Fit1280x720, "-c:v", "libx264", "-preset", "medium", "-crf", "23"}
            + pictureArguments + QStringList{out};
    // resize is still true here. "hd720" cannot be split into a width and a height for the fit
    // filter, so the graph goes back to the plain overlay and the name is handed to ffmpeg with
    // -s, between the preset and the quality.
    s.resolution = "hd720";
    QTest::newRow("resize to a size that is not WxH: left to ffmpeg")
        << s << out
        << head + "overlay=0:0 -c:v libx264 -preset medium -s hd720 -crf 23  " + picture
            + "\"D:\\Videos\\talk_watermark.mp4\""
        << inputs + QStringList{"overlay=0:0", "-c:v", "libx264", "-preset", "medium", "-s", "hd720", "-crf", "23"}
            + pictureArguments + QStringList{out};
}

// No source information is passed, so the command names no streams and maps no tracks. keptStreams
// checks the same builder with a probed source.
void TestCommandLine::watermark()
{
    QFETCH(EncodingSettings, settings);
    QFETCH(QString, destination);
    QFETCH(QString, display);
    QFETCH(QStringList, arguments);
    const CommandLine command = watermarkCommand(Ffmpeg, QStringLiteral("D:\\Videos\\talk.avi"),
                                                 QStringLiteral("D:\\Videos\\logo.png"), destination, settings);
    QCOMPARE(command.display(), display);
    QCOMPARE(command.arguments(), arguments);
    // The program is the bare path that a process would be started with. Only the display puts it
    // in quotes.
    QCOMPARE(command.program(), Ffmpeg);
}

using Position = WatermarkPlacement::Position;

// The defaults mean "leave it alone": no margin, width 0 for the image's own size, opacity 100 for
// no change. Margin, width and opacity are percentages; the margin is taken of the video's height,
// the width of the video's width.
static WatermarkPlacement placed(Position position, double margin = 0, double width = 0, double opacity = 100)
{
    return {position, margin, width, opacity};
}

// The overlay graph for each position, margin, size and opacity.
void TestCommandLine::watermarkGraph_data()
{
    // An empty stream name does not always give a graph without labels. The plain overlay then has
    // none, but a graph with scaling or opacity has to feed its filters by name and uses [0:v] and
    // [1:v].
    QTest::addColumn<WatermarkPlacement>("placement");
    QTest::addColumn<QString>("video"); // the streams named, or empty for ffmpeg's choice
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("graph");

    QTest::newRow("defaults: the plain overlay") << WatermarkPlacement() << "" << "" << "overlay=0:0";
    QTest::newRow("defaults, streams named") << WatermarkPlacement() << "0:v:0" << "1:v" << "[0:v:0][1:v]overlay=0:0";

    // Both lists are in the order of the position grid, left to right and then top to bottom. W
    // and H are the video's size in the overlay filter, w and h the image's.
    const QStringList xs = {"0", "(W-w)/2", "W-w"};
    const QStringList ys = {"0", "(H-h)/2", "H-h"};
    // The margin is a share of the height on both axes, so that it is equally wide at the side and
    // at the top: 5 % of a 1280x720 video is 36 pixels each way. A centred axis has no edge to
    // keep away from and ignores it.
    const QStringList xsWithMargin = {"H*0.05", "(W-w)/2", "W-w-H*0.05"};
    const QStringList ysWithMargin = {"H*0.05", "(H-h)/2", "H-h-H*0.05"};
    // i % 3 is the column and i / 3 the row. For i = 5 that is xs[2] and ys[1], so
    // "overlay=W-w:(H-h)/2", the middle of the right edge. This holds only while the Position
    // values run row by row from the top left.
    for (int i = 0; i < WatermarkPlacement::PositionCount; ++i) {
        const auto position = Position(i);
        const QByteArray name = positionName(position).toUtf8();
        QTest::newRow(name + ", no margin") << placed(position) << "" << ""
                                             << "overlay=" + xs[i % 3] + ":" + ys[i / 3];
        QTest::newRow(name + ", 5 % margin") << placed(position, 5) << "" << ""
                                              << "overlay=" + xsWithMargin[i % 3] + ":" + ysWithMargin[i / 3];
    }
    // Half a percent must not be rounded away: 12.5 becomes the factor 0.125.
    QTest::newRow("margin of 12.5 %") << placed(Position::BottomRight, 12.5) << "" << ""
                                      << "overlay=W-w-H*0.125:H-h-H*0.125";
    // In scale2ref the first input is scaled and the second is the reference, so iw is the video's
    // width and mdar the image's own shape. On a 1280 wide video an image twice as wide as high
    // becomes 320x160. The video comes out again as [base], and has to go into the overlay first,
    // under the image.
    QTest::newRow("a quarter of the width")
        << placed(Position::TopLeft, 0, 25) << "" << ""
        << "[1:v][0:v]scale2ref=w=iw*0.25:h=ow/mdar[sized][base];[base][sized]overlay=0:0";
    // format=rgba comes before the mixer because an image without an alpha channel has nothing for
    // aa to scale. The factor multiplies the image's own alpha, so parts that are clear stay
    // clear.
    QTest::newRow("half opaque") << placed(Position::TopLeft, 0, 0, 50) << "" << ""
                                 << "[1:v]format=rgba,colorchannelmixer=aa=0.5[mark];[0:v][mark]overlay=0:0";
    // The steps follow one another by label: scaled to [sized], faded to [mark], laid on [base].
    // The overlay takes the video from [base], not from its stream name again, because the scaling
    // has already taken that stream in.
    QTest::newRow("everything, streams named")
        << placed(Position::BottomRight, 5, 20, 30) << "0:v:1" << "1:v:0"
        << "[1:v:0][0:v:1]scale2ref=w=iw*0.2:h=ow/mdar[sized][base];"
           "[sized]format=rgba,colorchannelmixer=aa=0.3[mark];[base][mark]overlay=W-w-H*0.05:H-h-H*0.05";
    QTest::newRow("position alone, streams named")
        << placed(Position::Centre) << "0:v:0" << "1:v" << "[0:v:0][1:v]overlay=(W-w)/2:(H-h)/2";
}

// No stream information is given here, so the graphs have no correction for the shape of pixels
// and no HDR mapping. The next test gives the same function a probed picture.
void TestCommandLine::watermarkGraph()
{
    QFETCH(WatermarkPlacement, placement);
    QFETCH(QString, video);
    QFETCH(QString, image);
    QFETCH(QString, graph);
    QCOMPARE(watermarkFilterGraph(placement, video, image), graph);
}

// On pixels that are not square the image is laid as the picture is shown; an HDR picture is
// brought to SDR before the image is laid on it.
void TestCommandLine::watermarkGraphOnThePictureAsShown_data()
{
    QTest::addColumn<WatermarkPlacement>("placement");
    QTest::addColumn<QString>("sampleAspect");
    QTest::addColumn<QString>("transfer");
    QTest::addColumn<QString>("graph");

    // A ratio of 1:1 and the 0:1 that stands for "not known" both give the plain graph, so an
    // ordinary file's command does not change because it was probed.
    QTest::newRow("square pixels: the plain overlay") << WatermarkPlacement() << "1:1" << "" << "overlay=0:0";
    QTest::newRow("unknown shape: square") << WatermarkPlacement() << "0:1" << "" << "overlay=0:0";
    // A pixel of 64:45 is shown wider than it is high, so the image is narrowed first. A logo 64
    // pixels wide is stored in 45 columns, and 45 * 64/45 shows as 64 again. The height needs no
    // change.
    QTest::newRow("16:9 DVD, the image's own size")
        << WatermarkPlacement() << "64:45" << ""
        << "[1:v]scale=w=iw*45/64:h=ih[sized];[0:v][sized]overlay=0:0";
    // On 720x576 the image gets 144 columns, shown as 204.8 wide; the height is worked out from
    // that shown width. The margin is 28.8 lines at the bottom and 28.8 * 45/64 = 20.25 columns at
    // the side, which look equally wide.
    QTest::newRow("16:9 DVD, 20 % wide, 5 % margin")
        << placed(Position::BottomRight, 5, 20) << "64:45" << ""
        << "[1:v][0:v]scale2ref=w=iw*0.2:h=ow*64/45/mdar[sized][base];[base][sized]overlay=W-w-H*0.05*45/64:H-h-H*0.05";
    // The order inside the chain matters: tonemap needs linear light in floating point, so the PQ
    // curve is undone before it and the BT.709 curve put on after it. The overlay then takes [sdr]
    // in place of the video stream, so the image's own colours are not mapped.
    QTest::newRow("PQ: mapped to SDR first")
        << WatermarkPlacement() << "1:1" << "smpte2084"
        << "[0:v]zscale=tin=smpte2084:min=bt2020nc:pin=bt2020:rin=tv:t=linear:npl=100,format=gbrpf32le,zscale=p=bt709,"
           "tonemap=tonemap=hable:desat=0,zscale=t=bt709:m=bt709:r=tv,format=yuv420p[sdr];[sdr][1:v]overlay=0:0";
}

// Only the fields the graph depends on are filled in. QTEST fetches the column named in its second
// argument and compares it with the first, which must have the column's exact type.
void TestCommandLine::watermarkGraphOnThePictureAsShown()
{
    QFETCH(WatermarkPlacement, placement);
    QFETCH(QString, sampleAspect);
    QFETCH(QString, transfer);
    StreamInfo picture;
    picture.type = QStringLiteral("video");
    picture.sampleAspect = sampleAspect;
    picture.colorTransfer = transfer;
    QTEST(watermarkFilterGraph(placement, QString(), QString(), picture), "graph");
}

// The options that keep a recording's date, a phone's tags and its timecode, by destination.
void TestCommandLine::recordingTagOptions_data()
{
    // The options start with a blank because they are added to the end of other options. "lost" is
    // the number of things reported as not kept, not the number of tags.
    QTest::addColumn<QStringList>("tags");
    QTest::addColumn<QString>("timecode"); // of the source's timecode track; empty: it has none
    QTest::addColumn<QString>("destination");
    QTest::addColumn<bool>("tagsMapped");
    QTest::addColumn<QString>("options");
    QTest::addColumn<int>("lost");

    // A date and three keys of Apple's own. The .mp4 and .mov rows need use_metadata_tags for such
    // keys, since ffmpeg's writer for these files otherwise keeps only the tags it knows.
    const QStringList iphone = {"creation_time", "com.apple.quicktime.make", "com.apple.quicktime.model",
                                "com.apple.quicktime.location.ISO6709"};
    QTest::newRow("no such tags: nothing added") << QStringList{"title", "encoder"} << "" << "out.mp4" << false << ""
                                                 << 0;
    QTest::newRow("iPhone .mov into .mp4")
        << iphone << "01:00:00:00" << "out.mp4" << false
        << " -map_metadata 0 -movflags +use_metadata_tags -metadata \"timecode=01:00:00:00\"" << 0;
    // With tagsMapped the command already has a -map_metadata, as noise removal's join step does
    // with "-map_metadata 1". Only the flag for the keys is added, so the input is not named a
    // second time.
    QTest::newRow("already mapped (noise removal)")
        << iphone << "" << "out.mov" << true << " -movflags +use_metadata_tags" << 0;
    // "location" is a tag the .mp4 writer has a place for, so copying the tags is enough and the
    // flag for free keys is left off.
    QTest::newRow("Android's place alone needs no keys") << QStringList{"location", "location-eng"} << "" << "out.mp4"
                                                         << false << " -map_metadata 0" << 0;
    // The timecode of the source is given but no option for it is expected, and nothing is counted
    // as lost either.
    QTest::newRow("into .mkv: tags as they are, no timecode track")
        << iphone << "01:00:00:00" << "out.mkv" << false << " -map_metadata 0" << 0;
    // Four tags give a count of 2: losses are grouped, the date being one and the phone's tags the
    // other. No option is added, not even -map_metadata.
    QTest::newRow("into .avi: both named") << iphone << "" << "out.avi" << false << "" << 2;
    QTest::newRow("into .wmv: the date named") << iphone << "" << "out.wmv" << false << " -map_metadata 0" << 1;
}

// The source is built by hand: a picture, and a data stream with the timecode when the row has
// one. An empty timecode adds no stream at all, which stands for a file without such a track.
void TestCommandLine::recordingTagOptions()
{
    QFETCH(QStringList, tags);
    QFETCH(QString, timecode);
    QFETCH(QString, destination);
    QFETCH(bool, tagsMapped);
    MediaInfo source;
    source.readable = true;
    source.tagNames = tags;
    StreamInfo picture;
    picture.type = QStringLiteral("video");
    source.streams = {picture};
    if (!timecode.isEmpty()) {
        StreamInfo track;
        track.index = 1;
        track.type = QStringLiteral("data");
        track.timecode = timecode;
        source.streams.append(track);
    }
    const RecordingTags kept = recordingTags(source, 0, destination, tagsMapped);
    QTEST(kept.options.piecesText(), "options");
    // The size is cast to int because QTEST compares like with like and the column was added as
    // int; Qt's own size type would not match it.
    QTEST(int(kept.lost.size()), "lost");
}

// Any placement but the default is one quoted argument; the resize fit follows the overlay.
void TestCommandLine::placedWatermark()
{
    // The default placement gives today's command, byte for byte.
    const QString talk = QStringLiteral("D:\\Videos\\talk.avi");
    const QString logo = QStringLiteral("D:\\Videos\\logo.png");
    const QString out = QStringLiteral("D:\\Videos\\talk_watermark.mp4");
    // A placement passed with its defaults and one left out must give equal commands, in the
    // display as well as in the arguments.
    QCOMPARE(watermarkCommand(Ffmpeg, talk, logo, out, defaults(), {}, WatermarkPlacement()),
             watermarkCommand(Ffmpeg, talk, logo, out, defaults()));
    // The comparison above would still pass if both commands changed together. This pins the text
    // itself, with the graph bare and the two blanks after the quality.
    QVERIFY(watermarkCommand(Ffmpeg, talk, logo, out, defaults())
                .display()
                .contains(" -filter_complex overlay=0:0 -c:v libx264 -preset medium -crf 23  "));

    EncodingSettings settings = defaults();
    settings.resize = true;
    const WatermarkPlacement corner = placed(Position::BottomRight, 5, 25, 50);
    // The fit comes after the overlay, so W and H in the placement are the source's size and not
    // 1280x720. Margin and image keep their share of the picture when it is resized.
    const QString graph = "[1:v][0:v]scale2ref=w=iw*0.25:h=ow/mdar[sized][base];"
                          "[sized]format=rgba,colorchannelmixer=aa=0.5[mark];[base][mark]overlay=W-w-H*0.05:H-h-H*0.05,"
        + Fit1280x720;
    const CommandLine command = watermarkCommand(Ffmpeg, talk, logo, out, settings, {}, corner);
    QCOMPARE(command.display(),
             "\"C:\\Apps\\ffmpeg\\bin\\ffmpeg.exe\" -i \"D:\\Videos\\talk.avi\" -i \"D:\\Videos\\logo.png\" "
             "-filter_complex \""
                 + graph
                 + "\" -c:v libx264 -preset medium -crf 23  -pix_fmt yuv420p -fps_mode:v vfr -enc_time_base:v "
                   "1:90000 \"D:\\Videos\\talk_watermark.mp4\"");
    // The two inputs take up arguments 0 to 3, so the graph's option is number 4 and the graph
    // number 5. The graph is whole there, without the quotes of the display.
    QCOMPARE(command.arguments().mid(4, 2), (QStringList{"-filter_complex", graph}));
    // The step run by the job must carry the very command checked above, not one built again with
    // other settings.
    QCOMPARE(watermarkStep(Ffmpeg, talk, logo, out, settings, {}, corner).command, command);
}

// The preview's frame comes from the job's graph.
// A name is the one file it names: an image whose name holds '%' names ffmpeg's image reader
// and its literal pattern type before "-i"; every other name leaves the command as it was.
void TestCommandLine::namesThatLookLikePatterns_data()
{
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("options"); // what stands before the image's "-i"

    // With the pattern type "none" ffmpeg's image reader takes the name letter by letter. The
    // options have to stand before the image's -i, since ffmpeg applies input options to the next
    // input only.
    const QString literal = QStringLiteral("-f image2 -pattern_type none ");
    // Before: ffmpeg read mark1.png for "mark%d.png", and refused "logo%03d.png" as missing.
    QTest::newRow("%d") << "/v/mark%d.png" << literal;
    // The rows show that it is the '%' that counts, not a valid pattern: a doubled one, an unknown
    // letter after it and one on its own all get the options. The .PNG row shows that the
    // extension's case does not matter.
    QTest::newRow("%03d") << "/v/logo%03d.png" << literal;
    QTest::newRow("%%") << "/v/100%%.jpg" << literal;
    QTest::newRow("%s") << "/v/mark%s.PNG" << literal;
    QTest::newRow("a lone %") << "/v/100%.webp" << literal;
    QTest::newRow("ordinary") << "/v/logo.png" << QString();
    QTest::newRow("a protocol's look") << "/v/concat:a.png|b.png" << QString();
    QTest::newRow("an option's look") << "/v/-y.png" << QString();
    // The check looks at the file's own name, not at the folders above it, and only at images: the
    // video with %d in its name gets no options either.
    QTest::newRow("% in the folder only") << "/v/100%/logo.png" << QString();
    QTest::newRow("% in a video's name") << "/v/clip%d.mp4" << QString();
}

void TestCommandLine::namesThatLookLikePatterns()
{
    QFETCH(QString, image);
    QFETCH(QString, options);
    // The video and the destination hold a '%' too, and in all rows they stay as they are. Only
    // the image's input may gain options.
    const CommandLine command = watermarkCommand(Ffmpeg, "/v/talk%d.avi", image, "/v/out%03d.mp4", defaults());
    QCOMPARE(command.display(),
             "\"C:\\Apps\\ffmpeg\\bin\\ffmpeg.exe\" -i \"/v/talk%d.avi\" " + options + "-i \"" + image
                 + "\" -filter_complex overlay=0:0 -c:v libx264 -preset medium -crf 23  -pix_fmt yuv420p -fps_mode:v vfr "
                   "-enc_time_base:v 1:90000 \"/v/out%03d.mp4\"");
    // Skipping empty parts matters for ordinary names: splitting an empty string would otherwise
    // give one empty entry, and the list would start with an argument that the command does not
    // have.
    const QStringList input = options.split(' ', Qt::SkipEmptyParts) + QStringList{"-i", image};
    // mid(2) steps over the video's -i and name. The probe's list is compared from entry 7 on,
    // after its own fixed arguments, so that number must follow if the probe gets or loses an
    // option.
    QCOMPARE(command.arguments().mid(2, input.size()), input);
    // ffprobe reads it the same way.
    QCOMPARE(qor::probeArguments(image).mid(7), input);
}

// The time 12.25 is shown with three decimals and stands before the first -i, so ffmpeg seeks in
// the input instead of decoding up to that point. The one frame goes to standard output as a PPM
// picture, hence the "-" at the end.
void TestCommandLine::watermarkPreview()
{
    const WatermarkPreviewRequest request{"/v/talk.mp4", "/v/logo.png", placed(Position::Centre, 0, 0, 40), 12.25};
    const CommandLine command = WatermarkPreview::command("/f", request);
    QCOMPARE(command.display(),
             QStringLiteral("\"/f\" -nostdin -hide_banner -loglevel error -ss 12.250 -i \"/v/talk.mp4\" -i "
                            "\"/v/logo.png\" -filter_complex \"[1:v]format=rgba,colorchannelmixer=aa=0.4[mark];"
                            "[0:v][mark]overlay=(W-w)/2:(H-h)/2\" -frames:v 1 -an -sn -f image2pipe -c:v ppm -"));
    // Argument 11 is the graph: four entries for the quiet options, two for the time, four for the
    // inputs, then -filter_complex as number 10. Comparing it with the job's own function keeps
    // the preview and the result from drifting apart.
    QCOMPARE(command.arguments().at(11), watermarkFilterGraph(request.placement));
}

void TestCommandLine::keptStreams_data()
{
    // The two jobs number their inputs differently. Noise removal has the cleaned sound as input 0
    // and the source as input 1; the watermark job has the source as input 0 and the image as
    // input 1. So the same subtitle is 1:3 in one and 0:3 in the other.
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QString>("noiseMaps");     // between "-map 1:0" and "-map_metadata 1"
    QTest::addColumn<QString>("watermarkMaps"); // between the preset and the quality
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("coverKept"); // copied as an attached picture, after the picture's options

    // The cleaned sound comes from a work file without the source's tags, so its language and
    // title are written anew. The other tracks are copied and bring their own. The output counts
    // by type: source stream 2 becomes a:1, streams 3 and 4 become s:0 and s:1.
    QTest::newRow(".mkv keeps everything, sound as it is")
        << "/v/out.mkv"
        << " -map 0:a -metadata:s:a:0 \"language=eng\" -metadata:s:a:0 \"title=Main\" -map 1:2 -c:a:1 copy"
           " -map 1:3 -c:s:0 copy -map 1:4 -c:s:1 copy"
        << " -map 0:1 -c:a:0 copy -map 0:2 -c:a:1 copy -map 0:3 -c:s:0 copy -map 0:4 -c:s:1 copy"
        << texts::done({texts::leftOut("the cover picture was left out")}) << false;
    // The second track gets no copy option, which makes ffmpeg encode it. In the watermark job the
    // first track is AAC and untouched, so it is copied. The picture subtitle has no -map and
    // shows up in the status instead.
    QTest::newRow(".mp4: text subtitles as mov_text, titles as handler names, Vorbis encoded")
        << "/v/out.mp4"
        << " -map 0:a -metadata:s:a:0 \"language=eng\" -metadata:s:a:0 \"title=Main\""
           " -metadata:s:a:0 \"handler_name=Main\" -map 1:2 -metadata:s:a:1 \"handler_name=Commentary\""
           " -map 1:3 -c:s:0 mov_text"
        << " -map 0:1 -c:a:0 copy -metadata:s:a:0 \"handler_name=Main\" -map 0:2"
           " -metadata:s:a:1 \"handler_name=Commentary\" -map 0:3 -c:s:0 mov_text"
        << texts::done({texts::jobs("the picture subtitles could not be kept in %1").arg(".mp4")}) << true;
    // Both tracks pass through a filter that drops the first 1105 samples and starts the clock at
    // zero again. A filtered track cannot be copied, so neither has a copy option here. The two
    // subtitles are reported together as one loss.
    QTest::newRow(".avi holds no subtitles")
        << "/v/out.avi"
        << " -map 0:a -filter:a:0 atrim=start_sample=1105,asetpts=PTS-STARTPTS -metadata:s:a:0 \"language=eng\" -metadata:s:a:0 \"title=Main\" -map 1:2"
           " -filter:a:1 atrim=start_sample=1105,asetpts=PTS-STARTPTS"
        << " -map 0:1 -filter:a:0 atrim=start_sample=1105,asetpts=PTS-STARTPTS -map 0:2 -filter:a:1 atrim=start_sample=1105,asetpts=PTS-STARTPTS"
        << texts::done({texts::jobs("the subtitles could not be kept in %1").arg(".avi"),
                        texts::leftOut("the cover picture was left out")})
        << false;
    // Only the first sound track is mapped. The three things left behind appear in the status in a
    // fixed order: sound tracks, subtitles, cover.
    QTest::newRow(".flv holds one sound track and no subtitles")
        << "/v/out.flv"
        << " -map 0:a -metadata:s:a:0 \"language=eng\" -metadata:s:a:0 \"title=Main\""
        << " -map 0:1 -c:a:0 copy"
        << texts::done({texts::jobs("the other sound tracks could not be kept in %1").arg(".flv"),
                        texts::jobs("the subtitles could not be kept in %1").arg(".flv"),
                        texts::leftOut("the cover picture was left out")})
        << false;
}

// Which tracks go where, for both jobs that re-encode a video.
void TestCommandLine::keptStreams()
{
    // One source goes through both jobs, and both must report the same losses. The commands are
    // compared at their start and their end only; the picture options between them depend on the
    // container and have their own test.
    QFETCH(QString, destination);
    QFETCH(QString, noiseMaps);
    QFETCH(QString, watermarkMaps);
    QFETCH(QString, status);
    QFETCH(bool, coverKept);
    const MediaInfo source = talkWithTracks();
    EncodingSettings settings = defaults();
    settings.forceLibx264 = false; // no picture options to read past in .avi and .flv

    // Filled by position: sound only, source, destination, the stretch's start and end, the
    // removal value, the settings. The first field is false, so the last step joins the sound with
    // the picture.
    const NoiseRemovalRequest request{false, "/v/talk.mkv", destination, "0", "1", "0.21", settings};
    const QList<JobStep> steps =
        noiseRemovalSteps("/f", "/s", request, WorkFiles::inFolder(QStringLiteral("/w/")), source);
    const QString noise = steps.last().command.display();
    // The source has a cover picture besides its video: both jobs name the video by its number.
    const QString noiseHead = QStringLiteral("\"/f\" -i \"/w/somtemplimpo.wav\" -i \"/v/talk.mkv\" -map 1:0");
    QVERIFY2(noise.startsWith(noiseHead + noiseMaps + " -map_metadata 1  -crf 23 "), qPrintable(noise));
    QCOMPARE(doneText(noiseRemovalLosses(request, source)), status);
    // The cover is the output's second picture, so its options are numbered v:1. The encoder
    // options before it apply to every picture stream, and this later, more exact option keeps the
    // cover from being encoded as a video.
    const QString cover = QStringLiteral(" -c:v:1 copy -disposition:v:1 attached_pic \"%1\"").arg(destination);
    // Comparing with coverKept checks both ways: the cover must be the last thing before the
    // destination in .mp4, and must not be there in the other kinds.
    QCOMPARE(noise.endsWith(QStringLiteral(" -map 1:5") + cover), coverKept);

    const QString watermark =
        watermarkCommand("/f", "/v/talk.mkv", "/v/logo.png", destination, settings, source).display();
    // A copied cover needs the graph's output named: ffmpeg maps no other video beside an unnamed one.
    const QString watermarkHead =
        QStringLiteral("\"/f\" -i \"/v/talk.mkv\" -i \"/v/logo.png\" -filter_complex ")
        + (coverKept ? QStringLiteral("\"[0:0][1:v:0]overlay=0:0[picture]\" -map [picture]")
                     : QStringLiteral("\"[0:0][1:v:0]overlay=0:0\""))
        + QStringLiteral(" -preset medium");
    QCOMPARE(watermark.endsWith(QStringLiteral(" -map 0:5") + cover), coverKept);
    QVERIFY2(watermark.startsWith(watermarkHead + watermarkMaps + " -crf 23 "), qPrintable(watermark));
    // The qor:: is needed: inside this class the plain name is the test's own slot, which hides
    // the free function.
    QCOMPARE(doneText(qor::keptStreams(source, 0, destination).lost), status);
}

void TestCommandLine::containerCodecs_data()
{
    // Two kinds of answer stand in one row. A refused destination has its text in "refusal" and no
    // picture options, but can still have sound options, as these are worked out from the
    // extension alone.
    QTest::addColumn<QString>("destination");
    QTest::addColumn<bool>("forced");
    QTest::addColumn<double>("frameRate");
    QTest::addColumn<QString>("options"); // after the common options
    QTest::addColumn<QString>("sound");   // for a join, whose sound is all encoded
    QTest::addColumn<QString>("refusal");

    // The text must equal the one in the program letter for letter, as it is the key for the
    // translation. Its %1 is the extension and %2 the codecs the container can hold.
    const QString cannotHoldH264 = QCoreApplication::translate(
        "qor::ContainerCodecs", "%1 files cannot hold H.264, which \"Force libx264\" asks for; they hold %2 pictures. "
                                "Clear \"Force libx264\", or choose .mp4 or .mkv.");
    QTest::newRow(".mp4: ffmpeg's own choice") << "/v/a.mp4" << false << 25.0 << "" << "" << "";
    // No option is expected here although libx264 is forced, because -c:v libx264 is among the
    // common options. This function returns only what the container needs on top of them.
    QTest::newRow(".mp4, libx264 forced") << "/v/a.mp4" << true << 25.0 << "" << "" << "";
    // -b:v 0 goes with the -crf of the common options: without it libvpx-vp9 takes the quality as
    // a limit under a target bit rate, not as constant quality.
    QTest::newRow(".webm: VP9 at the slider's quality, Opus")
        << "/v/a.webm" << false << 25.0 << " -c:v libvpx-vp9 -b:v 0 -row-mt 1" << " -c:a libopus" << "";
    QTest::newRow(".webm, libx264 forced: refused")
        << "/v/a.webm" << true << 25.0 << "" << " -c:a libopus"
        << cannotHoldH264.arg(".webm", QCoreApplication::translate("qor::OutputContainer", "VP8, VP9 or AV1"));
    QTest::newRow(".3gp: H.264 and AAC") << "/v/a.3gp" << false << 25.0 << " -c:v libx264" << " -c:a aac" << "";
    // MPEG-2 has a fixed list of frame rates, and the lowest is 24000/1001, about 23.976. So 15
    // frames a second cannot be written as they are and move up to that one.
    QTest::newRow(".mpg at 15 fps: MPEG-2 at the nearest rate it has")
        << "/v/a.mpg" << false << 15.0 << " -c:v mpeg2video -q:v 5 -r 24000/1001" << "" << "";
    // 30000/1001 is on MPEG-2's list, so no -r is added. The capital letters of .VOB check that
    // the extension is compared without regard to case.
    QTest::newRow(".vob at 29.97 fps") << "/v/a.VOB" << false << 30000.0 / 1001 << " -c:v mpeg2video -q:v 5" << ""
                                       << "";
    QTest::newRow(".mpg, libx264 forced: refused")
        << "/v/a.mpg" << true << 25.0 << "" << ""
        << cannotHoldH264.arg(".mpg", QCoreApplication::translate("qor::OutputContainer", "MPEG-1 or MPEG-2"));
    // An unknown extension is refused before any work is done, so the user does not wait for a job
    // that ffmpeg would end with an error about the format.
    QTest::newRow("an unknown kind: refused") << "/v/a.xyz" << false << 25.0 << "" << ""
                                              << QCoreApplication::translate(
                                                     "qor::ContainerCodecs",
                                                     "Cannot write %1 files: choose .mp4, .mkv, .mov, .webm or .avi.")
                                                     .arg(".xyz");
    // The message names the file without its folder: "/v/talk" is shown as "talk".
    QTest::newRow("no extension: refused")
        << "/v/talk" << false << 25.0 << "" << ""
        << QCoreApplication::translate(
               "qor::ContainerCodecs",
               "\"%1\" has no extension: add one, such as .mp4, to say what kind of file to write.")
               .arg("talk");
}

// The codecs a video result gets by its kind of file, and the kinds refused before work.
void TestCommandLine::containerCodecs()
{
    // The three functions are checked side by side on one destination. Only the refusal and the
    // picture options need the settings, since forcing libx264 is what makes .webm and .mpg
    // impossible.
    QFETCH(QString, destination);
    QFETCH(bool, forced);
    QFETCH(double, frameRate);
    EncodingSettings settings = defaults();
    settings.forceLibx264 = forced;
    QTEST(containerPictureOptions(settings, destination, frameRate).piecesText(), "options");
    QTEST(containerSoundOptions(destination).piecesText(), "sound");
    QTEST(destinationContainerProblem(settings, destination), "refusal");
}

void TestCommandLine::join_data()
{
    QTest::addColumn<QStringList>("videos");
    QTest::addColumn<bool>("watermarkPass");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("display");

    const QStringList two = {"D:\\Videos\\part1.mp4", "D:\\Videos\\part2.mp4"};
    // The graph takes stream 0 of each file as the picture and stream 1 as the sound, in the
    // files' order. concat needs them in pairs, all streams of one file before those of the next.
    // The two blanks at the end belong to the shown text.
    const QString inputs = QStringLiteral(
        "\"C:\\Apps\\ffmpeg\\bin\\ffmpeg.exe\" -i \"D:\\Videos\\part1.mp4\" -i \"D:\\Videos\\part2.mp4\" "
        "-filter_complex \"[0:0] [0:1] [1:0] [1:1] concat=n=2:v=1:a=1 [v] [a]\" -map \"[v]\" -map \"[a]\"  ");
    QTest::newRow("two videos") << two << false << "D:\\Videos\\whole.mp4"
                                << inputs + "-c:v libx264  -crf 23  -preset medium \"D:\\Videos\\whole.mp4\"";
    // The joined file is only an input for the watermark step. Its picture is encoded without loss
    // (-qp 0) and as fast as possible, at the price of a large file, so that the quality is
    // reduced once and not twice.
    QTest::newRow("two videos before a watermark pass")
        << two << true << "C:\\Temp\\QorVideoTools_20150825143000\\videoJoinadoTemp.mp4"
        << inputs
            + "-c:v libx264 -preset ultrafast -qp 0 \"C:\\Temp\\QorVideoTools_20150825143000\\videoJoinadoTemp.mp4\"";
    // One file is not a special case: the graph is the same with n=1, and the video is encoded
    // like any other join.
    QTest::newRow("one video") << QStringList{"a.mp4"} << false << "b.mp4"
                               << "\"C:\\Apps\\ffmpeg\\bin\\ffmpeg.exe\" -i \"a.mp4\" -filter_complex \"[0:0] [0:1] "
                                  "concat=n=1:v=1:a=1 [v] [a]\" -map \"[v]\" -map \"[a]\"  -c:v libx264  -crf 23  "
                                  "-preset medium \"b.mp4\"";
}

void TestCommandLine::join()
{
    QFETCH(QStringList, videos);
    QFETCH(bool, watermarkPass);
    QFETCH(QString, output);
    QFETCH(QString, display);
    // The user's options are passed in both cases. In the pass before a watermark the expected
    // line has none of them, as they apply to the final encoding.
    const CommandLine command = concatFilterJoinCommand(Ffmpeg, videos, output, watermarkPass, videoOptions(defaults()));
    QCOMPARE(command.display(), display);

    // The arguments are built up here piece by piece and not taken from the display, so the
    // doubled blanks of the log text cannot turn into empty arguments unseen. The labels [v] and
    // [a] are plain here, in quotes only in the log.
    QStringList expected;
    for (const QString &video : videos)
        expected << "-i" << video;
    expected << "-filter_complex" << joinFilterGraph(int(videos.size())) << "-map" << "[v]" << "-map" << "[a]";
    if (watermarkPass)
        expected << "-c:v" << "libx264" << "-preset" << "ultrafast" << "-qp" << "0";
    else
        expected << "-c:v" << "libx264" << "-crf" << "23" << "-preset" << "medium";
    expected << output;
    QCOMPARE(command.arguments(), expected);
}

// The extension decides the number of steps. For .wav and .flac sox writes the result itself, four
// steps; for .m4a it writes a work file and ffmpeg encodes that as a fifth.
void TestCommandLine::noiseRemovalAudio_data()
{
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("lines");

    // The three steps common to the rows: the whole sound, the noise stretch cut from the source,
    // and the profile sox makes of that stretch. The cleaning step needs the first and the third
    // file, so this order cannot change.
    const QStringList head = {
        "\"/bin/ffmpeg\" -i \"/rec/talk.mp3\" -map 0:a:0 \"/tmp/w/somtemp.wav\"",
        "\"/bin/ffmpeg\" -i \"/rec/talk.mp3\" -map 0:a:0 -ss 00:00:05 -to 00:00:02 \"/tmp/w/somRuido.wav\"",
        "\"/bin/sox\" \"/tmp/w/somRuido.wav\" -n noiseprof \"/tmp/w/somRuidoPerfil.prof\""};
    // The texts are keys for the translation and are compared letter for letter, so any change of
    // wording or spelling has to be made here and in the job together.
    const QStringList messages =
        texts::jobs({"Extracting audio...", "Gererating sample...", "Generating profile...", "Cleaning audio..."});
    QTest::newRow("sox writes the WAV")
        << "/rec/talk_QorNR.wav" << messages
        << head + QStringList{"\"/bin/sox\" -S \"/tmp/w/somtemp.wav\" \"/rec/talk_QorNR.wav\" noisered "
                              "\"/tmp/w/somRuidoPerfil.prof\" 0.3"};
    // Capital letters in the extension must not send the file through ffmpeg: .FLAC is written by
    // sox like .flac.
    QTest::newRow("sox writes FLAC")
        << "/rec/talk.FLAC" << messages
        << head + QStringList{"\"/bin/sox\" -S \"/tmp/w/somtemp.wav\" \"/rec/talk.FLAC\" noisered "
                              "\"/tmp/w/somRuidoPerfil.prof\" 0.3"};
    QTest::newRow("ffmpeg encodes what sox cannot write")
        << "/rec/talk_QorNR.m4a" << messages + QStringList{texts::jobs("Encoding audio...")}
        << head + QStringList{"\"/bin/sox\" -S \"/tmp/w/somtemp.wav\" \"/tmp/w/somtemplimpo.wav\" noisered "
                              "\"/tmp/w/somRuidoPerfil.prof\" 0.3",
                              "\"/bin/ffmpeg\" -i \"/tmp/w/somtemplimpo.wav\" \"/rec/talk_QorNR.m4a\""};
}

void TestCommandLine::noiseRemovalAudio()
{
    QFETCH(QString, destination);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, lines);
    // The folder is given with its closing slash, and the work files' names follow it directly.
    const WorkFiles files = WorkFiles::inFolder(QStringLiteral("/tmp/w/"));
    const NoiseRemovalRequest request{true, "/rec/talk.mp3", destination, "00:00:05", "00:00:02", "0.3", defaults()};
    // Without a probed source the commands stay at their simplest: no bit depth for the work file,
    // and no padding and trimming in sox's step.
    const auto steps = noiseRemovalSteps("/bin/ffmpeg", "/bin/sox", request, files);
    // The sizes are compared first because the loop indexes lines and messages by the step's
    // number. QCOMPARE leaves the function on a mismatch, so the loop is not reached with lists of
    // different lengths.
    QCOMPARE(steps.size(), lines.size());
    for (int i = 0; i < steps.size(); ++i) {
        QCOMPARE(steps[i].statusMessage, messages[i]);
        QCOMPARE(steps[i].command.display(), lines[i]);
    }
    QCOMPARE(steps[3].command.tool(), Tool::Sox);
    QCOMPARE(steps[3].command.arguments(),
             (QStringList{"-S", "/tmp/w/somtemp.wav", steps.size() == 4 ? destination : "/tmp/w/somtemplimpo.wav", "noisered",
                          "/tmp/w/somRuidoPerfil.prof", "0.3"}));
}

void TestCommandLine::noiseRemovalVideo()
{
    const WorkFiles files = WorkFiles::inFolder(QStringLiteral("/tmp/w/"));
    const NoiseRemovalRequest request{false, "/rec/clip.avi", "/rec/clip_QorNR.mp4", "00:00:05", "00:00:02", "0.3",
                                      defaults()};
    const auto video = noiseRemovalSteps("/bin/ffmpeg", "/bin/sox", request, files);
    const QStringList messages = texts::jobs({"Extracting audio...", "Generating sample...", "Generating profile...",
                                              "Cleaning audio...", "Joining audio + video..."});
    // For a video the extraction adds aresample, which fills gaps with silence and starts the
    // sound at time 0. The cleaned WAV has no timestamps, so a gap left out here would put the
    // sound ahead of the picture from there on. 1:V takes the videos but no cover pictures.
    const QStringList lines = {
        "\"/bin/ffmpeg\" -i \"/rec/clip.avi\" -map 0:a:0 -af aresample=async=1:first_pts=0 \"/tmp/w/somtemp.wav\"",
        "\"/bin/ffmpeg\" -i \"/rec/clip.avi\" -map 0:a:0 -ss 00:00:05 -to 00:00:02 \"/tmp/w/somRuido.wav\"",
        "\"/bin/sox\" \"/tmp/w/somRuido.wav\" -n noiseprof \"/tmp/w/somRuidoPerfil.prof\"",
        "\"/bin/sox\" -S \"/tmp/w/somtemp.wav\" \"/tmp/w/somtemplimpo.wav\" noisered \"/tmp/w/somRuidoPerfil.prof\" 0.3",
        "\"/bin/ffmpeg\" -i \"/tmp/w/somtemplimpo.wav\" -i \"/rec/clip.avi\" -map 1:V -map 0:a -map_metadata 1  "
        "-c:v libx264  -crf 23  -preset medium -pix_fmt yuv420p -fps_mode:v vfr -enc_time_base:v 1:90000 "
        "\"/rec/clip_QorNR.mp4\""};
    QCOMPARE(video.size(), 5);
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(video[i].statusMessage, messages[i]);
        QCOMPARE(video[i].command.display(), lines[i]);
    }
    // The list has no empty entries, although the display has two blanks in two places.
    QCOMPARE(video[4].command.arguments(),
             (QStringList{"-i", "/tmp/w/somtemplimpo.wav", "-i", "/rec/clip.avi", "-map", "1:V", "-map", "0:a",
                          "-map_metadata", "1", "-c:v", "libx264", "-crf", "23", "-preset", "medium", "-pix_fmt",
                          "yuv420p", "-fps_mode:v", "vfr", "-enc_time_base:v", "1:90000", "/rec/clip_QorNR.mp4"}));
}

void TestCommandLine::noiseRemovalVideoWithChangedOptions()
{
    // The preset ends with a blank, as it can when typed. The log shows it, which gives two blanks
    // before -bf, while the argument is plain "slow".
    EncodingSettings settings{false, QStringLiteral("slow "), true, QStringLiteral("640x480"), QStringLiteral("30")};
    const WorkFiles files = WorkFiles::inFolder(QStringLiteral("/w/"));
    const NoiseRemovalRequest request{false, "/rec/clip", "/rec/clip_QorNR.avi", "00:00:00", "00:00:01", "0.21",
                                      settings};
    const auto steps = noiseRemovalSteps("/f", "/s", request, files);
    // The picture is first brought to square pixels and then fitted inside the size, not
    // stretched. A 720x576 video with 64:45 pixels becomes 1024x576 and then 640x360, since
    // 640/1024 is a smaller factor than 480/576. The width is rounded down to an even number for
    // the encoder.
    const QString fit = QStringLiteral(
        "scale=trunc(iw*sar/2)*2:ih,setsar=1,scale=640:480:force_original_aspect_ratio=decrease:force_divisible_by=2,"
        "setsar=1");
    // There is no overlay in this job, so the fit is a simple -vf. libx264 is not forced and no
    // codec is named; the .avi gets its own options in place of the pixel format and frame timing
    // of .mp4.
    QCOMPARE(steps[4].command.display(),
             QStringLiteral("\"/f\" -i \"/w/somtemplimpo.wav\" -i \"/rec/clip\" -map 1:V -map 0:a -filter:a:0 atrim=start_sample=1105,asetpts=PTS-STARTPTS -map_metadata 1  -vf \"")
                 + fit + QStringLiteral("\" -crf 30  -preset slow  -bf 0 -avoid_negative_ts disabled \"/rec/clip_QorNR.avi\""));
    QCOMPARE(steps[4].command.arguments(),
             (QStringList{"-i", "/w/somtemplimpo.wav", "-i", "/rec/clip", "-map", "1:V", "-map", "0:a", "-filter:a:0",
                          "atrim=start_sample=1105,asetpts=PTS-STARTPTS", "-map_metadata", "1", "-vf", fit, "-crf", "30",
                          "-preset", "slow", "-bf", "0", "-avoid_negative_ts", "disabled", "/rec/clip_QorNR.avi"}));
}

// The spectral cleaner is a filter in ffmpeg and needs no sample file and no profile, so three
// steps replace sox's four or five. The lines are compared whole.
void TestCommandLine::spectralCleaning_data()
{
    QTest::addColumn<bool>("audio");
    QTest::addColumn<QString>("destination");
    QTest::addColumn<int>("cleaner"); // Cleaner
    QTest::addColumn<bool>("steady"); // the suggestion's judgement of the noise, when there is one
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("lines");

    // The source is known to have 24 bits, so the work file is given that format by name; ffmpeg
    // would otherwise write a 16-bit WAV.
    const QString extract = "\"/bin/ffmpeg\" -i \"/rec/talk.wav\" -map 0:a:0 -c:a pcm_s24le \"/tmp/w/somtemp.wav\"";
    // afftdn listens to the stretch first (played ahead of the sound), and the output is cut by
    // the stretch and afftdn's delay (1200 samples at 48 kHz) so that it lines up with the source.
    const QString sampled = "\"/bin/ffmpeg\" -i \"/tmp/w/somtemp.wav\" -filter_complex \"[0:a]asplit[noise][sound];"
                            "[noise]atrim=start_sample=240000:end_sample=336000,asetpts=PTS-STARTPTS[heard];"
                            "[heard][sound]concat=n=2:v=0:a=1,asendcmd=c='0 afftdn sn start;2.000000 afftdn sn stop',"
                            "apad=pad_len=1200,afftdn=nf=-41.5:nr=6.0,atrim=start_sample=97200,"
                            "asetpts=PTS-STARTPTS\" -c:a pcm_s24le \"/tmp/w/somtemplimpo.wav\"";
    // Only the filter's delay is cut here: 1200 samples are added at the end and 1200 dropped at
    // the start, so the length stays the same. In the sampled graph the stretch from 5 s to 7 s at
    // 48 kHz is samples 240000 to 336000. Its 96000 samples play first, so the cut is 96000 + 1200
    // = 97200.
    const QString unsampled = "\"/bin/ffmpeg\" -i \"/tmp/w/somtemp.wav\" -filter_complex \"[0:a]apad=pad_len=1200,"
                              "afftdn=nf=-41.5:nr=6.0,atrim=start_sample=1200,asetpts=PTS-STARTPTS\" -c:a pcm_s24le "
                              "\"/tmp/w/somtemplimpo.wav\"";
    // The WAV keeps the source's 24 bits, as sox's own WAV does.
    const QString encode = "\"/bin/ffmpeg\" -i \"/tmp/w/somtemplimpo.wav\" -c:a pcm_s24le \"/rec/talk_QorNR.wav\"";
    const QStringList audioMessages = texts::jobs({"Extracting audio...", "Cleaning audio...", "Encoding audio..."});
    QTest::newRow("spectral: sound, the stretch sampled")
        << true << "/rec/talk_QorNR.wav" << int(Cleaner::Spectral) << true << audioMessages
        << QStringList{extract, sampled, encode};
    // Bursts of noise do not give the filter a fair picture to learn from, so the graph has no
    // sampling and relies on the measured level in nf alone.
    QTest::newRow("spectral: a noise that is not steady is not sampled")
        << true << "/rec/talk_QorNR.wav" << int(Cleaner::Spectral) << false << audioMessages
        << QStringList{extract, unsampled, encode};
    // Expects the very line of the row with the spectral cleaner chosen by hand, although the
    // request's own value differs; see the test below.
    QTest::newRow("automatic follows the suggestion's cleaner and value")
        << true << "/rec/talk_QorNR.wav" << int(Cleaner::Automatic) << true << audioMessages
        << QStringList{extract, sampled, encode};
    QTest::newRow("spectral: video")
        << false << "/rec/talk_QorNR.mkv" << int(Cleaner::Spectral) << true
        << texts::jobs({"Extracting audio...", "Cleaning audio...", "Joining audio + video..."})
        << QStringList{"\"/bin/ffmpeg\" -i \"/rec/talk.wav\" -map 0:a:0 -af aresample=async=1:first_pts=0 -c:a "
                       "pcm_s24le \"/tmp/w/somtemp.wav\"",
                       sampled,
                       // The picture comes back as it does after sox's cleaning.
                       "\"/bin/ffmpeg\" -i \"/tmp/w/somtemplimpo.wav\" -i \"/rec/talk.wav\" -map 1:V -map 0:a "
                       "-map_metadata 1  -c:v libx264  -crf 23  -preset medium -pix_fmt yuv420p -fps_mode:v vfr "
                       "-enc_time_base:v 1:90000 \"/rec/talk_QorNR.mkv\""};
}

// To find the graph in the list, the expected line is cut at its double quotes. Field 1 is the
// program, field 3 the input and field 5 the graph.
void TestCommandLine::spectralCleaning()
{
    QFETCH(bool, audio);
    QFETCH(QString, destination);
    QFETCH(int, cleaner);
    QFETCH(bool, steady);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, lines);
    // The sample rate turns the stretch's times into sample numbers, and the bit depth gives the
    // work files' format. If either is changed here, the numbers in the expected lines change with
    // it.
    MediaInfo source;
    source.readable = true;
    StreamInfo sound;
    sound.type = QStringLiteral("audio");
    sound.codec = QStringLiteral("pcm_s24le");
    sound.sampleRate = 48000;
    sound.channels = 2;
    sound.bitDepth = 24;
    source.streams = {sound};
    NoiseRemovalRequest request{audio, "/rec/talk.wav", destination, "00:00:05", "00:00:07", "0.1", defaults()};
    request.cleaner = Cleaner(cleaner);
    // The level measured in the noise stretch, which appears in the graph as nf=-41.5.
    request.stretchDb = -41.5;
    // Automatic is given a suggestion of the noise profile's value, spectral's wins: it must follow it.
    if (request.cleaner == Cleaner::Automatic)
        request.removalValue = QStringLiteral("0.3");
    request.suggestion = CleaningSuggestion{Cleaner::Spectral, 0.1, 25,
                                            steady ? NoiseSteadiness::Steady : NoiseSteadiness::Bursts};
    // sox's path is passed as always, but no step may use it; the check of the tool in the loop
    // makes sure of that.
    const auto steps = noiseRemovalSteps("/bin/ffmpeg", "/bin/sox", request, WorkFiles::inFolder("/tmp/w/"), source);
    QCOMPARE(steps.size(), lines.size());
    for (int i = 0; i < steps.size(); ++i) {
        QCOMPARE(steps[i].statusMessage, messages[i]);
        QCOMPARE(steps[i].command.display(), lines[i]);
        QVERIFY(steps[i].command.tool() == Tool::Ffmpeg);
    }
    // The graph is one argument, whatever blanks it holds.
    QVERIFY(steps[1].command.arguments().contains(lines[1].section('"', 5, 5)));
    // The value named is the one really used. In the automatic row that is the suggestion's 0.1,
    // not the 0.3 in the request. value(0) gives an empty text for an empty list, so the
    // comparison fails instead of the program stopping.
    const QString done = texts::tr("qor::Jobs", "cleaned by ffmpeg's spectral cleaner at %1").arg("0.1");
    QCOMPARE(noiseRemovalLosses(request, source).value(0), done);
}

namespace {

// A source as ffprobe reads it: one sound track (and a picture), in a file of the given format.
MediaInfo sourceOfFormat(const QString &format, const QString &soundCodec, bool picture)
{
    // Only a file with a picture gets a start time other than zero, over an hour in, as a piece of
    // a broadcast can have. The picture starts 0.05 s after the file and the sound together with
    // it, so an offset taken from the wrong one would show.
    MediaInfo info;
    info.readable = true;
    info.formatName = format;
    info.duration = 20.4;
    info.startTime = picture ? 3600.6 : 0;
    if (picture) {
        StreamInfo video;
        video.index = 0;
        video.type = QStringLiteral("video");
        video.codec = QStringLiteral("mpeg2video");
        video.width = 720;
        video.height = 576;
        video.startTime = 3600.65;
        info.streams << video;
    }
    StreamInfo sound;
    sound.index = picture ? 1 : 0;
    sound.type = QStringLiteral("audio");
    sound.codec = soundCodec;
    sound.sampleRate = 8000;
    sound.channels = 1;
    sound.duration = 20.4;
    sound.startTime = info.startTime;
    info.streams << sound;
    return info;
}

} // namespace

// The rows check how the source is opened: by which tool, from which time and with which offset.
// Each gives only the beginnings of the steps it is about.
void TestCommandLine::noiseRemovalReadsTheSourceAsItIs_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("codec");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<QString>("start");
    // Valid times are reckoned anew when the stretch is sought. " 7" to "9.5 " starts ffmpeg at
    // second 6, and the cut is 7 - 6 = 1 to 9.5 - 6 = 3.5. In the late row 2:55:00.5 starts it at
    // 2:54:59, which leaves 1.5 to 3.125. Text that is not a time, like "2,5x", is passed on as
    // typed.
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("removal");
    // The length of the extracted work file, or -1 when it is not known. With a length, sox adds
    // 4096 samples of silence before the cleaning and trims the result back to it, so the end of
    // the sound is not lost; with -1 neither effect is in the command.
    QTest::addColumn<double>("workSeconds");
    QTest::addColumn<QStringList>("lines"); // the steps' commands that start with these, in order; empty to skip

    // sox reads a call's silence compression, which ffmpeg's decoder cannot; the sample is cut
    // from what sox decoded.
    QTest::newRow("AMR call: sox decodes it")
        << "/rec/call.amr" << "amr" << "amr_nb" << false << "1" << "2,5x" << "0.21" << -1.0
        << QStringList{"\"/bin/sox\" -t amr-nb \"/rec/call.amr\" \"/tmp/w/somtemp.wav\"",
                       "\"/bin/ffmpeg\" -i \"/tmp/w/somtemp.wav\" -map 0:a:0 -ss 1 -to 2,5x \"/tmp/w/somRuido.wav\""};
    // The checked values, as ffmpeg and sox read them; the work file's length as decoded.
    QTest::newRow("typed values as the tools read them")
        << "/rec/call.amr" << "amr" << "amr_nb" << false << " 7" << "9.5 " << " .5" << 8.0
        << QStringList{"\"/bin/sox\" -t amr-nb",
                       "\"/bin/ffmpeg\" -ss 00:00:06 -i \"/tmp/w/somtemp.wav\" -map 0:a:0 -ss 1 -to 3.5 "
                       "\"/tmp/w/somRuido.wav\"",
                       "",
                       "\"/bin/sox\" -S \"/tmp/w/somtemp.wav\" \"/rec/call_QorNR.wav\" pad 0 4096s noisered "
                       "\"/tmp/w/somRuidoPerfil.prof\" 0.5 trim 0 8.000000"};
    // A late stretch is sought in the input: ffmpeg starts on the whole second one to two before
    // it and cuts it from there; within the first second it cuts from the file's start.
    QTest::newRow("late stretch: sought in the input")
        << "/rec/talk.mkv" << "matroska,webm" << "aac" << false << "2:55:00.5" << "2:55:02.125" << "0.21" << -1.0
        << QStringList{"", "\"/bin/ffmpeg\" -ss 02:54:59 -i \"/rec/talk.mkv\" -map 0:a:0 -ss 1.5 -to 3.125 "
                           "\"/tmp/w/somRuido.wav\""};
    // From 0.4 s there is no whole second at least one second earlier, so no seek is made and the
    // times stay counted from the file's start, written out in full.
    QTest::newRow("stretch in the first second: from the start")
        << "/rec/talk.mkv" << "matroska,webm" << "aac" << false << "0.4" << "1.9" << "0.21" << -1.0
        << QStringList{"", "\"/bin/ffmpeg\" -i \"/rec/talk.mkv\" -map 0:a:0 -ss 00:00:00.4 -to 00:00:01.9 "
                           "\"/tmp/w/somRuido.wav\""};
    // The file format is "amr" here as well. It is the codec, amr_wb against amr_nb, that decides
    // which tool decodes.
    QTest::newRow("wideband AMR stays with ffmpeg")
        << "/rec/call.awb" << "amr" << "amr_wb" << false << "1" << "2" << "0.21" << -1.0
        << QStringList{"\"/bin/ffmpeg\" -i \"/rec/call.awb\" -map 0:a:0"};
    // ffmpeg counts both the work sound's time and the picture's from the file's start.
    QTest::newRow("transport stream: the file's start is the origin")
        << "/rec/tv.ts" << "mpegts" << "mp2" << true << "1" << "2" << "0.21" << 20.0
        << QStringList{"\"/bin/ffmpeg\" -itsoffset 0.000001 -i \"/rec/tv.ts\" -map 0:a:0 -af "
                       "aresample=async=1:first_pts=0 \"/tmp/w/somtemp.wav\"",
                       "", "",
                       "\"/bin/sox\" -S \"/tmp/w/somtemp.wav\" \"/tmp/w/somtemplimpo.wav\" pad 0 4096s noisered "
                       "\"/tmp/w/somRuidoPerfil.prof\" 0.21 trim 0 20.000000",
                       "\"/bin/ffmpeg\" -i \"/tmp/w/somtemplimpo.wav\" -itsoffset 0.000001 -i \"/rec/tv.ts\" -map 1:V"};
    // The MPEG program stream of a DVD gets the same tiny offset as the transport stream, on the
    // extraction too, so that sound and picture are counted from one origin.
    QTest::newRow("DVD: the same")
        << "/rec/dvd.vob" << "mpeg" << "ac3" << true << "1" << "2" << "0.21" << -1.0
        << QStringList{"\"/bin/ffmpeg\" -itsoffset 0.000001 -i \"/rec/dvd.vob\""};
    // The source has the same late start as the two rows above, and still no offset is expected:
    // the format's name decides, not the start time.
    QTest::newRow("Matroska: no offset")
        << "/rec/talk.mkv" << "matroska,webm" << "aac" << true << "1" << "2" << "0.21" << -1.0
        << QStringList{"\"/bin/ffmpeg\" -i \"/rec/talk.mkv\" -map 0:a:0 -af"};
}

void TestCommandLine::noiseRemovalReadsTheSourceAsItIs()
{
    QFETCH(QString, source);
    QFETCH(QString, format);
    QFETCH(QString, codec);
    QFETCH(bool, picture);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, removal);
    QFETCH(double, workSeconds);
    QFETCH(QStringList, lines);

    // The name must come out as the rows expect it: "/rec/call.amr" gives "/rec/call_QorNR.wav".
    // The extension follows from the picture, and with it the number of steps.
    const QString destination = QFileInfo(source).path() + "/" + QFileInfo(source).completeBaseName()
        + (picture ? "_QorNR.mp4" : "_QorNR.wav");
    const NoiseRemovalRequest request{!picture, source, destination, start, end, removal, defaults()};
    const auto steps = noiseRemovalSteps("/bin/ffmpeg", "/bin/sox", request, WorkFiles::inFolder("/tmp/w/"),
                                         sourceOfFormat(format, codec, picture), workSeconds);
    // At least as many steps as lines, since a row may stop after the step it is about. An empty
    // line fits any step, because every text starts with the empty text.
    QVERIFY(steps.size() >= lines.size());
    for (int i = 0; i < lines.size(); ++i)
        QVERIFY2(steps[i].command.display().startsWith(lines[i]), qPrintable(steps[i].command.display()));
}

void TestCommandLine::workFilesPastFourGiB_data()
{
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QString>("codec");
    // 0 stands for a codec without a bit depth of its own, such as AAC. Its work files are 16-bit;
    // the 24-bit FLAC rows have pcm_s24le in the extraction and three bytes a sample in the
    // reckoning.
    QTest::addColumn<int>("bitDepth");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("rate");
    // The size is seconds * rate * channels * bytes. The MP3 row has 12600 * 44100 * 2 * 2 =
    // 2,222,640,000 bytes, well under the limit, and passes it only when doubled: 4,445,280,000.
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QStringList>("lines"); // the steps' starts, "" for one not compared

    // Holds the opening quote as well as the folder, so each expected name has to add its own
    // closing quote.
    const QString w = QStringLiteral("\"/tmp/w/");
    // 16-bit stereo at 44.1 kHz passes 4 GiB at 6 h 45 min 57 s.
    QTest::newRow("16-bit stereo, 6 h 40 min: WAV")
        << "/rec/talk_QorNR.m4a" << "aac" << 0 << 2 << 44100 << 24000.0 << "mov,mp4,m4a,3gp,3g2,mj2"
        << QStringList{"\"/bin/ffmpeg\" -i \"/rec/talk.m4a\" -map 0:a:0 " + w + "somtemp.wav\"", "", "",
                       "\"/bin/sox\" -S " + w + "somtemp.wav\" " + w + "somtemplimpo.wav\" pad",
                       "\"/bin/ffmpeg\" -i " + w + "somtemplimpo.wav\" \"/rec/talk_QorNR.m4a\""};
    // The two rows stand on either side of the limit of 4,294,967,296 bytes. At 176,400 bytes a
    // second, 24000 s make 4,233,600,000 and 24600 s make 4,339,440,000. A WAV has 32-bit sizes in
    // its header; W64 has 64-bit ones.
    QTest::newRow("16-bit stereo, 6 h 50 min: W64")
        << "/rec/talk_QorNR.m4a" << "aac" << 0 << 2 << 44100 << 24600.0 << "mov,mp4,m4a,3gp,3g2,mj2"
        << QStringList{"\"/bin/ffmpeg\" -i \"/rec/talk.m4a\" -map 0:a:0 " + w + "somtemp.w64\"", "", "",
                       "\"/bin/sox\" -S " + w + "somtemp.w64\" " + w + "somtemplimpo.w64\" pad",
                       "\"/bin/ffmpeg\" -i " + w + "somtemplimpo.w64\" \"/rec/talk_QorNR.m4a\""};
    // The recording: 5.1 for three hours, 5.7 GB of 16-bit sound.
    QTest::newRow("5.1, 3 hours, into a video: W64")
        << "/rec/film_QorNR.mp4" << "ac3" << 0 << 6 << 48000 << 10800.0 << "matroska,webm"
        << QStringList{"\"/bin/ffmpeg\" -i \"/rec/film.mkv\" -map 0:a:0 -af aresample=async=1:first_pts=0 " + w
                           + "somtemp.w64\"",
                       "", "", "\"/bin/sox\" -S " + w + "somtemp.w64\" " + w + "somtemplimpo.w64\" pad",
                       "\"/bin/ffmpeg\" -i " + w + "somtemplimpo.w64\" -i \"/rec/film.mkv\" -map 1:V"};
    // A length guessed from the bit rate is taken twice over.
    QTest::newRow("MP3 of 3 h 30 min, its length guessed: W64")
        << "/rec/talk_QorNR.m4a" << "mp3" << 0 << 2 << 44100 << 12600.0 << "mp3"
        << QStringList{"\"/bin/ffmpeg\" -i \"/rec/talk.mp3\" -map 0:a:0 " + w + "somtemp.w64\""};
    // sox writes a .wav's sizes in 32 bits: ffmpeg writes the result, as RF64 once it passes 4 GiB.
    QTest::newRow("24-bit 8 channels at 96 kHz, 1 h 40 min, to .wav: ffmpeg writes RF64")
        << "/rec/take_QorNR.wav" << "flac" << 24 << 8 << 96000 << 6000.0 << "flac"
        << QStringList{"\"/bin/ffmpeg\" -i \"/rec/take.flac\" -map 0:a:0 -c:a pcm_s24le " + w + "somtemp.w64\"",
                       "", "", "\"/bin/sox\" -S " + w + "somtemp.w64\" " + w + "somtemplimpo.w64\" pad",
                       "\"/bin/ffmpeg\" -i " + w + "somtemplimpo.w64\" -rf64 auto \"/rec/take_QorNR.wav\""};
    // The work files are still W64, but the result goes straight from sox to the .flac, as FLAC
    // has no such size field. That leaves four steps where the .wav needs a fifth.
    QTest::newRow("the same to .flac: sox writes it")
        << "/rec/take_QorNR.flac" << "flac" << 24 << 8 << 96000 << 6000.0 << "flac"
        << QStringList{"", "", "", "\"/bin/sox\" -S " + w + "somtemp.w64\" \"/rec/take_QorNR.flac\" pad"};
}

void TestCommandLine::workFilesPastFourGiB()
{
    QFETCH(QString, destination);
    QFETCH(QString, codec);
    QFETCH(int, bitDepth);
    QFETCH(int, channels);
    QFETCH(int, rate);
    QFETCH(double, seconds);
    QFETCH(QString, format);
    QFETCH(QStringList, lines);

    // The extension .mp4 marks the one row with a video. It decides the kind of job, whether a
    // picture stream is put in the source and the sound's index.
    const bool picture = destination.endsWith(".mp4");
    const QString extension = format == "matroska,webm" ? "mkv" : format == "mp3" ? "mp3" : format == "flac" ? "flac" : "m4a";
    // Takes the six characters of "_QorNR" off again, so "/rec/talk_QorNR.m4a" read from an MP3
    // gives "/rec/talk.mp3". A row whose destination lacks that ending would get a wrong source
    // name.
    const QString source = "/rec/" + QFileInfo(destination).completeBaseName().chopped(6) + "." + extension;
    MediaInfo info;
    info.readable = true;
    info.formatName = format;
    info.duration = seconds;
    if (picture) {
        StreamInfo video;
        video.type = "video";
        video.codec = "h264";
        video.width = 1920;
        video.height = 1080;
        info.streams << video;
    }
    StreamInfo sound;
    sound.index = picture ? 1 : 0;
    sound.type = "audio";
    sound.codec = codec;
    sound.duration = seconds;
    sound.bitDepth = bitDepth;
    sound.sampleRate = rate;
    sound.channels = channels;
    info.streams << sound;

    const NoiseRemovalRequest request{!picture, source, destination, "1", "2", "0.21", defaults()};
    // The extension of the work files is settled here, before the steps are built, so that each
    // step that writes a file and each that reads it use the same name. The 1 matches the one
    // second between the stretch's start and end below.
    const WorkFiles files = WorkFiles::inFolder("/tmp/w/").sizedFor(info, picture, 1);
    const auto steps = noiseRemovalSteps("/bin/ffmpeg", "/bin/sox", request, files, info, seconds);
    // A row with four lines is the one where sox writes the result and no step follows. The others
    // have five steps even when they list fewer lines, as the MP3 row does.
    QCOMPARE(steps.size(), lines.size() == 4 ? 4 : 5);
    for (int i = 0; i < lines.size(); ++i)
        QVERIFY2(steps[i].command.display().startsWith(lines[i]), qPrintable(steps[i].command.display()));
    // The sample stays a WAV: one second of it is small.
    QVERIFY(steps[1].command.display().endsWith("somRuido.wav\""));
}

// Starts a QCoreApplication without a GUI, which is enough for command lines and translated texts
// and lets the test run without a display. A test that needs a widget or a pixmap cannot be added
// to this class.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
