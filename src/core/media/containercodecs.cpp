#include "core/media/containercodecs.h"

#include "core/media/outputcontainer.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <utility>

namespace qor {

static CommandLine optionBlock()
{
    return CommandLine(Tool::Ffmpeg, QString());
}

QString mpeg2FrameRate(double frameRate)
{
    static const std::pair<double, const char *> rates[] = {
        {24000.0 / 1001, "24000/1001"}, {24, "24"}, {25, "25"}, {30000.0 / 1001, "30000/1001"},
        {30, "30"}, {50, "50"}, {60000.0 / 1001, "60000/1001"}, {60, "60"}};
    if (frameRate <= 0)
        return {};
    const std::pair<double, const char *> *nearest = &rates[0];
    for (const auto &rate : rates) {
        if (std::abs(rate.first - frameRate) < 1e-3)
            return {};
        if (std::abs(rate.first - frameRate) < std::abs(nearest->first - frameRate))
            nearest = &rate;
    }
    return QString::fromLatin1(nearest->second);
}

CommandLine containerPictureOptions(const EncodingSettings &settings, const QString &destination, double frameRate)
{
    CommandLine options = optionBlock();
    const OutputContainer container = outputContainer(destination);
    // MP3's priming starts the sound before zero; ffmpeg would move every stream later to make up
    // for it, and the picture, whose frames AVI places by their number, by one whole frame.
    if (container.needsFramesInOrder)
        options.literal(QStringLiteral(" -bf 0 -avoid_negative_ts disabled"));
    if (settings.forceLibx264 || container.pictureEncoder.isEmpty())
        return options;
    options.literal(QStringLiteral(" -c:v ") + container.pictureEncoder);
    bool numeric = false;
    const int crf = settings.quality.trimmed().toInt(&numeric);
    if (container.pictureEncoder == QLatin1String("libvpx-vp9")) {
        // "-crf" alone would cap the bit rate; with "-b:v 0" it is the quality itself.
        options.literal(QStringLiteral(" -b:v 0 -row-mt 1"));
    } else if (container.pictureEncoder == QLatin1String("mpeg2video")) {
        // 2 (best) to 31: the default 23 gives 5, what DVD authoring tools use.
        if (numeric)
            options.literal(QStringLiteral(" -q:v %1").arg(std::clamp(int(std::lround(crf * 5 / 23.0)), 2, 31)));
        if (const QString rate = mpeg2FrameRate(frameRate); !rate.isEmpty())
            options.literal(QStringLiteral(" -r ") + rate);
    } else if (container.pictureEncoder == QLatin1String("libtheora")) {
        // 10 (best) to 0.
        if (numeric)
            options.literal(QStringLiteral(" -q:v %1").arg(std::clamp(int(std::lround(10 - crf * 10 / 51.0)), 0, 10)));
    }
    return options;
}

QString firstField(const QString &fieldOrder)
{
    // "tt" and "tb": the top field is shown first; "bb" and "bt": the bottom one.
    if (fieldOrder == QLatin1String("tt") || fieldOrder == QLatin1String("tb"))
        return QStringLiteral("tff");
    if (fieldOrder == QLatin1String("bb") || fieldOrder == QLatin1String("bt"))
        return QStringLiteral("bff");
    return {};
}

QString deinterlacer(const QString &fieldOrder)
{
    const QString first = firstField(fieldOrder);
    return first.isEmpty() ? QString() : QStringLiteral("bwdif=mode=send_frame:parity=%1:deint=all").arg(first);
}

QString deinterlacerFor(const EncodingSettings &settings, const QString &destination, const QString &fieldOrder)
{
    return settings.resize || !encodesH264(settings, destination) ? deinterlacer(fieldOrder) : QString();
}

CommandLine interlacedPictureOptions(const EncodingSettings &settings, const QString &destination,
                                     const QString &fieldOrder)
{
    CommandLine options = optionBlock();
    const QString first = firstField(fieldOrder);
    if (first.isEmpty() || settings.resize || !encodesH264(settings, destination))
        return options;
    // libx264 codes the fields in the order of its own option; the flag that Matroska keeps beside
    // the picture follows ffmpeg's "-top". Either alone leaves the other saying top field first.
    options.literal(QStringLiteral(" -flags +ildct+ilme -top %1 -x264-params %2=1")
                        .arg(first == QLatin1String("tff") ? 1 : 0)
                        .arg(first));
    return options;
}

CommandLine containerSoundOptions(const QString &destination)
{
    CommandLine options = optionBlock();
    const OutputContainer container = outputContainer(destination);
    if (!container.soundEncoder.isEmpty())
        options.literal(QStringLiteral(" -c:a ") + container.soundEncoder);
    return options;
}

QString destinationContainerProblem(const EncodingSettings &settings, const QString &destination)
{
    const OutputContainer container = outputContainer(destination);
    if (container.extension.isEmpty())
        return QCoreApplication::translate(
                   "qor::ContainerCodecs",
                   "\"%1\" has no extension: add one, such as .mp4, to say what kind of file to write.")
            .arg(QFileInfo(destination).fileName());
    if (!container.knownVideoKind)
        return QCoreApplication::translate("qor::ContainerCodecs",
                                           "Cannot write %1 files: choose .mp4, .mkv, .mov, .webm or .avi.")
            .arg(container.extension);
    if (settings.forceLibx264 && !container.takesPictureAsItIs(QStringLiteral("h264")))
        return QCoreApplication::translate(
                   "qor::ContainerCodecs",
                   "%1 files cannot hold H.264, which \"Force libx264\" asks for; they hold %2 pictures. "
                   "Clear \"Force libx264\", or choose .mp4 or .mkv.")
            .arg(container.extension, container.picturesInWords);
    return {};
}

} // namespace qor
