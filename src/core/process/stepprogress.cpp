/*
 * Puts a step's progress into words, leaving out what is not known, and stretches the step's time
 * left to an estimate for the whole job.
 */
#include "core/process/stepprogress.h"

#include "core/process/ffmpegprogress.h"

#include <QCoreApplication>

#include <cmath>

namespace qor {

QString describeStep(const StepReadout &readout)
{
    // A time left without a per cent is not shown.
    const auto left = readout.percent ? readout.secondsLeft : std::nullopt;
    if (left)
        return QCoreApplication::translate("qor::FfmpegProgress", "Step %1 of %2 \u00b7 %3% \u00b7 %4 left")
            .arg(readout.step)
            .arg(readout.count)
            .arg(*readout.percent)
            .arg(formatTimeLeft(*left));
    if (readout.percent)
        return QCoreApplication::translate("qor::FfmpegProgress", "Step %1 of %2 \u00b7 %3%")
            .arg(readout.step)
            .arg(readout.count)
            .arg(*readout.percent);
    return QCoreApplication::translate("qor::FfmpegProgress", "Step %1 of %2").arg(readout.step).arg(readout.count);
}

std::optional<int> wholeJobSecondsLeft(const StepReadout &readout, qint64 jobElapsedMs, qint64 stepElapsedMs)
{
    // On the last step the step's time left is already the job's. A step below 1 would divide by
    // zero further down.
    if (!readout.secondsLeft || readout.step < 1 || readout.step >= readout.count)
        return std::nullopt;
    const double before = double(std::max<qint64>(0, jobElapsedMs - stepElapsedMs)) / 1000.0;
    const double thisStep = double(stepElapsedMs) / 1000.0 + *readout.secondsLeft;
    // Step 2 of 4, 90 s into the job and 30 s into the step, with 30 s left: 60 s before and 60 s
    // for this step average 60 s, so 30 + 2 * 60 = 150 s remain.
    const double average = (before + thisStep) / readout.step;
    return int(std::ceil(*readout.secondsLeft + (readout.count - readout.step) * average));
}

QString describeJob(const StepReadout &readout, std::optional<int> wholeJobLeft)
{
    const QString step = describeStep(readout);
    if (!wholeJobLeft)
        return step;
    return QCoreApplication::translate("qor::FfmpegProgress", "%1 \u00b7 whole job: about %2 left")
        .arg(step, formatTimeLeft(*wholeJobLeft));
}

} // namespace qor
