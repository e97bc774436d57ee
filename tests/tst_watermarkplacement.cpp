// The watermark's placement on real encodes: where the image lands, its size and its opacity,
// measured on the pixels ffmpeg made, in the watermark job's command and in the join's watermark
// pass; what is said about the image before a job runs; and the preview against the result.
#include "core/join/joinjob.h"
#include "core/jobs/watermarkjob.h"
#include "core/media/watermarkplacement.h"
#include "core/media/watermarkpreview.h"
#include "support/media.h"
#include "support/texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace qor;
using Position = WatermarkPlacement::Position;

namespace {

// Has to match 0x808080 in makeGreyVideo(), since the checks around a logo compare with this
// colour.
const QColor Grey(128, 128, 128);
const QColor Red(255, 0, 0);

// Margin is a percentage of the video's height and width one of the video's width, where 0 keeps
// the image's own size. Opacity runs to 100, which adds no fading. The braces fill the struct in
// the order of its fields, so a reordered struct would mix the numbers up silently.
WatermarkPlacement placed(Position position, double margin = 0, double width = 0, double opacity = 100)
{
    return {position, margin, width, opacity};
}

// The colour of red laid over grey with the given alpha.
QColor blended(double alpha)
{
    // Adding 0.5 before the cut to int rounds to the nearest value. At alpha 0.5 red gives 255 *
    // 0.5 + 128 * 0.5 = 191.5, so 192, and green and blue give 64. At 0.25 the colour is 160, 96,
    // 96.
    const auto mix = [alpha](int over, int under) { return int(over * alpha + under * (1 - alpha) + 0.5); };
    return QColor(mix(255, 128), mix(0, 128), mix(0, 128));
}

// The size in here does not take effect, as the frames are expected at the source's 320x240.
// Quality is the one value a test changes: the preview comparison passes "0" to encode without
// loss.
EncodingSettings quickSettings(const QString &quality = QStringLiteral("18"))
{
    return {true, QStringLiteral("ultrafast"), false, QStringLiteral("1280x720"), quality};
}

// A grey video with a tone, the size the examples use.
bool makeGreyVideo(const QString &path, double seconds)
{
    const QString length = QString::number(seconds);
    // With -qp 0 libx264 encodes without loss, so the grey starts out exact and any difference
    // measured later comes from the command under test. The tone gives the file a sound stream,
    // and -nostdin keeps ffmpeg from waiting for keyboard input.
    return media::run(QStringLiteral("ffmpeg"),
                      {"-nostdin", "-y", "-loglevel", "error", "-f", "lavfi", "-i",
                       "color=c=0x808080:size=320x240:rate=25:duration=" + length, "-f", "lavfi", "-i",
                       "sine=frequency=440:sample_rate=44100:duration=" + length, "-c:v", "libx264", "-preset",
                       "ultrafast", "-qp", "0", "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest", path});
}

// A logo of one colour all over; an opaque format has no alpha channel at all.
bool makeLogo(const QString &path, int width, int height, const QColor &colour, bool withAlpha = true)
{
    // Format_RGB32 ignores the colour's alpha and is saved as a PNG without an alpha channel,
    // which is what makes ffprobe report an opaque pixel format.
    QImage image(width, height, withAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    image.fill(colour);
    return image.save(path, "PNG");
}

} // namespace

// Checks the placement at three levels: the pixels of real encodes, the notes and refusals that
// depend on the image's properties, and the preview. The expected rectangles are worked out by
// hand from a 320x240 video and must be redone if that size changes.
class TestWatermarkPlacement : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void placedOnRealEncode_data();
    void placedOnRealEncode();
    void joinWatermarkPassIsPlaced();

    void unreadableImageIsRefused_data();
    void unreadableImageIsRefused();
    void imageNotes_data();
    void imageNotes();
    void jobSaysItsNotesAndStillRuns();

