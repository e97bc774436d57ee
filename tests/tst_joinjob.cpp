// The join page end to end: its list and dialogs, and real ffmpeg joins through the window,
// with and without the watermark pass that follows, checked on the joined file itself.
#include "core/jobs/keptstreams.h"
#include "support/leftovers.h"
#include "support/media.h"
#include "support/testwindow.h"
#include "support/texts.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The name the save dialog proposes, in the language the test runs in.
QString proposedName()
{
    // The source text is the key of the translation, so it has to stay letter for letter what the
    // join page uses.
    return texts::tr("qor::JoinPage", "CHANGE THE FILENAME HERE FOR JOINED VIDEO.mp4");
}

// Covers x and y from 40 to 99 of a 320x240 frame, so the strip from x = 120 that watermarkPass
// samples lies clear of it.
const QRect Square(40, 40, 60, 60);
// Against the green of clip 1, over which it is checked, the red channel alone differs by 255, far
// beyond the tolerance of 24.
const QColor SquareColour(255, 140, 0);

// Colours far apart from each other, so each stretch of a joined video tells which clip it is.
const QList<QColor> ClipColours{QColor(0, 0, 255),   QColor(0, 255, 0),   QColor(255, 0, 255), QColor(255, 255, 0),
                                QColor(0, 255, 255), QColor(255, 255, 255), QColor(128, 128, 128), QColor(0, 0, 0),
                                QColor(255, 0, 0),   QColor(128, 0, 255), QColor(0, 128, 64)};

// A clip of one plain colour with a sine sound, H.264 and AAC in MP4.
bool makeColourClip(const QString &path, const QColor &colour, const QString &size, double seconds, int toneHz)
{
    // QString::number writes a decimal point whatever the locale, which ffmpeg's filter syntax
    // needs: 0.6 gives "0.6" and 1.0 gives "1".
    const QString length = QString::number(seconds);
    // rgb() carries the alpha in its top byte, so the mask drops it. Padding to six digits keeps
    // the leading zeros: blue (0, 0, 255) becomes 0x0000ff, not 0xff.
    const QString hex = QStringLiteral("0x%1").arg(colour.rgb() & 0xffffff, 6, 16, QLatin1Char('0'));
    return media::run(
        QStringLiteral("ffmpeg"),
        {"-nostdin", "-y", "-loglevel", "error",
         "-f", "lavfi", "-i", QStringLiteral("color=c=%1:size=%2:rate=25:duration=%3").arg(hex, size, length),
         "-f", "lavfi", "-i", QStringLiteral("sine=frequency=%1:sample_rate=44100:duration=%2").arg(toneHz).arg(length),
         "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest", path});
}

// Adds the videos with "Add videos..." and joins them into the destination chosen in the save dialog.
void addAndJoin(TestWindow &t, const QStringList &videos, const QString &destination)
{
    // Each answer is set before the click that opens its dialog. The callers read the command log
    // and the joined file as soon as this returns, so they count on the last click lasting until
    // the join has ended.
    t.dialogs.chooseMany(videos);
    t.click("Button21");
    t.dialogs.choose(destination);
    t.click("Button22");
}

// Hashes come back in the order of the files, so comparing the lists from before and after a join
// shows that no input was altered or swapped with another.
QList<QByteArray> hashesOf(const QStringList &files)
{
    QList<QByteArray> hashes;
    for (const QString &file : files)
        hashes.append(media::fileHash(file));
    return hashes;
}

QStringList listItems(const TestWindow &t)
{
    QStringList items;
    const auto *list = t.child<QListWidget>("joinVideosList");
    for (int i = 0; i < list->count(); ++i)
        items.append(list->item(i)->text());
    return items;
}

} // namespace

class TestJoinJob : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void addVideosAppendsInOrder();
    void clearListEmptiesIt();
    void emptyListJoinsNothing();
    void saveDialogProposesNameAndCancelRunsNothing();
    void loadImageFillsJoinField();

    void joinsClipsInOrder_data();
    void joinsClipsInOrder();
    void watermarkPass_data();
    void tickedWatermarkAsksForItsImage();
    void watermarkPass();
    void destinationSameAsInputIsRefused();

