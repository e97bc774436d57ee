/*
 * Follows a run of ffmpeg through its output and works out how far it has come. Bytes are gathered
 * into lines; "Duration:" lines give the lengths of the inputs, and progress lines give the
 * position reached and the moment it was read. Percentage, time left and the sentence shown are
 * computed from these on request. Output must be fed in order, with elapsedMs counted from the
 * start of the run, since the speed is the position divided by that time.
 */
#include "core/process/ffmpegprogress.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace qor {

// Both limits must be reached before a time left is given: a speed taken from the first moments
// would make the estimate jump about.
static constexpr qint64 SteadyAfterMs = 1000;
static constexpr int SteadyAfterLines = 3;

// 3725 seconds give "1:02:05", 65 give "1:05" and 5 give "0:05".
QString formatTimeLeft(int seconds)
{
    const int hours = seconds / 3600;
    const int minutes = (seconds % 3600) / 60;
    const int rest = seconds % 60;
    if (hours > 0)
        return QStringLiteral("%1:%2:%3")
            .arg(hours)
            .arg(minutes, 2, 10, QLatin1Char('0'))
            .arg(rest, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(minutes).arg(rest, 2, 10, QLatin1Char('0'));
}

FfmpegProgress::FfmpegProgress(ProgressHint hint) : m_hint(hint)
{
}

void FfmpegProgress::feed(const QByteArray &bytes, qint64 elapsedMs)
{
    // Each byte is looked at once: only what follows the held part of a line is searched.
    const char *p = bytes.constData();
    const char *const end = p + bytes.size();
    while (p != end) {
        // ffmpeg ends its progress lines with "\r" alone, so either character ends a line. The
        // empty line between "\r" and "\n" is skipped below.
        const char *const lineEnd = std::find_if(p, end, [](char c) { return c == '\r' || c == '\n'; });
        hold(p, lineEnd - p);
        if (lineEnd == end)
            break;
        if (!m_overlong && !m_partial.isEmpty())
            readLine(QString::fromUtf8(m_partial), elapsedMs);
        m_partial.truncate(0);
        m_overlong = false;
        p = lineEnd + 1;
    }
}

void FfmpegProgress::hold(const char *bytes, qsizetype size)
{
    if (m_overlong || size == 0)
        return;
    // A line that is too long is dropped whole. The flag outlasts this call, so the rest of the
    // line is not taken for a new one; feed() clears it at the next line end.
    if (m_partial.size() + size > MaxLineBytes) {
        m_partial.truncate(0);
        m_overlong = true;
        return;
    }
    m_partial.append(bytes, size);
}

void FfmpegProgress::readLine(const QString &line, qint64 elapsedMs)
{
    static const QRegularExpression duration(QStringLiteral("^\\s*Duration:\\s*([^,\\s]+)"));
    static const QRegularExpression time(QStringLiteral("\\btime=\\s*(-?[0-9:.]+)"));

    if (const auto match = duration.match(line); match.hasMatch()) {
        // "N/A" is no time and leaves the totals alone. Longest and sum are both kept, as the hint
        // picks one later: inputs of 60 and 30 seconds give 60 or 90.
        if (const auto seconds = parseFfmpegTime(match.captured(1))) {
            m_sawDuration = true;
            m_longestInput = std::max(m_longestInput, *seconds);
            m_sumOfInputs += *seconds;
        }
        return;
    }
    // Only ffmpeg's own progress lines: a debug log may quote "time=" in other lines.
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(QLatin1String("frame=")) && !trimmed.startsWith(QLatin1String("size=")))
        return;
    if (const auto match = time.match(line); match.hasMatch()) {
        const QString value = match.captured(1);
        // A negative time changes neither the position nor the count of progress lines.
        if (value.startsWith(QLatin1Char('-')))
            return;
        if (const auto seconds = parseFfmpegTime(value)) {
            m_position = *seconds;
            m_elapsedAtPosition = elapsedMs;
            ++m_progressLines;
        }
    }
}

std::optional<double> FfmpegProgress::totalSeconds() const
{
    if (m_hint.knownSeconds)
        return m_hint.knownSeconds;
    if (!m_sawDuration)
        return std::nullopt;
    const double total = m_hint.total == ProgressHint::Total::SumOfInputs ? m_sumOfInputs : m_longestInput;
    // A total of 0 counts as unknown, so that percent() does not divide by it.
    return total > 0 ? std::optional<double>(total) : std::nullopt;
}

std::optional<int> FfmpegProgress::percent() const
{
    const auto total = totalSeconds();
    if (!total)
        return std::nullopt;
    // Rounded down, so 59.9 of 60 seconds is still 99%. The clamp covers a position that runs past
    // the total.
    return std::clamp(int(std::floor(100.0 * m_position / *total)), 0, 100);
}

std::optional<int> FfmpegProgress::secondsLeft() const
{
    const auto total = totalSeconds();
    if (!total || m_position <= 0 || m_elapsedAtPosition < SteadyAfterMs || m_progressLines < SteadyAfterLines)
        return std::nullopt;
    // At 20 of 60 seconds after 10 seconds of running the rate is 2, so the remaining 40 take 20.
    // The position is above 0 here, so the rate is too.
    const double rate = m_position / (double(m_elapsedAtPosition) / 1000.0); // media seconds per second
    return int(std::ceil(std::max(0.0, *total - m_position) / rate));
}

QString FfmpegProgress::describe(int stepNumber, int stepCount) const
{
    const auto done = percent();
    // The time left needs the same total as the percentage and more besides, so it is the first
    // part to be left out.
    const auto left = done ? secondsLeft() : std::nullopt;
    if (left)
        return QCoreApplication::translate("qor::FfmpegProgress", "Step %1 of %2 \u00b7 %3% \u00b7 %4 left")
            .arg(stepNumber)
            .arg(stepCount)
            .arg(*done)
            .arg(formatTimeLeft(*left));
    if (done)
        return QCoreApplication::translate("qor::FfmpegProgress", "Step %1 of %2 \u00b7 %3%")
            .arg(stepNumber)
            .arg(stepCount)
            .arg(*done);
    return QCoreApplication::translate("qor::FfmpegProgress", "Step %1 of %2").arg(stepNumber).arg(stepCount);
}

} // namespace qor
