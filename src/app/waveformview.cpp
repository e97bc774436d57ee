/*
 * Draws a recording's loudness over time and lets the user mark a stretch of it by mouse or
 * keyboard. setSource() starts a background read whose result enters through setEnvelope(), the
 * same way as an envelope supplied from outside. m_state selects between waveform and message when
 * painting, and choosing is possible only in Ready with a duration above zero. The mark is kept in
 * seconds and converted to pixels when painted, so it survives resizing. Only the user's own
 * marking emits stretchChosen(); setStretch() stays silent, so a page can write a chosen stretch
 * back without a loop.
 */
#include "app/waveformview.h"

#include "app/readablecolour.h"
#include "core/noise/waveformreader.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace qor {

namespace {
// A drag narrower than this is taken for a click, which keeps the mark where it was.
constexpr double MinimumDragPixels = 3.0;

double toHundredths(double seconds)
{
    return std::round(seconds * 100.0) / 100.0;
}
} // namespace

WaveformView::WaveformView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("waveformView"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setToolTip(tr("Drag across a stretch that holds only the noise."));
    // The keyboard marks a stretch too: the arrows move it, Shift with the arrows widens or narrows it.
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(tr("Waveform of the recording"));
    setAccessibleDescription(tr("Marks the stretch that holds only the noise. Left and Right move the mark; "
                                "Shift+Left and Shift+Right make it narrower or wider."));
}

// m_reader is a child of this widget, so QObject deletes it.
WaveformView::~WaveformView() = default;

// The reader is given its program when it is made, so a new program needs a new reader, which
// followReader() creates at the next read. A read in progress starts over through setSource(),
// which also clears the mark; a waveform already drawn stays as it is.
void WaveformView::setFfmpegProgram(const QString &program)
{
    if (program == m_ffmpeg)
        return;
    m_ffmpeg = program;
    delete m_reader; // abandons its read
    m_reader = nullptr;
    if (m_state == State::Reading)
        setSource(m_source);
}

// Creates the reader at the first read and connects it just once; connecting again for each source
// would deliver every signal several times.
void WaveformView::followReader()
{
    if (m_reader)
        return;
    m_reader = new WaveformReader(m_ffmpeg, this);
    connect(m_reader, &WaveformReader::progress, this, [this](double fraction) {
        m_progress = fraction;
        update();
    });
    connect(m_reader, &WaveformReader::finished, this, &WaveformView::setEnvelope);
    connect(m_reader, &WaveformReader::noSound, this, [this] {
        setState(State::NoSound);
        emit noSound();
    });
    connect(m_reader, &WaveformReader::failed, this, [this](const QString &message) {
        m_failure = message;
        setState(State::Failed);
        emit readFailed(message);
    });
}

void WaveformView::setSource(const QString &path)
{
    m_source = path;
    m_envelope = {};
    m_stretch.reset();
    // Ends a drag in progress, so that letting go of the button cannot mark a stretch in the new
    // recording.
    m_dragAnchor.reset();
    m_progress = -1;
    if (path.isEmpty()) {
        if (m_reader)
            m_reader->cancel();
        setState(State::Empty);
        return;
    }
    followReader();
    // Set before read() is called, so that a state set by one of the reader's signals is not
    // overwritten with Reading.
    setState(State::Reading);
    m_reader->read(path);
}

// The mark is left alone, so a stretch set while the sound was being read appears once it is
// ready. A silent envelope is stored too, but is reported as no sound.
void WaveformView::setEnvelope(const SoundEnvelope &envelope)
{
    if (m_reader)
        m_reader->cancel(); // what it would bring is no longer wanted
    m_envelope = envelope;
    if (envelope.isSilent()) {
        setState(State::NoSound);
        emit noSound();
        return;
    }
    // m_envelope must be filled before this call, because setState() picks the cursor through
    // canChoose(), which looks at the duration.
    setState(State::Ready);
    emit envelopeReady(m_envelope);
}

void WaveformView::setState(State state)
{
    m_state = state;
    setCursor(canChoose() ? Qt::IBeamCursor : Qt::ArrowCursor);
    update();
}

QString WaveformView::message() const
{
    switch (m_state) {
    case State::Empty:
    case State::Ready:
        return {};
    case State::Reading:
        // Progress is -1 until the reader first reports, and no figure is shown then. The
        // percentage is cut, not rounded: 0.426 reads 42%.
        return m_progress >= 0 ? tr("Reading the sound\u2026 %1%").arg(int(m_progress * 100))
                               : tr("Reading the sound\u2026");
    case State::NoSound:
        return tr("This file has no sound.");
    case State::Failed:
        return m_failure;
    }
    return {};
}

