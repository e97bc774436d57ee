#pragma once

#include "core/noise/noisestretch.h"
#include "core/noise/soundenvelope.h"

#include <QWidget>

#include <optional>

namespace qor {

class WaveformReader;

// The recording's sound as a waveform, with the noise stretch marked on it. Give it a source
// and it reads the sound itself (in the background, through ffmpeg), showing a busy line
// meanwhile and "This file has no sound." for a file without sound or with a silent one.
// Dragging across it chooses a stretch, and so do the arrow keys (Shift with them to widen);
// the page's time fields move the mark with setStretch.
// Any size works; on the noise page it is a strip about 690 x 60.
class WaveformView : public QWidget
{
    Q_OBJECT
public:
    enum class State { Empty, Reading, Ready, NoSound, Failed };

    explicit WaveformView(QWidget *parent = nullptr);
    ~WaveformView() override;

    // The ffmpeg that reads the sources; "ffmpeg" from the PATH until set.
    void setFfmpegProgram(const QString &program);
    // Reads the source's sound and draws it; an empty path clears the view. A read still
    // going on is abandoned, and the mark is cleared.
    void setSource(const QString &path);
    QString source() const { return m_source; }
    // Draws an envelope read elsewhere.
    void setEnvelope(const SoundEnvelope &envelope);
    const SoundEnvelope &envelope() const { return m_envelope; }

    State state() const { return m_state; }
    // What the view says instead of a waveform ("This file has no sound." ...); empty when it
    // draws one.
    QString message() const;

    // Moves the mark; it is drawn once the sound is read. Emits nothing.
    void setStretch(double startSeconds, double endSeconds);
    void clearStretch();
    std::optional<NoiseStretch> stretch() const { return m_stretch; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The user dragged across a stretch: its start and end in seconds, to the hundredth.
    void stretchChosen(double startSeconds, double endSeconds);
    // The sound is read and drawn; the page may look for the noise in it.
    void envelopeReady(const qor::SoundEnvelope &envelope);
    void noSound();
    void readFailed(const QString &message);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void setState(State state);
    void followReader();
    double secondsAt(double x) const;
    double xAt(double seconds) const;
    bool canChoose() const;
    void paintWaveform(class QPainter &painter) const;
    void paintMark(class QPainter &painter) const;
    void paintMessage(class QPainter &painter) const;

    QString m_ffmpeg = QStringLiteral("ffmpeg");
    WaveformReader *m_reader = nullptr;
    QString m_source;
    SoundEnvelope m_envelope;
    State m_state = State::Empty;
    QString m_failure;
    double m_progress = -1;
    std::optional<NoiseStretch> m_stretch;
    std::optional<NoiseStretch> m_stretchBeforeDrag;
    std::optional<double> m_dragAnchor;
};

} // namespace qor
