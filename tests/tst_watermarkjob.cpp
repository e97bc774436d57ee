// The watermark page end to end: its dialogs, its guard, and real ffmpeg runs through the
// window on real (tiny) videos, checked by decoding frames of what came out.
#include "core/jobs/keptstreams.h"
#include "support/leftovers.h"
#include "support/media.h"
#include "support/testwindow.h"
#include "support/texts.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Covers pixels 40 to 99 both ways. The image is made as large as the video (320x240) and is laid
// at the top left, so these coordinates hold in the image and in the output frame alike.
const QRect Square(40, 40, 60, 60);
// A colour the test picture never shows, so the square cannot be mistaken for the picture.
const QColor SquareColour(255, 140, 0);

// Well inside the square, away from the edges the chroma subsampling blurs.
QRect inner(const QRect &square)
{
    // For Square this gives 52x52 pixels starting at 44,44.
    return square.adjusted(4, 4, -4, -4);
}

} // namespace

// Qt Test runs each private slot as a test, once for each row of the slot with the same name plus
// _data. The media files are made once and shared, so a test may read or copy them but must leave
// them unchanged. Window state is not shared: every test builds its own TestWindow, whose temp
// folder takes the results.
class TestWatermarkJob : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before the other slots, and if it fails none of them run, so they can
    // rely on the members below.
    void initTestCase();

    void openFileProposesDestination_data();
    void openFileProposesDestination();
    void cancelledDialogChangesNothing_data();
    void cancelledDialogChangesNothing();
    void loadImageOpensWithPngFilter();

    void guardNeedsAllThreeFields_data();
    void guardNeedsAllThreeFields();

    void watermarksVideo_data();
    void watermarksVideo();
    void awkwardFileNames_data();
    void awkwardFileNames();

    void destinationSameAsInputIsRefused();

private:
    // The output has picture and sound as long as the source, the square on top, and the
    // source's picture everywhere else.
    void verifyWatermarked(const QString &output, const QSize &expectedSize);

    // Removes the folder and everything in it when the test object is destroyed.
    QTemporaryDir m_media;
    QString m_source;
    QString m_image;
    // Taken at 1.0 s. verifyWatermarked() takes the output's frame at the same moment, and the two
    // times must stay equal for the pictures to match.
    QImage m_sourceFrame;
    double m_sourceDuration = 0;
};

void TestWatermarkJob::initTestCase()
{
    QVERIFY(m_media.isValid());
    m_source = m_media.filePath(QStringLiteral("source.mp4"));
    m_image = m_media.filePath(QStringLiteral("logo.png"));
    QVERIFY(media::makeVideo(m_source, QStringLiteral("320x240"), 2.0, 440));
    // The image has the video's size, so the default placement covers the whole frame without
    // moving the square.
    QVERIFY(media::makeWatermark(m_image, 320, 240, Square, SquareColour));
    m_sourceDuration = media::duration(m_source);
    // Makes sure a frame exists at 1.0 s before it is asked for, and that the later length check
    // compares with a real duration.
    QVERIFY(m_sourceDuration > 1.5);
    m_sourceFrame = media::frameAt(m_source, 1.0);
    QCOMPARE(m_sourceFrame.size(), QSize(320, 240));
}

