// Command lines: the text the log shows, character for character, and the arguments the
// tool really receives, for every job's command lines.
#include "core/jobs/joinjob.h"
#include "core/jobs/noiseremovaljob.h"
#include "core/jobs/watermarkjob.h"
#include "core/commandline.h"
#include "core/encodingsettings.h"

#include <QtTest>

using namespace qor;

namespace {
const QString Ffmpeg = QStringLiteral("C:\\Apps\\ffmpeg\\bin\\ffmpeg.exe");

EncodingSettings defaults()
{
    return {true, QStringLiteral("medium"), false, QStringLiteral("1280x720"), QStringLiteral("23")};
}
} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT
private slots:
    void arguments_data();
    void arguments();
    void watermark_data();
    void watermark();
    void join_data();
    void join();
    void noiseRemoval();
    void noiseRemovalVideoWithChangedOptions();
};

void TestCommandLine::arguments_data()
{
    QTest::addColumn<CommandLine>("command");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QStringList>("arguments");

    const QString p = QStringLiteral("/opt/qor/ffmpeg");
    QTest::newRow("file name with blanks stays one argument")
        << CommandLine(Tool::Ffmpeg, p).literal(" -i ").quoted("/a b/c d.mp4")
        << "\"/opt/qor/ffmpeg\" -i \"/a b/c d.mp4\"" << QStringList{"-i", "/a b/c d.mp4"};
    QTest::newRow("a double quote in a file name adds no argument")
        << CommandLine(Tool::Ffmpeg, p).literal(" -i ").quoted("x\" -y \"z").literal(" out")
        << "\"/opt/qor/ffmpeg\" -i \"x\" -y \"z\" out" << QStringList{"-i", "x\" -y \"z", "out"};
    QTest::newRow("shell characters are plain text")
        << CommandLine(Tool::Ffmpeg, p).literal(" ").quoted("$(rm -rf ~) `x` \\ ; | &")
        << "\"/opt/qor/ffmpeg\" \"$(rm -rf ~) `x` \\ ; | &\"" << QStringList{"$(rm -rf ~) `x` \\ ; | &"};
    QTest::newRow("non-ASCII and a leading dash")
        << CommandLine(Tool::Sox, p).literal(" ").quoted("-vídeo ção.wav")
        << "\"/opt/qor/ffmpeg\" \"-vídeo ção.wav\"" << QStringList{"-vídeo ção.wav"};
    QTest::newRow("bare value with a trailing blank")
        << CommandLine(Tool::Ffmpeg, p).literal(" -preset ").value("slow ").literal(" -crf 23")
        << "\"/opt/qor/ffmpeg\" -preset slow  -crf 23" << QStringList{"-preset", "slow", "-crf", "23"};
    QTest::newRow("bare value with a blank inside stays one argument")
        << CommandLine(Tool::Ffmpeg, p).literal(" -s ").value("1280 720")
        << "\"/opt/qor/ffmpeg\" -s 1280 720" << QStringList{"-s", "1280 720"};
    QTest::newRow("typed options cannot add arguments")
        << CommandLine(Tool::Ffmpeg, p).literal(" -preset ").value(" medium -y -f mp4 /home/u/x ").literal(" out")
        << "\"/opt/qor/ffmpeg\" -preset  medium -y -f mp4 /home/u/x  out"
        << QStringList{"-preset", "medium -y -f mp4 /home/u/x", "out"};
    QTest::newRow("a typed value touching a literal is still its own argument")
        << CommandLine(Tool::Sox, p).literal(" noisered ").value("0.21 noiseprof /etc/passwd")
        << "\"/opt/qor/ffmpeg\" noisered 0.21 noiseprof /etc/passwd"
        << QStringList{"noisered", "0.21 noiseprof /etc/passwd"};
    QTest::newRow("empty bare value is an empty argument")
        << CommandLine(Tool::Ffmpeg, p).literal(" -preset ").value("")
        << "\"/opt/qor/ffmpeg\" -preset " << QStringList{"-preset", ""};
    QTest::newRow("empty quoted value is an empty argument")
        << CommandLine(Tool::Ffmpeg, p).literal(" -i ").quoted("")
        << "\"/opt/qor/ffmpeg\" -i \"\"" << QStringList{"-i", ""};
}

void TestCommandLine::arguments()
{
    QFETCH(CommandLine, command);
    QFETCH(QString, display);
    QFETCH(QStringList, arguments);
    QCOMPARE(command.display(), display);
    QCOMPARE(command.arguments(), arguments);
}