    void previewMatchesResult_data();
    void previewMatchesResult();
    void newPreviewReplacesRunningOne();
    void previewSaysWhyItFailed();

private:
    // When a list is passed, the name of every tool a job starts is added to it.
    JobTools tools(QStringList *started = nullptr) const;
    // The logo's rectangle shows the colour, and a band around it the grey video.
    void verifyPlaced(const QImage &frame, const QRect &logo, const QColor &colour);
    // False means only that the job did not finish in time. A job that failed also returns true,
    // so callers check result() themselves.
    bool runJob(Job &job, QStringList *notes = nullptr);

    QTemporaryDir m_media;
    QString m_grey;
    QString m_opaqueLogo; // red, 40x20
    // The alpha is 128 of 255, about 0.502.
    QString m_halfLogo;   // red at half alpha, 40x20
};

void TestWatermarkPlacement::initTestCase()
{
    QVERIFY(m_media.isValid());
    m_grey = m_media.filePath(QStringLiteral("grey.mp4"));
    m_opaqueLogo = m_media.filePath(QStringLiteral("red.png"));
    m_halfLogo = m_media.filePath(QStringLiteral("half red.png"));
    // One second is enough for a frame at 0.5 s, and two copies joined put the second clip's
    // middle at 1.5 s.
    QVERIFY(makeGreyVideo(m_grey, 1.0));
    QVERIFY(makeLogo(m_opaqueLogo, 40, 20, Red));
    QVERIFY(makeLogo(m_halfLogo, 40, 20, QColor(255, 0, 0, 128)));
}

// Builds the tools a job works with: the real ffmpeg and ffprobe, the media folder with a closing
// slash for temporary files, and a factory for tool runs.
JobTools TestWatermarkPlacement::tools(QStringList *started) const
{
    const ToolRunFactory real = processToolRuns();
    ToolRunFactory runs = real;
    // Wraps the real factory: the name is noted first, then the tool runs as usual. The lambda
    // keeps the bare pointer, so the list must outlive any job that uses these tools.
    if (started)
        runs = [started, real](const CommandLine &command) {
            started->append(command.toolName());
            return real(command);
        };
    return {QStandardPaths::findExecutable(QStringLiteral("ffmpeg")), QString(),
            QStandardPaths::findExecutable(QStringLiteral("ffprobe")), m_media.path() + QLatin1Char('/'), runs};
}

bool TestWatermarkPlacement::runJob(Job &job, QStringList *notes)
{
    // Both spies have to exist before start(), or signals sent during that call would be lost.
    QSignalSpy finished(&job, &Job::finished);
    QSignalSpy said(&job, &Job::note);
    job.start();
    // A job that refuses its input may finish inside start(). wait() looks only for a further
    // signal, so without the first test such a job would sit out the full two minutes and count as
    // hung.
    if (finished.isEmpty() && !finished.wait(120000))
        return false;
    // The note signal carries its text as the first argument; the texts are added in the order
    // they were sent.
    if (notes) {
        for (const QList<QVariant> &arguments : std::as_const(said))
            notes->append(arguments.at(0).toString());
    }
    return true;
}

// Checks the colour inside the rectangle and then the grey around it. Inside alone would also pass
// for a logo that is too large. A failed check returns from this helper only, not from the test
// that called it.
void TestWatermarkPlacement::verifyPlaced(const QImage &frame, const QRect &logo, const QColor &colour)
{
    QCOMPARE(frame.size(), QSize(320, 240));
    // Inside, away from the edges that the picture's half-size colour planes blur.
    const QColor inside = media::meanColour(frame, logo.adjusted(3, 3, -3, -3));
    QVERIFY2(media::near(inside, colour, 12),
             qPrintable(QStringLiteral("%1 at %2,%3 instead of %4")
                            .arg(inside.name())
                            .arg(logo.x())
                            .arg(logo.y())
                            .arg(colour.name())));
    // Beside it on every side that lies in the picture: grey, so it is neither larger nor elsewhere.
    const QRect picture(QPoint(0, 0), frame.size());
    // Four strips 3 pixels thick, each leaving 2 pixels free next to the logo for blur.
    // QRect::right() is the last column inside: for a logo at 12,12 of 40x20 it is 51, so the
    // right strip covers 54 to 56 and the left one 7 to 9.
    const QList<QRect> beside = {QRect(logo.left() - 5, logo.top(), 3, logo.height()),
                                 QRect(logo.right() + 3, logo.top(), 3, logo.height()),
                                 QRect(logo.left(), logo.top() - 5, logo.width(), 3),
                                 QRect(logo.left(), logo.bottom() + 3, logo.width(), 3)};
    for (const QRect &band : beside) {
        // A strip that leaves the frame has nothing to measure. A logo flush at 0,0 loses its left
        // and upper strips, and one that fills the frame loses all four.
        if (!picture.contains(band))
            continue;
        const QColor around = media::meanColour(frame, band);
        QVERIFY2(media::near(around, Grey, 8), qPrintable(QStringLiteral("%1 beside the logo, at %2,%3")
                                                              .arg(around.name())
                                                              .arg(band.x())
                                                              .arg(band.y())));
    }
}

