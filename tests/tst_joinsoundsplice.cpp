// The lossless join's copied AAC sound: where each clip is laid so that its first sample falls
// on its first picture, from what the read of the clips' first sound packets says.

#include "core/join/joinplan.h"
#include "support/texts.h"

#include <QtTest>

#include <cmath>

using namespace qor;

namespace {

constexpr int Frame = 1024;

struct ClipShape
{
    double seconds = 2.0;     // picture and sound alike
    int sampleRate = 48000;
    QString frameRate = "25/1";
    QString layout = "stereo";
    double soundStart = 0;    // after the picture
    QString profile = "LC";
    bool chapters = false;    // one chapter mark over the whole clip
    QString extra;            // a third stream: "subtitle", "timecode", "data" (with chapters: their track)
};

MediaInfo clipOf(const ClipShape &shape)
{
    StreamInfo picture;
    picture.index = 0;
    picture.type = "video";
    picture.codec = "h264";
    picture.profile = "High";
    picture.width = 1280;
    picture.height = 720;
    picture.sampleAspect = "1:1";
    picture.pixelFormat = "yuv420p";
    picture.frameRateText = shape.frameRate;
    const QStringList parts = shape.frameRate.split('/');
    picture.frameRate = parts.value(0).toDouble() / parts.value(1).toDouble();
    picture.duration = shape.seconds;
    StreamInfo sound;
    sound.index = 1;
    sound.type = "audio";
    sound.codec = "aac";
    sound.profile = shape.profile;
    sound.sampleRate = shape.sampleRate;
    sound.channelLayout = shape.layout;
    sound.channels = shape.layout == "mono" ? 1 : 2;
    sound.startTime = shape.soundStart;
    sound.duration = shape.seconds - shape.soundStart;
    MediaInfo info;
    info.readable = true;
    info.duration = shape.seconds;
    info.formatName = "mov,mp4,m4a,3gp,3g2,mj2";
    info.streams = {picture, sound};
    if (shape.extra == "subtitle") {
        StreamInfo text;
        text.index = 2;
        text.type = "subtitle";
        text.codec = "mov_text";
        info.streams.append(text);
    } else if (!shape.extra.isEmpty()) {
        StreamInfo data;
        data.index = 2;
        data.type = "data";
        data.codec = "bin_data";
        if (shape.extra == "timecode")
            data.timecode = "01:00:00:00";
        info.streams.append(data);
    }
    if (shape.chapters) {
        info.chapters = 1;
        info.chapterMarks = {{0, shape.seconds, "Scene"}};
    }
    return info;
}

JoinPlanRequest requestOf(const QList<ClipShape> &shapes, const QString &output = "/out/joined.mp4")
{
    JoinPlanRequest request;
    request.ffmpegProgram = "/usr/bin/ffmpeg";
    request.output = output;
    request.workFolder = "/work";
    request.settings = {true, "medium", false, "1280x720", "23"};
    request.keepOriginalQuality = true;
    for (int i = 0; i < shapes.size(); ++i)
        request.clips.append({QStringLiteral("/clips/clip %1.mp4").arg(i + 1), clipOf(shapes[i])});
    return request;
}

// One clip's entry in the joining list, read back.
struct Entry
{
    double duration = -1;
    double outpoint = -1; // -1: none
};

QList<Entry> entriesOf(const QString &list)
{
    QList<Entry> entries;
    for (const QString &line : list.split('\n')) {
        if (line.startsWith("file "))
            entries.append(Entry());
        else if (line.startsWith("duration "))
            entries.last().duration = line.mid(9).toDouble();
        else if (line.startsWith("outpoint "))
            entries.last().outpoint = line.mid(9).toDouble();
    }
    return entries;
}

// The read that starts beside the reads of the clips, from their paths alone, is the one the plan
// asks for once they are read: the same list and the same command.
void verifyReadAheadIsTheRead(const JoinPlanRequest &request)
{
    JoinPlanRequest paths = request;
    for (JoinClip &clip : paths.clips)
        clip.info = MediaInfo();
    const std::optional<SoundStartsRead> ahead = soundStartsReadAhead(paths, "/usr/bin/ffprobe");
    const std::optional<SoundStartsRead> read = soundStartsRead(request, "/usr/bin/ffprobe");
    if (!read)
        return;
    QVERIFY(ahead);
    QCOMPARE(ahead->list.path, read->list.path);
    QCOMPARE(ahead->list.contents, read->list.contents);
    QCOMPARE(ahead->command.display(), read->command.display());
}

} // namespace

