#include "core/media/watermarkplacement.h"

#include "core/media/hdrpicture.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <array>

namespace qor {

namespace {

using Position = WatermarkPlacement::Position;

enum class Along { Start, Middle, End };

Along horizontal(Position position)
{
    switch (position) {
    case Position::TopLeft:
    case Position::MiddleLeft:
    case Position::BottomLeft:
        return Along::Start;
    case Position::TopCentre:
    case Position::Centre:
    case Position::BottomCentre:
        return Along::Middle;
    default:
        return Along::End;
    }
}

Along vertical(Position position)
{
    switch (position) {
    case Position::TopLeft:
    case Position::TopCentre:
    case Position::TopRight:
        return Along::Start;
    case Position::MiddleLeft:
    case Position::Centre:
    case Position::MiddleRight:
        return Along::Middle;
    default:
        return Along::End;
    }
}

// A per cent as the fraction ffmpeg multiplies by: 5 -> "0.05", 12.5 -> "0.125".
QString fraction(double percent)
{
    return QString::number(percent / 100.0, 'g', 6);
}

// One coordinate of overlay's: the video's side is W or H, the image's w or h. The margin is
// an expression of the video's height, empty for none.
QString coordinate(Along along, QChar videoSide, QChar imageSide, const QString &margin)
{
    const QString room = QString(videoSide) + QLatin1Char('-') + imageSide;
    switch (along) {
    case Along::Start:
        return margin.isEmpty() ? QStringLiteral("0") : margin;
    case Along::Middle:
        return QLatin1Char('(') + room + QStringLiteral(")/2");
    case Along::End:
        break;
    }
    return margin.isEmpty() ? room : room + QLatin1Char('-') + margin;
}

// A pixel's width against its height, as the picture is shown (a quarter turn swaps them).
struct PixelAspect
{
    qint64 width = 1;
    qint64 height = 1;