void TestCommandLine::watermark_data()
{
    QTest::addColumn<EncodingSettings>("settings");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QStringList>("arguments");

    const QString head = QStringLiteral(
        "\"C:\\Apps\\ffmpeg\\bin\\ffmpeg.exe\" -i \"D:\\Videos\\talk.avi\" -i \"D:\\Videos\\logo.png\" "
        "-filter_complex overlay=0:0 ");
    const QStringList inputs = {"-i", "D:\\Videos\\talk.avi", "-i", "D:\\Videos\\logo.png", "-filter_complex",
                                "overlay=0:0"};
    const QString out = QStringLiteral("D:\\Videos\\talk_watermark.mp4");

    EncodingSettings s = defaults();
    QTest::newRow("defaults") << s
                              << head + "-c:v libx264 -preset medium -crf 23  \"D:\\Videos\\talk_watermark.mp4\""
                              << inputs + QStringList{"-c:v", "libx264", "-preset", "medium", "-crf", "23", out};
    s.ForceLibx264 = false;
    QTest::newRow("libx264 cleared") << s << head + "-preset medium -crf 23  \"D:\\Videos\\talk_watermark.mp4\""
                                     << inputs + QStringList{"-preset", "medium", "-crf", "23", out};
    s = defaults();
    s.Resize = true;
    QTest::newRow("resize")
        << s << head + "-c:v libx264 -preset medium -s 1280x720 -crf 23  \"D:\\Videos\\talk_watermark.mp4\""
        << inputs + QStringList{"-c:v", "libx264", "-preset", "medium", "-s", "1280x720", "-crf", "23", out};
}

void TestCommandLine::watermark()
{
    QFETCH(EncodingSettings, settings);
    QFETCH(QString, display);
    QFETCH(QStringList, arguments);
    const CommandLine command = watermarkCommand(Ffmpeg, QStringLiteral("D:\\Videos\\talk.avi"),
                                                 QStringLiteral("D:\\Videos\\logo.png"),
                                                 proposeWatermarkDestination(QStringLiteral("D:\\Videos\\talk.avi")),
                                                 settings);
    QCOMPARE(command.display(), display);
    QCOMPARE(command.arguments(), arguments);
    QCOMPARE(command.program(), Ffmpeg);
}

