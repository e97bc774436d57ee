#include "core/jobs/recordingtags.h"

#include "core/media/outputcontainer.h"

#include <QCoreApplication>

#include <algorithm>

namespace qor {

namespace {

bool isDate(const QString &name)
{
    return name.compare(QLatin1String("creation_time"), Qt::CaseInsensitive) == 0;
}

// The place as mp4 and mov keep it in their own box ("location", and its copy per language).
bool isPlainPlace(const QString &name)
{
    return name.startsWith(QLatin1String("location"), Qt::CaseInsensitive);
}

// Tags a phone or camera writes beside the picture: its make, model, software and place.
bool isPhoneTag(const QString &name)
{
    const QString lower = name.toLower();
    return lower.startsWith(QLatin1String("com.apple.quicktime.")) || lower.startsWith(QLatin1String("com.android."))
        || isPlainPlace(lower) || lower == QLatin1String("make") || lower == QLatin1String("model");
}

bool hasTag(const MediaInfo &source, bool (*kind)(const QString &))
{
    return std::any_of(source.tagNames.begin(), source.tagNames.end(), kind);
}

bool needsKeys(const QString &name)
{
    return isPhoneTag(name) && !isPlainPlace(name);
}

} // namespace

QString startTimecode(const MediaInfo &source)
{
    for (const StreamInfo &stream : source.streams) {
        if (stream.type == QLatin1String("data") && !stream.timecode.isEmpty())
            return stream.timecode;
    }
    for (const StreamInfo &stream : source.streams) {
        if (stream.isVideo() && !stream.timecode.isEmpty())
            return stream.timecode;
    }
    return {};
}

bool timecodeTrackKept(const MediaInfo &source, const QString &destination)
{
    return source.readable && outputContainer(destination).writesTimecodeTrack && !startTimecode(source).isEmpty();
}

RecordingTags recordingTags(const MediaInfo &source, int sourceInput, const QString &destination, bool tagsMapped)
{
    RecordingTags tags;
    if (!source.readable)
        return tags;
    const OutputContainer container = outputContainer(destination);
    const bool dated = hasTag(source, isDate);
    const bool phone = hasTag(source, isPhoneTag);
    const bool timecode = timecodeTrackKept(source, destination);
    if (!dated && !phone && !timecode)
        return tags;
    // Named, the first input's tags come with their date.
    if (!tagsMapped && ((dated && container.holdsRecordingDate) || (phone && container.holdsPhoneTags)))
        tags.options.literal(QStringLiteral(" -map_metadata %1").arg(sourceInput));
    if (phone && container.writesKeyedTags && hasTag(source, needsKeys))
        tags.options.literal(QStringLiteral(" -movflags +use_metadata_tags"));
    // A filtered picture carries no tags of its source: the timecode is handed on by name.
    if (timecode)
        tags.options.literal(QStringLiteral(" -metadata ")).quoted(QStringLiteral("timecode=") + startTimecode(source));
    if (dated && !container.holdsRecordingDate)
        tags.lost.append(QCoreApplication::translate("RecordingTags", "the recording date was left out"));
    if (phone && !container.holdsPhoneTags)
        tags.lost.append(
            QCoreApplication::translate("RecordingTags", "the make, model and location of the camera were left out"));
    return tags;
}

} // namespace qor
