// What a result keeps of its source besides the picture and the sound: chapters, the file's
// title, the cover picture, an .mkv's attached fonts and the sound track's title, where the
// destination's kind holds them; what it cannot hold is named after "Done!". Every source is
// made here with ffmpeg and every result counted with ffprobe.
#include "core/join/joinjob.h"
#include "core/jobs/keptstreams.h"
#include "core/jobs/noiseremovaljob.h"
#include "core/jobs/watermarkjob.h"
#include "core/media/mediaprobe.h"
#include "support/probenow.h"
#include "support/media.h"
#include "support/texts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

using namespace qor;

namespace {

bool ffmpeg(const QStringList &arguments)
{
    return media::run(QStringLiteral("ffmpeg"), QStringList{"-nostdin", "-y", "-loglevel", "error"} + arguments);
}

// What a file holds besides its tracks, as ffprobe counts it.
struct Extras
{
    int chapters = 0;
    int covers = 0;
    int attachments = 0;
    QString title;      // the file's own title
    QString soundTitle; // the first sound track's title, or its handler name in mp4 and mov
};

Extras extrasOf(const QString &path)
{
    QString output;
    media::run(QStringLiteral("ffprobe"), {"-v", "error", "-of", "json", "-show_chapters", "-show_format",
                                           "-show_streams", path},
               &output);
    const QJsonObject root = QJsonDocument::fromJson(output.toUtf8()).object();
    Extras extras;
    extras.chapters = int(root.value(QLatin1String("chapters")).toArray().size());
    extras.title = root.value(QLatin1String("format")).toObject().value(QLatin1String("tags")).toObject()
                       .value(QLatin1String("title")).toString();
    for (const QJsonValue &value : root.value(QLatin1String("streams")).toArray()) {
        const QJsonObject stream = value.toObject();
        const QString type = stream.value(QLatin1String("codec_type")).toString();
        extras.covers += stream.value(QLatin1String("disposition")).toObject().value(QLatin1String("attached_pic")).toInt();
        extras.attachments += type == QLatin1String("attachment");
        if (type == QLatin1String("audio") && extras.soundTitle.isEmpty()) {
            const QJsonObject tags = stream.value(QLatin1String("tags")).toObject();
            extras.soundTitle = tags.value(QLatin1String("title")).toString();
            for (const QString &handler : {QStringLiteral("handler_name"), QStringLiteral("HANDLER_NAME")}) {
                if (extras.soundTitle.isEmpty())
                    extras.soundTitle = tags.value(handler).toString();
            }
        }
    }
    return extras;
}

enum class Kind { NoiseVideo, NoiseSound, Watermark, Join };

// A source as ffprobe reads it, from words: its picture, then "cover:<codec>" for a cover and
// "font:<file name>" for an attached file.
MediaInfo sourceOf(const QString &words)
{
    MediaInfo info;
    info.readable = true;
    StreamInfo picture;
    picture.type = QStringLiteral("video");
    picture.codec = QStringLiteral("h264");
    info.streams.append(picture);
    for (const QString &word : words.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        StreamInfo stream;
        stream.index = int(info.streams.size());
        const QString what = word.section(QLatin1Char(':'), 1);
        if (word.startsWith(QLatin1String("cover:"))) {
            stream.type = QStringLiteral("video");
            stream.codec = what;
            stream.attachedPicture = true;
        } else {
            stream.type = QStringLiteral("attachment");
            stream.codec = QStringLiteral("ttf");
            stream.fileName = what;
        }
        info.streams.append(stream);
    }
    return info;
}

EncodingSettings quickSettings()
{
    return {true, QStringLiteral("ultrafast"), false, QStringLiteral("1280x720"), QStringLiteral("23")};
}

} // namespace

class TestKeptExtras : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void keptWhereTheKindHoldsThem_data();
    void keptWhereTheKindHoldsThem();
    void joinPlacesEveryClipsChapters_data();
    void joinPlacesEveryClipsChapters();
    void coversAndAttachmentsByOneRule_data();
    void coversAndAttachmentsByOneRule();

private:
    QString run(Kind kind, const QString &source, const QString &destination);
    JobTools realTools() const
    {
        return {QStandardPaths::findExecutable(QStringLiteral("ffmpeg")),
                QStandardPaths::findExecutable(QStringLiteral("sox")),
                QStandardPaths::findExecutable(QStringLiteral("ffprobe")), m_work.path() + QLatin1Char('/'),
                processToolRuns()};
    }
    QString path(const QString &name) const { return m_files.filePath(name); }

    QTemporaryDir m_files;
    QTemporaryDir m_work;
    QString m_logo;
};