// The ends may come in either order. They are not limited to the duration, which may still be
// unknown during a read; paintMark() limits them when drawing.
void WaveformView::setStretch(double startSeconds, double endSeconds)
{
    m_stretch = NoiseStretch{std::min(startSeconds, endSeconds), std::max(startSeconds, endSeconds)};
    update();
}

void WaveformView::clearStretch()
{
    m_stretch.reset();
    update();
}

QSize WaveformView::sizeHint() const
{
    return {690, 60};
}

QSize WaveformView::minimumSizeHint() const
{
    return {60, 24};
}

bool WaveformView::canChoose() const
{
    return m_state == State::Ready && m_envelope.duration > 0;
}

// In a view 690 pixels wide, x = 345 of a 60 s recording is 30 s. The clamp matters during a drag,
// when the mouse can report positions outside the widget.
double WaveformView::secondsAt(double x) const
{
    if (width() <= 0)
        return 0;
    return std::clamp(x / width() * m_envelope.duration, 0.0, m_envelope.duration);
}

double WaveformView::xAt(double seconds) const
{
    return m_envelope.duration > 0 ? seconds / m_envelope.duration * width() : 0.0;
}

void WaveformView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    if (m_state == State::Ready) {
        paintWaveform(painter);
        paintMark(painter);
    } else {
        paintMessage(painter);
    }
    // With the focus the frame is drawn in the highlight, so the keyboard's place is seen.
    painter.setPen(hasFocus() ? QPen(palette().color(QPalette::Highlight), 2) : QPen(palette().color(QPalette::Mid)));
    // drawRect() with a one-pixel pen reaches one pixel beyond the rectangle's width and height,
    // so without the adjustment the right and bottom lines would fall outside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void WaveformView::paintWaveform(QPainter &painter) const
{
    const QList<EnvelopeColumn> columns = envelopeColumns(m_envelope, width());
    const float loudest = std::max_element(columns.cbegin(), columns.cend(), [](const auto &a, const auto &b) {
                              return a.peak < b.peak;
                          })->peak;
    // Drawn to the loudest peak, so that a quiet recording still shows its shape.
    const double middle = height() / 2.0;
    // Leaves one pixel free above and below the loudest peak. At height 60 and a loudest peak of
    // 0.5 the scale is 29 / 0.5 = 58, so a peak of 0.25 reaches 14.5 pixels each way from the
    // middle.
    const double scale = loudest > 0 ? (height() / 2.0 - 1.0) / loudest : 0.0;
    QColor peakColour = palette().color(QPalette::Text);
    peakColour.setAlphaF(0.35f);
    const QColor rmsColour = palette().color(QPalette::Text);
    for (int x = 0; x < columns.size(); ++x) {
        // Half a pixel each way is the least drawn, so quiet passages show as a thin line instead
        // of a gap. The RMS bar is held within the peak bar and left out below that size.
        const double peak = std::max(0.5, columns[x].peak * scale);
        const double rms = std::min(peak, columns[x].rms * scale);
        painter.fillRect(QRectF(x, middle - peak, 1, 2 * peak), peakColour);
        if (rms >= 0.5)
            painter.fillRect(QRectF(x, middle - rms, 1, 2 * rms), rmsColour);
    }
}

void WaveformView::paintMark(QPainter &painter) const
{
    if (!m_stretch)
        return;
    const double left = xAt(std::clamp(m_stretch->start, 0.0, m_envelope.duration));
    // At least one pixel wide, so a very short stretch in a long recording does not vanish.
    const double right = std::max(left + 1.0, xAt(std::clamp(m_stretch->end, 0.0, m_envelope.duration)));
    // The edges stand out from the background in any theme; the stretch between them is tinted.
    const QColor edge = readableColour(palette().color(QPalette::Highlight), palette().color(QPalette::Base), 3.0);
    QColor fill = edge;
    fill.setAlphaF(0.3f);
    const QRectF mark(left, 0, right - left, height());
    // Painted over the waveform, so the fill has to be translucent for the sound beneath to stay
    // visible.
    painter.fillRect(mark, fill);
    painter.fillRect(QRectF(left, 0, 2, height()), edge);
    painter.fillRect(QRectF(right - 2, 0, 2, height()), edge);
}

