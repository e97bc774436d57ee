/*
 * Shows the queue's progress beside the status line and in the window's title while the queue
 * runs, and for a while afterwards how it went. Each progress text goes through show(): the first
 * of a run saves the title, an empty one puts it back. The host's ended signal then sets the
 * closing message and starts the timer that hides the widget. The two buttons act on the queue's
 * runner directly.
 */
#include "app/queuestatusview.h"

#include "app/queuehost.h"
#include "app/statusarea.h"
#include "core/program/statusline.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>

namespace qor {

QueueStatusView::QueueStatusView(QueueHost &queue, QMainWindow *window, StatusArea &area)
    : QWidget(window), m_window(window), m_label(new QLabel(this)),
      m_pause(new QPushButton(tr("Pause"), this)), m_stop(new QPushButton(tr("Stop"), this))
{
    setObjectName(QStringLiteral("queueStatus"));
    m_label->setObjectName(QStringLiteral("queueProgress"));
    m_pause->setObjectName(QStringLiteral("btQueueStatusPause"));
    m_stop->setObjectName(QStringLiteral("btQueueStatusStop"));
    m_pause->setToolTip(tr("Stop the queue once the running item has ended"));
    m_stop->setToolTip(tr("Cancel the running item and stop the queue"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_label);
    layout->addWidget(m_pause);
    layout->addWidget(m_stop);
    m_label->setAccessibleName(tr("Queue progress"));
    // The row becomes the new parent here. The explicit hide() keeps the widget out of sight when
    // that row is shown.
    area.addToRow(this);
    hide();
    connect(m_pause, &QPushButton::clicked, &queue.runner(), &QueueRunner::pause);
    connect(m_stop, &QPushButton::clicked, &queue.runner(), &QueueRunner::stop);
    connect(&queue, &QueueHost::progressTextChanged, this, &QueueStatusView::show);
    // How the queue went stays beside the status line for a while, without the buttons.
    connect(&queue, &QueueHost::ended, this, [this](const QString &title, const QString &text) {
        m_label->setText(tr("%1: %2").arg(title, text));
        m_pause->hide();
        m_stop->hide();
        setVisible(true);
        m_hide.start();
    });
    m_hide.setSingleShot(true);
    m_hide.setInterval(StatusLine::ClearDelayMs);
    connect(&m_hide, &QTimer::timeout, this, &QWidget::hide);
}

QString QueueStatusView::text() const
{
    return m_label->text();
}

void QueueStatusView::show(const QString &progress)
{
    // The title the window had before the queue ran comes back when it ends.
    if (progress.isEmpty()) { // the word at the end follows
        if (m_running)
            m_window->setWindowTitle(m_title);
        m_running = false;
        return;
    }
    // By the second text the title already holds progress, so saving it again would lose the real
    // one.
    if (!std::exchange(m_running, true))
        m_title = m_window->windowTitle();
    // A run begun before the last message timed out would otherwise be hidden by the old timer.
    m_hide.stop();
    m_label->setText(progress);
    m_pause->show();
    m_stop->show();
    setVisible(true);
    m_window->setWindowTitle(tr("%1 - %2").arg(progress, m_title));
}

} // namespace qor