// ---------------------------------------------------------------------------------------------
// Where the image lands: a 40x20 logo on a 320x240 video. 5 % of the height is 12 pixels.

void TestWatermarkPlacement::placedOnRealEncode_data()
{
    QTest::addColumn<WatermarkPlacement>("placement");
    QTest::addColumn<bool>("halfAlpha");
    QTest::addColumn<QRect>("logo");
    QTest::addColumn<QColor>("colour");

    QTest::newRow("defaults: top left, flush") << WatermarkPlacement() << false << QRect(0, 0, 40, 20) << Red;
    // The points must follow the order of the Position values: three rows from top to bottom, each
    // from left to right. Across, 12, (320 - 40) / 2 = 140 and 320 - 40 - 12 = 268; down, 12, (240
    // - 20) / 2 = 110 and 240 - 20 - 12 = 208. The margin does not move a centred axis.
    const QList<QPoint> withMargin = {{12, 12},  {140, 12},  {268, 12},  {12, 110}, {140, 110},
                                      {268, 110}, {12, 208}, {140, 208}, {268, 208}};
    // Runs over every position, so a new one needs its point in the list above.
    for (int i = 0; i < WatermarkPlacement::PositionCount; ++i) {
        QTest::newRow(qPrintable(positionName(Position(i)) + QStringLiteral(", 5 % margin")))
            << placed(Position(i), 5) << false << QRect(withMargin.at(i), QSize(40, 20)) << Red;
    }
    QTest::newRow("bottom right, flush") << placed(Position::BottomRight) << false << QRect(280, 220, 40, 20) << Red;
    // 10 % of the height is 24 pixels, on both axes: 320 - 40 - 24 = 256 and 240 - 20 - 24 = 196.
    QTest::newRow("bottom right, 10 % margin")
        << placed(Position::BottomRight, 10) << false << QRect(256, 196, 40, 20) << Red;
    // A quarter of 320 is 80, and the height follows the image's shape: 20 * 80 / 40 = 40. The
    // corner is then 320 - 80 - 12 = 228 and 240 - 40 - 12 = 188, so the margin is measured from
    // the sized image.
    QTest::newRow("a quarter of the width, bottom right")
        << placed(Position::BottomRight, 5, 25) << false << QRect(228, 188, 80, 40) << Red;
    QTest::newRow("half the width, top left") << placed(Position::TopLeft, 0, 50) << false << QRect(0, 0, 160, 80)
                                              << Red;
    QTest::newRow("50 % opacity") << placed(Position::TopLeft, 5, 0, 50) << false << QRect(12, 12, 40, 20)
                                  << blended(0.5);
    QTest::newRow("25 % opacity") << placed(Position::MiddleRight, 5, 0, 25) << false << QRect(268, 110, 40, 20)
                                  << blended(0.25);
    // Opacity 100 must leave the image's alpha alone rather than make it opaque.
    QTest::newRow("the image's own alpha, as it is") << placed(Position::Centre) << true << QRect(140, 110, 40, 20)
                                                     << blended(128 / 255.0);
    // The two multiply: 128 / 255 * 0.5 = 64 / 255, about a quarter red.
    QTest::newRow("the image's own alpha at 50 % opacity")
        << placed(Position::Centre, 0, 0, 50) << true << QRect(140, 110, 40, 20) << blended(64 / 255.0);
    // The 5 % margin is given but has no effect in the centre: (320 - 80) / 2 = 120 and (240 - 40)
    // / 2 = 100.
    QTest::newRow("everything: sized, faded, centred")
        << placed(Position::Centre, 5, 25, 50) << false << QRect(120, 100, 80, 40) << blended(0.5);
}