Q_DECLARE_METATYPE(QList<ClipShape>)

class TestJoinSoundSplice : public QObject
{
    Q_OBJECT
private slots:
    void primingReadFromTheFirstPackets_data();
    void primingReadFromTheFirstPackets();
    void copiedSoundStartsOnEachPicture_data();
    void copiedSoundStartsOnEachPicture();
    void otherwiseTheSoundIsEncodedAgain_data();
    void otherwiseTheSoundIsEncodedAgain();
};

void TestJoinSoundSplice::primingReadFromTheFirstPackets_data()
{
    QTest::addColumn<int>("sampleRate");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QList<int>>("priming");

    // ffprobe marks each clip's first packet with its side data: "-1024," and an empty line.
    QTest::newRow("ffmpeg's encoder, 48 kHz") << 48000 << QByteArray("-1024,\n\n0\n1024\n47998976,\n\n48000000\n")
                                             << QList<int>{1024, 1024};
    QTest::newRow("Apple's encoder, then ffmpeg's, 44.1 kHz")
        << 44100 << QByteArray("-2112,\n\n-1088\n-64\n960\n44098976,\n\n44100000\n") << QList<int>{2112, 1024};
    QTest::newRow("a warning among the packets")
        << 48000 << QByteArray("[aac @ 0x5581] Could not update timestamps\n-1024,\n47998976,\n") << QList<int>{1024, 1024};
    QTest::newRow("no packet of the second clip") << 48000 << QByteArray("-1024,\n0\n1024\n") << QList<int>();
    QTest::newRow("no answer") << 48000 << QByteArray() << QList<int>();
    QTest::newRow("a sound that starts after its clip") << 48000 << QByteArray("-1024,\n48004800,\n") << QList<int>();
    QTest::newRow("more priming than any encoder puts")
        << 48000 << QByteArray("-1024,\n47990000,\n") << QList<int>();
}

void TestJoinSoundSplice::primingReadFromTheFirstPackets()
{
    QFETCH(int, sampleRate);
    QFETCH(QByteArray, output);
    ClipShape shape;
    shape.sampleRate = sampleRate;
    const JoinPlanRequest request = requestOf({shape, shape});
    const std::optional<SoundStartsRead> read = soundStartsRead(request, "/usr/bin/ffprobe");
    QVERIFY(read);
    QCOMPARE(read->list.path, QString("/work/qorjoin-soundstarts.txt"));
    QCOMPARE(read->command.arguments().join(' '),
             QString("-v error -f concat -safe 0 -i /work/qorjoin-soundstarts.txt -select_streams a:0 "
                     "-show_entries packet=pts -of csv=p=0"));
    QTEST(soundPrimingOf(request, output), "priming");
    verifyReadAheadIsTheRead(request);
}

