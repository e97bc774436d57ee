#pragma once

#include "core/jobs/job.h"
#include "core/ffmpegprogress.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

#include <memory>

class QProgressBar;
class QStatusBar;

namespace qor {

class ConsoleWindow;
class ElidedLabel;

// The progress bar and "Step 2 of 6 · 42% · 0:35 left" beside the status text while a job
// runs, read from what ffmpeg prints. A sox step, or one whose length is unknown, shows a
// busy bar. The console window's title carries the percentage too.
class JobProgressView : public QObject
{
    Q_OBJECT
public:
    JobProgressView(QStatusBar *statusBar, QObject *parent = nullptr);

    void stepStarted(int number, int count, const JobStep &step);
    // Follows the output of the step's tool, shown in this console.
    void toolStarted(ToolRun &run, ConsoleWindow &console);
    void jobEnded();

    QProgressBar *bar() const { return m_bar; }
    QString text() const;

private:
    void refresh();

    QProgressBar *m_bar;
    ElidedLabel *m_label;
    int m_step = 0;
    int m_count = 0;
    bool m_measurable = false;
    std::unique_ptr<FfmpegProgress> m_progress;
    QElapsedTimer m_clock;
    QPointer<ConsoleWindow> m_console;
    QString m_consoleTitle;
};

} // namespace qor