void TestWatermarkPlacement::placedOnRealEncode()
{
    QFETCH(WatermarkPlacement, placement);
    QFETCH(bool, halfAlpha);
    QFETCH(QRect, logo);
    QFETCH(QColor, colour);

    QTemporaryDir out;
    const QString destination = out.filePath(QStringLiteral("marked.mp4"));
    const QString logoFile = halfAlpha ? m_halfLogo : m_opaqueLogo;
    // Runs the command the job would use, without the job around it, so a failure here points at
    // the filter and not at the job's steps.
    const CommandLine command =
        watermarkCommand(QStringLiteral("ffmpeg"), m_grey, logoFile, destination, quickSettings(), {}, placement);
    QVERIFY(media::run(QStringLiteral("ffmpeg"), QStringList{"-nostdin", "-loglevel", "error"} + command.arguments()));
    verifyPlaced(media::frameAt(destination, 0.5), logo, colour);
}

// The join's watermark pass lays the image as placed, over every clip of the joined video.
void TestWatermarkPlacement::joinWatermarkPassIsPlaced()
{
    QTemporaryDir out;
    JoinRequest request;
    // The same clip twice gives two seconds of video, one second from each.
    request.videos = {m_grey, m_grey};
    request.destination = out.filePath(QStringLiteral("joined.mp4"));
    request.watermarkImage = m_opaqueLogo;
    request.settings = quickSettings();
    // Position, margin, size and opacity all differ from the defaults, so a pass that dropped any
    // one of them would miss the expected rectangle or colour.
    request.watermarkPlacement = placed(Position::BottomRight, 5, 25, 50);
    JoinJob job(tools(), request);
    QVERIFY(runJob(job));
    QCOMPARE(job.result(), JobResult::Done);
    // One moment in each clip, since a mark laid on the first clip alone would pass at 0.5 s.
    for (double seconds : {0.5, 1.5})
        verifyPlaced(media::frameAt(request.destination, seconds), QRect(228, 188, 80, 40), blended(0.5));
}

// ---------------------------------------------------------------------------------------------
// The image, before anything runs

void TestWatermarkPlacement::unreadableImageIsRefused_data()
{
    QTest::addColumn<bool>("join");
    QTest::addColumn<QString>("image");    // in a scratch folder
    QTest::addColumn<QByteArray>("bytes"); // empty: the file does not exist
    QTest::addColumn<QString>("status");

    // Looks the texts up in the program's own translation context, so the comparison holds in
    // whichever language the texts are shown.
    const auto placement = [](const char *source) { return texts::tr("qor::WatermarkPlacement", source); };
    const QString text = placement("Cannot add the watermark: %1 is not a picture ffmpeg can read%2");
    // Named .png, a file is taken for a PNG whose picture cannot be read; named otherwise, ffprobe
    // says what it makes of it.
    const QString noSize =
        placement("Cannot add the watermark: %1 is not a picture ffmpeg can read.").arg("\"logo.png\"");
    QTest::newRow("text named .png") << false << "logo.png" << QByteArray("not a picture\n") << noSize;
    // Both placeholders are filled by a single arg() call; here %2 takes the reason, with its
    // leading blank and the full stop.
    QTest::newRow("text named .txt") << false << "logo.txt" << QByteArray("not a picture\n")
                                     << text.arg("\"logo.txt\"", " (Invalid data found when processing input).");
    // A missing image is refused with the other inputs' checks, before anything is read.
    const QString gone = texts::jobs("%1 does not exist.").arg("\"%1\"");
    // The text still holds a %1 between the quotes. The scratch folder exists only once the test
    // runs, so the path is filled in there.
    QTest::newRow("missing") << false << "gone.png" << QByteArray() << gone;
    QTest::newRow("join: text named .png") << true << "logo.png" << QByteArray("not a picture\n") << noSize;
    QTest::newRow("join: missing") << true << "gone.png" << QByteArray() << gone;
}

