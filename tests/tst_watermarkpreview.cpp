// The watermark page's placement and preview in the window: the preview appears once both files
// are chosen and follows every change, says why when it cannot be made, and the placement set
// there is the one the watermark job and the join's watermark pass use.
#include "app/watermarkpreviewview.h"
#include "core/jobs/keptstreams.h"
#include "support/media.h"
#include "support/testwindow.h"
#include "support/texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QtTest>

using namespace qor;
using Position = WatermarkPlacement::Position;

namespace {

// The logo made in initTestCase() is filled with this colour and the placement checks look for it,
// so both have to use the same value.
const QColor Orange(255, 140, 0);
// What the preview says before it has both files, in the language the test runs in.
QString chooseBoth()
{
    return texts::tr("qor::WatermarkPreviewView", "The preview shows here once a video and an image are chosen.");
}

// Averages the area before comparing, so that lossy video coding and scaling, which shift single
// pixels, do not decide the answer. Callers pass a rectangle a few pixels inside the expected
// logo, because a blurred edge would pull the mean away from the logo's colour.
bool orangeAt(const QImage &frame, const QRect &area)
{
    return media::near(media::meanColour(frame, area), Orange, 24);
}

} // namespace

class TestWatermarkPreview : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void previewFollowsFilesAndPosition();
    void sliderPicksTheFrame();
    void failureIsSaidWhereThePictureWouldBe();
    void notesBeforeTheJob();
    void resetAllSettingsPutsPlacementBack();
    void watermarkJobUsesPlacement();
    void joinWatermarkPassUsesPlacement();

private:
    QTemporaryDir m_media;
    QString m_source;
    QString m_logo; // 80x40, all orange
};

// Qt Test runs this once before the other tests and skips them if it fails. The expected
// rectangles below follow from the sizes chosen here: an 80x40 logo on a 320x240 video of two
// seconds.
void TestWatermarkPreview::initTestCase()
{
    QVERIFY(m_media.isValid());
    m_source = m_media.filePath(QStringLiteral("clip.mp4"));
    m_logo = m_media.filePath(QStringLiteral("logo.png"));
    QVERIFY(media::makeVideo(m_source, QStringLiteral("320x240"), 2.0));
    QVERIFY(media::makeWatermark(m_logo, 80, 40, QRect(0, 0, 80, 40), Orange));
}

void TestWatermarkPreview::previewFollowsFilesAndPosition()
{
    TestWindow t;
    auto *view = t.child<WatermarkPreviewView>("watPreview");
    auto *label = t.child<QLabel>("watPreviewPicture");
    QVERIFY(view && label);
    // The spy has to exist before the files are chosen, or a picture shown early would be missed
    // and the waits below would time out.
    QSignalSpy shown(view, &WatermarkPreviewView::pictureShown);
    QCOMPARE(view->message(), chooseBoth());

    t.dialogs.choose(m_source);
    t.click("Button7");
    // Here the timeout is the wanted result: with a video but no image, half a second passes
    // without a picture.
    QVERIFY(!shown.wait(500));
    QCOMPARE(view->message(), chooseBoth());

    t.dialogs.choose(m_logo);
    t.click("Button9");
    QVERIFY(shown.wait(60000));
    const QImage first = view->picture();
    QCOMPARE(first.size(), QSize(320, 240));
    // At the top left with no margin the logo covers x 0 to 80 and y 0 to 40, and this looks 4
    // pixels inside it. At the bottom right it would start at 320 - 80 = 240 and 240 - 40 = 200,
    // hence 244 and 204 in the next check.
    QVERIFY(orangeAt(first, QRect(4, 4, 72, 32)));
    QVERIFY(!orangeAt(first, QRect(244, 204, 72, 32)));
    // Scaled to fit its place, its shape kept.
    const QPixmap fitted = label->pixmap();
    const QSize room = label->contentsRect().size();
    QVERIFY(fitted.width() <= room.width() && fitted.height() <= room.height());
    // Together with the check above, this means the picture is as large as the label allows: it
    // stays inside and touches the limit in at least one direction.
    QVERIFY(fitted.width() == room.width() || fitted.height() == room.height());
    // Whole pixels cannot always give exactly 4:3, so a small deviation is accepted.
    QVERIFY(qAbs(double(fitted.width()) / fitted.height() - 4.0 / 3.0) < 0.03);

    // The enum value is used as the row number, so the box has to list the positions in the order
    // of the enum.
    t.child<QComboBox>("watPosition")->setCurrentIndex(int(Position::BottomRight));
    QVERIFY(shown.wait(60000));
    const QImage moved = view->picture();
    QVERIFY(orangeAt(moved, QRect(244, 204, 72, 32)));
    QVERIFY(!orangeAt(moved, QRect(4, 4, 72, 32)));

    // Emptying a field takes the preview away.
    t.setText("watWatermark", QString());
    QVERIFY(view->picture().isNull());
    QCOMPARE(view->message(), chooseBoth());
    QVERIFY(t.commandLog().isEmpty()); // the preview is no job
}