private:
    QString clip(int index) const { return m_clips.at(index); }

    // The folder and the media in it are deleted with the test object, so the paths below hold for
    // the whole run.
    QTemporaryDir m_media;
    QStringList m_clips;      // 320x240, one colour each (ClipColours in order)
    QStringList m_tinyClips;  // eleven of 160x120
    QString m_image;
};

void TestJoinJob::initTestCase()
{
    // When a check fails in initTestCase, Qt Test skips the test functions, so none of them runs
    // on incomplete media.
    QVERIFY(m_media.isValid());
    // The third clip is shorter than the others, so a wrong order moves the joints as well as the
    // colours.
    const QList<double> lengths{1.0, 1.0, 0.6};
    for (int i = 0; i < lengths.size(); ++i) {
        m_clips.append(m_media.filePath(QStringLiteral("clip%1.mp4").arg(i)));
        QVERIFY(makeColourClip(m_clips.last(), ClipColours.at(i), QStringLiteral("320x240"), lengths.at(i), 300 + 100 * i));
    }
    // With eleven clips the numbers reach two digits: sorted as text, tiny10.mp4 comes before
    // tiny2.mp4, so a join that went by name would show the wrong colours.
    for (int i = 0; i < 11; ++i) {
        m_tinyClips.append(m_media.filePath(QStringLiteral("tiny%1.mp4").arg(i)));
        QVERIFY(makeColourClip(m_tinyClips.last(), ClipColours.at(i), QStringLiteral("160x120"), 0.6, 500));
    }
    m_image = m_media.filePath(QStringLiteral("logo.png"));
    // The image has the size of the clips, so a pixel of the logo and the pixel it covers in the
    // frame share the same coordinates.
    QVERIFY(media::makeWatermark(m_image, 320, 240, Square, SquareColour));
}

// ---------------------------------------------------------------------------------------------
// The list and the dialogs

void TestJoinJob::addVideosAppendsInOrder()
{
    TestWindow t;
    t.dialogs.chooseMany({QStringLiteral("/v/first.mp4")});
    t.click("Button21");
    // Listed neither in name order nor from one folder, and with a space in one name, so sorting
    // or splitting the names would show in the comparison.
    t.dialogs.chooseMany({QStringLiteral("/v/c.mp4"), QStringLiteral("/v/a b.mp4"), QStringLiteral("/w/b.mkv")});
    t.click("Button21");
    QCOMPARE(listItems(t), (QStringList{"/v/first.mp4", "/v/c.mp4", "/v/a b.mp4", "/w/b.mkv"}));
    QCOMPARE(t.dialogs.shown.size(), 2);
    QCOMPARE(t.dialogs.shown.at(1).dialog, QStringLiteral("openMulti"));

    // Cancelling adds nothing; the same file may be added again.
    t.dialogs.cancel();
    t.click("Button21");
    QCOMPARE(listItems(t).size(), 4);
    t.dialogs.chooseMany({QStringLiteral("/v/first.mp4")});
    t.click("Button21");
    QCOMPARE(listItems(t), (QStringList{"/v/first.mp4", "/v/c.mp4", "/v/a b.mp4", "/w/b.mkv", "/v/first.mp4"}));
    // Filling the list is no job: it opens no console and logs no command.
    QCOMPARE(t.watcher.consolesSeen, 0);
    QVERIFY(t.commandLog().isEmpty());
}

void TestJoinJob::clearListEmptiesIt()
{
    TestWindow t;
    t.dialogs.chooseMany({QStringLiteral("/v/a.mp4"), QStringLiteral("/v/b.mp4")});
    t.click("Button21");
    QCOMPARE(listItems(t).size(), 2);
    t.click("Button23");
    QVERIFY(listItems(t).isEmpty());
    // The list starts over after a clear.
    t.dialogs.chooseMany({QStringLiteral("/v/c.mp4")});
    t.click("Button21");
    QCOMPARE(listItems(t), QStringList{QStringLiteral("/v/c.mp4")});
}

