#pragma once

#include "core/process/commandline.h"
#include "core/media/encodingsettings.h"
#include "core/jobs/job.h"
#include "core/jobs/pendingresult.h"
#include "core/media/mediaprobe.h"
#include "core/media/watermarkplacement.h"

#include <QString>

namespace qor {

// The image dialog's filter, set every time before it opens so the PNG choice is selected.
// Translated where the dialog is set up.
inline constexpr const char *WatermarkImageFilter =
    QT_TRANSLATE_NOOP("qor::PageContext", "PNG images (*.png)|*.png|All files (*)|*");

// The -filter_complex graph of the watermark command: the image laid as placed, then the
// deinterlacer when given, then the fit inside the typed size when the picture is resized. With
// the defaults: "overlay=0:0".
// picture is the source's main picture: its pixel shape and HDR (see watermarkFilterGraph).
QString watermarkGraph(const WatermarkPlacement &placement, const EncodingSettings &settings,
                       const QString &videoStream = {}, const QString &imageStream = {},
                       const QString &deinterlace = {}, const StreamInfo &picture = {});

// One ffmpeg run laying the image over every frame where the placement puts it (by default at
// its own size in the top-left corner); a resize fits the marked picture inside the typed size.
// sourceInfo is the source as ffprobe read it: every sound track and subtitle it holds goes
// into the result where the destination's kind of file can hold them. Without it (unreadable),
// ffmpeg chooses one sound track and one subtitle.
CommandLine watermarkCommand(const QString &ffmpegProgram, const QString &source, const QString &image,
                             const QString &destination, const EncodingSettings &settings,
                             const MediaInfo &sourceInfo = {}, const WatermarkPlacement &placement = {});

// The watermark job's one step: "Generating video...".
JobStep watermarkStep(const QString &ffmpegProgram, const QString &source, const QString &image,
                      const QString &destination, const EncodingSettings &settings,
                      const MediaInfo &sourceInfo = {}, const WatermarkPlacement &placement = {});

// "<folder><name>_watermark.mp4", whatever the source's extension.
QString proposeWatermarkDestination(const QString &source);

struct WatermarkRequest
{
    QString source;
    QString image;
    QString destination;
    EncodingSettings settings;
    WatermarkPlacement placement = {};
};

// Reads the video and the image first and refuses an image that is not a picture, naming it;
// says what the user should know about the image's size, then lays it over every frame of the
// video. The result replaces the destination only once it is complete and as long as the video.
class WatermarkJob : public Job
{
    Q_OBJECT
public:
    WatermarkJob(JobTools tools, WatermarkRequest request, QObject *parent = nullptr);

    std::function<QString()> refusalCheck() const override;
    QString destination() const override { return m_request.destination; }

protected:
    void begin() override;
    std::function<void()> cleanUp(JobResult result) override;

private:
    // Reads the video and the picture, once the result is prepared.
    void readFiles();
    void run(const MediaInfo &source);

    WatermarkRequest m_request;
    PendingResult m_result;
};

} // namespace qor