void TestWatermarkPlacement::unreadableImageIsRefused()
{
    QFETCH(bool, join);
    QFETCH(QString, image);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, status);

    QTemporaryDir out;
    const QString path = out.filePath(image);
    // Without bytes no file is written, which is how the "missing" rows get a path that leads
    // nowhere.
    if (!bytes.isEmpty()) {
        // The file object ends with this block, which closes it and puts the bytes on disk before
        // the job reads them.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    const QString destination = out.filePath(QStringLiteral("result.mp4"));
    // Declared before the job, so it is destroyed after it: the job's tools hold a pointer to this
    // list.
    QStringList started;
    std::unique_ptr<Job> job;
    // The two requests take their paths in different orders: the join has the destination before
    // the image, the watermark job the image before the destination. All are strings, so a swap
    // would still compile.
    if (join)
        job = std::make_unique<JoinJob>(tools(&started),
                                        JoinRequest{{m_grey}, destination, path, quickSettings(), false, {}});
    else
        job = std::make_unique<WatermarkJob>(tools(&started),
                                             WatermarkRequest{m_grey, path, destination, quickSettings(), {}});
    QVERIFY(runJob(*job));
    QCOMPARE(job->result(), JobResult::Failed);
    // Only the "missing" texts still carry a %1, and they name the full path in the platform's own
    // form; the others name just the file.
    QCOMPARE(job->statusText(),
             status.contains(QLatin1String("%1")) ? status.arg(QDir::toNativeSeparators(path)) : status);
    // Only the files were read: ffmpeg never ran, and nothing was written.
    QVERIFY2(!started.contains(QStringLiteral("ffmpeg")), qPrintable(started.join(' ')));
    QVERIFY(!QFileInfo::exists(destination));
}

// Two independent rules are tried at and around their limits: an image larger than the video, and
// an opaque image that covers more than a quarter of it. Both look at the image's size after the
// placement has sized it.
void TestWatermarkPlacement::imageNotes_data()
{
    QTest::addColumn<QSize>("image");
    QTest::addColumn<QString>("pixelFormat");
    QTest::addColumn<WatermarkPlacement>("placement");
    QTest::addColumn<QStringList>("notes");

    // The wording for a position other than the top left. At the top left the job gives
    // imageLargerThanVideoNote() instead.
    const QString elsewhere =
        texts::tr("qor::WatermarkPlacement",
                  "The image is larger than the video: only part of it will show. Choose a size to fit it.");
    // The video is 1280x720; a quarter of it is 230400 pixels.
    QTest::newRow("small logo") << QSize(200, 80) << "rgba" << WatermarkPlacement() << QStringList();
    // Exactly the video's size does not count as larger, and an image with alpha may cover
    // everything without a note.
    QTest::newRow("the video's size, transparent") << QSize(1280, 720) << "rgba" << WatermarkPlacement()
                                                   << QStringList();
    // One side too long is enough: 1400 is more than 1280, though 100 is far below 720.
    QTest::newRow("wider than the video")
        << QSize(1400, 100) << "rgba" << WatermarkPlacement() << QStringList{imageLargerThanVideoNote()};
    QTest::newRow("taller than the video, in the centre")
        << QSize(100, 800) << "rgba" << placed(Position::Centre) << QStringList{elsewhere};
    // Sized to half the width it becomes 640x320, which fits, so its own size no longer matters.
    QTest::newRow("larger, but sized to the video") << QSize(2000, 1000) << "rgba" << placed(Position::TopLeft, 0, 50)
                                                    << QStringList();
    QTest::newRow("opaque, a quarter exactly") << QSize(640, 360) << "rgb24" << WatermarkPlacement() << QStringList();
    // 641 * 360 = 230760, just above the limit of 230400 that the row before meets exactly without
    // a note.
    QTest::newRow("opaque, more than a quarter")
        << QSize(641, 360) << "rgb24" << WatermarkPlacement() << QStringList{opaqueImageNote()};
    // At its own size this image is tiny. Sized to 60 % it is 768x384, or 294912 pixels, which is
    // over the quarter.
    QTest::newRow("opaque JPEG sized to 60 %")
        << QSize(100, 50) << "yuvj420p" << placed(Position::Centre, 0, 60) << QStringList{opaqueImageNote()};
    // Fading lets the video show through, so the note about an opaque image is dropped.
    QTest::newRow("opaque but faded") << QSize(1280, 720) << "rgb24" << placed(Position::TopLeft, 0, 0, 60)
                                      << QStringList();
    // The order counts, as the lists are compared item by item: size first, then opacity.
    QTest::newRow("opaque and larger: both") << QSize(1920, 1080) << "rgb24" << WatermarkPlacement()
                                             << QStringList{imageLargerThanVideoNote(), opaqueImageNote()};
    QTest::newRow("a palette may be transparent") << QSize(1280, 720) << "pal8" << WatermarkPlacement()
                                                  << QStringList();
}

