#include "app/consolewindow.h"

#include "app/consoleview.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace qor {

// Repainting at every chunk would let a chatty tool outrun the window; a few times a second is enough.
static constexpr int RefreshIntervalMs = 50;

ConsoleWindow::ConsoleWindow(ToolRun &run, QWidget *parent)
    : QDialog(parent), m_run(&run), m_toolName(run.command().toolName()), m_view(new ConsoleView(this)),
      m_cancelButton(new QPushButton(tr("Cancel"), this))
{
    setObjectName(QStringLiteral("consoleWindow"));
    setWindowTitle(m_toolName);
    // Not modal: a modal window would make the system drop the main window's close button, so
    // closing the program while a tool runs would do nothing. The job host disables the main
    // window's inputs instead.
    resize(760, 420);

    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_cancelButton->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_view);
    layout->addLayout(buttons);

    m_refresh.setInterval(RefreshIntervalMs);
    connect(&m_refresh, &QTimer::timeout, this, &ConsoleWindow::refresh);
    m_refresh.start();

    connect(&run, &ToolRun::output, this, [this](const QByteArray &chunk) { m_screen.feed(chunk); });
    connect(&run, &ToolRun::ended, this, &ConsoleWindow::onEnded);
    connect(m_view, &ConsoleView::keyTyped, this, &ConsoleWindow::onKeyTyped);
    connect(m_cancelButton, &QPushButton::clicked, this, &ConsoleWindow::reject);
    m_view->setFocus();

    if (run.hasEnded()) {
        const ToolOutcome outcome = run.outcome();
        QTimer::singleShot(0, this, [this, outcome] { onEnded(outcome); });
    }
}

void ConsoleWindow::showWhenSlow()
{
    QTimer::singleShot(QuickRunMs, this, [this] {
        if (!m_ended)
            show();
    });
}

void ConsoleWindow::onKeyTyped(const QByteArray &bytes)
{
    if (m_ended || !m_run)
        return;
    if (bytes == "q" || bytes == "Q")
        m_run->cancel();
    else
        m_run->sendInput(bytes);
}

void ConsoleWindow::onEnded(const ToolOutcome &outcome)
{
    if (m_ended)
        return;
    m_ended = true;
    if (m_run)
        disconnect(m_run, nullptr, this, nullptr);
    m_run = nullptr;
    if (outcome.kind == ToolOutcome::Kind::Succeeded || outcome.kind == ToolOutcome::Kind::Cancelled
        || outcome.kind == ToolOutcome::Kind::LaunchFailed) {
        m_refresh.stop();
        accept();
        return;
    }
    m_screen.appendLine(QString());
    m_screen.appendLine(outcome.describe(m_toolName));
    refresh();
    m_refresh.stop();
    m_cancelButton->setText(tr("Close"));
    show();
}

void ConsoleWindow::refresh()
{
    m_view->show(m_screen);
}

void ConsoleWindow::reject()
{
    if (!m_ended && m_run) {
        m_run->cancel(); // the window closes once the tool has stopped
        return;
    }
    QDialog::reject();
}

void ConsoleWindow::keyPressEvent(QKeyEvent *event)
{
    // Escape is easily pressed by mistake, and would throw away a long job's work: it asks first,
    // as closing the program does. Q stays the immediate stop.
    if (event->key() == Qt::Key_Escape && !m_ended && m_run && m_confirm) {
        if (m_confirm(tr("Stop the running job?")) && !m_ended && m_run)
            m_run->cancel();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ConsoleWindow::closeEvent(QCloseEvent *event)
{
    if (!m_ended && m_run) {
        m_run->cancel();
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace qor
