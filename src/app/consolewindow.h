#pragma once

#include "core/consolescreen.h"
#include "core/toolrun.h"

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
// after the run itself is gone.
class ConsoleWindow : public QDialog
{
    Q_OBJECT
public:
    ConsoleWindow(ToolRun &run, QWidget *parent = nullptr);

    ConsoleView *view() const { return m_view; }
    QPushButton *cancelButton() const { return m_cancelButton; }
    bool toolHasEnded() const { return m_ended; }
    QString toolName() const { return m_toolName; }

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
