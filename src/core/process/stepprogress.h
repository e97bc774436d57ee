#pragma once

#include <QString>

#include <optional>

namespace qor {

// What the window says of a running job, whichever tool runs its step.
struct StepReadout
{
    int step = 0;
    int count = 0;
    std::optional<int> percent;
    std::optional<int> secondsLeft;
};

// "Step 2 of 6 · 42% · 0:35 left", "Step 2 of 6 · 42%", "Step 4 of 6", as FfmpegProgress::describe says it
// of an ffmpeg step.
QString describeStep(const StepReadout &readout);

// The whole job's time left, from the step's own: the steps still to come are taken to last as
// long as the steps so far did on average (this one counted as it will end). Known only while the
// step's time left is and a step follows it. Times in milliseconds since the job and the step began.
std::optional<int> wholeJobSecondsLeft(const StepReadout &readout, qint64 jobElapsedMs, qint64 stepElapsedMs);

// The step's readout followed by the whole job's time left, when it is known.
QString describeJob(const StepReadout &readout, std::optional<int> wholeJobLeft);

} // namespace qor