    bool square() const { return width == height; }
    // Multipliers that turn a width as shown into stored pixels, and back: "*45/64", "*64/45".
    QString toStored() const { return square() ? QString() : QStringLiteral("*%1/%2").arg(height).arg(width); }
    QString toShown() const { return square() ? QString() : QStringLiteral("*%1/%2").arg(width).arg(height); }
};

PixelAspect pixelAspectOf(const StreamInfo &picture)
{
    const QStringList parts = picture.sampleAspect.split(QLatin1Char(':'));
    bool okWidth = false, okHeight = false;
    const qint64 width = parts.value(0).toLongLong(&okWidth);
    const qint64 height = parts.value(1).toLongLong(&okHeight);
    // "0:1" and "N/A" say nothing of the shape: square, as ffmpeg takes them.
    if (parts.size() != 2 || !okWidth || !okHeight || width <= 0 || height <= 0)
        return {};
    return picture.rotation % 180 ? PixelAspect{height, width} : PixelAspect{width, height};
}

QString pad(const QString &stream)
{
    return stream.isEmpty() ? QString() : QLatin1Char('[') + stream + QLatin1Char(']');
}

// Pixel formats that carry no alpha at all; anything else (rgba, ya8, a palette that may hold
// transparent entries, an unknown one) may be transparent.
bool surelyOpaque(const QString &pixelFormat)
{
    static const std::array<const char *, 12> opaque = {"rgb24",     "bgr24",    "rgb48be", "rgb48le",
                                                        "gray",      "gray16be", "gray16le", "monob",
                                                        "monow",     "yuvj420p", "yuvj422p", "yuvj444p"};
    for (const char *name : opaque) {
        if (pixelFormat == QLatin1String(name))
            return true;
    }
    return pixelFormat.startsWith(QLatin1String("yuv")) && !pixelFormat.startsWith(QLatin1String("yuva"));
}

const StreamInfo *firstPicture(const QList<StreamInfo> &pictures)
{
    return pictures.isEmpty() ? nullptr : &pictures.first();
}

} // namespace

QString positionName(WatermarkPlacement::Position position)
{
    static const std::array<const char *, WatermarkPlacement::PositionCount> names = {
        QT_TRANSLATE_NOOP("qor::WatermarkPlacement", "Top left"),
        QT_TRANSLATE_NOOP("qor::WatermarkPlacement", "Top centre"),
        QT_TRANSLATE_NOOP("qor::WatermarkPlacement", "Top right"),
        QT_TRANSLATE_NOOP("qor::WatermarkPlacement", "Middle left"),
        QT_TRANSLATE_NOOP("qor::WatermarkPlacement", "Centre"),
        QT_TRANSLATE_NOOP("qor::WatermarkPlacement", "Middle right"),
        QT_TRANSLATE_NOOP("qor::WatermarkPlacement", "Bottom left"),
        QT_TRANSLATE_NOOP("qor::WatermarkPlacement", "Bottom centre"),
        QT_TRANSLATE_NOOP("qor::WatermarkPlacement", "Bottom right")};
    return QCoreApplication::translate("qor::WatermarkPlacement", names.at(size_t(position)));
}

QString watermarkFilterGraph(const WatermarkPlacement &placement, const QString &videoStream,
                             const QString &imageStream, const StreamInfo &picture)
{
    const PixelAspect aspect = pixelAspectOf(picture);
    // The margin is the same on the screen both ways: across, in stored pixels, it is narrower
    // or wider by the pixel's shape.
    const QString margin =
        placement.marginPercent > 0 ? QStringLiteral("H*") + fraction(placement.marginPercent) : QString();
    const QString sideMargin = margin.isEmpty() ? margin : margin + aspect.toStored();
    const QString x = coordinate(horizontal(placement.position), QLatin1Char('W'), QLatin1Char('w'), sideMargin);
    const QString y = coordinate(vertical(placement.position), QLatin1Char('H'), QLatin1Char('h'), margin);
    const QString overlay = QStringLiteral("overlay=") + x + QLatin1Char(':') + y;

    const QString toneMap = sdrToneMap(picture);
    const bool scaled = !placement.keepsImageSize();
    const bool faded = placement.opacityPercent < 100;
    if (!scaled && !faded && aspect.square() && toneMap.isEmpty())
        return pad(videoStream) + pad(imageStream) + overlay;

    // The image goes through filters of its own first: name both inputs, so each reaches its filter.
    const QString video = pad(videoStream.isEmpty() ? QStringLiteral("0:v") : videoStream);
    const QString image = pad(imageStream.isEmpty() ? QStringLiteral("1:v") : imageStream);
    QString graph;
    QString mark = image;
    QString base = video;
    if (!toneMap.isEmpty()) {
        // The image's colours are SDR: the picture is brought to SDR before it is laid on it.
        graph += video + toneMap + QStringLiteral("[sdr];");
        base = QStringLiteral("[sdr]");
    }
    if (scaled) {
        // scale2ref sizes its first input (its "main", the image) against the second (iw: the
        // video's width) and passes the second on; the image keeps its shape as shown (mdar),
        // on a picture whose pixels may be wider or narrower than they are high.
        graph += image + base + QStringLiteral("scale2ref=w=iw*") + fraction(placement.widthPercent)
            + QStringLiteral(":h=ow") + aspect.toShown() + QStringLiteral("/mdar[sized][base];");
        mark = QStringLiteral("[sized]");
        base = QStringLiteral("[base]");
    } else if (!aspect.square()) {
        // The image's own size as shown: as many stored pixels fewer or more across as the shape says.
        graph += image + QStringLiteral("scale=w=iw") + aspect.toStored() + QStringLiteral(":h=ih[sized];");
        mark = QStringLiteral("[sized]");
    }
    if (faded) {
        // In RGBA even an image without alpha gets one to multiply.
        graph += mark + QStringLiteral("format=rgba,colorchannelmixer=aa=")
            + fraction(std::max(0.0, placement.opacityPercent)) + QStringLiteral("[mark];");
        mark = QStringLiteral("[mark]");
    }
    return graph + base + mark + overlay;
}

QString squarePixelsFilter(const StreamInfo &picture)
{
    return pixelAspectOf(picture).square() ? QString() : QStringLiteral("scale=w=trunc(iw*sar/2)*2:h=ih,setsar=1");
}

QString watermarkImageProblem(const QString &imagePath, const MediaInfo &image)
{
    const QString name = QLatin1Char('"') + QFileInfo(imagePath).fileName() + QLatin1Char('"');
    if (!image.readable) {
        // ffprobe begins its message with the file's path; the message names the file once.
        QString why = image.error;
        if (why.startsWith(imagePath + QStringLiteral(": ")))
            why = why.mid(imagePath.size() + 2);
        return QCoreApplication::translate("qor::WatermarkPlacement",
                                           "Cannot add the watermark: %1 is not a picture ffmpeg can read%2")
            .arg(name, why.isEmpty() ? QStringLiteral(".") : QStringLiteral(" (%1).").arg(why));
    }
    // A file named .png that is no PNG is read as one whose picture has no size.
    const QList<StreamInfo> pictures = image.videoStreams();
    if (pictures.isEmpty() || pictures.first().width <= 0 || pictures.first().height <= 0)
        return QCoreApplication::translate("qor::WatermarkPlacement",
                                           "Cannot add the watermark: %1 is not a picture ffmpeg can read.")
            .arg(name);
    return {};
}

QStringList watermarkImageNotes(const MediaInfo &video, const MediaInfo &image, const WatermarkPlacement &placement)
{
    const QList<StreamInfo> pictures = video.videoStreams();
    const QList<StreamInfo> marks = image.videoStreams();
    const StreamInfo *picture = firstPicture(pictures);
    const StreamInfo *mark = firstPicture(marks);
    if (!picture || !mark)
        return {};
    // The sizes as shown: a DVD's 720 stored pixels are 1024 wide on the screen.
    const PixelAspect aspect = pixelAspectOf(*picture);
    const double videoWidth = double(picture->displayWidth()) * double(aspect.width) / double(aspect.height);
    const double videoHeight = picture->displayHeight();
    if (videoWidth <= 0 || videoHeight <= 0 || mark->width <= 0 || mark->height <= 0)
        return {};

    QStringList notes;
    double width = mark->width;
    double height = mark->height;
    if (placement.keepsImageSize()) {
        if (width > videoWidth || height > videoHeight) {
            // The text names the top-left part, which is what shows in the top-left corner.
            notes.append(
                placement.position == WatermarkPlacement::Position::TopLeft
                    ? imageLargerThanVideoNote()
                    : QCoreApplication::translate("qor::WatermarkPlacement",
                                                  "The image is larger than the video: only part of it will show. "
                                                  "Choose a size to fit it."));
        }
    } else {
        width = videoWidth * placement.widthPercent / 100.0;
        height = width * mark->height / mark->width;
    }
    const double covered = std::min(width, videoWidth) * std::min(height, videoHeight);
    if (placement.opacityPercent >= 100 && surelyOpaque(mark->pixelFormat)
        && covered > videoWidth * videoHeight / 4.0)
        notes.append(opaqueImageNote());
    return notes;
}

QString imageLargerThanVideoNote()
{
    return QCoreApplication::translate("qor::WatermarkPlacement",
                                       "The image is larger than the video: only its "
                                       "top-left part will show. Choose a size to fit it.");
}

QString opaqueImageNote()
{
    return QCoreApplication::translate("qor::WatermarkPlacement",
                                       "The image has no transparency and covers more than a quarter of the picture: "
                                       "it will hide that part of the video. Choose a smaller size or a lower opacity "
                                       "to see through it.");
}

} // namespace qor