void TestWatermarkPlacement::imageNotes()
{
    QFETCH(QSize, image);
    QFETCH(QString, pixelFormat);
    QFETCH(WatermarkPlacement, placement);
    QFETCH(QStringList, notes);

    // Builds by hand what probing a file would give, so these rows need neither files nor ffprobe.
    const auto picture = [](int width, int height, const QString &format) {
        MediaInfo info;
        info.readable = true;
        StreamInfo stream;
        stream.type = QStringLiteral("video");
        stream.width = width;
        stream.height = height;
        stream.pixelFormat = format;
        info.streams = {stream};
        return info;
    };
    const MediaInfo video = picture(1280, 720, QStringLiteral("yuv420p"));
    QCOMPARE(watermarkImageNotes(video, picture(image.width(), image.height(), pixelFormat), placement), notes);
    // Nothing is said when the video's size is unknown.
    QCOMPARE(watermarkImageNotes(MediaInfo(), picture(image.width(), image.height(), pixelFormat), placement),
             QStringList());
}

void TestWatermarkPlacement::jobSaysItsNotesAndStillRuns()
{
    QTemporaryDir out;
    const QString large = out.filePath(QStringLiteral("large.png"));
    // 400x300 is larger than the 320x240 video, and without an alpha channel it is opaque too, so
    // both notes are due.
    QVERIFY(makeLogo(large, 400, 300, Red, false));
    const WatermarkRequest request{m_grey, large, out.filePath(QStringLiteral("marked.mp4")), quickSettings(), {}};
    WatermarkJob job(tools(), request);
    QStringList notes;
    QVERIFY(runJob(job, &notes));
    // Notes do not stop the job: they are given, and the run still ends as Done.
    QCOMPARE(notes, (QStringList{imageLargerThanVideoNote(), opaqueImageNote()}));
    QCOMPARE(job.result(), JobResult::Done);
    // Laid as asked: its top-left part covers the picture.
    verifyPlaced(media::frameAt(request.destination, 0.5), QRect(0, 0, 320, 240), Red);
}

// ---------------------------------------------------------------------------------------------
// The preview

void TestWatermarkPlacement::previewMatchesResult_data()
{
    QTest::addColumn<WatermarkPlacement>("placement");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QRect>("mark"); // where the 120x60 logo lands

    // A negative time leaves the choice of the moment to the preview.
    QTest::newRow("defaults, the preview's own time") << WatermarkPlacement() << -1.0 << QRect(0, 0, 120, 60);
    // 120x60 sized to a quarter of 320 is 80x40, so the corner is 228,188.
    QTest::newRow("bottom right, sized and faded") << placed(Position::BottomRight, 5, 25, 50) << 1.3
                                                   << QRect(228, 188, 80, 40);
    // Centred on both axes, so the margin changes nothing: (320 - 120) / 2 = 100 and (240 - 60) /
    // 2 = 90.
    QTest::newRow("centre, 10 % margin") << placed(Position::Centre, 10) << 0.84 << QRect(100, 90, 120, 60);
}