void WaveformView::paintMessage(QPainter &painter) const
{
    const QString text = message();
    if (text.isEmpty())
        return;
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(rect().adjusted(4, 0, -4, 0), Qt::AlignCenter | Qt::TextWordWrap, text);
    if (m_state == State::Reading && m_progress >= 0) {
        // A thin progress line along the bottom edge.
        painter.fillRect(QRectF(0, height() - 3, width() * m_progress, 3), palette().color(QPalette::Highlight));
    }
}

void WaveformView::keyPressEvent(QKeyEvent *event)
{
    const bool arrow = event->key() == Qt::Key_Left || event->key() == Qt::Key_Right;
    // Arrow keys can carry the keypad modifier, on macOS as a rule, so it is ignored here. Other
    // keys and modifier combinations go to the base class, which leaves them for the parent.
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (!arrow || !canChoose() || (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier)) {
        QWidget::keyPressEvent(event);
        return;
    }
    // A hundredth of the recording a press, at least a tenth of a second.
    const double duration = m_envelope.duration;
    // A 60 s recording moves by 0.6 s a press; a 5 s one would move by 0.05 s and gets 0.1 s
    // instead.
    const double step = std::max(0.1, toHundredths(duration / 100.0));
    const double by = event->key() == Qt::Key_Right ? step : -step;
    // Without a mark the first second is the starting point, or the whole of a shorter recording,
    // and this press already acts on it: Right in a 60 s recording gives 0.6 to 1.6 s.
    NoiseStretch stretch = m_stretch.value_or(NoiseStretch{0.0, std::min(duration, 1.0)});
    if (modifiers == Qt::ShiftModifier) {
        stretch.end = std::clamp(stretch.end + by, stretch.start + 0.1, duration);
    } else {
        const double length = stretch.end - stretch.start;
        // The start's upper limit depends on the length, so a mark pushed against the end stops
        // without shrinking. In a 60 s recording, Right takes 58.0 to 59.8 s only as far as 58.2
        // to 60.0 s.
        stretch.start = std::clamp(stretch.start + by, 0.0, std::max(0.0, duration - length));
        stretch.end = stretch.start + length;
    }
    stretch = {toHundredths(stretch.start), toHundredths(std::min(stretch.end, duration))};
    // In a very short recording both ends can round to the same hundredth; the old mark then stays
    // and nothing is emitted.
    if (stretch.end <= stretch.start)
        return;
    m_stretch = stretch;
    update();
    emit stretchChosen(stretch.start, stretch.end);
}

void WaveformView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !canChoose()) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Kept so that a press that turns out to be a click can bring the old mark back. A set
    // m_dragAnchor is what tells the move and release handlers that a drag is on.
    m_stretchBeforeDrag = m_stretch;
    m_dragAnchor = event->position().x();
    const double at = secondsAt(*m_dragAnchor);
    m_stretch = NoiseStretch{at, at};
    update();
}

void WaveformView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragAnchor) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    // The anchor stays fixed and the ends are sorted at every move, so a drag can go left or cross
    // its own start. Rounding and the signal wait for the release.
    const double a = secondsAt(*m_dragAnchor);
    const double b = secondsAt(event->position().x());
    m_stretch = NoiseStretch{std::min(a, b), std::max(a, b)};
    update();
}

void WaveformView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_dragAnchor || event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // Both ends are limited to the widget before the distance is measured, so only the visible
    // part counts: in a width of 690, a drag from 688 to 800 covers 2 pixels and is taken for a
    // click.
    const double anchorX = std::clamp(*m_dragAnchor, 0.0, double(width()));
    const double releaseX = std::clamp(event->position().x(), 0.0, double(width()));
    m_dragAnchor.reset();
    if (std::abs(releaseX - anchorX) < MinimumDragPixels) {
        m_stretch = m_stretchBeforeDrag;
        update();
        return;
    }
    // Across 690 pixels of a 60 s recording, a drag from 100 to 200 gives 8.70 to 17.39 s.
    const double start = toHundredths(secondsAt(std::min(anchorX, releaseX)));
    const double end = toHundredths(secondsAt(std::max(anchorX, releaseX)));
    // Enough pixels can still be too little time: in a 1 s recording 690 pixels wide, 3 pixels are
    // about 0.004 s, so both ends may round to the same hundredth.
    if (end <= start) {
        m_stretch = m_stretchBeforeDrag;
        update();
        return;
    }
    // The rounded values replace those of the drag, so the mark drawn matches what the signal
    // reports.
    m_stretch = NoiseStretch{start, end};
    update();
    emit stretchChosen(start, end);
}

} // namespace qor