void TestKeptExtras::initTestCase()
{
    QVERIFY(m_files.isValid() && m_work.isValid());
    for (const char *tool : {"ffmpeg", "ffprobe", "sox"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            QSKIP(qPrintable(QStringLiteral("%1 is not installed").arg(QLatin1String(tool))));
    }
    // One second of a blue picture over a noisy 1 kHz tone, a 64x64 cover, two chapters.
    const QString video = path(QStringLiteral("plain.mp4"));
    QVERIFY(ffmpeg({"-f", "lavfi", "-i", "color=c=blue:s=160x120:r=25:d=1", "-f", "lavfi", "-i",
                    "aevalsrc=exprs='0.02*(2*random(0)-1)+0.3*sin(2*PI*1000*t)':s=48000:d=1", "-c:v", "libx264",
                    "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest", video}));
    const QString cover = path(QStringLiteral("cover.png"));
    QVERIFY(ffmpeg({"-f", "lavfi", "-i", "color=c=0xFEA400:s=64x64", "-frames:v", "1", cover}));
    const auto metadataFile = [this](const char *name, const QByteArray &contents) {
        QFile file(path(QLatin1String(name)));
        return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size() ? file.fileName() : QString();
    };
    const QString chapters = metadataFile("chapters.txt", ";FFMETADATA1\ntitle=My Book\n[CHAPTER]\nTIMEBASE=1/1000\n"
                                                          "START=0\nEND=500\ntitle=One\n[CHAPTER]\nTIMEBASE=1/1000\n"
                                                          "START=500\nEND=1000\ntitle=Two\n");
    // Chapter titles holding the marks of ffmpeg's metadata files, which the join must write escaped.
    const QString oddTitles = metadataFile("odd.txt", ";FFMETADATA1\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=0\nEND=500\n"
                                                      "title=Act 1\\; Scene\\=2 \\#a\n[CHAPTER]\nTIMEBASE=1/1000\n"
                                                      "START=500\nEND=1000\ntitle=C:\\\\path\n");
    QVERIFY(!chapters.isEmpty() && !oddTitles.isEmpty());
    const QString font = path(QStringLiteral("font.ttf"));
    QFile fontFile(font);
    QVERIFY(fontFile.open(QIODevice::WriteOnly));
    fontFile.write("not really a font, but attached as one");
    fontFile.close();

    // A phone's video with cover art, chapters, a title and a named sound track.
    QVERIFY(ffmpeg({"-i", video, "-i", cover, "-i", chapters, "-map", "0", "-map", "1", "-map_metadata", "2",
                    "-map_chapters", "2", "-c", "copy", "-disposition:v:1", "attached_pic", "-metadata:s:a:0",
                    "handler_name=Mic track", path(QStringLiteral("book.mp4"))}));
    // An .mkv with an attached font, chapters and a track title, as OBS and subtitlers make them.
    QVERIFY(ffmpeg({"-i", video, "-i", chapters, "-map", "0", "-map_metadata", "1", "-map_chapters", "1",
                    "-attach", font, "-metadata:s:t", "mimetype=application/x-truetype-font", "-c", "copy",
                    "-metadata:s:a:0", "title=Mic track", path(QStringLiteral("fonts.mkv"))}));
    // A lecture's .mkv with chapters and subtitles: the join reads each from its own input.
    const QString subtitles = metadataFile("lecture.srt", "1\n00:00:00,100 --> 00:00:00,900\nHello\n");
    QVERIFY(!subtitles.isEmpty());
    QVERIFY(ffmpeg({"-i", video, "-i", subtitles, "-i", chapters, "-map", "0", "-map", "1", "-map_chapters", "2",
                    "-c:v", "copy", "-c:a", "copy", "-c:s", "srt", path(QStringLiteral("lecture.mkv"))}));
    // An audiobook: sound, cover, chapters and a title.
    QVERIFY(ffmpeg({"-i", video, "-i", cover, "-i", chapters, "-map", "0:a", "-map", "1", "-map_metadata", "2",
                    "-map_chapters", "2", "-c", "copy", "-disposition:v:0", "attached_pic",
                    path(QStringLiteral("book.m4a"))}));
    // A song with its ID3 title and cover.
    QVERIFY(ffmpeg({"-i", video, "-i", cover, "-map", "0:a", "-map", "1", "-c:a", "libmp3lame", "-c:v", "copy",
                    "-disposition:v:0", "attached_pic", "-map_chapters", "-1", "-metadata", "title=My Song",
                    path(QStringLiteral("song.mp3"))}));
    QVERIFY(ffmpeg({"-i", video, "-i", oddTitles, "-map", "0", "-map_chapters", "1", "-c", "copy",
                    path(QStringLiteral("odd.mkv"))}));
    m_logo = path(QStringLiteral("logo.png"));
    QVERIFY(media::makeWatermark(m_logo, 160, 120, QRect(0, 0, 20, 20), Qt::red));
}

QString TestKeptExtras::run(Kind kind, const QString &source, const QString &destination)
{
    const JobTools tools = realTools();
    const EncodingSettings settings = quickSettings();
    std::unique_ptr<Job> job;
    if (kind == Kind::Watermark) {
        job = std::make_unique<WatermarkJob>(tools, WatermarkRequest{source, m_logo, destination, settings});
    } else if (kind == Kind::Join) {
        // The source first, then the plain video; "|" puts the plain one first, and "a+b" joins
        // those two.
        QStringList clips = {source, path(QStringLiteral("plain.mp4"))};
        if (source.startsWith(QLatin1Char('|')))
            clips = QStringList{path(QStringLiteral("plain.mp4")), path(source.mid(1))};
        else if (source.contains(QLatin1Char('+')))
            clips = QStringList{path(QFileInfo(source).fileName().section(QLatin1Char('+'), 0, 0)),
                                path(QFileInfo(source).fileName().section(QLatin1Char('+'), 1))};
        job = std::make_unique<JoinJob>(tools, JoinRequest{clips, destination, QString(), settings});
    } else {
        job = std::make_unique<NoiseRemovalJob>(
            tools, NoiseRemovalRequest{kind == Kind::NoiseSound, source, destination, QStringLiteral("0"),
                                       QStringLiteral("0.3"), QStringLiteral("0.21"), settings});
    }
    QSignalSpy finished(job.get(), &Job::finished);
    job->start();
    if (!job->hasFinished() && !finished.wait(300000))
        return QStringLiteral("(the job did not end)");
    return job->statusText();
}

void TestKeptExtras::keptWhereTheKindHoldsThem_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<int>("chapters");    // in the result
    QTest::addColumn<int>("covers");
    QTest::addColumn<int>("attachments");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("soundTitle");
    QTest::addColumn<QString>("said");

    const QString book = QStringLiteral("My Book");
    const QString mic = QStringLiteral("Mic track");
    for (const auto &[kind, name] : {std::pair(Kind::NoiseVideo, "noise removal"), std::pair(Kind::Watermark, "watermark")}) {
        const auto row = [name = QLatin1String(name)](const char *what) {
            return &QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(name, QLatin1String(what))));
        };
        *row("cover and chapters, .mp4 into .mp4")
            << int(kind) << "book.mp4" << ".mp4" << 2 << 1 << 0 << book << mic << texts::done();
        *row("cover and chapters, .mp4 into .mov")
            << int(kind) << "book.mp4" << ".mov" << 2 << 0 << 0 << book << mic
            << texts::done({texts::leftOut("the cover picture was left out")});
        *row("cover and chapters, .mp4 into .mkv")
            << int(kind) << "book.mp4" << ".mkv" << 2 << 0 << 0 << book << mic
            << texts::done({texts::leftOut("the cover picture was left out")});
        *row("cover and chapters, .mp4 into .avi")
            << int(kind) << "book.mp4" << ".avi" << 0 << 0 << 0 << book << QString()
            << texts::done({texts::leftOut("the chapters were left out"),
                           texts::leftOut("the cover picture was left out")});
        *row("font and chapters, .mkv into .mkv")
            << int(kind) << "fonts.mkv" << ".mkv" << 2 << 0 << 1 << book << mic << texts::done();
        *row("font and chapters, .mkv into .mp4")
            << int(kind) << "fonts.mkv" << ".mp4" << 2 << 0 << 0 << book << mic
            << texts::done({texts::leftOut("%n attached file(s) were left out", 1)});
    }
    const auto sound = [](const char *what) {
        return &QTest::newRow(qPrintable(QStringLiteral("noise removal, sound: %1").arg(QLatin1String(what))));
    };
    // The join takes the first clip's title, and every clip's chapters; the plain clip gets one of
    // its own (see joinPlacesEveryClipsChapters).
    const auto join = [](const char *what) {
        return &QTest::newRow(qPrintable(QStringLiteral("join: %1").arg(QLatin1String(what))));
    };
    // The joined video takes the first cover, and every clip's attached files, each name once.
    *join("chapters clip first") << int(Kind::Join) << "book.mp4" << ".mp4" << 3 << 1 << 0 << book << QString()
                                 << texts::done();
    *join("chapters clip second") << int(Kind::Join) << "|book.mp4" << ".mp4" << 3 << 1 << 0 << QString()
                                  << QString() << texts::done();
    *join("cover into .mkv") << int(Kind::Join) << "book.mp4" << ".mkv" << 3 << 0 << 0 << book << QString()
                             << texts::done({texts::leftOut("the cover picture was left out")});
    *join("fonts .mkv first, into .mkv") << int(Kind::Join) << "fonts.mkv" << ".mkv" << 3 << 0 << 1 << book
                                         << QString() << texts::done();
    *join("fonts .mkv twice, into .mkv: the font once") << int(Kind::Join) << "fonts.mkv+fonts.mkv" << ".mkv" << 4
                                                       << 0 << 1 << book << QString() << texts::done();
    *join("fonts .mkv into .mp4") << int(Kind::Join) << "fonts.mkv" << ".mp4" << 3 << 0 << 0 << book << QString()
                                  << texts::done({texts::leftOut("%n attached file(s) were left out", 1)});
    *sound("audiobook .m4a into .m4a") << int(Kind::NoiseSound) << "book.m4a" << ".m4a" << 2 << 1 << 0 << book
                                      << QString() << texts::done();
    *sound("audiobook .m4a into .mp3") << int(Kind::NoiseSound) << "book.m4a" << ".mp3" << 2 << 1 << 0 << book
                                      << QString() << texts::done();
    *sound("audiobook .m4a into .wav") << int(Kind::NoiseSound) << "book.m4a" << ".wav" << 0 << 0 << 0 << QString()
                                      << QString()
                                      << texts::done({texts::leftOut("the chapters were left out"),
                           texts::leftOut("the cover picture was left out")});
    *sound("song .mp3 into .mp3") << int(Kind::NoiseSound) << "song.mp3" << ".mp3" << 0 << 1 << 0
                                 << QStringLiteral("My Song") << QString() << texts::done();
}

