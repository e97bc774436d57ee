#pragma once

#include "core/jobs/keptstreams.h"
#include "core/jobs/watermarkjob.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <initializer_list>

// The program's own texts in the language the test runs in (QOR_TEST_LANGUAGE), looked up the way
// the program looks them up: a test builds what it expects from these, never from English literals,
// so the same check holds in every language the program speaks.
namespace texts {

inline QString tr(const char *context, const char *source, int n = -1)
{
    return QCoreApplication::translate(context, source, nullptr, n);
}

// A control's caption as the user reads it: the mark of its Alt+letter ("&Open file...") is drawn
// as an underline, and "&&" as one "&".
inline QString shown(QString caption)
{
    return caption.replace(QLatin1String("&&"), QStringLiteral("\x1f"))
        .remove(QLatin1Char('&'))
        .replace(QLatin1Char('\x1f'), QLatin1Char('&'));
}

// A number or a time as the window writes it: "0.5 s" with the decimal sign of its language
// ("0,5 s" in Portuguese).
inline QString decimals(QString text)
{
    return text.replace(QLatin1Char('.'), QLocale().decimalPoint());
}

// The jobs' messages: step names, "Done!", "Cancelled." and what a failure says.
inline QString jobs(const char *source, int n = -1)
{
    return tr("qor::Jobs", source, n);
}

inline QStringList jobs(std::initializer_list<const char *> sources)
{
    QStringList said;
    for (const char *source : sources)
        said << jobs(source);
    return said;
}

// What a result leaves out, as "Done! (...)" names it.
inline QString leftOut(const char *source, int n = -1)
{
    return tr("KeptStreams", source, n);
}

inline QString done()
{
    return qor::doneText({});
}

inline QString done(const QStringList &lost)
{
    return qor::doneText(lost);
}

// "<step> failed: <reason>", as a job that stops says it.
inline QString failed(const QString &step, const QString &reason)
{
    return jobs("%1 failed: %2").arg(step, reason);
}

inline QString failed(const char *step, const QString &reason)
{
    return failed(jobs(step), reason);
}

// What a tool's end says, as the tool run words it.
inline QString toolRun(const char *source)
{
    return tr("qor::ToolRun", source);
}

// "<tool> ended with exit code <n>." and the tool's last line, as a failed step gives its reason.
inline QString exited(const QString &tool, int exitCode, const QString &said = QString())
{
    const QString ended = toolRun("%1 ended with exit code %2.").arg(tool).arg(exitCode);
    return said.isEmpty() ? ended : ended + QLatin1Char(' ') + said;
}

inline QString crashed(const QString &tool, const QString &said = QString())
{
    const QString ended = toolRun("%1 crashed.").arg(tool);
    return said.isEmpty() ? ended : ended + QLatin1Char(' ') + said;
}

// What the step line says: "Step 1 of 2", with the percentage when it is known.
inline QString step(int number, int count, int percent = -1)
{
    if (percent < 0)
        return tr("qor::FfmpegProgress", "Step %1 of %2").arg(number).arg(count);
    return tr("qor::FfmpegProgress", "Step %1 of %2 \u00b7 %3%").arg(number).arg(count).arg(percent);
}

// A sound format as the join says it: soundFormat("44.1", "stereo") is "44.1 kHz stereo".
inline QString soundFormat(const char *kiloHertz, const char *layout)
{
    return jobs("%1 kHz %2").arg(QLatin1String(kiloHertz), jobs(layout));
}

// A translated sentence as a regular expression: its %1, %2... stand for the given patterns,
// wherever the translation puts them.
inline QString pattern(const QString &sentence, const QStringList &parts)
{
    QString escaped = QRegularExpression::escape(sentence);
    for (qsizetype i = 0; i < parts.size(); ++i)
        escaped.replace(QStringLiteral("\\%%1").arg(i + 1), parts.at(i));
    return escaped;
}

// What a sentence says before its first value.
inline QString before(const QString &sentence)
{
    return sentence.left(sentence.indexOf(QLatin1String("%1")));
}

// What a sentence says after its first value.
inline QString after(const QString &sentence)
{
    return sentence.mid(sentence.indexOf(QLatin1String("%1")) + 2);
}

// The image dialog's filters in Qt's form, PNG first: the descriptions of the translated filter.
inline QStringList pngFilters()
{
    const QStringList parts = tr("qor::PageContext", qor::WatermarkImageFilter).split(QLatin1Char('|'));
    return {parts.value(0), parts.value(2)};
}

// A page's refusal of a destination that is one of its inputs.
inline QString sameAsInput(const QString &path)
{
    return jobs("The destination is the same file as an input: %1. Choose another destination.").arg(path);
}

} // namespace texts
