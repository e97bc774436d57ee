/*
 * Derives a default result path beside the source, and decides from the probed streams, or failing
 * those the extension, whether the result is sound alone.
 */
#include "core/jobs/noiseremovaljob.h"

#include "core/files/filekind.h"
#include "core/files/filenameparts.h"
#include "core/media/outputcontainer.h"

// The noise job's proposed results and their kind.

namespace qor {

QString proposeNoiseDestination(const QString &source)
{
    return proposeNoiseDestination(source, isAudioFile(source));
}

QString proposeNoiseDestination(const QString &source, bool audio)
{
    return folderPart(source) + bareName(source) + QStringLiteral("_QorNR")
        + (audio ? QStringLiteral(".wav") : QStringLiteral(".mp4"));
}

bool noiseResultIsAudio(const QString &source, const MediaInfo &info)
{
    // An .mp4 probed as sound alone gives true here, though its extension suggests video.
    return info.hasAudio() ? info.isAudioOnly() : isAudioFile(source);
}

} // namespace qor