// A failed QVERIFY or QCOMPARE returns from this helper only, and the calling test carries on.
// Both callers therefore make it their last step.
void TestWatermarkJob::verifyWatermarked(const QString &output, const QSize &expectedSize)
{
    QVERIFY2(QFileInfo(output).size() > 0, qPrintable(output));
    const QStringList streams = media::streamTypes(output);
    QVERIFY2(streams.contains(QStringLiteral("video")), qPrintable(streams.join(',')));
    QVERIFY2(streams.contains(QStringLiteral("audio")), qPrintable(streams.join(',')));
    // The two lengths need not be equal: for a source of 2.0 s, anything between 1.8 and 2.2 s
    // passes.
    QVERIFY(qAbs(media::duration(output) - m_sourceDuration) < 0.2);

    QImage frame = media::frameAt(output, 1.0);
    // The size has to be checked here, because a resized frame is scaled back to the source's size
    // just below.
    QCOMPARE(frame.size(), expectedSize);
    // The image is laid over the source before any resizing: compare at the source's size.
    const bool resized = frame.size() != m_sourceFrame.size();
    // A 960x720 frame shrinks by three to 320x240, so Square and the two rectangles below fit it
    // without being converted.
    if (resized)
        frame = frame.scaled(m_sourceFrame.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    // A mean over the area evens out the noise that encoding leaves in single pixels.
    const QColor inside = media::meanColour(frame, inner(Square));
    QVERIFY2(media::near(inside, SquareColour, 24), qPrintable(QStringLiteral("square's colour %1").arg(inside.name())));
    // A check on the test itself: had the source this colour there, the check above would pass
    // without a watermark. The distance of 60 is wider than the 24 allowed above, so the two
    // results cannot overlap.
    QVERIFY2(!media::near(media::meanColour(m_sourceFrame, inner(Square)), SquareColour, 60),
             "the source already shows the square's colour there");

    // Outside the square: the whole right part and the bottom band of the picture.
    const QRect right(120, 0, 200, 240);
    // The square ends at pixel 99 and both rectangles start at 120, which leaves 20 pixels for
    // blurred edges. The top left 120x120 pixels are in neither.
    const QRect bottom(0, 120, 120, 120);
    // A resized frame was scaled up, encoded and scaled down again, which costs more detail than
    // encoding alone, so it may differ twice as much.
    const double tolerance = resized ? 8.0 : 4.0;
    const double differenceRight = media::meanDifference(frame, m_sourceFrame, right);
    const double differenceBottom = media::meanDifference(frame, m_sourceFrame, bottom);
    QVERIFY2(differenceRight < tolerance, qPrintable(QString::number(differenceRight)));
    QVERIFY2(differenceBottom < tolerance, qPrintable(QString::number(differenceBottom)));
}

// ---------------------------------------------------------------------------------------------
// Dialogs

void TestWatermarkJob::openFileProposesDestination_data()
{
    // These paths exist nowhere. The test compares only the text in the fields, so no files are
    // needed.
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("proposed");

    QTest::newRow("mp4") << "/videos/holiday.mp4" << "/videos/holiday_watermark.mp4";
    QTest::newRow("other extension becomes mp4") << "/videos/holiday.mkv" << "/videos/holiday_watermark.mp4";
    // Only the last suffix is replaced; the dots before it belong to the name.
    QTest::newRow("dots in the name") << "/videos/day.1.part.avi" << "/videos/day.1.part_watermark.mp4";
    QTest::newRow("no extension") << "/videos/raw" << "/videos/raw_watermark.mp4";
    // The suffix must be looked for in the file name alone. Cutting the whole path at its last dot
    // would give "/my_watermark.mp4".
    QTest::newRow("dot in a folder only") << "/my.videos/raw" << "/my.videos/raw_watermark.mp4";
    QTest::newRow("blanks and accents") << "/v\u00eddeos/my clip.mov" << "/v\u00eddeos/my clip_watermark.mp4";
}

// Follows the two fields through both dialogs: opening a video fills the source and a proposed
// destination, and saving replaces the destination alone.
void TestWatermarkJob::openFileProposesDestination()
{
    QFETCH(QString, chosen);
    QFETCH(QString, proposed);

    TestWindow t;
    // The answer has to be queued before the click, since the dialog is opened and answered while
    // the click is handled.
    t.dialogs.choose(chosen);
    t.click("Button7");
    // The count comes first: a failed QCOMPARE leaves the test, so at(0) is not reached on an
    // empty list.
    QCOMPARE(t.dialogs.shown.size(), 1);
    QCOMPARE(t.dialogs.shown.at(0).dialog, QStringLiteral("janOpen"));
    QCOMPARE(t.text("watVideo"), chosen);
    QCOMPARE(t.text("watVideoSalvar"), proposed);

    // "Save as..." opens on the proposal, and what is chosen there becomes the destination.
    const QString other = QStringLiteral("/elsewhere/final.mp4");
    t.dialogs.choose(other);
    t.click("Button8");
    QCOMPARE(t.dialogs.shown.size(), 2);
    QCOMPARE(t.dialogs.shown.at(1).dialog, QStringLiteral("janSave"));
    // This is the name the dialog opened with, before the queued answer replaced it.
    QCOMPARE(t.dialogs.shown.at(1).fileName, proposed);
    QCOMPARE(t.text("watVideoSalvar"), other);
    QCOMPARE(t.text("watVideo"), chosen);

    // Nothing ran.
    QCOMPARE(t.watcher.consolesSeen, 0);
    QVERIFY(t.commandLog().isEmpty());
    QCOMPARE(t.dialogs.unexpected, 0);
}

void TestWatermarkJob::cancelledDialogChangesNothing_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("dialog");

    QTest::newRow("Open file...") << "Button7" << "janOpen";
    QTest::newRow("Save as...") << "Button8" << "janSave";
    QTest::newRow("Load image...") << "Button9" << "janOpenIMG";
}

