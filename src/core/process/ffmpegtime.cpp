#include "core/process/ffmpegtime.h"

#include <QRegularExpression>

namespace qor {

namespace {

// The forms ffmpeg's time parser takes, tried in its order: hours, minutes and seconds; then
// minutes and seconds; then plain seconds. Each may carry a fraction.
const QRegularExpression &hoursMinutesSeconds()
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d+):(\\d{1,2}):(\\d{1,2})(?:\\.(\\d*))?$"));
    return pattern;
}

const QRegularExpression &minutesSeconds()
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2}):(\\d{1,2})(?:\\.(\\d*))?$"));
    return pattern;
}

const QRegularExpression &plainSeconds()
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d+)(?:\\.(\\d*))?$"));
    return pattern;
}

constexpr double MaxFfmpegSeconds = 9'223'372'036'854.0;

double fraction(const QString &digits)
{
    return digits.isEmpty() ? 0.0 : (QStringLiteral("0.") + digits).toDouble();
}

} // namespace

std::optional<double> parseFfmpegTime(const QString &text)
{
    QString body = text.trimmed();
    const bool negative = body.startsWith(QLatin1Char('-'));
    if (negative)
        body.remove(0, 1);
    double seconds = 0;
    if (const auto match = hoursMinutesSeconds().match(body); match.hasMatch()) {
        const int minutes = match.captured(2).toInt();
        const int secs = match.captured(3).toInt();
        if (minutes > 59 || secs > 59)
            return std::nullopt;
        seconds = match.captured(1).toDouble() * 3600 + minutes * 60 + secs + fraction(match.captured(4));
    } else if (const auto shortMatch = minutesSeconds().match(body); shortMatch.hasMatch()) {
        const int minutes = shortMatch.captured(1).toInt();
        const int secs = shortMatch.captured(2).toInt();
        if (minutes > 59 || secs > 59)
            return std::nullopt;
        seconds = minutes * 60 + secs + fraction(shortMatch.captured(3));
    } else if (const auto secondsMatch = plainSeconds().match(body); secondsMatch.hasMatch()) {
        seconds = secondsMatch.captured(1).toDouble() + fraction(secondsMatch.captured(2));
    } else {
        return std::nullopt;
    }
    // ffmpeg holds a time as 64-bit microseconds: a longer one is no time to it, and could not be
    // shown as one either.
    if (seconds > MaxFfmpegSeconds)
        return std::nullopt;
    return negative ? -seconds : seconds;
}

} // namespace qor
