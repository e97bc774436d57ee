#include "app/jobprogressview.h"

#include "app/consolewindow.h"
#include "app/elidedlabel.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>

namespace qor {

JobProgressView::JobProgressView(QStatusBar *statusBar, QObject *parent)
    : QObject(parent), m_bar(new QProgressBar(statusBar)),
      m_cancel(new QPushButton(tr("Cancel"), statusBar)), m_label(new ElidedLabel(statusBar))
{
    // Reading a file has no console to cancel it from: this button stands in for it.
    m_cancel->setObjectName(QStringLiteral("cancelReadingButton"));
    m_cancel->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, &JobProgressView::cancelRequested);
    m_bar->setObjectName(QStringLiteral("jobProgressBar"));
    m_bar->setFixedWidth(140);
    m_bar->setTextVisible(false);
    m_label->setObjectName(QStringLiteral("jobProgressText"));
    // Room for "Step 2 of 6 · 42% · 0:35 left"; a longer readout is shortened, never the window widened.
    m_label->setMinimumWidth(
        m_label->fontMetrics().horizontalAdvance(
            QCoreApplication::translate("qor::FfmpegProgress", "Step %1 of %2 \u00b7 %3% \u00b7 %4 left")
                .arg(10)
                .arg(10)
                .arg(100)
                .arg(QStringLiteral("10:00")))
        / 2);
    statusBar->addPermanentWidget(m_label);
    statusBar->addPermanentWidget(m_bar);
    statusBar->addPermanentWidget(m_cancel);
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
    m_step = number;
    m_count = count;
    m_measurable = step.command.tool() == Tool::Ffmpeg;
    m_progress = std::make_unique<FfmpegProgress>(step.progress);
    m_clock.start();
    m_cancel->hide();
    m_bar->show();
    m_label->show();
    refresh();
}

void JobProgressView::reading()
{
    m_progress.reset();
    m_bar->setRange(0, 0); // busy
    m_bar->show();
    m_cancel->show();
}

void JobProgressView::noteShown()
{
    if (m_count == 0)
        return;
    m_progress.reset();
    m_console.clear();
    m_bar->setRange(0, 0); // busy: the job goes on
    m_label->setText(QString());
}

void JobProgressView::jobEnded()
{
    m_count = 0;
    m_progress.reset();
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
    m_consoleTitle = console.windowTitle();
    m_clock.start();
    if (!m_measurable)
        return;
    connect(&run, &ToolRun::output, this, [this](const QByteArray &chunk) {
        if (!m_progress)
            return;
        m_progress->feed(chunk, m_clock.elapsed());
        refresh();
    });
}

void JobProgressView::refresh()
{
    if (!m_progress)
        return;
    const int percent = m_measurable ? m_progress->percent().value_or(-1) : -1;
    if (percent >= 0) {
        m_bar->setRange(0, 100);
        m_bar->setValue(percent);
    } else {
        m_bar->setRange(0, 0); // busy
    }
    const QString text = m_measurable
        ? m_progress->describe(m_step, m_count)
        : QCoreApplication::translate("qor::FfmpegProgress", "Step %1 of %2").arg(m_step).arg(m_count);
    if (m_label->text() != text)
        m_label->setText(text);
    if (m_console && percent >= 0)
        m_console->setWindowTitle(QStringLiteral("%1 (%2%)").arg(m_consoleTitle).arg(percent));
}

} // namespace qor
