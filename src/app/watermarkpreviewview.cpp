/*
 * Shows one video frame with the watermark on it and lets the user pick the frame's time. New
 * files, a new placement or a new time all lead to makePreview(), which hands the current values
 * to WatermarkPreview; its signals bring back the video's length, notes on the image, and a
 * picture or a failure. The slider stays disabled until a length above zero arrives. m_picture
 * decides what the label holds: a scaled copy of it, or a text while it is null.
 */
#include "app/watermarkpreviewview.h"

#include "app/wrappinglabel.h"
#include "core/media/watermarkpreview.h"

#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>

namespace qor {

// The slider counts thousandths of the video's length.
static constexpr int SliderSteps = 1000;

// Rounds to whole tenths before splitting, so that a carry reaches the minutes: 59.96 s becomes
// 600 tenths and reads 1:00.0, not 0:60.0. Minutes are not turned into hours, so 3725 s reads
// 62:05.0.
static QString timeText(double seconds)
{
    const int tenths = int(seconds * 10 + 0.5);
    return QStringLiteral("%1:%2.%3")
        .arg(tenths / 600)
        .arg((tenths / 10) % 60, 2, 10, QLatin1Char('0'))
        .arg(tenths % 10);
}

WatermarkPreviewView::WatermarkPreviewView(const QString &ffmpegProgram, const QString &ffprobeProgram,
                                           QWidget *parent)
    : QWidget(parent), m_preview(new WatermarkPreview(ffmpegProgram, ffprobeProgram, this))
{
    setObjectName(QStringLiteral("watPreview"));
    m_pictureLabel = new QLabel(this);
    m_pictureLabel->setObjectName(QStringLiteral("watPreviewPicture"));
    m_pictureLabel->setAlignment(Qt::AlignCenter);
    m_pictureLabel->setWordWrap(true);
    m_pictureLabel->setFrameShape(QFrame::StyledPanel);
    m_pictureLabel->setMinimumSize(64, 36);
    // The picture follows the label's size, not the other way round.
    m_pictureLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);

    m_timeSlider = new QSlider(Qt::Horizontal, this);
    m_timeSlider->setObjectName(QStringLiteral("watPreviewTime"));
    m_timeSlider->setRange(0, SliderSteps);
    m_timeSlider->setToolTip(tr("The time of the frame shown"));
    m_timeSlider->setAccessibleName(tr("Preview time"));
    m_pictureLabel->setAccessibleName(tr("Watermark preview"));
    m_pictureLabel->setAccessibleDescription(tr("A frame of the video with the image laid on it as the job will"));
    m_timeSlider->setEnabled(false);
    m_timeLabel = new QLabel(this);
    m_timeLabel->setObjectName(QStringLiteral("watPreviewTimeText"));
    // Room for two-digit minutes is kept from the start, so the slider beside the label does not
    // change width as the time goes from 9:59.9 to 10:00.0.
    m_timeLabel->setMinimumWidth(m_timeLabel->fontMetrics().horizontalAdvance(QStringLiteral("00:00.0")));

    m_notesLabel = new WrappingLabel(QString(), this);
    m_notesLabel->setObjectName(QStringLiteral("watPreviewNotes"));
    QFont smaller = m_notesLabel->font();
    smaller.setPixelSize(11);
    m_notesLabel->setFont(smaller);
    QPalette colours = m_notesLabel->palette();
    colours.setColor(QPalette::WindowText, Qt::darkRed);
    m_notesLabel->setPalette(colours);
    m_notesLabel->hide();

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(2);
    grid->addWidget(m_pictureLabel, 0, 0, 1, 2);
    grid->addWidget(m_timeSlider, 1, 0);
    grid->addWidget(m_timeLabel, 1, 1);
    grid->addWidget(m_notesLabel, 2, 0, 1, 2);
    grid->setRowStretch(0, 1);

    connect(m_preview, &WatermarkPreview::inputsRead, this, &WatermarkPreviewView::videoRead);
    connect(m_preview, &WatermarkPreview::imageNotes, this, [this](const QStringList &notes) {
        m_notesLabel->setText(notes.join(QLatin1Char('\n')));
        m_notesLabel->setVisible(!notes.isEmpty());
    });
    connect(m_preview, &WatermarkPreview::ready, this, &WatermarkPreviewView::showPicture);
    connect(m_preview, &WatermarkPreview::failed, this, &WatermarkPreviewView::showMessage);
    // A dragged slider asks for its frame once let go; keys and clicks at once.
    connect(m_timeSlider, &QSlider::sliderMoved, this,
            [this](int value) { showTime(m_videoSeconds * value / SliderSteps); });
    connect(m_timeSlider, &QSlider::sliderReleased, this, &WatermarkPreviewView::timeChosen);
    // A drag also changes the value at every move, and isSliderDown() filters those out; otherwise
    // each move would start a preview. sliderReleased then asks once for the final place.
    connect(m_timeSlider, &QSlider::valueChanged, this, [this] {
        if (!m_timeSlider->isSliderDown())
            timeChosen();
    });
    showMessage(tr("The preview shows here once a video and an image are chosen."));
}

