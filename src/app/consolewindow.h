#pragma once

#include "core/process/consolescreen.h"
#include "core/process/toolrun.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <functional>

class QPushButton;

namespace qor {

class ConsoleView;

// The tool's own window while it runs: everything it prints, and the keyboard for it.
// Q, closing the window or "Cancel" stop the tool; Escape asks first. It closes by itself when the tool ends
// well or was cancelled; when the tool fails it stays open with the reason as its last line,
// after the run itself is gone. It is not modal: the job host keeps the main window's inputs
// disabled while it is open, and the main window can still be closed.
class ConsoleWindow : public QDialog
{
    Q_OBJECT
public:
    ConsoleWindow(ToolRun &run, QWidget *parent = nullptr);

    ConsoleView *view() const { return m_view; }
    QPushButton *cancelButton() const { return m_cancelButton; }
    bool toolHasEnded() const { return m_ended; }
    QString toolName() const { return m_toolName; }

    // Shows the window once the tool has run for a moment: a run that ends within it (well or
    // cancelled) never flashes a window open and shut. A failed run shows it at once.
    void showWhenSlow();
    static constexpr int QuickRunMs = 800;

    void reject() override;
    // Asks before Escape stops the job (a message box; tests answer it).
    void setConfirmation(std::function<bool(const QString &question)> confirm) { m_confirm = std::move(confirm); }

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void onKeyTyped(const QByteArray &bytes);
    void onEnded(const ToolOutcome &outcome);
    void refresh();

    QPointer<ToolRun> m_run;
    QString m_toolName;
    bool m_ended = false;
    ConsoleScreen m_screen;
    ConsoleView *m_view;
    QPushButton *m_cancelButton;
    QTimer m_refresh;
    std::function<bool(const QString &)> m_confirm;
};

} // namespace qor