// Fills everything a dialog could overwrite, cancels, and compares it all again. The same checks
// run for each of the three buttons, so a button that touches another's field is noticed too.
void TestWatermarkJob::cancelledDialogChangesNothing()
{
    QFETCH(QString, button);
    QFETCH(QString, dialog);

    TestWindow t;
    t.setText("watVideo", QStringLiteral("/v/in.mp4"));
    t.setText("watVideoSalvar", QStringLiteral("/v/out.mp4"));
    t.setText("watWatermark", QStringLiteral("/v/logo.png"));
    // Differs from the destination field on purpose: if that field's path were copied here and
    // left after the cancel, the comparison below would show it.
    t.window->dialogs().save.fileName = QStringLiteral("/v/saved before.mp4");
    const QString statusBefore = t.status();

    t.dialogs.cancel();
    // The temporary byte array lives until the end of this statement, so the pointer is valid for
    // the whole click.
    t.click(button.toLatin1().constData());

    QCOMPARE(t.dialogs.shown.size(), 1);
    QCOMPARE(t.dialogs.shown.at(0).dialog, dialog);
    // No answer is left over, so the cancel really was used up by the dialog and the unchanged
    // fields are not due to a dead button.
    QCOMPARE(t.dialogs.pending(), 0);
    QCOMPARE(t.text("watVideo"), QStringLiteral("/v/in.mp4"));
    QCOMPARE(t.text("watVideoSalvar"), QStringLiteral("/v/out.mp4"));
    QCOMPARE(t.text("watWatermark"), QStringLiteral("/v/logo.png"));
    QCOMPARE(t.window->dialogs().save.fileName, QStringLiteral("/v/saved before.mp4"));
    QCOMPARE(t.status(), statusBefore);
    QCOMPARE(t.watcher.consolesSeen, 0);
    QVERIFY(t.commandLog().isEmpty());
}

