#pragma once

#include "core/ffmpegtime.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace qor {

// What a step's progress can be measured against.
struct ProgressHint
{
    enum class Total { LongestInput, SumOfInputs };
    Total total = Total::LongestInput;   // a join plays its inputs one after another
    std::optional<double> knownSeconds;  // a cut whose length is given on the command line
};

// "0:35", "12:04", "1:02:03".
QString formatTimeLeft(int seconds);

// Reads how far ffmpeg has got from what it prints: the inputs' "Duration:" lines give the
// total, the "time=" of its progress lines (ended by a carriage return) the position. Lines
// may arrive cut anywhere across reads. A line longer than MaxLineBytes is none of those and
// is passed over without being kept, so output without line ends costs no more than lines.
class FfmpegProgress
{
public:
    static constexpr qsizetype MaxLineBytes = 4096;

    explicit FfmpegProgress(ProgressHint hint = {});

    // elapsedMs: wall time since the tool started, for the time left.
    void feed(const QByteArray &bytes, qint64 elapsedMs);

    std::optional<double> totalSeconds() const;
    double positionSeconds() const { return m_position; }
    std::optional<int> percent() const;
    // Shown only once the rate is steady: a second of work and a few progress lines.
    std::optional<int> secondsLeft() const;

    // "Step 2 of 6 · 42% · 0:35 left", "Step 2 of 6 · 42%", "Step 4 of 6".
    QString describe(int stepNumber, int stepCount) const;

    // The bytes of an unfinished line held until its end arrives (at most MaxLineBytes).
    qsizetype heldBytes() const { return m_partial.size(); }

private:
    void hold(const char *bytes, qsizetype size);
    void readLine(const QString &line, qint64 elapsedMs);

    ProgressHint m_hint;
    QByteArray m_partial;      // the unfinished line so far
    bool m_overlong = false;   // it grew past MaxLineBytes: skipped up to its end
    double m_longestInput = 0;
    double m_sumOfInputs = 0;
    bool m_sawDuration = false;
    double m_position = 0;
    int m_progressLines = 0;
    qint64 m_elapsedAtPosition = 0;
};

} // namespace qor