void TestJoinSoundSplice::copiedSoundStartsOnEachPicture_data()
{
    QTest::addColumn<QList<ClipShape>>("clips");
    QTest::addColumn<QList<int>>("priming");
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("keepsLength"); // every joint within a sound frame of the clips' lengths

    const ClipShape two;
    ClipShape shorter;
    shorter.seconds = 1.52;
    QTest::newRow("2 clips, 48 kHz") << QList<ClipShape>{two, two} << QList<int>{1024, 1024} << "/out/j.mp4" << true;
    QTest::newRow("5 clips of two lengths") << QList<ClipShape>{two, shorter, two, shorter, shorter}
                                            << QList<int>(5, 1024) << "/out/j.mp4" << true;
    ClipShape second;
    second.seconds = 1.0;
    second.sampleRate = 44100;
    QTest::newRow("300 clips of 1 s, 44.1 kHz") << QList<ClipShape>(300, second) << QList<int>(300, 1024)
                                                << "/out/j.mp4" << true;
    ClipShape mono = second;
    mono.layout = "mono";
    mono.seconds = 3.7;
    QTest::newRow("mono, 44.1 kHz, into .mov") << QList<ClipShape>(4, mono) << QList<int>(4, 1024) << "/out/j.mov" << true;
    ClipShape ntsc;
    ntsc.frameRate = "30000/1001";
    ntsc.seconds = 1001.0 / 30000 * 97;
    // Apple's priming, longer than a picture, holds each joint's last picture a little longer.
    QTest::newRow("29.97 fps, Apple's and ffmpeg's priming")
        << QList<ClipShape>{ntsc, ntsc, ntsc, ntsc} << QList<int>{2112, 1024, 2112, 2112} << "/out/j.mp4" << false;
    ClipShape sixty;
    sixty.frameRate = "60/1";
    sixty.seconds = 1.3;
    QTest::newRow("60 fps at 48 kHz") << QList<ClipShape>(3, sixty) << QList<int>(3, 1024) << "/out/j.mp4" << false;
    QTest::newRow("into Matroska") << QList<ClipShape>(3, two) << QList<int>(3, 1024) << "/out/j.mkv" << true;
    ClipShape timed = two;
    timed.extra = "timecode";
    QTest::newRow("a camera's timecode track, one packet")
        << QList<ClipShape>(3, timed) << QList<int>(3, 1024) << "/out/j.mov" << true;
    ClipShape book = two;
    book.extra = "data";
    book.chapters = true;
    QTest::newRow("chapters, and the track .mp4 keeps them in")
        << QList<ClipShape>(2, book) << QList<int>(2, 1024) << "/out/j.mp4" << true;
}

// Each clip's first sample falls on its first picture: the next clip's priming begins where the
// frames kept of the one before end, at a frame's edge; no picture is cut, and the last one before
// a joint is held at most a picture and a sound frame longer; and with the usual priming no joint
// lies more than a sound frame from where the clips' lengths put it, however many there are.
void TestJoinSoundSplice::copiedSoundStartsOnEachPicture()
{
    QFETCH(QList<ClipShape>, clips);
    QFETCH(QList<int>, priming);
    QFETCH(QString, output);
    QFETCH(bool, keepsLength);
    JoinPlanRequest request = requestOf(clips, output);
    QVERIFY(soundStartsRead(request, "/usr/bin/ffprobe"));
    verifyReadAheadIsTheRead(request);
    request.soundPriming = priming;

    const JoinPlan plan = planJoin(request);
    QCOMPARE(plan.method, JoinPlan::Method::StreamCopy);
    QCOMPARE(plan.statusText(), "(" + texts::jobs("joined without re-encoding") + ")");
    const QString arguments = plan.runs.last().command.arguments().join(' ');
    QVERIFY2(arguments.contains(" -c copy -copyts ") && !arguments.contains("-c:a"), qPrintable(arguments));

    const QList<Entry> entries = entriesOf(QString::fromUtf8(plan.files[0].contents));
    QCOMPARE(entries.size(), clips.size());
    const int rate = clips.first().sampleRate;
    double start = 0;  // seconds
    double wanted = 0; // by the clips' lengths
    for (int i = 0; i + 1 < clips.size(); ++i) {
        const double frame = 1.0 / clips[i].frameRate.section('/', 0, 0).toDouble()
            * clips[i].frameRate.section('/', 1, 1).toDouble();
        QVERIFY2(entries[i].outpoint > clips[i].seconds - frame,
                 qPrintable(QStringLiteral("clip %1 loses its last picture").arg(i + 1)));
        // The first frame left out, in samples of the clip's own time, and its edge.
        const qint64 leftOut = qint64(std::ceil(entries[i].outpoint * rate));
        QCOMPARE((leftOut + priming[i]) % Frame, 0);
        const qint64 nextStart = std::llround((start + entries[i].duration) * rate);
        QCOMPARE(nextStart - priming[i + 1], std::llround(start * rate) + leftOut);
        QVERIFY2((entries[i].duration - clips[i].seconds) * rate <= frame * rate + Frame,
                 qPrintable(QStringLiteral("clip %1 held %2 ms").arg(i + 1).arg((entries[i].duration - clips[i].seconds) * 1000)));
        start += entries[i].duration;
        wanted += clips[i].seconds;
        if (keepsLength)
            QVERIFY2(std::abs(start - wanted) * rate <= Frame,
                     qPrintable(QStringLiteral("clip %1 is %2 ms off").arg(i + 2).arg((start - wanted) * 1000)));
    }
    QCOMPARE(entries.last().outpoint, -1.0);
    QVERIFY(std::abs(plan.totalSeconds - (start + clips.last().seconds)) < 1e-6);
}

