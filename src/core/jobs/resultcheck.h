#pragma once

#include <QString>

namespace qor {

struct MediaInfo;

// What a job's result must hold before it may replace the destination. A tool's exit code 0
// is no proof: a full disk leaves sox's WAV cut short with exit 0.
struct ResultExpectation
{
    double seconds = -1;     // the length of what went in; -1 when it could not be read
    QString inputName;       // "the recording", "the video", "the clips together"
    bool picture = false;
    bool sound = false;
    double allowance = 0;    // beyond durationTolerance(): what the pieces of a join may add, joint by joint
};

// The result's length may differ from what went in by this much, in either direction (encoders
// pad the last audio frame, add a codec's priming, round to whole frames), and no more. It does
// not grow with the length: a cut of a second is a cut, in a minute as in an hour.
double durationTolerance(double seconds);

// What each clip of a join may add to, or take from, the joined length (a timestamp rounded at
// each joint, the last sound frame's excess): measured over 100 and 300 clips of 2 s, the concat
// filter adds nothing, the concat reader 0.4 ms a clip. A missing clip is still far outside it.
inline constexpr double PerClipLengthTolerance = 0.005;

// Why the result is not what went in, in words ("the result is 2.3 s long, the recording
// 5.8 s."), or empty when it is. diskFull: the file system that holds the result said it has no
// room left, and a short or unreadable result is put down to that.
QString resultProblem(const MediaInfo &result, const ResultExpectation &expected, bool diskFull = false);

} // namespace qor