// The job's result, encoded losslessly, shows the very frame the preview showed.
void TestWatermarkPlacement::previewMatchesResult()
{
    QFETCH(WatermarkPlacement, placement);
    QFETCH(double, seconds);
    QFETCH(QRect, mark);

    QTemporaryDir out;
    const QString source = out.filePath(QStringLiteral("moving.mp4"));
    const QString logo = out.filePath(QStringLiteral("logo.png"));
    // Not the grey video: its frames all look alike, so a preview taken at the wrong moment would
    // go unnoticed.
    QVERIFY(media::makeVideo(source, QStringLiteral("320x240"), 2.0));
    QVERIFY(media::makeWatermark(logo, 120, 60, QRect(10, 10, 80, 30), QColor(255, 140, 0)));

    WatermarkPreview preview(QStandardPaths::findExecutable(QStringLiteral("ffmpeg")),
                             QStandardPaths::findExecutable(QStringLiteral("ffprobe")));
    QSignalSpy ready(&preview, &WatermarkPreview::ready);
    QSignalSpy failed(&preview, &WatermarkPreview::failed);
    preview.start({source, logo, placement, seconds});
    QVERIFY(ready.wait(60000));
    // The message may be built even when the check holds, so first() is kept away from an empty
    // list.
    QVERIFY2(failed.isEmpty(), failed.isEmpty() ? "" : qPrintable(failed.first().at(0).toString()));
    // The signal carries the picture's bytes first and then the time they were taken at.
    const double shownAt = ready.first().at(1).toDouble();
    if (seconds < 0)
        QCOMPARE(shownAt, WatermarkPreview::defaultSeconds(media::duration(source)));
    else
        QCOMPARE(shownAt, seconds);
    // The picture arrives as PPM. It is converted to RGB32 before being compared with the decoded
    // frame.
    const QImage previewed =
        QImage::fromData(ready.first().at(0).toByteArray(), "PPM").convertToFormat(QImage::Format_RGB32);

    const QString result = out.filePath(QStringLiteral("marked.mp4"));
    // Quality "0" encodes without loss, so a difference from the preview cannot be put down to
    // compression and the limit below can be tight.
    const CommandLine command =
        watermarkCommand(QStringLiteral("ffmpeg"), source, logo, result, quickSettings(QStringLiteral("0")), {},
                         placement);
    QVERIFY(media::run(QStringLiteral("ffmpeg"), QStringList{"-nostdin", "-loglevel", "error"} + command.arguments()));
    // Uses the time the preview reported, because the requested one may be -1.
    const QImage frame = media::frameAt(result, shownAt);
    QCOMPARE(previewed.size(), frame.size());
    const QRect whole(QPoint(0, 0), frame.size());
    const double difference = media::meanDifference(previewed, frame, whole);
    QVERIFY2(difference < 0.5, qPrintable(QString::number(difference)));
    // And the image is on it: where it lies, the source alone differs.
    const double withoutImage = media::meanDifference(previewed, media::frameAt(source, shownAt), mark);
    // Needed because the comparison above would also hold if the image were missing from both
    // pictures. The coloured part is 80x30 of the 120x60 image, a third of the area, which thins
    // out the mean.
    QVERIFY2(withoutImage > 10.0, qPrintable(QString::number(withoutImage)));
}