void TestJoinJob::emptyListJoinsNothing()
{
    TestWindow t;
    // The box is ticked and an image given so that the empty list is the one thing left to stop
    // the join.
    t.child<QCheckBox>("chkJoinWatermarka")->setChecked(true);
    t.setText("joinAddWatermark", m_image);
    const QString statusBefore = t.status();

    t.click("Button22");

    // The click has to stop before the save dialog, not after a destination was asked for in vain.
    QVERIFY(t.dialogs.shown.isEmpty());
    QCOMPARE(t.watcher.consolesSeen, 0);
    QVERIFY(t.watcher.boxes.isEmpty());
    QVERIFY(t.commandLog().isEmpty());
    QCOMPARE(t.status(), statusBefore);
    QVERIFY(t.text("watWatermark").isEmpty());
}

void TestJoinJob::saveDialogProposesNameAndCancelRunsNothing()
{
    TestWindow t;
    // The watermark page left its own proposal in the shared save dialog.
    t.dialogs.choose(QStringLiteral("/v/holiday.mkv"));
    t.click("Button7");
    // The proposal is built from the opened video: same folder, base name plus "_watermark", and
    // .mp4 in place of .mkv.
    QCOMPARE(t.window->dialogs().save.fileName, QStringLiteral("/v/holiday_watermark.mp4"));

    t.dialogs.chooseMany({clip(0), clip(1)});
    t.click("Button21");
    t.child<QCheckBox>("chkJoinWatermarka")->setChecked(true);
    t.setText("joinAddWatermark", m_image);
    const QString statusBefore = t.status();

    t.dialogs.cancel();
    t.click("Button22");

    // One dialog for opening the watermark page's video, one for adding the clips and one for
    // saving, so the join's save dialog is at index 2.
    QCOMPARE(t.dialogs.shown.size(), 3);
    const ScriptedFileDialogs::Shown save = t.dialogs.shown.at(2);
    QCOMPARE(save.dialog, QStringLiteral("janSave"));
    // The dialog still held /v/holiday_watermark.mp4, so this fails if the join does not set its
    // own name before opening it.
    QCOMPARE(save.fileName, proposedName());
    QCOMPARE(save.defaultExt, QStringLiteral(".mp4"));
    QCOMPARE(t.watcher.consolesSeen, 0);
    QVERIFY(t.commandLog().isEmpty());
    QCOMPARE(t.status(), statusBefore);
    // A cancelled save keeps the list, so the join can be tried again without adding the clips
    // anew.
    QCOMPARE(listItems(t), (QStringList{clip(0), clip(1)}));
    QCOMPARE(t.text("watVideo"), QStringLiteral("/v/holiday.mkv"));
    QCOMPARE(t.text("watVideoSalvar"), QStringLiteral("/v/holiday_watermark.mp4"));
    QVERIFY(t.text("watWatermark").isEmpty());

    // The shared dialog now holds the join's proposal: "Save as..." on the watermark page opens on it.
    t.dialogs.cancel();
    t.click("Button8");
    QCOMPARE(t.dialogs.shown.at(3).dialog, QStringLiteral("janSave"));
    QCOMPARE(t.dialogs.shown.at(3).fileName, proposedName());
    QCOMPARE(t.text("watVideoSalvar"), QStringLiteral("/v/holiday_watermark.mp4"));
}

void TestJoinJob::loadImageFillsJoinField()
{
    TestWindow t;
    // A different filter is put in the dialog first, so the PNG filters found below can only have
    // been set for this click.
    t.window->dialogs().openImage.filter = QStringLiteral("All files (*)|*");
    t.dialogs.choose(QStringLiteral("/img/logo.png"));
    t.click("Button10");
    QCOMPARE(t.dialogs.shown.size(), 1);
    QCOMPARE(t.dialogs.shown.at(0).dialog, QStringLiteral("janOpenIMG"));
    QCOMPARE(t.dialogs.shown.at(0).nameFilters,
             texts::pngFilters());
    QCOMPARE(t.text("joinAddWatermark"), QStringLiteral("/img/logo.png"));
    // Both pages have a field for a watermark image; the one loaded here must not reach the
    // watermark page's.
    QVERIFY(t.text("watWatermark").isEmpty());

    t.dialogs.cancel();
    t.click("Button10");
    QCOMPARE(t.text("joinAddWatermark"), QStringLiteral("/img/logo.png"));
}

