#pragma once

#include "cleaningmeasures.h"

#include "core/noise/noisefinder.h"

#include <QList>

#include <optional>

namespace cleaning {

// The values each cleaner is tried at.
inline const QList<double> SoxValues{0.02, 0.05, 0.1, 0.21};
inline const QList<double> SpectralValues{0.03, 0.05, 0.1, 0.21, 0.35};

struct RecordingResult
{
    speechset::Recording recording;
    std::optional<qor::FoundNoise> found;
    double trueSnrDb = 0;
    QList<Gains> sox;      // at each of SoxValues
    QList<Gains> spectral; // at each of SpectralValues
    int spectralLag = 0;        // samples the spectral cleaner's output lags the source
    int spectralLengthDiff = 0; // samples it is longer than the source
};

// Prints the finder's table, the cleaning table and the summaries, the held-back part apart.
void printTables(const QList<RecordingResult> &results);

} // namespace cleaning