void TestKeptExtras::keptWhereTheKindHoldsThem()
{
    QFETCH(int, kind);
    QFETCH(QString, source);
    QFETCH(QString, extension);
    QFETCH(int, chapters);
    QFETCH(int, covers);
    QFETCH(int, attachments);
    QFETCH(QString, title);
    QFETCH(QString, soundTitle);
    QFETCH(QString, said);

    const bool second = source.startsWith(QLatin1Char('|'));
    const QString input = second ? source : path(source);
    // Named without the "|", which Windows forbids in a name.
    const QString result = path(QStringLiteral("result-%1-%2%3%4")
                                    .arg(kind)
                                    .arg(second ? QStringLiteral("second-") : QString(),
                                         QFileInfo(second ? source.mid(1) : source).completeBaseName(), extension));
    QCOMPARE(run(Kind(kind), input, result), said);
    const Extras out = extrasOf(result);
    QCOMPARE(out.chapters, chapters);
    QCOMPARE(out.covers, covers);
    QCOMPARE(out.attachments, attachments);
    QCOMPARE(out.title, title);
    if (!soundTitle.isEmpty())
        QCOMPARE(out.soundTitle, soundTitle);
    // The picture stays the job's own: the first moving picture is the 160x120 video.
    if (Kind(kind) != Kind::NoiseSound) {
        const StreamInfo picture = probeMediaNow(QStringLiteral("ffprobe"), result).videoStreams().value(0);
        QCOMPARE(QSize(picture.width, picture.height), QSize(160, 120));
    }
}

