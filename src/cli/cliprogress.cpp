/*
 * Shows how a run goes, as a bar redrawn in place on standard error or as JSON lines on standard
 * output. A file begins with fileStarted(), follow() then connects its job, and each step gets a
 * fresh FfmpegProgress that is fed the tools' output. After every chunk show() decides whether the
 * change is worth printing, and fileEnded() closes the file. Other text for standard error first
 * goes through clearBar(), so it never lands on a half-drawn bar.
 */
#include "cli/cliprogress.h"

#include <QFileInfo>
#include <algorithm>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace qor::cli {

static void writeTo(FILE *stream, const QString &text)
{
    // The text goes out in the locale's encoding, and the flush makes a bar without a newline
    // appear at once.
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

void writeOut(const QString &text)
{
    writeTo(stdout, text);
}

void writeError(const QString &text)
{
    writeTo(stderr, text);
}

void writeJsonLine(const QJsonObject &object)
{
    // Written as UTF-8 whatever the locale: a JSON reader expects it.
    const QByteArray line = QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    // Standard output is usually block-buffered on a pipe, so without the flush a reader would get
    // the objects late and in bunches.
    std::fflush(stdout);
}

// These words are the "result" values of the JSON output, so changing one changes what scripts
// read.
static QString outcomeName(FileOutcome outcome)
{
    switch (outcome) {
    case FileOutcome::Done:
        return QStringLiteral("done");
    case FileOutcome::Failed:
        return QStringLiteral("failed");
    case FileOutcome::Skipped:
        return QStringLiteral("skipped");
    case FileOutcome::Cancelled:
        return QStringLiteral("cancelled");
    }
    return {};
}

CliProgress::CliProgress(ProgressForm form, QObject *parent) : QObject(parent), m_form(form)
{
}

void CliProgress::fileStarted(const QString &file, int number, int count)
{
    m_file = file;
    m_fileNumber = number;
    m_fileCount = count;
    m_notes.clear();
    m_stepNumber = m_stepCount = 0;
    // Without a parser toolOutput() and show() do nothing until the first step starts.
    m_progress.reset();
    // -2 is neither a percentage nor the -1 that show() uses for an unknown one, so nothing counts
    // as shown yet.
    m_shownPercent = -2;
}

// Call it once per job and before the job starts: a second call would connect everything twice,
// and steps begun earlier would be missed.
void CliProgress::follow(Job &job)
{
    connect(&job, &Job::stepStarted, this, &CliProgress::stepStarted);
    connect(&job, &Job::toolStarted, this, [this](ToolRun *run, const JobStep &) {
        connect(run, &ToolRun::output, this, &CliProgress::toolOutput);
    });
    connect(&job, &Job::note, this, &CliProgress::note);
}

void CliProgress::stepStarted(int number, int count, const JobStep &step)
{
    m_stepNumber = number;
    m_stepCount = count;
    m_stepMessage = step.statusMessage;
    m_progress = std::make_unique<FfmpegProgress>(step.progress);
    m_stepClock.start();
    // Forced, so that a new step shows even if its percentage equals the last one printed.
    show(true);
}

void CliProgress::toolOutput(const QByteArray &chunk)
{
    if (!m_progress)
        return;
    m_progress->feed(chunk, m_stepClock.elapsed());
    show(false);
}

void CliProgress::show(bool force)
{
    if (m_form == ProgressForm::None || !m_progress)
        return;
    const std::optional<int> percent = m_progress->percent();
    const int shown = percent.value_or(-1);
    // A few times a second at most, and only when the per cent has moved.
    if (!force && (shown == m_shownPercent || (m_shownClock.isValid() && m_shownClock.elapsed() < 200)))
        return;
    m_shownPercent = shown;
    // Restarted only when something is printed. If 41 is printed and 42 comes 120 ms later, 42 is
    // dropped, but the next chunk after 200 ms prints the value of that moment.
    m_shownClock.start();
    if (m_form == ProgressForm::Json) {
        QJsonObject line{{"file", m_file}, {"step", m_stepNumber}, {"steps", m_stepCount}, {"status", m_stepMessage}};
        // An unknown value is written as null, so the keys are the same in each progress line.
        line.insert("percent", percent ? QJsonValue(*percent) : QJsonValue());
        const std::optional<int> left = m_progress->secondsLeft();
        line.insert("eta", left ? QJsonValue(*left) : QJsonValue());
        writeJsonLine(line);
        return;
    }
    constexpr int Width = 20;
    // Integer division rounds down: 47 per cent gives 47 * 20 / 100 = 9 marks and 11 dots. The
    // clamp keeps both lengths from going negative.
    const int filled = percent ? std::clamp(*percent, 0, 100) * Width / 100 : 0;
    const QString bar = QString(filled, QLatin1Char('#')) + QString(Width - filled, QLatin1Char('.'));
    const QString counter = m_fileCount > 1 ? QStringLiteral("%1/%2 ").arg(m_fileNumber).arg(m_fileCount) : QString();
    // "\r" and erase to the line's end: the bar stays on one line.
    writeError(QStringLiteral("\r\x1b[K%1[%2] %3 %4").arg(counter, bar, QFileInfo(m_file).fileName(),
                                                           m_progress->describe(m_stepNumber, m_stepCount)));
    m_barShown = true;
}

void CliProgress::clearBar()
{
    // Only a drawn bar is erased, so the other forms put no escape codes into a log.
    if (m_barShown)
        writeError(QStringLiteral("\r\x1b[K"));
    m_barShown = false;
}

void CliProgress::note(const QString &text)
{
    // In the JSON form a note is only kept here and goes out in the file's closing object.
    m_notes << text;
    if (m_form != ProgressForm::Json) {
        clearBar();
        writeError(m_file + QStringLiteral(": ") + text + QLatin1Char('\n'));
    }
}

void CliProgress::say(const QString &text)
{
    clearBar();
    if (m_form == ProgressForm::Json)
        writeJsonLine({{"file", m_file}, {"message", text}});
    else
        writeError(text + QLatin1Char('\n'));
}

// A failure or cancellation in the JSON form is told twice, in the object and on standard error.
// With no progress form, a file that is done or skipped ends without a word.
void CliProgress::fileEnded(FileOutcome outcome, const QString &destination, const QString &message)
{
    clearBar();
    if (m_form == ProgressForm::Json) {
        writeJsonLine({{"file", m_file},
                   {"result", outcomeName(outcome)},
                   {"destination", destination},
                   {"message", message},
                   {"notes", QJsonArray::fromStringList(m_notes)}});
    }
    // Failures in the window's sentences, on standard error whatever the form.
    if (outcome == FileOutcome::Failed || outcome == FileOutcome::Cancelled)
        writeError(m_file + QStringLiteral(": ") + message + QLatin1Char('\n'));
    else if (m_form == ProgressForm::Bar)
        writeError(m_file + QStringLiteral(": ") + message + QLatin1Char('\n'));
    m_progress.reset();
}

} // namespace qor::cli
