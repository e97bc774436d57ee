#pragma once

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>

namespace qor {
class ConsoleWindow;
}

// Does what a person in front of the screen would do with the modal windows a job opens:
// reads and closes message boxes, and closes a console window whose tool has failed.
// A test can also act on each console window while its tool runs.
class ModalWatcher : public QObject
{
    Q_OBJECT
public:
    struct SeenBox
    {
        QString title;
        QString text;
        QMessageBox::Icon icon;
        QString details; // the text behind "Show Details..."
    };
    struct SeenConsole
    {
        QString title;
        QString text; // what it showed when the tool ended
        QString buttonText;
    };

    explicit ModalWatcher(QObject *parent = nullptr);

    // Called once for every console window, soon after it opens.
    void onConsole(std::function<void(qor::ConsoleWindow &)> action) { m_consoleAction = std::move(action); }
    // Leave failed consoles open (the test closes them itself).
    void setCloseFailedConsoles(bool close) { m_closeFailed = close; }

    QList<SeenBox> boxes;
    QList<SeenConsole> failedConsoles;
    int consolesSeen = 0;

private:
    void poll();

    QTimer m_timer;
    std::function<void(qor::ConsoleWindow &)> m_consoleAction;
    // Guarded: a new console often opens at the address of the one just destroyed.
    QList<QPointer<qor::ConsoleWindow>> m_handled;
    bool m_closeFailed = true;
};
