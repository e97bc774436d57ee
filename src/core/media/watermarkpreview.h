#pragma once

#include "core/process/commandline.h"
#include "core/process/toolrun.h"
#include "core/media/mediaprobe.h"
#include "core/media/mediaprober.h"
#include "core/media/watermarkplacement.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

namespace qor {

struct WatermarkPreviewRequest
{
    QString source;
    QString image;
    WatermarkPlacement placement;
    double seconds = -1; // the frame's time; below 0: about a tenth into the video
};

// One frame of the video with the image laid on it by ffmpeg, through the same filter graph as
// the watermark job's, so the preview cannot differ from the result. It reads both files with
// ffprobe first (again only when a path changes), then asks ffmpeg for the frame as a picture
// on its output: nothing is written to disk. Everything runs beside the window; a new request
// abandons the one being made.
class WatermarkPreview : public QObject
{
    Q_OBJECT
public:
    WatermarkPreview(QString ffmpegProgram, QString ffprobeProgram, QObject *parent = nullptr);
    ~WatermarkPreview() override;

    // How ffmpeg and ffprobe are run: as processes unless set (tests script them).
    void setToolRuns(ToolRunFactory runs);

    void start(const WatermarkPreviewRequest &request);
    // Abandons the preview being made.
    void stop();
    bool isBusy() const;

    // Where the preview looks when no time is asked: a tenth into the video, where a title
    // or a fade-in is usually over; 0 when the length is unknown.
    static double defaultSeconds(double videoSeconds);
    // ffmpeg's run for one frame at the time, as a PPM picture on its standard output.
    static CommandLine command(const QString &ffmpegProgram, const WatermarkPreviewRequest &request,
                               const MediaInfo &source = {});

signals:
    // Both files have been read: the video's length (-1 when unknown).
    void inputsRead(double videoSeconds);
    // What the job would say about the image before it runs, for this placement; emitted
    // with every frame asked for, empty when there is nothing to say.
    void imageNotes(const QStringList &notes);
    // The frame, as a PPM picture, and the time it was taken at.
    void ready(const QByteArray &picture, double seconds);
    // Why there is no preview, in words for the place where it would be.
    void failed(const QString &message);

private:
    void inputsProbed(const QList<MediaInfo> &infos);
    void makeFrame();
    void frameMade();
    void abandonFrame();

    QString m_ffmpeg;
    QString m_ffprobe;
    MediaListProber m_prober;
    WatermarkPreviewRequest m_request;
    // What was read of the files, and for which paths.
    QString m_readSource;
    QString m_readImage;
    MediaInfo m_source;
    MediaInfo m_image;
    ToolRunFactory m_runs;
    std::unique_ptr<ToolRun> m_frame;
    QByteArray m_picture;
    double m_frameSeconds = 0;
};

} // namespace qor
