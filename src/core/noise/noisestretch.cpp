/*
 * Turns two typed times into a stretch in seconds, or into a message and the field to put right,
 * and writes seconds back as text. Each typed time first gets a decimal point in place of the
 * language's comma, is then parsed as ffmpeg would read it, and only when both are readable are
 * they compared with each other and with the recording's length. The three formatters share one
 * method: they round once to their smallest unit as a whole number, then split that by division,
 * so a rounded-up part carries into the next.
 */
#include "core/noise/noisestretch.h"

#include <QLocale>
#include <QCoreApplication>
#include <QRegularExpression>

#include <cmath>

namespace qor {

namespace {

enum class TimeError { None, Empty, Negative, Unreadable };

// One field's reading: the seconds count only when the error is None, and are 0 otherwise.
struct TypedTime
{
    double seconds = 0;
    TimeError error = TimeError::None;
};

TypedTime readTypedTime(const QString &text, const QLocale &locale)
{
    // Blanks go first, so a field holding only spaces counts as empty, and the minus test below
    // sees the first typed character.
    const QString trimmed = withDecimalPoint(text.trimmed(), locale);
    if (trimmed.isEmpty())
        return {0, TimeError::Empty};
    // ffmpeg takes "-5" as a time before the start; there is no noise there.
    if (trimmed.startsWith(QLatin1Char('-')))
        return {0, parseFfmpegTime(trimmed.mid(1)) ? TimeError::Negative : TimeError::Unreadable};
    if (const auto seconds = parseFfmpegTime(trimmed))
        return {*seconds, TimeError::None};
    return {0, TimeError::Unreadable};
}

// Whole sentences for each field, so that a translation can word each one its own way.
QString describeError(bool startField, const QString &text, TimeError error)
{
    // The message quotes the text as typed, less its outer blanks, so a comma the user wrote is
    // still a comma there.
    switch (error) {
    case TimeError::None:
        break;
    case TimeError::Empty:
        return startField ? QCoreApplication::translate("qor::NoiseStretch", "Type the noise start time.")
                          : QCoreApplication::translate("qor::NoiseStretch", "Type the noise end time.");
    case TimeError::Negative:
        return startField ? QCoreApplication::translate("qor::NoiseStretch", "The noise start time cannot be negative.")
                          : QCoreApplication::translate("qor::NoiseStretch", "The noise end time cannot be negative.");
    case TimeError::Unreadable:
        return (startField ? QCoreApplication::translate("qor::NoiseStretch",
                                                         "The noise start time \u201c%1\u201d is not a time: "
                                                         "type it as 00:01:05.5 or in seconds, as 65.5.")
                           : QCoreApplication::translate("qor::NoiseStretch",
                                                         "The noise end time \u201c%1\u201d is not a time: "
                                                         "type it as 00:01:05.5 or in seconds, as 65.5."))
            .arg(text.trimmed());
    }
    return {};
}

// Two is the least width, not a limit: 7 gives "07", while 123 hours stay "123".
QString twoDigits(qint64 value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

QString withDecimalPoint(const QString &text, const QLocale &locale)
{
    // Only a comma that stands between digits, once: "1,5" in English stays what it is.
    static const QRegularExpression commaNumber(QStringLiteral("^([-\\d:]*\\d),(\\d*)$"));
    // In a language that writes a decimal point a comma is left in, for the time parser to judge.
    if (locale.decimalPoint() != QLatin1String(","))
        return text;
    // With a decimal comma, "00:01:05,5" becomes "00:01:05.5" and "7," becomes "7."; "1,5,2" and
    // "1.5,2" do not match and come back untouched, outer blanks included.
    const auto match = commaNumber.match(text.trimmed());
    return match.hasMatch() ? match.captured(1) + QLatin1Char('.') + match.captured(2) : text;
}

NoiseStretchCheck checkNoiseStretch(const QString &startText, const QString &endText, double recordingSeconds,
                                    const QLocale &locale)
{
    using Field = NoiseStretchCheck::Field;
    // The start is judged before the end is even read, so with both wrong the message and the
    // field are the start's.
    const TypedTime start = readTypedTime(startText, locale);
    if (start.error != TimeError::None)
        return {std::nullopt, describeError(true, startText, start.error), false, Field::Start};
    const TypedTime end = readTypedTime(endText, locale);
    if (end.error != TimeError::None)
        return {std::nullopt, describeError(false, endText, end.error), false, Field::End};

    // Equal times are refused too: an accepted stretch has a length above 0.
    if (end.seconds <= start.seconds) {
        return {std::nullopt,
                QCoreApplication::translate("qor::NoiseStretch",
                                            "The noise end time (%1) must come after the noise start time (%2).")
                    .arg(formatFieldTime(end.seconds), formatFieldTime(start.seconds)),
                false, Field::End};
    }
    // A start exactly at the recording's end is already outside. This must come before the
    // clipping below, which could otherwise give an empty or backward stretch. With the start
    // inside, 10 to 30 in a recording of 20 s becomes 10 to 20, flagged as clipped.
    if (recordingSeconds > 0 && start.seconds >= recordingSeconds) {
        return {std::nullopt,
                QCoreApplication::translate("qor::NoiseStretch",
                                            "The noise stretch %1\u2013%2 lies outside the recording (%3 long).")
                    .arg(formatFieldTime(start.seconds), formatFieldTime(end.seconds),
                         formatRecordingLength(recordingSeconds)),
                false, Field::Start};
    }
    // A stretch that runs past the end still holds noise up to the end, and ffmpeg would stop
    // there anyway: it is clipped rather than refused.
    if (recordingSeconds > 0 && end.seconds > recordingSeconds)
        return {NoiseStretch{start.seconds, recordingSeconds}, QString(), true};
    return {NoiseStretch{start.seconds, end.seconds}, QString(), false};
}

// The decimal sign is a point in every language, since this text also goes into ffmpeg's command
// line as a seek time.
QString formatFieldTime(double seconds)
{
    // Negative input counts as 0. Rounding before the split keeps 59.9996 from showing 60 seconds:
    // it is 60000 ms, so "00:01:00".
    const qint64 totalMs = std::llround(std::max(0.0, seconds) * 1000.0);
    const qint64 hours = totalMs / 3'600'000;
    const qint64 minutes = totalMs / 60'000 % 60;
    const qint64 secs = totalMs / 1000 % 60;
    const qint64 ms = totalMs % 1000;
    QString text = twoDigits(hours) + QLatin1Char(':') + twoDigits(minutes) + QLatin1Char(':') + twoDigits(secs);
    if (ms != 0) {
        // Padded to three digits before the zeros are cut: 50 ms is "050", then "05", so 7.05
        // reads "00:00:07.05" and not "00:00:07.5".
        QString decimals = QStringLiteral("%1").arg(ms, 3, 10, QLatin1Char('0'));
        while (decimals.endsWith(QLatin1Char('0')))
            decimals.chop(1);
        text += QLatin1Char('.') + decimals;
    }
    return text;
}

QString formatRecordingLength(double seconds)
{
    // 59.6 rounds to 60 and reads "1:00"; the hours appear only from 3600 s on, and the leading
    // part is not padded.
    const qint64 total = std::llround(std::max(0.0, seconds));
    const qint64 hours = total / 3600;
    const qint64 minutes = total / 60 % 60;
    const qint64 secs = total % 60;
    if (hours > 0)
        return QStringLiteral("%1:%2:%3").arg(hours).arg(twoDigits(minutes), twoDigits(secs));
    return QStringLiteral("%1:%2").arg(minutes).arg(twoDigits(secs));
}

QString formatStretchPoint(double seconds)
{
    // 72.34 s is 723 tenths: 1 minute, 12 seconds and 3 tenths, so "1:12.3" where the language
    // writes a point. The tenth is shown even when it is 0.
    const qint64 tenths = std::llround(std::max(0.0, seconds) * 10.0);
    const qint64 hours = tenths / 36'000;
    const qint64 minutes = tenths / 600 % 60;
    const qint64 secs = tenths / 10 % 60;
    // The decimal sign of the window's language: "0:12,3" in Portuguese.
    const QString secondsText = twoDigits(secs) + QLocale().decimalPoint() + QString::number(tenths % 10);
    if (hours > 0)
        return QStringLiteral("%1:%2:%3").arg(hours).arg(twoDigits(minutes), secondsText);
    return QStringLiteral("%1:%2").arg(minutes).arg(secondsText);
}

} // namespace qor