// Opens the image dialog twice on one window, because the dialog object keeps its settings between
// uses.
void TestWatermarkJob::loadImageOpensWithPngFilter()
{
    TestWindow t;
    const QStringList pngFirst = texts::pngFilters();

    t.dialogs.choose(QStringLiteral("/img/first.png"));
    t.click("Button9");
    QCOMPARE(t.dialogs.shown.size(), 1);
    QCOMPARE(t.dialogs.shown.at(0).dialog, QStringLiteral("janOpenIMG"));
    QCOMPARE(t.dialogs.shown.at(0).nameFilters, pngFirst);
    QCOMPARE(t.text("watWatermark"), QStringLiteral("/img/first.png"));

    // Whatever the shared dialog was left with, the PNG choice comes first again.
    t.window->dialogs().openImage.filter = QStringLiteral("All files (*)|*");
    t.dialogs.choose(QStringLiteral("/img/second.png"));
    t.click("Button9");
    QCOMPARE(t.dialogs.shown.size(), 2);
    // The same list as the first time, although the filter was overwritten in between.
    QCOMPARE(t.dialogs.shown.at(1).nameFilters, pngFirst);
    QCOMPARE(t.text("watWatermark"), QStringLiteral("/img/second.png"));
    // Unlike opening a video, choosing an image fills its own field and proposes no destination.
    QVERIFY(t.text("watVideo").isEmpty());
    QVERIFY(t.text("watVideoSalvar").isEmpty());
}

// ---------------------------------------------------------------------------------------------
// Guard

void TestWatermarkJob::guardNeedsAllThreeFields_data()
{
    // Each of the first three rows leaves out one field, so a guard that forgot one of them fails
    // on exactly that row. The case with all three set is covered by the real runs.
    QTest::addColumn<bool>("withVideo");
    QTest::addColumn<bool>("withDestination");
    QTest::addColumn<bool>("withImage");

    QTest::newRow("no video") << false << true << true;
    QTest::newRow("no destination") << true << false << true;
    QTest::newRow("no image") << true << true << false;
    QTest::newRow("nothing") << false << false << false;
}

void TestWatermarkJob::guardNeedsAllThreeFields()
{
    QFETCH(bool, withVideo);
    QFETCH(bool, withDestination);
    QFETCH(bool, withImage);

    TestWindow t;
    const QString destination = t.temp.filePath(QStringLiteral("out.mp4"));
    // The fields that are filled name real files, so an empty field is the one thing that can hold
    // the run back.
    t.setText("watVideo", withVideo ? m_source : QString());
    t.setText("watVideoSalvar", withDestination ? destination : QString());
    t.setText("watWatermark", withImage ? m_image : QString());
    const QString statusBefore = t.status();

    t.click("btWatermarka");

    QCOMPARE(t.watcher.consolesSeen, 0);
    // The refusal is silent: no message box and, below, no change of status.
    QVERIFY(t.watcher.boxes.isEmpty());
    QVERIFY(t.commandLog().isEmpty());
    QCOMPARE(t.status(), statusBefore);
    QVERIFY(!QFileInfo::exists(destination));
}

// ---------------------------------------------------------------------------------------------
// Real runs

void TestWatermarkJob::watermarksVideo_data()
{
    QTest::addColumn<bool>("forceLibx264");
    QTest::addColumn<bool>("resize");
    QTest::addColumn<QSize>("outputSize");

    QTest::newRow("defaults") << true << false << QSize(320, 240);
    QTest::newRow("libx264 not forced") << false << false << QSize(320, 240);
    // The source is 4:3, and so is the result: 720 * 320 / 240 = 960.
    QTest::newRow("resized, the picture's shape kept") << true << true << QSize(960, 720);
}

