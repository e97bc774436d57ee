/*
 * Turns the raw output of a job's tools into a bar, a line of text and a console title. A job runs
 * through stepStarted, toolStarted for its console, then jobEnded; a non-zero m_count marks it as
 * running. Each chunk of output goes to one of two parsers, and refresh reads the result back
 * through readout. Dropping the parsers is how the other methods silence that path, so both exist
 * together or neither does.
 */
#include "app/jobprogressview.h"

#include "app/consolewindow.h"
#include "app/elidedlabel.h"

#include <QBoxLayout>
#include <QProgressBar>
#include <QPushButton>

namespace qor {

JobProgressView::JobProgressView(QWidget *area, QBoxLayout *row, QObject *parent)
    : QObject(parent), m_bar(new QProgressBar(area)), m_cancel(new QPushButton(tr("Cancel"), area)),
      m_label(new ElidedLabel(area))
{
    // Reading a file has no console to cancel it from: this button stands in for it.
    m_cancel->setObjectName(QStringLiteral("cancelReadingButton"));
    m_cancel->setAutoDefault(false);
    m_cancel->setAccessibleDescription(tr("Stops the job that is reading its files"));
    // The click is only passed on as a signal; nothing here stops the job.
    connect(m_cancel, &QPushButton::clicked, this, &JobProgressView::cancelRequested);
    m_bar->setObjectName(QStringLiteral("jobProgressBar"));
    m_bar->setAccessibleName(tr("Job progress"));
    m_bar->setAccessibleDescription(tr("How far the running step has got"));
    m_bar->setFixedWidth(140);
    m_bar->setTextVisible(false);
    m_label->setObjectName(QStringLiteral("jobProgressText"));
    m_label->setAccessibleName(tr("Job progress"));
    m_label->setAccessibleDescription(tr("The running step, its per cent and the time left"));
    // The readout has the line to itself; the window is never widened for it.
    row->addWidget(m_label, 1);
    row->addWidget(m_bar);
    row->addWidget(m_cancel);
    m_cancel->hide();
    m_bar->hide();
    m_label->hide();
}

QString JobProgressView::text() const
{
    return m_label->text();
}

void JobProgressView::stepStarted(int number, int count, const JobStep &step)
{
    // True only for a job's first step, so the whole-job time runs on across later steps and
    // starts again after jobEnded.
    if (m_count == 0)
        m_jobClock.start();
    m_step = number;
    m_count = count;
    m_tool = step.command.tool();
    // Until toolStarted turns this on, readout gives no percentage and the bar stays busy.
    m_following = false;
    m_ffmpeg = std::make_unique<FfmpegProgress>(step.progress);
    m_sox = std::make_unique<SoxProgress>();
    m_clock.start();
    m_cancel->hide();
    m_bar->show();
    m_label->show();
    refresh();
}

void JobProgressView::reading()
{
    // Without parsers, refresh and the output handler return early, so a late chunk can't replace
    // the busy bar.
    m_ffmpeg.reset();
    m_sox.reset();
    m_bar->setRange(0, 0); // busy
    m_bar->show();
    m_cancel->show();
}

void JobProgressView::starting(const QString &text)
{
    reading();
    m_label->setText(text);
    m_label->show();
}

void JobProgressView::noteShown()
{
    if (m_count == 0)
        return;
    m_ffmpeg.reset();
    m_sox.reset();
    m_console.clear();
    m_bar->setRange(0, 0); // busy: the job goes on
    m_label->setText(QString());
}

void JobProgressView::jobEnded()
{
    m_count = 0;
    m_ffmpeg.reset();
    m_sox.reset();
    m_cancel->hide();
    m_bar->hide();
    m_label->hide();
    m_label->setText(QString());
}

void JobProgressView::toolStarted(ToolRun &run, ConsoleWindow &console)
{
    if (m_count == 0)
        return;
    m_console = &console;
    // Kept without a percentage, since each refresh builds the title from it: "ffmpeg" at 42
    // becomes "ffmpeg (42%)", never "ffmpeg (41%) (42%)".
    m_consoleTitle = console.windowTitle();
    // Restarted so that the step's time counts from its tool, not from the preparation before it.
    m_clock.start();
    // Output of Ffprobe isn't followed, so its step stays busy.
    if (m_tool == Tool::Ffprobe)
        return;
    m_following = true;
    connect(&run, &ToolRun::output, this, [this](const QByteArray &chunk) {
        if (!m_ffmpeg || !m_sox)
            return;
        if (m_tool == Tool::Sox)
            m_sox->feed(chunk, m_clock.elapsed());
        else
            m_ffmpeg->feed(chunk, m_clock.elapsed());
        refresh();
    });
}

StepReadout JobProgressView::readout() const
{
    // Unknown values stay nullopt. Past the next check a parser is dereferenced, so callers must
    // first make sure both exist, as refresh does.
    StepReadout readout{m_step, m_count, std::nullopt, std::nullopt};
    if (!m_following)
        return readout;
    if (m_tool == Tool::Sox) {
        readout.percent = m_sox->percent();
        readout.secondsLeft = m_sox->secondsLeft();
    } else {
        readout.percent = m_ffmpeg->percent();
        readout.secondsLeft = m_ffmpeg->secondsLeft();
    }
    return readout;
}

void JobProgressView::refresh()
{
    if (!m_ffmpeg || !m_sox)
        return;
    const StepReadout now = readout();
    // -1 stands for unknown; 0 is a real percentage and gives an empty bar, not a busy one.
    const int percent = now.percent.value_or(-1);
    if (percent >= 0) {
        m_bar->setRange(0, 100);
        m_bar->setValue(percent);
    } else {
        m_bar->setRange(0, 0); // busy
    }
    const QString text = describeJob(now, wholeJobSecondsLeft(now, m_jobClock.elapsed(), m_clock.elapsed()));
    if (m_label->text() != text)
        m_label->setText(text);
    // The QPointer is null once the console is destroyed, which may happen while the job goes on.
    if (m_console && percent >= 0)
        m_console->setWindowTitle(QStringLiteral("%1 (%2%)").arg(m_consoleTitle).arg(percent));
}

} // namespace qor
