#include "app/queuestatusview.h"

#include "app/queuehost.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QStatusBar>

namespace qor {

QueueStatusView::QueueStatusView(QueueHost &queue, QMainWindow *window)
    : QWidget(window->statusBar()), m_window(window), m_label(new QLabel(this)),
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
    window->statusBar()->addPermanentWidget(this);
    hide();
    connect(m_pause, &QPushButton::clicked, &queue.runner(), &QueueRunner::pause);
    connect(m_stop, &QPushButton::clicked, &queue.runner(), &QueueRunner::stop);
    connect(&queue, &QueueHost::progressTextChanged, this, &QueueStatusView::show);
}

QString QueueStatusView::text() const
{
    return m_label->text();
}

void QueueStatusView::show(const QString &progress)
{
    // The title the window had before the queue ran comes back when it ends.
    if (isHidden() && !progress.isEmpty())
        m_title = m_window->windowTitle();
    m_label->setText(progress);
    setVisible(!progress.isEmpty());
    m_window->setWindowTitle(progress.isEmpty() ? m_title : tr("%1 - %2").arg(progress, m_title));
}

} // namespace qor