// ---------------------------------------------------------------------------------------------
// Real joins

void TestJoinJob::joinsClipsInOrder_data()
{
    QTest::addColumn<bool>("tiny");
    QTest::addColumn<QList<int>>("order"); // which clips, in the order they are listed

    QTest::newRow("two clips") << false << QList<int>{0, 1};
    QTest::newRow("three clips, listed out of name order") << false << QList<int>{2, 0, 1};
    // Also crosses a boundary in the plan: as tst_joinmany checks, up to nine matching clips go
    // through the concat filter, and from ten on through the concat reader.
    QTest::newRow("eleven clips") << true << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
}

void TestJoinJob::joinsClipsInOrder()
{
    QFETCH(bool, tiny);
    QFETCH(QList<int>, order);

    TestWindow t;
    QStringList videos;
    for (int index : order)
        videos.append(tiny ? m_tinyClips.at(index) : clip(index));
    // The space in the name checks that the path reaches ffmpeg as one argument.
    const QString destination = t.temp.filePath(QStringLiteral("joined video.mp4"));
    const QList<QByteArray> hashes = hashesOf(videos);

    addAndJoin(t, videos, destination);

    QCOMPARE(t.commandLog().size(), 1);
    QCOMPARE(t.status(), qor::doneText({}));
    QVERIFY(t.watcher.failedConsoles.isEmpty());
    QVERIFY(t.watcher.boxes.isEmpty());
    QCOMPARE(t.watcher.consolesSeen, 1);
    QCOMPARE(hashesOf(videos), hashes);
    QCOMPARE(leftovers::entries(t.window->environment().tempDir), QStringList{});
    // The window's work folder lies inside the test's own folder, so its name is expected next to
    // the joined file; anything else would be a leftover.
    QCOMPARE(leftovers::entries(t.temp.path()),
             (QStringList{QDir(t.window->environment().tempDir).dirName(), "joined video.mp4"}));

    const QStringList streams = media::streamTypes(destination);
    QVERIFY2(streams.contains(QStringLiteral("video")) && streams.contains(QStringLiteral("audio")),
             qPrintable(streams.join(',')));
    // Lengths are measured on the files, not taken from the nominal ones, as encoding can shift
    // them slightly. For the order 2, 0, 1 with lengths 0.6, 1 and 1 the middles are about 0.3,
    // 1.1 and 2.1 s.
    double total = 0;
    QList<double> middles;
    for (const QString &video : videos) {
        const double length = media::duration(video);
        QVERIFY(length > 0);
        middles.append(total + length / 2);
        total += length;
    }
    const double joined = media::duration(destination);
    // The shortest clip lasts about 0.6 s, so a lost or doubled clip misses by far more than 0.15
    // s, which is under four frames at 25 fps.
    QVERIFY2(qAbs(joined - total) < 0.15, qPrintable(QStringLiteral("%1 s joined, %2 s listed").arg(joined).arg(total)));

    // Each clip's stretch shows that clip's colour: all of them, in the listed order.
    for (int i = 0; i < videos.size(); ++i) {
        const QImage frame = media::frameAt(destination, middles.at(i));
        QVERIFY(!frame.isNull());
        const QColor seen = media::meanColour(frame, frame.rect().adjusted(8, 8, -8, -8));
        // The colour is looked up by clip number, not by place in the list: for the order 2, 0, 1
        // the first stretch must be magenta, colour 2. Two clip colours differ by at least 127 in
        // some channel, so a tolerance of 24 cannot mix them up.
        QVERIFY2(media::near(seen, ClipColours.at(order.at(i)), 24),
                 qPrintable(QStringLiteral("clip %1 of the list: %2").arg(i).arg(seen.name())));
    }

    // The watermark page's "Save as..." opens on the file the join was saved as.
    t.dialogs.cancel();
    t.click("Button8");
    QCOMPARE(t.dialogs.shown.last().dialog, QStringLiteral("janSave"));
    QCOMPARE(t.dialogs.shown.last().fileName, destination);
}

