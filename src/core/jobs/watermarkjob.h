#pragma once

#include "core/commandline.h"
#include "core/encodingsettings.h"
#include "core/jobs/job.h"
#include "core/jobs/pendingresult.h"
#include "core/mediaprobe.h"

#include <QString>

namespace qor {

// The image dialog's filter, set every time before it opens so the PNG choice is selected.
inline const QString WatermarkImageFilter = QStringLiteral("PNG images (*.png)|*.png|All files (*)|*");

// One ffmpeg run laying the image over every frame at the top-left corner; a resize fits the
// marked picture inside the typed size. sourceInfo is the source as ffprobe read it: every sound
// track and subtitle it holds goes into the result where the destination's kind of file can
// hold them. Without it (unreadable), ffmpeg chooses one sound track and one subtitle.
CommandLine watermarkCommand(const QString &ffmpegProgram, const QString &source, const QString &image,
                             const QString &destination, const EncodingSettings &settings,
                             const MediaInfo &sourceInfo = {});

// The watermark job's one step: "Generating video...".
JobStep watermarkStep(const QString &ffmpegProgram, const QString &source, const QString &image,
                      const QString &destination, const EncodingSettings &settings,
                      const MediaInfo &sourceInfo = {});

// "<folder><name>_watermark.mp4", whatever the source's extension.
QString proposeWatermarkDestination(const QString &source);

struct WatermarkRequest
{
    QString source;
    QString image;
    QString destination;
    EncodingSettings settings;
};

// Lays the image over every frame of the video; the result replaces the destination only
// once it is complete and as long as the video.
class WatermarkJob : public Job
{
    Q_OBJECT
public:
    WatermarkJob(JobTools tools, WatermarkRequest request, QObject *parent = nullptr);

    QString refusal() const override;
    QString destination() const override { return m_request.destination; }

protected:
    void begin() override;
    void cleanUp(JobResult result) override;

private:
    WatermarkRequest m_request;
    PendingResult m_result;
};

} // namespace qor
