#include "core/jobs/picturecopy.h"

#include "core/outputcontainer.h"

#include <QHash>

namespace qor {

namespace {

// The picture codecs each kind of file takes unchanged, as ffmpeg's muxers accept them.
// Matroska takes any; a kind of file not listed is not risked.
bool holdsPictureCodec(const QString &extension, const QString &codec)
{
    static const QHash<QString, QStringList> codecs{
        {".mp4", {"h264", "hevc", "mpeg4", "av1", "vp9", "mpeg2video", "mpeg1video", "mjpeg"}},
        {".m4v", {"h264", "hevc", "mpeg4", "av1", "vp9"}},
        {".mov", {"h264", "hevc", "mpeg4", "prores", "mjpeg", "mpeg2video", "dnxhd", "av1", "vp9"}},
        {".webm", {"vp8", "vp9", "av1"}},
        {".avi", {"h264", "mpeg4", "msmpeg4v2", "msmpeg4v3", "mjpeg", "mpeg2video", "mpeg1video", "huffyuv",
                  "ffv1", "rawvideo"}},
        {".ts", {"h264", "hevc", "mpeg2video", "mpeg1video"}},
        {".m2ts", {"h264", "hevc", "mpeg2video"}},
        {".flv", {"h264", "flv1"}},
    };
    if (extension == QLatin1String(".mkv"))
        return true;
    return codecs.value(extension).contains(codec);
}

} // namespace

QString pictureCopyObstacle(const EncodingSettings &settings, const QString &destination, const MediaInfo &source)
{
    if (settings.Resize)
        return QStringLiteral("it is to be resized");
    const QList<StreamInfo> pictures = source.videoStreams();
    if (pictures.isEmpty())
        return {};
    const OutputContainer container = outputContainer(destination);
    for (const StreamInfo &picture : pictures) {
        if (!holdsPictureCodec(container.extension, picture.codec)) {
            return QStringLiteral("%1 cannot hold its %2 picture as it is")
                .arg(container.inWords(), picture.codec.isEmpty() ? QStringLiteral("unknown") : picture.codec);
        }
    }
    return {};
}

CommandLine pictureOptions(bool keepPicture, const EncodingSettings &settings, const QString &destination,
                           const MediaInfo &source)
{
    if (keepPicture && pictureCopyObstacle(settings, destination, source).isEmpty())
        return CommandLine(Tool::Ffmpeg, QString()).literal(QStringLiteral(" -c:v copy "));
    CommandLine options = videoOptions(settings);
    options.append(pictureOutputOptions(settings, destination));
    return options;
}

QString pictureNotKept(bool keepPicture, const EncodingSettings &settings, const QString &destination,
                       const MediaInfo &source)
{
    if (!keepPicture)
        return {};
    const QString obstacle = pictureCopyObstacle(settings, destination, source);
    return obstacle.isEmpty() ? QString() : QStringLiteral("the picture was re-encoded: ") + obstacle;
}

} // namespace qor
