#pragma once

#include "core/jobs/job.h"
#include "core/process/ffmpegprogress.h"
#include "core/process/soxprogress.h"
#include "core/process/stepprogress.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

#include <memory>

class QBoxLayout;
class QProgressBar;
class QPushButton;
class QWidget;

namespace qor {

class ConsoleWindow;
class ElidedLabel;

// The progress bar and "Step 2 of 6 · 42% · 0:35 left · whole job: about 2:10 left" on a line of
// their own while a job runs, read from what ffmpeg prints, or sox with its -S. A step whose length
// is unknown shows a busy bar. The console window's title carries the percentage too.
class JobProgressView : public QObject
{
    Q_OBJECT
public:
    // Its parts are made in area and placed in row.
    JobProgressView(QWidget *area, QBoxLayout *row, QObject *parent = nullptr);

    void stepStarted(int number, int count, const JobStep &step);
    // The job reads its files with no console: a busy bar, and a Cancel button beside it.
    void reading();
    // The job's files are checked before it starts: the same, with what is done said beside.
    void starting(const QString &text);
    // Follows the output of the step's tool, shown in this console.
    void toolStarted(ToolRun &run, ConsoleWindow &console);
    // A passing message between steps: the last step's readout no longer holds.
    void noteShown();
    void jobEnded();

    QProgressBar *bar() const { return m_bar; }
    QPushButton *cancelButton() const { return m_cancel; }
    QString text() const;

signals:
    void cancelRequested();

private:
    void refresh();
    StepReadout readout() const;

    QProgressBar *m_bar;
    QPushButton *m_cancel;
    ElidedLabel *m_label;
    int m_step = 0;
    int m_count = 0;
    Tool m_tool = Tool::Ffmpeg;
    bool m_following = false;
    std::unique_ptr<FfmpegProgress> m_ffmpeg;
    std::unique_ptr<SoxProgress> m_sox;
    QElapsedTimer m_clock;
    QElapsedTimer m_jobClock;
    QPointer<ConsoleWindow> m_console;
    QString m_consoleTitle;
};

} // namespace qor
