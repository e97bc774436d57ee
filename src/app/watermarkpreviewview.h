#pragma once

#include "core/watermarkplacement.h"

#include <QImage>
#include <QWidget>

class QLabel;
class QSlider;

namespace qor {

class WatermarkPreview;

// The watermark page's preview: one frame of the video with the image laid on it as the job
// will lay it, scaled to fit with its shape kept, a slider to pick the frame's time, and what
// the job would say about the image. A failure is said where the picture would be.
class WatermarkPreviewView : public QWidget
{
    Q_OBJECT
public:
    WatermarkPreviewView(const QString &ffmpegProgram, const QString &ffprobeProgram, QWidget *parent);

    // The files and the placement to preview; every change makes a new preview at once.
    void setInputs(const QString &source, const QString &image);
    void setPlacement(const WatermarkPlacement &placement);

    // The frame shown, at its own size; null while there is none.
    QImage picture() const { return m_picture; }
    QString message() const;

signals:
    void pictureShown();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void makePreview();
    void videoRead(double seconds);
    void timeChosen();
    void showPicture(const QByteArray &picture, double seconds);
    void showMessage(const QString &text);
    void fitPicture();
    void showTime(double seconds);

    WatermarkPreview *m_preview;
    QLabel *m_pictureLabel;
    QSlider *m_timeSlider;
    QLabel *m_timeLabel;
    QLabel *m_notesLabel;
    QString m_source;
    QString m_image;
    WatermarkPlacement m_placement;
    double m_videoSeconds = -1;
    double m_seconds = -1; // chosen on the slider; below 0: the preview's own choice
    QImage m_picture;
};

} // namespace qor
