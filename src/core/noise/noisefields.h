#pragma once

#include "core/noise/noisestretch.h"

#include <QLocale>
#include <QString>

#include <optional>

namespace qor {

// The removal value typed on the page: a number from 0 to 1, as sox's noisered takes it, with a
// decimal point or, where the language writes one, a decimal comma ("0,15"). Nothing for any
// other text (":", "NaN", "0.5;rm x", "2").
std::optional<double> parseRemovalValue(const QString &text, const QLocale &locale = QLocale());

// The three values typed for a noise removal, checked before anything runs: the noise start and
// end times and the removal value. The one check of them: the job, its preview and the page use it.
struct NoiseFieldsCheck
{
    enum class Field { None, NoiseStart, NoiseEnd, RemovalValue };

    Field field = Field::None; // the field to put right
    QString message;           // what is wrong with it, in plain words; empty when all are right
    NoiseStretch stretch;      // when all are right: the stretch, clipped to the recording's end
    double removalValue = 0;

    bool ok() const { return field == Field::None; }
    // The values as ffmpeg and sox read them: "00:00:07.2", "0.15".
    QString startArgument() const;
    QString endArgument() const;
    QString removalArgument() const;
};

// recordingSeconds as in checkNoiseStretch(): 0 or less when unknown.
NoiseFieldsCheck checkNoiseFields(const QString &noiseStart, const QString &noiseEnd, const QString &removalValue,
                                  double recordingSeconds = 0, const QLocale &locale = QLocale());

// The three values as ffmpeg and sox read them once checked; as typed when they are wrong (only
// for a request no job runs: each job refuses one whose values are wrong).
struct NoiseArguments
{
    QString noiseStart;
    QString noiseEnd;
    QString removalValue;
};

NoiseArguments noiseArguments(const QString &noiseStart, const QString &noiseEnd, const QString &removalValue);

} // namespace qor