// Ticked without an image has no row, because that click starts no join;
// tickedWatermarkAsksForItsImage covers it.
void TestJoinJob::watermarkPass_data()
{
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<bool>("withImage");
    QTest::addColumn<bool>("watermarked");

    QTest::newRow("ticked with an image") << true << true << true;
    QTest::newRow("image but not ticked") << false << true << false;
}

void TestJoinJob::tickedWatermarkAsksForItsImage()
{
    // Never a join without the logo that was asked for, and never "Done!" over one.
    TestWindow t;
    t.child<QCheckBox>("chkJoinWatermarka")->setChecked(true);
    addAndJoin(t, {clip(0), clip(1)}, t.temp.filePath(QStringLiteral("joined.mp4")));
    QCOMPARE(t.commandLog().size(), 0);
    QVERIFY(!t.window->jobs().isBusy());
    QVERIFY(!QFileInfo::exists(t.temp.filePath(QStringLiteral("joined.mp4"))));
    QCOMPARE(t.child<QLabel>("joinAddWatermarkProblem")->text(),
             texts::tr("qor::JoinPage", "Choose the watermark image, or untick \"Add a watermark\"."));
    // hasFocus() is true only in an active window, and a test run may not get its window
    // activated, so the focus is checked only when it was.
    QVERIFY(t.child<QLineEdit>("joinAddWatermark")->hasFocus() || !t.window->isActiveWindow());
    // The image given, the same click joins with it.
    t.setText("joinAddWatermark", m_image);
    // Filling in the field clears the message without another click. isHidden() tells whether the
    // label itself was hidden, even if a parent is not showing.
    QVERIFY(t.child<QLabel>("joinAddWatermarkProblem")->isHidden());
    // The clips are still listed from the refused attempt, so only the destination is chosen
    // again.
    t.dialogs.choose(t.temp.filePath(QStringLiteral("joined.mp4")));
    t.click("Button22");
    // One command for the join and one for the watermark pass.
    QCOMPARE(t.commandLog().size(), 2);
    QCOMPARE(t.status(), qor::doneText({}));
}

void TestJoinJob::watermarkPass()
{
    QFETCH(bool, ticked);
    QFETCH(bool, withImage);
    QFETCH(bool, watermarked);

    TestWindow t;
    const QStringList videos{clip(0), clip(1)};
    const QString destination = t.temp.filePath(QStringLiteral("joined.mp4"));
    // The name is appended directly, so tempDir has to end with a slash. This is the unmarked join
    // that the watermark pass reads, and it must be gone at the end.
    const QString intermediate = t.window->environment().tempDir + QStringLiteral("videoJoinadoTemp.mp4");
    // What the watermark page held before; the join may only change it for its watermark pass.
    t.setText("watVideo", QStringLiteral("/keep/in.mp4"));
    t.setText("watVideoSalvar", QStringLiteral("/keep/out.mp4"));
    t.setText("watWatermark", QStringLiteral("/keep/logo.png"));
    t.child<QCheckBox>("chkJoinWatermarka")->setChecked(ticked);
    t.setText("joinAddWatermark", withImage ? m_image : QString());

    const QList<QByteArray> hashes = hashesOf({clip(0), clip(1), m_image});
    addAndJoin(t, videos, destination);

    // The watermark pass is a second step of the join itself: the watermark page is left as it was.
    QCOMPARE(t.commandLog().size(), watermarked ? 2 : 1);
    QCOMPARE(t.watcher.consolesSeen, watermarked ? 2 : 1);
    QCOMPARE(t.text("watVideo"), QStringLiteral("/keep/in.mp4"));
    QCOMPARE(t.text("watVideoSalvar"), QStringLiteral("/keep/out.mp4"));
    QCOMPARE(t.text("watWatermark"), QStringLiteral("/keep/logo.png"));
    QCOMPARE(hashesOf({clip(0), clip(1), m_image}), hashes);
    QCOMPARE(leftovers::entries(t.window->environment().tempDir), QStringList{});
    QCOMPARE(leftovers::pendingResultFolders(t.temp.path()), QStringList{});
    QCOMPARE(t.status(), qor::doneText({}));
    QVERIFY(t.watcher.failedConsoles.isEmpty());
    QVERIFY(t.watcher.boxes.isEmpty());
    QVERIFY(!QFileInfo::exists(intermediate));

    const QStringList streams = media::streamTypes(destination);
    QVERIFY2(streams.contains(QStringLiteral("video")) && streams.contains(QStringLiteral("audio")),
             qPrintable(streams.join(',')));
    // Two clips of 1 s each; the watermark pass must not change the length either.
    QVERIFY(qAbs(media::duration(destination) - 2.0) < 0.15);

    // Halfway through the second clip: its colour around the square, and the square only
    // when the watermark pass ran.
    const QImage frame = media::frameAt(destination, 1.5);
    QCOMPARE(frame.size(), QSize(320, 240));
    // Takes x from 120 to 319 over the full height, 20 pixels clear of the square's right edge at
    // 99.
    const QColor outside = media::meanColour(frame, QRect(120, 0, 200, 240));
    QVERIFY2(media::near(outside, ClipColours.at(1), 24), qPrintable(outside.name()));
    // Leaves out a 4-pixel rim, since yuv420p stores colour at half resolution and blends it
    // across the square's edge.
    const QColor inside = media::meanColour(frame, Square.adjusted(4, 4, -4, -4));
    QVERIFY2(media::near(inside, watermarked ? SquareColour : ClipColours.at(1), 24), qPrintable(inside.name()));
}

