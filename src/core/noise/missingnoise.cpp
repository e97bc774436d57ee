/*
 * Explains an empty search by running the finder a second time with its steadiness demand lifted.
 */
#include "core/noise/missingnoise.h"

#include <QCoreApplication>

namespace qor {

QString describeMissingNoise(const SoundEnvelope &envelope, const NoiseFinderSettings &settings)
{
    NoiseFinderSettings anyPause = settings;
    anyPause.steadyOnly = false;
    // Nothing even now means there is no pause at all; a find means only steadiness was lacking.
    if (!findNoiseStretch(envelope, anyPause))
        return describeFoundNoise(std::nullopt);
    return QCoreApplication::translate("qor::NoiseFinder", "No steady noise-only stretch found: the sound in the "
                                                           "pauses keeps changing (other voices, wind or music).");
}

} // namespace qor