void TestJoinSoundSplice::otherwiseTheSoundIsEncodedAgain_data()
{
    QTest::addColumn<QList<ClipShape>>("clips");
    QTest::addColumn<QList<int>>("priming");
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("read"); // whether the join reads the clips' sound starts first

    const ClipShape two;
    QTest::newRow("the priming not read") << QList<ClipShape>{two, two} << QList<int>() << "/out/j.mp4" << true;
    ClipShape chaptered;
    chaptered.frameRate = "60/1";
    chaptered.seconds = 1.3;
    chaptered.chapters = true;
    QTest::newRow("60 fps with chapters, which the joints would leave behind")
        << QList<ClipShape>(3, chaptered) << QList<int>(3, 1024) << "/out/j.mp4" << true;
    ClipShape late;
    late.soundStart = 0.3;
    QTest::newRow("a clip whose sound starts late")
        << QList<ClipShape>{two, late, two} << QList<int>(3, 1024) << "/out/j.mp4" << false;
    // The outpoint would end a clip at a subtitle past it, before the sound frames still wanted.
    ClipShape subtitled = two;
    subtitled.extra = "subtitle";
    QTest::newRow("clips with subtitles") << QList<ClipShape>(2, subtitled) << QList<int>(2, 1024) << "/out/j.mp4"
                                          << false;
    // A data track of packets all along (a GoPro's GPS), one of them maybe past the outpoint.
    ClipShape gps = two;
    gps.extra = "data";
    QTest::newRow("a track of GPS data") << QList<ClipShape>(2, gps) << QList<int>(2, 1024) << "/out/j.mp4" << false;
    ClipShape he;
    he.profile = "HE-AAC";
    QTest::newRow("HE-AAC, whose frames are longer") << QList<ClipShape>(2, he) << QList<int>(2, 2048) << "/out/j.mp4"
                                                     << false;
    QTest::newRow("AVI, which keeps no frame times") << QList<ClipShape>{two, two} << QList<int>{1024, 1024}
                                                     << "/out/j.avi" << false;
}

void TestJoinSoundSplice::otherwiseTheSoundIsEncodedAgain()
{
    QFETCH(QList<ClipShape>, clips);
    QFETCH(QList<int>, priming);
    QFETCH(QString, output);
    JoinPlanRequest request = requestOf(clips, output);
    QFETCH(bool, read);
    QCOMPARE(bool(soundStartsRead(request, "/usr/bin/ffprobe")), read);
    verifyReadAheadIsTheRead(request);
    request.soundPriming = priming;

    const JoinPlan plan = planJoin(request);
    QCOMPARE(plan.method, JoinPlan::Method::StreamCopy);
    QCOMPARE(plan.description, texts::jobs("picture joined without re-encoding, sound encoded again to stay in step"));
    const QString arguments = plan.runs.last().command.arguments().join(' ');
    QVERIFY2(arguments.contains("-c:a:0 ") && !arguments.contains("-copyts"), qPrintable(arguments));
    QVERIFY(!QString::fromUtf8(plan.files[0].contents).contains("outpoint"));
}

QTEST_GUILESS_MAIN(TestJoinSoundSplice)
#include "tst_joinsoundsplice.moc"