void TestWatermarkPreview::sliderPicksTheFrame()
{
    TestWindow t;
    auto *view = t.child<WatermarkPreviewView>("watPreview");
    auto *slider = t.child<QSlider>("watPreviewTime");
    QSignalSpy shown(view, &WatermarkPreviewView::pictureShown);
    t.setText("watVideo", m_source);
    t.setText("watWatermark", m_logo);
    QVERIFY(shown.wait(60000));
    // A tenth into the video.
    QVERIFY(slider->isEnabled());
    QCOMPARE(slider->value(), slider->maximum() / 10);
    QCOMPARE(t.child<QLabel>("watPreviewTimeText")->text(), QStringLiteral("0:00.2"));
    // Kept for comparison with a later frame. That comparison starts at y 60, below the 40 pixels
    // of the logo, so the unchanging logo does not lower the difference.
    const QImage early = view->picture();

    // Multiplying first matters in whole numbers, as 3 / 4 alone would be 0. Three quarters of two
    // seconds is the 1.5 seconds expected in the label.
    slider->setValue(slider->maximum() * 3 / 4);
    QVERIFY(shown.wait(60000));
    QCOMPARE(t.child<QLabel>("watPreviewTimeText")->text(), QStringLiteral("0:01.5"));
    // testsrc2 moves: another frame, with the logo in the same place.
    QVERIFY(media::meanDifference(early, view->picture(), QRect(0, 60, 320, 180)) > 2.0);
    QVERIFY(orangeAt(view->picture(), QRect(4, 4, 72, 32)));
}

void TestWatermarkPreview::failureIsSaidWhereThePictureWouldBe()
{
    TestWindow t;
    // The name ends like a picture's while the content is plain text, so the refusal has to come
    // from reading the file and not from its name.
    const QString notPicture = t.temp.filePath(QStringLiteral("readme.png"));
    QFile file(notPicture);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("words, not a picture\n");
    // Closing writes out the buffered text, so that the file is complete before the preview reads
    // it.
    file.close();

    auto *view = t.child<WatermarkPreviewView>("watPreview");
    t.setText("watVideo", m_source);
    t.setText("watWatermark", notPicture);
    const QString refusal =
        texts::tr("qor::WatermarkPlacement", "Cannot add the watermark: %1 is not a picture ffmpeg can read%2")
            .arg("\"readme.png\"", QString());
    // The message is polled, as it comes only after the image has been tried. It need only contain
    // the refusal, which leaves room for other words around it.
    QTRY_VERIFY_WITH_TIMEOUT(view->message().contains(refusal), 60000);
    QCOMPARE(t.child<QLabel>("watPreviewPicture")->text(), view->message());
}

void TestWatermarkPreview::notesBeforeTheJob()
{
    TestWindow t;
    // At 400x300 the image exceeds the 320x240 video both ways, and RGB32 has no transparency, so
    // both notes apply.
    QImage opaque(400, 300, QImage::Format_RGB32);
    opaque.fill(Qt::blue);
    const QString large = t.temp.filePath(QStringLiteral("large.png"));
    QVERIFY(opaque.save(large, "PNG"));

    auto *view = t.child<WatermarkPreviewView>("watPreview");
    auto *notes = t.child<QLabel>("watPreviewNotes");
    QSignalSpy shown(view, &WatermarkPreviewView::pictureShown);
    t.setText("watVideo", m_source);
    t.setText("watWatermark", large);
    QVERIFY(shown.wait(60000));
    // isVisibleTo() asks whether the label would show if the view did, so the answer does not
    // depend on the page being on screen.
    QVERIFY(notes->isVisibleTo(view));
    QCOMPARE(notes->text(), imageLargerThanVideoNote() + QLatin1Char('\n') + opaqueImageNote());

    // Sized to a tenth of the width it neither overflows nor hides much: nothing to say.
    t.child<QSpinBox>("watSize")->setValue(10);
    // A tenth of 320 is 32 pixels, which makes the image 32x24 and about 1 % of the frame.
    QVERIFY(shown.wait(60000));
    QVERIFY(!notes->isVisibleTo(view));
}

