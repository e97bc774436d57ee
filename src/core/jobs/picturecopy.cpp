/*
 * Decides whether a source's picture can go into the destination untouched, and turns that into
 * ffmpeg options and notes for the user. pictureOptions() and pictureNotKept() both ask
 * pictureCopyObstacle(), so given the same arguments the command and the note agree. Nothing is
 * stored between calls.
 */
#include "core/jobs/picturecopy.h"

#include "core/media/containercodecs.h"
#include "core/media/hdrpicture.h"
#include "core/media/mainpicture.h"
#include "core/media/outputcontainer.h"

#include <QCoreApplication>

namespace qor {


QString pictureCopyObstacle(const EncodingSettings &settings, const QString &destination, const MediaInfo &source)
{
    if (settings.resize)
        return QCoreApplication::translate("qor::Jobs", "it is to be resized");
    const QList<StreamInfo> pictures = source.videoStreams();
    // Without a video stream there is no obstacle, so pictureOptions() still gives the copy option
    // when keepPicture is set.
    if (pictures.isEmpty())
        return {};
    const OutputContainer container = outputContainer(destination);
    // One unsuitable stream is enough to rule out the copy, and the first one found is named.
    for (const StreamInfo &picture : pictures) {
        if (!container.takesPictureAsItIs(picture.codec)) {
            return QCoreApplication::translate("qor::Jobs", "%1 cannot hold its %2 picture as it is")
                .arg(container.inWords(),
                     picture.codec.isEmpty() ? QCoreApplication::translate("qor::Jobs", "unknown") : picture.codec);
        }
    }
    return {};
}

CommandLine pictureOptions(bool keepPicture, const EncodingSettings &settings, const QString &destination,
                           const MediaInfo &source)
{
    if (keepPicture && pictureCopyObstacle(settings, destination, source).isEmpty())
        return CommandLine(Tool::Ffmpeg, QString()).literal(QStringLiteral(" -c:v copy "));
    const StreamInfo picture = mainPicture(source).value_or(StreamInfo());
    const QString fieldOrder = picture.fieldOrder;
    // An HDR picture is mapped to SDR before it is deinterlaced or fitted.
    QStringList firstFilters = {sdrToneMap(picture), deinterlacerFor(settings, destination, fieldOrder)};
    // An empty entry would leave a stray comma in the joined chain: "" and "a" would give ",a".
    firstFilters.removeAll(QString());
    CommandLine options = videoOptions(settings, firstFilters.join(QLatin1Char(',')));
    // Where an option is repeated for the same stream ffmpeg takes the last one, so the order of
    // these appends matters.
    options.append(pictureOutputOptions(settings, destination));
    options.append(sdrLabels(picture));
    options.append(containerPictureOptions(settings, destination, mainPictureRate(source)));
    options.append(interlacedPictureOptions(settings, destination, fieldOrder));
    return options;
}

QString pictureNotKept(bool keepPicture, const EncodingSettings &settings, const QString &destination,
                       const MediaInfo &source)
{
    if (!keepPicture)
        return {};
    const QString obstacle = pictureCopyObstacle(settings, destination, source);
    return obstacle.isEmpty() ? QString()
                              : QCoreApplication::translate("qor::Jobs", "the picture was re-encoded: %1").arg(obstacle);
}

// Asks deinterlacerFor() with the same field order as pictureOptions(), so the note matches the
// filter used there. It knows nothing of keepPicture: the caller must ask only about a re-encoded
// picture.
QString deinterlacedNote(const EncodingSettings &settings, const QString &destination, const MediaInfo &source)
{
    const QString fieldOrder = mainPicture(source).value_or(StreamInfo()).fieldOrder;
    return deinterlacerFor(settings, destination, fieldOrder).isEmpty()
               ? QString()
               : QCoreApplication::translate("qor::Jobs", "the interlaced picture was deinterlaced");
}

} // namespace qor
