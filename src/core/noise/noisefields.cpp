/*
 * Checks the noise page's three typed fields and turns them into arguments for the cleaning. The
 * stretch is checked before the removal value, and the first problem found is returned with the
 * field it belongs to. Numbers are read in the user's locale and written back in one fixed form.
 */
#include "core/noise/noisefields.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace qor {

namespace {

// Digits with at most one decimal point: no sign, exponent, "nan" or "inf", which toDouble()
// would take.
bool isPlainNumber(const QString &text)
{
    // Takes "1", "1." and ".5", but not "." alone. Built once, on first use.
    static const QRegularExpression number(QStringLiteral("^(\\d+(\\.\\d*)?|\\.\\d+)$"));
    return number.match(text).hasMatch();
}

// Call it only for a text parseRemovalValue() refused: the last message takes for granted that a
// plain number reaching it is above 1. So "-0.2" is called negative, "1e3" not a number and "1.5"
// too large.
QString removalValueProblem(const QString &text, const QLocale &locale)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QCoreApplication::translate("qor::NoiseFields", "Type the removal value, a number from 0 to 1.");
    const QString number = withDecimalPoint(trimmed, locale);
    if (number.startsWith(QLatin1Char('-')) && isPlainNumber(number.mid(1)))
        return QCoreApplication::translate("qor::NoiseFields",
                                           "The removal value cannot be negative: type a number from 0 to 1.");
    if (!isPlainNumber(number))
        return QCoreApplication::translate("qor::NoiseFields",
                                           "The removal value \u201c%1\u201d is not a number: type a number from 0 "
                                           "to 1, as 0.21.")
            .arg(trimmed);
    return QCoreApplication::translate("qor::NoiseFields",
                                       "The removal value %1 is too large: type a number from 0 to 1.")
        .arg(trimmed);
}

} // namespace

std::optional<double> parseRemovalValue(const QString &text, const QLocale &locale)
{
    const QString number = withDecimalPoint(text.trimmed(), locale);
    if (!isPlainNumber(number))
        return std::nullopt;
    const double value = QLocale::c().toDouble(number);
    // No lower limit is needed, since the pattern lets no sign through.
    if (value > 1)
        return std::nullopt;
    return value;
}

QString NoiseFieldsCheck::startArgument() const
{
    return formatFieldTime(stretch.start);
}

QString NoiseFieldsCheck::endArgument() const
{
    return formatFieldTime(stretch.end);
}

QString NoiseFieldsCheck::removalArgument() const
{
    return QString::number(removalValue);
}

NoiseFieldsCheck checkNoiseFields(const QString &noiseStart, const QString &noiseEnd, const QString &removalValue,
                                  double recordingSeconds, const QLocale &locale)
{
    using Field = NoiseFieldsCheck::Field;
    const NoiseStretchCheck stretch = checkNoiseStretch(noiseStart, noiseEnd, recordingSeconds, locale);
    if (!stretch.ok()) {
        // A problem that is not the end field's is shown at the start field.
        const Field field = stretch.field == NoiseStretchCheck::Field::End ? Field::NoiseEnd : Field::NoiseStart;
        return {field, stretch.message, {}, 0};
    }
    const std::optional<double> value = parseRemovalValue(removalValue, locale);
    if (!value)
        return {Field::RemovalValue, removalValueProblem(removalValue, locale), {}, 0};
    // The stretch is dereferenced only here, after ok() has held.
    return {Field::None, QString(), *stretch.stretch, *value};
}

NoiseArguments noiseArguments(const QString &noiseStart, const QString &noiseEnd, const QString &removalValue)
{
    const NoiseFieldsCheck typed = checkNoiseFields(noiseStart, noiseEnd, removalValue);
    // If one field fails, all three go on as typed, even those that were valid.
    if (!typed.ok())
        return {noiseStart, noiseEnd, removalValue};
    return {typed.startArgument(), typed.endArgument(), typed.removalArgument()};
}

} // namespace qor