void TestWatermarkPlacement::newPreviewReplacesRunningOne()
{
    WatermarkPreview preview(QStandardPaths::findExecutable(QStringLiteral("ffmpeg")),
                             QStandardPaths::findExecutable(QStringLiteral("ffprobe")));
    QSignalSpy ready(&preview, &WatermarkPreview::ready);
    preview.start({m_grey, m_opaqueLogo, placed(Position::TopLeft), 0.4});
    // The first request must still be running here, or the second start() would replace nothing.
    QVERIFY(preview.isBusy());
    preview.start({m_grey, m_opaqueLogo, placed(Position::BottomRight), 0.4});
    QVERIFY(ready.wait(60000));
    QTest::qWait(300); // a replaced one would come in by now
    // Exactly one result for two requests: the first must not report, neither before the second
    // nor after it.
    QCOMPARE(ready.size(), 1);
    QVERIFY(!preview.isBusy());
    const QImage shown =
        QImage::fromData(ready.first().at(0).toByteArray(), "PPM").convertToFormat(QImage::Format_RGB32);
    verifyPlaced(shown, QRect(280, 220, 40, 20), Red);
    // This patch lies where the first request would have put its logo, so grey shows that the
    // result belongs to the second.
    QVERIFY(media::near(media::meanColour(shown, QRect(4, 4, 30, 12)), Grey, 8));

    // Once the files are read, a change of placement alone asks ffmpeg for the frame again.
    preview.start({m_grey, m_opaqueLogo, placed(Position::TopCentre, 5), 0.4});
    // wait() returns on the next signal, not on the one already recorded, and the new result is
    // then the last in the spy.
    QVERIFY(ready.wait(60000));
    verifyPlaced(QImage::fromData(ready.last().at(0).toByteArray(), "PPM").convertToFormat(QImage::Format_RGB32),
                 QRect(140, 12, 40, 20), Red);
}

// Puts one preview object through three different failures and then a good request, to show that a
// failure leaves nothing behind that blocks the next start.
void TestWatermarkPlacement::previewSaysWhyItFailed()
{
    QTemporaryDir out;
    const QString notPicture = out.filePath(QStringLiteral("notes.png"));
    QFile file(notPicture);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("just words\n");
    // Closed by hand because the object lives until the end of the test, while another process has
    // to read the bytes now.
    file.close();

    WatermarkPreview preview(QStandardPaths::findExecutable(QStringLiteral("ffmpeg")),
                             QStandardPaths::findExecutable(QStringLiteral("ffprobe")));
    QSignalSpy failed(&preview, &WatermarkPreview::failed);
    QSignalSpy ready(&preview, &WatermarkPreview::ready);
    preview.start({m_grey, notPicture, WatermarkPlacement(), -1});
    QVERIFY(failed.wait(60000));
    QCOMPARE(failed.first().at(0).toString(),
             texts::tr("qor::WatermarkPlacement", "Cannot add the watermark: %1 is not a picture ffmpeg can read.")
                 .arg("\"notes.png\""));
    // The same text file, now given as the video: its failure is worded for the video and not for
    // the watermark image.
    preview.start({notPicture, m_opaqueLogo, WatermarkPlacement(), -1});
    QVERIFY(failed.wait(60000));
    QCOMPARE(failed.last().at(0).toString(),
             texts::tr("qor::WatermarkPreview", "The video holds no picture to lay the image on."));
    // For a missing file the message gives the name without its folder, followed by the reason.
    preview.start({out.filePath(QStringLiteral("gone.mp4")), m_opaqueLogo, WatermarkPlacement(), -1});
    QVERIFY(failed.wait(60000));
    QCOMPARE(failed.last().at(0).toString(),
             texts::tr("qor::WatermarkPreview", "The video \"%1\" cannot be read (%2).")
                 .arg("gone.mp4", "No such file or directory"));
    // None of the three failed requests may have sent a picture as well.
    QVERIFY(ready.isEmpty());
    // Good files again, and there it is.
    preview.start({m_grey, m_opaqueLogo, WatermarkPlacement(), -1});
    QVERIFY(ready.wait(60000));
}

// As the class is declared in this .cpp file, the code moc generates for it is included below,
// after the class.
QTEST_MAIN(TestWatermarkPlacement)
#include "tst_watermarkplacement.moc"