void TestWatermarkJob::watermarksVideo()
{
    QFETCH(bool, forceLibx264);
    QFETCH(bool, resize);
    QFETCH(QSize, outputSize);

    TestWindow t;
    // Both boxes are set in every row, so the outcome does not depend on how the window starts.
    t.child<QCheckBox>("saveH264")->setChecked(forceLibx264);
    t.child<QCheckBox>("chkResize")->setChecked(resize);
    const QString destination = t.temp.filePath(QStringLiteral("watermarked.mp4"));
    // Taken before the run, so that a run that writes to one of its inputs is caught afterwards.
    const QByteArray sourceHash = media::fileHash(m_source);
    const QByteArray imageHash = media::fileHash(m_image);
    t.setText("watVideo", m_source);
    t.setText("watVideoSalvar", destination);
    t.setText("watWatermark", m_image);

    t.click("btWatermarka");

    // Nothing waits between the click and these checks: the run has to be over by the time the
    // click returns.
    QCOMPARE(t.commandLog().size(), 1);
    QCOMPARE(t.status(), qor::doneText({}));
    QVERIFY(t.watcher.failedConsoles.isEmpty());
    QVERIFY(t.watcher.boxes.isEmpty());
    QCOMPARE(t.watcher.consolesSeen, 1);
    QCOMPARE(media::fileHash(m_source), sourceHash);
    QCOMPARE(media::fileHash(m_image), imageHash);
    // The result is the one file added beside the work folder.
    QCOMPARE(leftovers::entries(t.temp.path()),
             (QStringList{QDir(t.window->environment().tempDir).dirName(), "watermarked.mp4"}));
    // The work folder itself stays, but whatever the run put into it must be gone.
    QCOMPARE(leftovers::entries(t.window->environment().tempDir), QStringList{});
    // The fields stay as they were for another run.
    QCOMPARE(t.text("watVideo"), m_source);
    QCOMPARE(t.text("watVideoSalvar"), destination);
    QCOMPARE(t.text("watWatermark"), m_image);

    verifyWatermarked(destination, outputSize);
}

void TestWatermarkJob::awkwardFileNames_data()
{
    QTest::addColumn<QString>("folder"); // inside the test's temporary folder
    QTest::addColumn<QString>("stem");   // of the video and the image

    // The stem has two blanks in a row, so a command that is split and joined again with single
    // blanks would look for another file.
    QTest::newRow("blanks") << "my videos" << "summer  trip";
    // Unescaped, the quote would end a quoted argument in the middle of the name.
    QTest::newRow("double quote") << "quoted" << "the \"best\" clip";
    // If a shell expanded either name, touch would leave a file behind, which the folder listing
    // at the end of the test would show.
    QTest::newRow("shell substitution") << "$(touch pwned)" << "clip $(touch pwned) `touch pwned2`; x";
    QTest::newRow("non-ASCII letters") << "v\u00eddeos" << "ca\u00e7\u00e3o \u00fcber \u65e5\u672c";
    // Passed without its folder, such a name would read as an option.
    QTest::newRow("leading dash") << "-x" << "-clip";
}

void TestWatermarkJob::awkwardFileNames()
{
    QFETCH(QString, folder);
    QFETCH(QString, stem);
#ifdef Q_OS_WIN
    // Skips this row alone; the others still run.
    if (stem.contains(QLatin1Char('"')))
        QSKIP("Windows forbids '\"' in a name");
#endif

    TestWindow t;
    QDir base(t.temp.path());
    QVERIFY(base.mkpath(folder));
    // The slash is added here so that the names below can be built by plain concatenation.
    const QString dir = base.filePath(folder) + QLatin1Char('/');
    const QString source = dir + stem + QStringLiteral(".mp4");
    const QString image = dir + stem + QStringLiteral(".png");
    // Copies, because the shared files must keep their names. QFile::copy() fails if the target
    // exists, which a fresh folder for each row rules out.
    QVERIFY(QFile::copy(m_source, source));
    QVERIFY(QFile::copy(m_image, image));

    // Chosen through the dialogs, as a person would.
    t.dialogs.choose(source);
    t.click("Button7");
    t.dialogs.choose(image);
    t.click("Button9");
    const QString destination = dir + stem + QStringLiteral("_watermark.mp4");
    // The proposal came with the video, and choosing the image afterwards has not changed it.
    QCOMPARE(t.text("watVideoSalvar"), destination);

    // Nothing inside a name may reach a shell.
    const QString cwdBefore = QDir::currentPath();
    // "touch pwned" would write into the current folder. Making that the folder listed below is
    // what lets the listing catch it.
    QVERIFY(QDir::setCurrent(dir));
    t.click("btWatermarka");
    // Restored before any further check, because a failed one leaves the test, and the process
    // would be left in a folder that is about to be removed.
    QVERIFY(QDir::setCurrent(cwdBefore));

    const QStringList log = t.commandLog();
    QCOMPARE(log.size(), 1);
    // The video has to be the first input and the image the second, each quoted as one argument.
    QVERIFY(log.first().contains(" -i " + media::quoted(source) + " -i " + media::quoted(image) + " "));
    QCOMPARE(t.status(), qor::doneText({}));
    QVERIFY(t.watcher.failedConsoles.isEmpty());
    // The destination is the one file added to the folder: nothing inside a name ran.
    QCOMPARE(leftovers::entries(dir), (QStringList{QFileInfo(source).fileName(), QFileInfo(image).fileName(),
                                                   QFileInfo(destination).fileName()}));
    QCOMPARE(media::fileHash(source), media::fileHash(m_source));

    verifyWatermarked(destination, QSize(320, 240));
}