void TestJoinJob::destinationSameAsInputIsRefused()
{
    TestWindow t;
    // Copies in a folder of their own: a failure cannot damage the clips shared with other tests,
    // and the folder listing at the end can be exact.
    const QString dir = t.temp.filePath(QStringLiteral("inputs"));
    QVERIFY(QDir().mkpath(dir));
    const QString a = dir + QStringLiteral("/a.mp4");
    const QString b = dir + QStringLiteral("/b.mp4");
    const QString image = dir + QStringLiteral("/logo.png");
    QVERIFY(QFile::copy(clip(0), a));
    QVERIFY(QFile::copy(clip(1), b));
    QVERIFY(QFile::copy(m_image, image));
    const QList<QByteArray> hashes = hashesOf({a, b, image});
    // With a watermark pass, the image is an input as much as the clips.
    t.child<QCheckBox>("chkJoinWatermarka")->setChecked(true);
    t.setText("joinAddWatermark", image);
    const QString statusBefore = t.status();

    t.dialogs.chooseMany({a, b});
    t.click("Button21");
    // The destination is the logo and not a clip, so comparing it with the listed videos alone
    // would not catch the clash.
    t.dialogs.choose(image);
    t.click("Button22");

    QCOMPARE(t.watcher.boxes.size(), 1);
    QCOMPARE(t.watcher.boxes.at(0).text,
             texts::sameAsInput(image));
    QCOMPARE(t.watcher.boxes.at(0).icon, QMessageBox::Warning);
    // The refusal comes before any tool starts; ffmpeg would otherwise already be writing over the
    // input.
    QCOMPARE(t.watcher.consolesSeen, 0);
    QVERIFY(t.commandLog().isEmpty());
    QCOMPARE(t.status(), statusBefore);
    QCOMPARE(listItems(t), (QStringList{a, b}));
    QVERIFY(t.text("watWatermark").isEmpty());
    QCOMPARE(hashesOf({a, b, image}), hashes);
    // The hashes show that the inputs kept their contents; the listing shows that nothing was
    // added beside them.
    QCOMPARE(leftovers::entries(dir), (QStringList{"a.mp4", "b.mp4", "logo.png"}));
}

// QTEST_MAIN sets up the QApplication that the window's widgets need, unlike the guiless variant.
QTEST_MAIN(TestJoinJob)
#include "tst_joinjob.moc"
