#include "core/media/watermarkpreview.h"

#include "core/media/mainpicture.h"
#include "core/process/toolrun.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>

namespace qor {

WatermarkPreview::WatermarkPreview(QString ffmpegProgram, QString ffprobeProgram, QObject *parent)
    : QObject(parent), m_ffmpeg(std::move(ffmpegProgram)), m_ffprobe(std::move(ffprobeProgram)),
      m_runs(processToolRuns())
{
    connect(&m_prober, &MediaListProber::finished, this, &WatermarkPreview::inputsProbed);
}

void WatermarkPreview::setToolRuns(ToolRunFactory runs)
{
    m_prober.setToolRuns(runs);
    m_runs = std::move(runs);
}

WatermarkPreview::~WatermarkPreview()
{
    stop();
}

double WatermarkPreview::defaultSeconds(double videoSeconds)
{
    return videoSeconds > 0 ? videoSeconds / 10.0 : 0.0;
}

CommandLine WatermarkPreview::command(const QString &ffmpegProgram, const WatermarkPreviewRequest &request,
                                     const MediaInfo &source)
{
    // A source with a cover names its main picture, as the job does.
    const QString picture = mainPictureStream(source, 0);
    const QString image = picture.isEmpty() ? QString() : QStringLiteral("1:v:0");
    // The frame is shown as the viewer sees the picture: in square pixels.
    const StreamInfo shown = mainPicture(source).value_or(StreamInfo());
    QString previewGraph = watermarkFilterGraph(request.placement, picture, image, shown);
    if (const QString square = squarePixelsFilter(shown); !square.isEmpty())
        previewGraph += QLatin1Char(',') + square;
    // Seeking before the input is exact (ffmpeg decodes from the key frame before the time) and
    // quick however late the frame. The job's graph, without the final fit to a typed size: the
    // preview is scaled to its place anyway.
    return CommandLine(Tool::Ffmpeg, ffmpegProgram)
        .literal(QStringLiteral(" -nostdin -hide_banner -loglevel error -ss "))
        .value(QString::number(std::max(0.0, request.seconds), 'f', 3))
        .literal(QStringLiteral(" "))
        .input(request.source)
        .literal(QStringLiteral(" "))
        .input(request.image)
        .literal(QStringLiteral(" -filter_complex "))
        .quoted(previewGraph)
        .literal(QStringLiteral(" -frames:v 1 -an -sn -f image2pipe -c:v ppm -"));
}

bool WatermarkPreview::isBusy() const
{
    return m_prober.isRunning() || m_frame != nullptr;
}

void WatermarkPreview::start(const WatermarkPreviewRequest &request)
{
    abandonFrame();
    m_request = request;
    if (request.source != m_readSource || request.image != m_readImage) {
        // Other files: read them first.
        m_readSource = request.source;
        m_readImage = request.image;
        m_source = MediaInfo();
        m_image = MediaInfo();
        m_prober.cancel();
        m_prober.start(m_ffprobe, {request.source, request.image});
        return;
    }
    if (m_prober.isRunning())
        return; // the files' reading goes on, and then makes this request's frame
    makeFrame();
}

void WatermarkPreview::stop()
{
    m_prober.cancel();
    m_readSource.clear();
    m_readImage.clear();
    abandonFrame();
}

void WatermarkPreview::inputsProbed(const QList<MediaInfo> &infos)
{
    m_source = infos.value(0);
    m_image = infos.value(1);
    // An unreadable file is read again next time: the user may be about to fix it.
    if (!m_source.readable || !m_image.readable)
        m_readSource.clear();
    emit inputsRead(m_source.duration);
    makeFrame();
}

void WatermarkPreview::makeFrame()
{
    if (!m_source.readable) {
        // ffprobe begins its message with the path; the name is said once.
        QString why = m_source.error;
        if (why.startsWith(m_request.source + QStringLiteral(": ")))
            why = why.mid(m_request.source.size() + 2);
        const QString name = QFileInfo(m_request.source).fileName();
        emit failed(
            why.isEmpty()
                ? QCoreApplication::translate("qor::WatermarkPreview", "The video \"%1\" cannot be read.").arg(name)
                : QCoreApplication::translate("qor::WatermarkPreview", "The video \"%1\" cannot be read (%2).")
                      .arg(name, why));
        return;
    }
    const QList<StreamInfo> pictures = m_source.videoStreams();
    if (pictures.isEmpty() || pictures.first().width <= 0) {
        emit failed(
            QCoreApplication::translate("qor::WatermarkPreview", "The video holds no picture to lay the image on."));
        return;
    }
    if (const QString problem = watermarkImageProblem(m_request.image, m_image); !problem.isEmpty()) {
        emit failed(problem);
        return;
    }
    emit imageNotes(watermarkImageNotes(m_source, m_image, m_request.placement));
    m_frameSeconds = m_request.seconds >= 0 ? m_request.seconds : defaultSeconds(m_source.duration);
    // The last frame starts a little before the end: a time at the very end has no frame.
    if (m_source.duration > 0)
        m_frameSeconds = std::clamp(m_frameSeconds, 0.0, std::max(0.0, m_source.duration - 0.1));
    WatermarkPreviewRequest timed = m_request;
    timed.seconds = m_frameSeconds;
    const CommandLine line = command(m_ffmpeg, timed, m_source);

    m_picture.clear();
    m_frame = m_runs(line);
    m_frame->setProductOnStandardOutput(true);
    connect(m_frame.get(), &ToolRun::product, this, [this](const QByteArray &chunk) { m_picture += chunk; });
    connect(m_frame.get(), &ToolRun::ended, this, &WatermarkPreview::frameMade);
    m_frame->start();
}

void WatermarkPreview::frameMade()
{
    // ffmpeg says the cause first and its consequences after it.
    const QString reason = runFailureReason(*m_frame);
    const bool made = m_frame->outcome().succeeded() && !m_picture.isEmpty();
    // This is the run's own signal: it is deleted once the signal is over.
    m_frame->disconnect(this);
    m_frame.release()->deleteLater();
    if (made) {
        emit ready(m_picture, m_frameSeconds);
        return;
    }
    emit failed(QCoreApplication::translate("qor::WatermarkPreview", "The preview could not be made: %1")
                    .arg(reason.isEmpty()
                             ? QCoreApplication::translate("qor::WatermarkPreview", "ffmpeg made no picture at that time.")
                             : reason));
}

void WatermarkPreview::abandonFrame()
{
    if (!m_frame)
        return;
    // Its end is no longer this preview's business; it goes once ffmpeg has gone.
    m_frame->disconnect(this);
    m_frame.reset();
}

} // namespace qor