// ---------------------------------------------------------------------------------------------
// Refusing to write over an input

void TestWatermarkJob::destinationSameAsInputIsRefused()
{
    TestWindow t;
    const QString dir = t.temp.filePath(QStringLiteral("inputs"));
    // One call creates both the inputs folder and the sub folder in it.
    QVERIFY(QDir().mkpath(dir + QStringLiteral("/sub")));
    const QString source = dir + QStringLiteral("/in.mp4");
    const QString image = dir + QStringLiteral("/logo.png");
    QVERIFY(QFile::copy(m_source, source));
    QVERIFY(QFile::copy(m_image, image));
    const QByteArray sourceHash = media::fileHash(source);
    const QByteArray imageHash = media::fileHash(image);
    // The hash misses a file rewritten with the same bytes; the modification time shows it.
    const QDateTime imageModified = QFileInfo(image).lastModified();
    // The image counts as an input as much as the video; here it is typed relative, which is
    // read in the source's folder, whatever the program's current folder.
    const QString destination = QStringLiteral("logo.png");

    t.setText("watVideo", source);
    t.setText("watVideoSalvar", destination);
    t.setText("watWatermark", image);
    const QString statusBefore = t.status();

    const QString cwdBefore = QDir::currentPath();
    // From here "logo.png" would mean sub/logo.png, which does not exist. A check that used the
    // current folder would see no clash, while one that uses the source's folder finds the image.
    QVERIFY(QDir::setCurrent(dir + QStringLiteral("/sub")));
    t.click("btWatermarka");
    QVERIFY(QDir::setCurrent(cwdBefore));

    QCOMPARE(t.watcher.boxes.size(), 1);
    // The message names the full path the typed name was resolved to, not the name as typed.
    QCOMPARE(t.watcher.boxes.at(0).text,
             texts::sameAsInput(dir + QStringLiteral("/logo.png")));
    QCOMPARE(t.watcher.boxes.at(0).icon, QMessageBox::Warning);
    QCOMPARE(t.watcher.consolesSeen, 0);
    QVERIFY(t.commandLog().isEmpty());
    QCOMPARE(t.status(), statusBefore);
    QCOMPARE(t.text("watVideo"), source);
    // The field keeps the relative name; the resolved path is not written back.
    QCOMPARE(t.text("watVideoSalvar"), destination);
    QCOMPARE(t.text("watWatermark"), image);
    QCOMPARE(media::fileHash(source), sourceHash);
    QCOMPARE(media::fileHash(image), imageHash);
    QCOMPARE(QFileInfo(image).lastModified(), imageModified);
    // The listing includes folders, so "sub" belongs to the expected entries.
    QCOMPARE(leftovers::entries(dir), (QStringList{"in.mp4", "logo.png", "sub"}));
}

// The class with Q_OBJECT is declared in this .cpp file, so the code moc generates for it has to
// be included after it, as the next line does.
QTEST_MAIN(TestWatermarkJob)
#include "tst_watermarkjob.moc"