// Changing only the image keeps the chosen time and the slider, so different images can be
// compared on the same frame.
void WatermarkPreviewView::setInputs(const QString &source, const QString &image)
{
    if (source == m_source && image == m_image)
        return;
    if (source != m_source) {
        // Another video: its own length, and the frame at the preview's own time again.
        m_seconds = -1;
        m_videoSeconds = -1;
        m_timeSlider->setEnabled(false);
        m_timeLabel->clear();
    }
    m_source = source;
    m_image = image;
    makePreview();
}

// An equal placement is dropped here, so repeated change signals do not start the same preview
// again. A placement set before the files are chosen is kept for the first preview.
void WatermarkPreviewView::setPlacement(const WatermarkPlacement &placement)
{
    if (placement == m_placement)
        return;
    m_placement = placement;
    makePreview();
}

// While a first preview is being made this returns the waiting text, so a text here does not
// always mean a failure.
QString WatermarkPreviewView::message() const
{
    return m_picture.isNull() ? m_pictureLabel->text() : QString();
}

void WatermarkPreviewView::makePreview()
{
    if (m_source.isEmpty() || m_image.isEmpty()) {
        m_preview->stop();
        m_notesLabel->hide();
        showMessage(tr("The preview shows here once a video and an image are chosen."));
        return;
    }
    // An earlier picture stays up until its successor or a message arrives, because setting a text
    // on the label would remove its pixmap and make the view flicker at each change.
    if (m_picture.isNull())
        m_pictureLabel->setText(tr("Making the preview..."));
    m_preview->start({m_source, m_image, m_placement, m_seconds});
}

// A length of zero or less leaves the slider disabled. A time already chosen by the user is left
// alone, since the length is reported for later previews of the same video too.
void WatermarkPreviewView::videoRead(double seconds)
{
    m_videoSeconds = seconds;
    m_timeSlider->setEnabled(seconds > 0);
    if (seconds > 0 && m_seconds < 0) {
        // Without the blocker setValue would run timeChosen(), which would record the default as
        // the user's choice and start a second preview.
        const QSignalBlocker quiet(m_timeSlider);
        // Turns seconds into the nearest slider step: a default of 3 s in a 60 s video gives 50.5,
        // cut to step 50.
        m_timeSlider->setValue(int(WatermarkPreview::defaultSeconds(seconds) / seconds * SliderSteps + 0.5));
    }
}

// Turns the step back into seconds: step 250 of a 90 s video is 22.5 s. From then on m_seconds is
// no longer negative, so later previews keep this time until another video is set.
void WatermarkPreviewView::timeChosen()
{
    if (m_videoSeconds <= 0)
        return;
    m_seconds = m_videoSeconds * m_timeSlider->value() / SliderSteps;
    showTime(m_seconds);
    makePreview();
}

void WatermarkPreviewView::showPicture(const QByteArray &picture, double seconds)
{
    m_picture = QImage::fromData(picture, "PPM");
    if (m_picture.isNull()) {
        showMessage(tr("The preview could not be made: ffmpeg's picture cannot be read."));
        return;
    }
    // The time that came with the picture replaces the one shown from the slider, so the text
    // belongs to the frame on view.
    showTime(seconds);
    fitPicture();
    emit pictureShown();
}

void WatermarkPreviewView::showMessage(const QString &text)
{
    // The picture must go as well as the pixmap: fitPicture() would otherwise draw it over the
    // text at the next resize, and message() would return nothing.
    m_picture = QImage();
    m_pictureLabel->setPixmap(QPixmap());
    m_pictureLabel->setText(text);
}

// Scales from the full-size m_picture each time, so repeated resizing does not add blur. A 1920 x
// 1080 frame in a room of 320 x 200 becomes 320 x 180. The room is raised to at least 1 x 1
// because scaling to an empty size gives a null image.
void WatermarkPreviewView::fitPicture()
{
    if (m_picture.isNull())
        return;
    const QSize room = m_pictureLabel->contentsRect().size();
    m_pictureLabel->setPixmap(QPixmap::fromImage(
        m_picture.scaled(room.expandedTo(QSize(1, 1)), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void WatermarkPreviewView::showTime(double seconds)
{
    m_timeLabel->setText(timeText(seconds));
}

void WatermarkPreviewView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitPicture();
}

} // namespace qor
