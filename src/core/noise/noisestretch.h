#pragma once

#include "core/process/ffmpegtime.h"

#include <QLocale>
#include <QString>

#include <optional>

namespace qor {

// The noise-only stretch of a recording, in seconds from its beginning: from start to end.
struct NoiseStretch
{
    double start = 0;
    double end = 0;

    double length() const { return end - start; }
    bool operator==(const NoiseStretch &) const = default;
};

// What became of the two times typed in "Noise start time:" and "Noise end time:".
struct NoiseStretchCheck
{
    enum class Field { None, Start, End };

    std::optional<NoiseStretch> stretch; // set when the times can be used
    QString message;                     // otherwise why not, in plain words
    bool clippedToEnd = false;           // the end lay past the recording and was moved to its end
    Field field = Field::None;           // the field to put right: the one whose time is wrong

    bool ok() const { return stretch.has_value(); }
};

// Checks the typed start and end of the noise stretch against the recording's length in
// seconds (as ffprobe reads it; 0 or less when unknown, which skips the comparison with it).
// Where the language writes a decimal comma ("7,2"), it is read as well as the point.
NoiseStretchCheck checkNoiseStretch(const QString &startText, const QString &endText, double recordingSeconds,
                                    const QLocale &locale = QLocale());

// A typed number with a decimal point, or with the language's decimal comma where it writes one,
// as the point-written text ffmpeg and sox read; the text unchanged otherwise.
QString withDecimalPoint(const QString &text, const QLocale &locale = QLocale());

// "00:00:07", "00:00:07.2", "01:02:03.25": the text for the time fields, with decimals only
// when needed (to the millisecond).
QString formatFieldTime(double seconds);

// "0:20", "12:04", "1:02:03": a recording's length, to the nearest second.
QString formatRecordingLength(double seconds);

// "0:07.2", "1:02:03.5": a point of a recording, to the tenth of a second.
QString formatStretchPoint(double seconds);

} // namespace qor