void TestKeptExtras::joinPlacesEveryClipsChapters_data()
{
    QTest::addColumn<QStringList>("clips");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<bool>("lossless");
    QTest::addColumn<bool>("watermark");
    QTest::addColumn<QStringList>("chapters"); // "<start in s> <title>", in the result
    QTest::addColumn<QString>("said");         // a part of the status, after "Done!"

    // book.mp4 and odd.mkv are 1 s long, with chapters at 0 and 0.5 s; plain.mp4 has none, and gets
    // one of its own name, which keeps the next clip's first chapter from starting too early.
    const QStringList twice = {"0 One", "0.5 Two", "1 One", "1.5 Two"};
    // Before: only the first clip's chapters (a later one's would have landed at the start).
    QTest::newRow("two chaptered clips") << QStringList{"book.mp4", "book.mp4"} << ".mp4" << false << false << twice
                                         << QString();
    QTest::newRow("chapters in the second clip only")
        << QStringList{"plain.mp4", "book.mp4"} << ".mp4" << false << false << QStringList{"0 plain", "1 One", "1.5 Two"}
        << QString();
    // Before: the concat demuxer kept none, and nothing was said. The AAC sound is copied too.
    QTest::newRow("lossless join") << QStringList{"book.mp4", "book.mp4"} << ".mp4" << true << false << twice
                                   << texts::jobs("joined without re-encoding");
    QTest::newRow("with a watermark") << QStringList{"plain.mp4", "book.mp4", "book.mp4"} << ".mp4" << false << true
                                      << QStringList{"0 plain", "1 One", "1.5 Two", "2 One", "2.5 Two"} << QString();
    QTest::newRow("titles holding the metadata file's own marks")
        << QStringList{"odd.mkv", "plain.mp4", "odd.mkv"} << ".mkv" << false << false
        << QStringList{"0 Act 1; Scene=2 #a", "0.5 C:\\path", "1 plain", "2 Act 1; Scene=2 #a", "2.5 C:\\path"}
        << QString();
    // Before: with subtitles beside them, the chapters were read from the subtitles' input: none.
    QTest::newRow("clips with chapters and subtitles")
        << QStringList{"lecture.mkv", "lecture.mkv"} << ".mkv" << false << false << twice << QString();
    QTest::newRow("into .avi, which holds none") << QStringList{"plain.mp4", "book.mp4"} << ".avi" << false << false
                                                 << QStringList{} << texts::leftOut("the chapters were left out");
}

