#include "core/jobs/resultcheck.h"

#include "core/media/mediaprobe.h"

#include <QLocale>
#include <QCoreApplication>

#include <cmath>

namespace qor {

// Measured on 62 good results of the tests' media: noise removal -0.093 s (WMA's 2048-sample
// frames) to +0.059 s, watermark 0 to +0.059 s (AVI), join +0.021 to +0.048 s (one frame and the
// AAC padding, the same for 2 clips as for 11). A quarter of a second leaves room for a few frames
// at any common rate, and is still far less than any cut worth noticing.
static constexpr double LengthTolerance = 0.25;

double durationTolerance(double seconds)
{
    Q_UNUSED(seconds)
    return LengthTolerance;
}

static QString secondsText(double seconds)
{
    return QLocale().toString(seconds, 'f', 1) + QStringLiteral(" s");
}

QString resultProblem(const MediaInfo &result, const ResultExpectation &expected, bool diskFull)
{
    if (!result.readable) {
        if (result.error.isEmpty())
            return diskFull ? QCoreApplication::translate("qor::Jobs", "the result cannot be read, and the disk is full.")
                            : QCoreApplication::translate("qor::Jobs", "the result cannot be read.");
        return diskFull
            ? QCoreApplication::translate("qor::Jobs", "the result cannot be read: %1, and the disk is full.")
                  .arg(result.error)
            : QCoreApplication::translate("qor::Jobs", "the result cannot be read: %1.").arg(result.error);
    }
    if (expected.picture && !result.hasVideo())
        return QCoreApplication::translate("qor::Jobs", "the result has no picture.");
    if (expected.sound && !result.hasAudio())
        return QCoreApplication::translate("qor::Jobs", "the result has no sound.");
    if (expected.seconds > 0) {
        if (result.duration < 0)
            return diskFull
                ? QCoreApplication::translate("qor::Jobs", "the result's length cannot be read, and the disk is full.")
                : QCoreApplication::translate("qor::Jobs", "the result's length cannot be read.");
        if (std::abs(result.duration - expected.seconds) > durationTolerance(expected.seconds) + expected.allowance) {
            const bool cutShort = diskFull && result.duration < expected.seconds;
            return (cutShort ? QCoreApplication::translate("qor::Jobs",
                                                           "the result is %1 long, %2 %3: the disk is full.")
                             : QCoreApplication::translate("qor::Jobs", "the result is %1 long, %2 %3."))
                .arg(secondsText(result.duration), expected.inputName, secondsText(expected.seconds));
        }
    }
    return {};
}

} // namespace qor
