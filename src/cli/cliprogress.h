#pragma once

#include "cli/clioptions.h"
#include "core/jobs/job.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <QObject>

#include <memory>

namespace qor::cli {

// How a file of the run ended, as the progress and the exit code tell it.
enum class FileOutcome { Done, Failed, Skipped, Cancelled };

// Tells how the run goes: on a terminal a one-line bar per file on standard error (step k of n,
// per cent, time left); with --progress=json one JSON object a line on standard output (the
// file, its step, per cent and time left, and at its end the result, its destination and its
// notes). Error sentences always go to standard error.
class CliProgress : public QObject
{
    Q_OBJECT
public:
    explicit CliProgress(ProgressForm form, QObject *parent = nullptr);

    void fileStarted(const QString &file, int number, int count);
    // Follows the job's steps and its tools' progress until it ends.
    void follow(Job &job);
    void note(const QString &text);
    void fileEnded(FileOutcome outcome, const QString &destination, const QString &message);
    // A sentence for the user alone (a skipped file, find-noise's findings): standard error,
    // or a JSON object.
    void say(const QString &text);

private:
    void stepStarted(int number, int count, const JobStep &step);
    void toolOutput(const QByteArray &chunk);
    void show(bool force);
    void clearBar();

    ProgressForm m_form;
    QString m_file;
    QStringList m_notes;
    int m_fileNumber = 0;
    int m_fileCount = 0;
    int m_stepNumber = 0;
    int m_stepCount = 0;
    QString m_stepMessage;
    std::unique_ptr<FfmpegProgress> m_progress;
    QElapsedTimer m_stepClock;
    QElapsedTimer m_shownClock;
    int m_shownPercent = -2;
    bool m_barShown = false;
};

// Writes to standard output or error at once, whole lines.
void writeOut(const QString &text);
void writeError(const QString &text);
// One JSON object on standard output, UTF-8, one line.
void writeJsonLine(const QJsonObject &object);

} // namespace qor::cli