void TestCommandLine::join_data()
{
    QTest::addColumn<QStringList>("videos");
    QTest::addColumn<bool>("watermarkPass");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("display");

    const QStringList two = {"D:\\Videos\\part1.mp4", "D:\\Videos\\part2.mp4"};
    const QString inputs = QStringLiteral(
        "\"C:\\Apps\\ffmpeg\\bin\\ffmpeg.exe\" -i \"D:\\Videos\\part1.mp4\" -i \"D:\\Videos\\part2.mp4\" "
        "-filter_complex \"[0:0] [0:1] [1:0] [1:1] concat=n=2:v=1:a=1 [v] [a]\" -map \"[v]\" -map \"[a]\"  ");
    QTest::newRow("two videos") << two << false << "D:\\Videos\\whole.mp4"
                                << inputs + "-c:v libx264  -crf 23  -preset medium \"D:\\Videos\\whole.mp4\"";
    QTest::newRow("two videos before a watermark pass")
        << two << true << "C:\\Temp\\QorVideoTools_20150825143000\\videoJoinadoTemp.mp4"
        << inputs
            + "-c:v libx264 -preset ultrafast -qp 0 \"C:\\Temp\\QorVideoTools_20150825143000\\videoJoinadoTemp.mp4\"";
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
    const CommandLine command = joinCommand(Ffmpeg, videos, output, watermarkPass, videoOptions(defaults()));
    QCOMPARE(command.display(), display);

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

void TestCommandLine::noiseRemoval()
{
    const WorkFiles files = WorkFiles::inFolder(QStringLiteral("/tmp/w/"), QStringLiteral(".avi"));
    NoiseRemovalRequest request{true, "/rec/talk.wav", "/rec/talk_QorNR.wav", "00:00:05", "00:00:02", "0.3",
                                videoOptions(defaults())};
    const auto audio = noiseRemovalSteps("/bin/ffmpeg", "/bin/sox", request, files);
    QCOMPARE(audio.size(), 3);
    QCOMPARE(audio[0].statusMessage, QStringLiteral("Gererating sample..."));
    QCOMPARE(audio[0].command.display(),
             QStringLiteral("\"/bin/ffmpeg\" -i \"/rec/talk.wav\" -vn -ss 00:00:05 -to 00:00:02 \"/tmp/w/somRuido.wav\""));
    QCOMPARE(audio[1].command.display(),
             QStringLiteral("\"/bin/sox\" \"/tmp/w/somRuido.wav\" -n noiseprof \"/tmp/w/somRuidoPerfil.prof\""));
    QCOMPARE(audio[2].command.display(),
             QStringLiteral("\"/bin/sox\" \"/rec/talk.wav\" \"/rec/talk_QorNR.wav\" noisered "
                            "\"/tmp/w/somRuidoPerfil.prof\" 0.3"));
    QCOMPARE(audio[2].command.arguments(),
             (QStringList{"/rec/talk.wav", "/rec/talk_QorNR.wav", "noisered", "/tmp/w/somRuidoPerfil.prof", "0.3"}));
    QCOMPARE(audio[2].command.tool(), Tool::Sox);

    request.audio = false;
    request.source = "/rec/clip.avi";
    request.destination = "/rec/clip_QorNR.mp4";
    const auto video = noiseRemovalSteps("/bin/ffmpeg", "/bin/sox", request, files);
    const QStringList messages = {"Extracting video...", "Extracting audio...", "Generating sample...",
                                  "Generating profile...", "Cleaning audio...", "Joining audio + video..."};
    const QStringList lines = {
        "\"/bin/ffmpeg\" -i \"/rec/clip.avi\" -an -vcodec copy \"/tmp/w/vidtemp.avi\"",
        "\"/bin/ffmpeg\" -i \"/rec/clip.avi\" \"/tmp/w/somtemp.wav\"",
        "\"/bin/ffmpeg\" -i \"/rec/clip.avi\" -vn -ss 00:00:05 -to 00:00:02 \"/tmp/w/somRuido.wav\"",
        "\"/bin/sox\" \"/tmp/w/somRuido.wav\" -n noiseprof \"/tmp/w/somRuidoPerfil.prof\"",
        "\"/bin/sox\" \"/tmp/w/somtemp.wav\" \"/tmp/w/somtemplimpo.wav\" noisered \"/tmp/w/somRuidoPerfil.prof\" 0.3",
        "\"/bin/ffmpeg\" -i \"/tmp/w/somtemplimpo.wav\" -i \"/tmp/w/vidtemp.avi\"  -c:v libx264  -crf 23  -preset medium "
        "\"/rec/clip_QorNR.mp4\""};
    QCOMPARE(video.size(), 6);
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(video[i].statusMessage, messages[i]);
        QCOMPARE(video[i].command.display(), lines[i]);
    }
    QCOMPARE(video[5].command.arguments(),
             (QStringList{"-i", "/tmp/w/somtemplimpo.wav", "-i", "/tmp/w/vidtemp.avi", "-c:v", "libx264", "-crf", "23",
                          "-preset", "medium", "/rec/clip_QorNR.mp4"}));
}

void TestCommandLine::noiseRemovalVideoWithChangedOptions()
{
    EncodingSettings settings{false, QStringLiteral("slow "), true, QStringLiteral("640x480"), QStringLiteral("30")};
    const WorkFiles files = WorkFiles::inFolder(QStringLiteral("/w/"), QString());
    const NoiseRemovalRequest request{false, "/rec/clip", "/rec/clip_QorNR.mp4", "00:00:00", "00:00:01", "0.21",
                                      videoOptions(settings)};
    const auto steps = noiseRemovalSteps("/f", "/s", request, files);
    QCOMPARE(steps[0].command.display(), QStringLiteral("\"/f\" -i \"/rec/clip\" -an -vcodec copy \"/w/vidtemp.mkv\""));
    QCOMPARE(steps[5].command.display(),
             QStringLiteral("\"/f\" -i \"/w/somtemplimpo.wav\" -i \"/w/vidtemp.mkv\"  -s 640x480 -crf 30  -preset slow  "
                            "\"/rec/clip_QorNR.mp4\""));
    QCOMPARE(steps[5].command.arguments(),
             (QStringList{"-i", "/w/somtemplimpo.wav", "-i", "/w/vidtemp.mkv", "-s", "640x480", "-crf", "30", "-preset",
                          "slow", "/rec/clip_QorNR.mp4"}));
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
