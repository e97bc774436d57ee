#include "core/join/joinfields.h"

#include "core/join/joinclipfacts.h"
#include "core/media/containercodecs.h"

#include <QCoreApplication>

#include <optional>

namespace qor::joining {

bool JoinFields::deinterlaces(const StreamInfo &video) const
{
    return deinterlace && !firstField(video.fieldOrder).isEmpty();
}

QString JoinFields::firstFilters(const StreamInfo &video) const
{
    if (deinterlaces(video)) {
        // Every frame is deinterlaced, as the stream says all are interlaced.
        return deinterlacer(video.fieldOrder);
    }
    // Chroma shared by two lines of one field, not by a line of each field.
    if (keeps() && video.pixelFormat != QLatin1String("yuv420p"))
        return QStringLiteral("scale=interl=1,format=yuv420p");
    return {};
}

CommandLine JoinFields::encoderOptions(const JoinPlanRequest &request) const
{
    if (!keeps())
        return {};
    EncodingSettings settings = request.settings;
    settings.resize = false; // a kept picture has its size
    return interlacedPictureOptions(settings, request.output, kept);
}

JoinFields joinFields(const JoinPlanRequest &request)
{
    JoinFields fields;
    std::optional<StreamInfo> model;
    bool sameFields = true;
    for (const JoinClip &clip : request.clips) {
        const auto video = firstVideo(clip.info);
        if (!video)
            continue;
        fields.deinterlace |= !firstField(video->fieldOrder).isEmpty();
        if (!model)
            model = video;
        // The join turns a turned picture upright, which moves its lines between the fields.
        sameFields = sameFields && video->fieldOrder == model->fieldOrder && video->width == model->width
            && video->height == model->height && pixelShape(video->sampleAspect) == pixelShape(model->sampleAspect)
            && sameRate(video->frameRate, model->frameRate) && video->rotation == 0;
    }
    // The result is what the watermark pass writes, when there is one, from the joined video.
    const QString result = request.destination.isEmpty() ? request.output : request.destination;
    if (fields.deinterlace && sameFields && !request.settings.resize && encodesH264(request.settings, result)) {
        fields.kept = model->fieldOrder;
        fields.deinterlace = false;
    }
    return fields;
}

QString deinterlacedInWords(int deinterlaced, int clips)
{
    return QCoreApplication::translate("qor::Jobs", "%1 of %2 clips deinterlaced").arg(deinterlaced).arg(clips);
}

} // namespace qor::joining