// Every clip's chapters are kept, each at its clip's place in the joined video.
void TestKeptExtras::joinPlacesEveryClipsChapters()
{
    QFETCH(QStringList, clips);
    QFETCH(QString, extension);
    QFETCH(bool, lossless);
    QFETCH(bool, watermark);
    QFETCH(QStringList, chapters);
    QFETCH(QString, said);

    QStringList inputs;
    for (const QString &clip : clips)
        inputs.append(path(clip));
    const QString result = path(QStringLiteral("chapters-%1%2").arg(QString::fromLatin1(QTest::currentDataTag())
                                                                         .replace(QLatin1Char(' '), QLatin1Char('-'))
                                                                         .remove(QLatin1Char(',')),
                                                                     extension));
    const JobTools tools = realTools();
    const EncodingSettings settings = quickSettings();
    JoinJob job(tools, JoinRequest{inputs, result, watermark ? m_logo : QString(), settings, lossless});
    QString steps; // what the steps said while they ran
    connect(&job, &Job::stepStarted, this, [&steps](int, int, const JobStep &step) { steps += step.statusMessage; });
    QSignalSpy finished(&job, &Job::finished);
    job.start();
    QVERIFY(job.hasFinished() || finished.wait(300000));
    QVERIFY2(job.statusText().startsWith(doneText({})), qPrintable(job.statusText()));
    QVERIFY2((steps + job.statusText()).contains(said), qPrintable(steps + job.statusText()));

    QString output;
    QVERIFY(media::run(QStringLiteral("ffprobe"), {"-v", "error", "-of", "json", "-show_chapters", result}, &output));
    QStringList written;
    for (const QJsonValue &chapter : QJsonDocument::fromJson(output.toUtf8()).object().value("chapters").toArray()) {
        const QJsonObject marks = chapter.toObject();
        const double start = marks.value("start_time").toString().toDouble();
        // Within a frame of where the clip's chapter lies in the joined video.
        const double rounded = std::round(start * 2) / 2;
        QVERIFY2(std::abs(start - rounded) < 0.05, qPrintable(QString::number(start)));
        written.append(QStringLiteral("%1 %2").arg(rounded).arg(marks.value("tags").toObject().value("title").toString()));
    }
    QCOMPARE(written, chapters);
    // The clip list, the chapters' and the subtitles' files are the job's own: none is left behind.
    QCOMPARE(QDir(m_work.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

void TestKeptExtras::coversAndAttachmentsByOneRule_data()
{
    QTest::addColumn<QStringList>("sources"); // ffmpeg's inputs 0, 1, ...
    QTest::addColumn<QString>("destination");
    QTest::addColumn<bool>("copyable");        // no "-vf" that would reach the cover
    QTest::addColumn<QString>("extras");
    QTest::addColumn<QStringList>("lost");

    const QString cover = " -map 0:1 -c:v:1 copy -disposition:v:1 attached_pic";
    const QStringList coverLost = {coversLeftOut()};
    QTest::newRow("a cover into .mp4") << QStringList{"cover:png"} << "r.mp4" << true << cover << QStringList();
    QTest::newRow("a cover into .mkv, which keeps none")
        << QStringList{"cover:png"} << "r.mkv" << true << QString() << coverLost;
    QTest::newRow("a cover beside a resized picture")
        << QStringList{"cover:png"} << "r.mp4" << false << QString() << coverLost;
    QTest::newRow("a cover .mp3 cannot hold, then one it can")
        << QStringList{"cover:bmp cover:mjpeg"} << "r.mp3" << true
        << " -map 0:2 -c:v:1 copy -disposition:v:1 attached_pic" << QStringList();
    // Before, the watermark and the noise removal said "the cover picture was left out" of a result
    // that shows the first cover.
    QTest::newRow("two covers: the first kept, nothing said")
        << QStringList{"cover:png cover:png"} << "r.mp4" << true << cover << QStringList();
    QTest::newRow("a later clip's cover, the first having none")
        << QStringList{"", "cover:png"} << "r.mp4" << true << " -map 1:1 -c:v:1 copy -disposition:v:1 attached_pic"
        << QStringList();
    QTest::newRow("a font into .mkv") << QStringList{"font:a.ttf"} << "r.mkv" << true << " -map 0:1 -c:t copy"
                                      << QStringList();
    QTest::newRow("two fonts into .mp4, which holds none")
        << QStringList{"font:a.ttf font:b.ttf"} << "r.mp4" << true << QString() << QStringList{attachmentsLeftOut(2)};
    // Before, the join kept only the first of them: a file's own attachments are all its own.
    QTest::newRow("two files of one name in one source: both kept")
        << QStringList{"font:a.ttf font:a.ttf"} << "r.mkv" << true << " -map 0:1 -map 0:2 -c:t copy" << QStringList();
    QTest::newRow("the same font in two clips: kept once")
        << QStringList{"font:a.ttf", "font:a.ttf font:b.ttf"} << "r.mkv" << true << " -map 0:1 -map 1:2 -c:t copy"
        << QStringList();
    QTest::newRow("the same font in two clips, into .mp4: counted once")
        << QStringList{"font:a.ttf", "font:a.ttf"} << "r.mp4" << true << QString()
        << QStringList{attachmentsLeftOut(1)};
    QTest::newRow("fonts without a name are all kept")
        << QStringList{"font:", "font:"} << "r.mkv" << true << " -map 0:1 -map 1:1 -c:t copy" << QStringList();
}

// The watermark, the noise removal and the join keep covers and attached files by one rule.
void TestKeptExtras::coversAndAttachmentsByOneRule()
{
    QFETCH(QStringList, sources);
    QFETCH(QString, destination);
    QFETCH(bool, copyable);
    QList<MediaInfo> infos;
    for (const QString &words : sources)
        infos.append(sourceOf(words));
    const KeptStreams kept = keptCoverAndAttachments(infos, 0, destination, {1, copyable});
    QTEST(kept.extras.piecesText(), "extras");
    QTEST(kept.lost, "lost");
    QCOMPARE(kept.coverKept, kept.extras.piecesText().contains(QLatin1String("attached_pic")));
    if (infos.size() == 1) {
        const KeptStreams single = keptExtras(infos.first(), 0, destination, {1, copyable});
        QCOMPARE(single.extras.piecesText(), kept.extras.piecesText());
        QCOMPARE(single.lost, kept.lost);
    }
}

QTEST_GUILESS_MAIN(TestKeptExtras)
#include "tst_keptextras.moc"