void TestWatermarkPreview::resetAllSettingsPutsPlacementBack()
{
    TestWindow t;
    auto *position = t.child<QComboBox>("watPosition");
    auto *margin = t.child<QSpinBox>("watMargin");
    auto *size = t.child<QSpinBox>("watSize");
    auto *opacity = t.child<QSpinBox>("watOpacity");
    // The starting values are checked first, so that the same checks after the reset really
    // compare with the defaults.
    QCOMPARE(position->currentText(), texts::tr("qor::WatermarkPlacement", "Top left"));
    QCOMPARE(position->count(), WatermarkPlacement::PositionCount);
    QCOMPARE(margin->value(), 0);
    QCOMPARE(size->text(), texts::tr("qor::WatermarkPlacementBox", "As the image is"));
    QCOMPARE(opacity->value(), 100);

    // Each control gets a value other than its default, so one that the reset passes over is
    // noticed.
    position->setCurrentIndex(int(Position::Centre));
    margin->setValue(7);
    size->setValue(30);
    opacity->setValue(40);
    t.click("Button11");

    QCOMPARE(position->currentText(), texts::tr("qor::WatermarkPlacement", "Top left"));
    QCOMPARE(margin->value(), 0);
    QCOMPARE(size->text(), texts::tr("qor::WatermarkPlacementBox", "As the image is"));
    QCOMPARE(opacity->value(), 100);
}

// The page's job lays the image where the page says: an 80x40 logo at a quarter of the width
// stays 80x40, 12 pixels (5 % of 240) from the bottom right corner.
void TestWatermarkPreview::watermarkJobUsesPlacement()
{
    TestWindow t;
    const QString destination = t.temp.filePath(QStringLiteral("marked.mp4"));
    t.setText("watVideo", m_source);
    t.setText("watVideoSalvar", destination);
    t.setText("watWatermark", m_logo);
    t.child<QComboBox>("watPosition")->setCurrentIndex(int(Position::BottomRight));
    t.child<QSpinBox>("watMargin")->setValue(5);
    t.child<QSpinBox>("watSize")->setValue(25);

    t.click("btWatermarka");

    // The status is read without waiting, so the job has to be over when click() returns.
    QCOMPARE(t.status(), doneText({}));
    const QImage frame = media::frameAt(destination, 1.0);
    // The logo starts at 320 - 80 - 12 = 228 and 240 - 40 - 12 = 188. The area lies 3 pixels
    // inside it on each side.
    QVERIFY(orangeAt(frame, QRect(231, 191, 74, 34)));
    QVERIFY(!orangeAt(frame, QRect(4, 4, 72, 32)));
}

void TestWatermarkPreview::joinWatermarkPassUsesPlacement()
{
    TestWindow t;
    // Set on the watermark page before anything is done for the join, which takes its image from
    // its own field but its placement from here.
    t.child<QComboBox>("watPosition")->setCurrentIndex(int(Position::TopRight));
    t.dialogs.chooseMany({m_source});
    t.click("Button21");
    t.child<QCheckBox>("chkJoinWatermarka")->setChecked(true);
    t.setText("joinAddWatermark", m_logo);
    const QString destination = t.temp.filePath(QStringLiteral("joined.mp4"));
    // The answer to the file dialog is prepared before the click that starts the join.
    t.dialogs.choose(destination);

    t.click("Button22");

    QCOMPARE(t.status(), doneText({}));
    const QImage frame = media::frameAt(destination, 1.0);
    // At the top right without a margin the logo starts at x 240 and y 0, so 4 pixels inside is
    // 244 and 4.
    QVERIFY(orangeAt(frame, QRect(244, 4, 72, 32)));
    QVERIFY(!orangeAt(frame, QRect(4, 4, 72, 32)));
}

// The window and its widgets need a full QApplication, which this macro creates.
QTEST_MAIN(TestWatermarkPreview)
#include "tst_watermarkpreview.moc"
