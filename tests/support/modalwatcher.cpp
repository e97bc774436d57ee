#include "support/modalwatcher.h"

#include "app/consoleview.h"
#include "app/consolewindow.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>

ModalWatcher::ModalWatcher(QObject *parent) : QObject(parent)
{
    connect(&m_timer, &QTimer::timeout, this, &ModalWatcher::poll);
    m_timer.start(10);
}

qor::ConsoleWindow *ModalWatcher::openConsole()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        // Shown, or its tool still running (a quick run's console waits before it shows).
        if (auto *console = qobject_cast<qor::ConsoleWindow *>(widget);
            console && (console->isVisible() || !console->toolHasEnded()))
            return console;
    return nullptr;
}

void ModalWatcher::poll()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        // A console counts from the start of its run: a quick run never shows it.
        if (!widget->isVisible() && !qobject_cast<qor::ConsoleWindow *>(widget))
            continue;
        if (auto *box = qobject_cast<QMessageBox *>(widget)) {
            boxes.append({box->windowTitle(), box->text(), box->icon(), box->detailedText()});
            box->done(QMessageBox::Ok);
            continue;
        }
        auto *console = qobject_cast<qor::ConsoleWindow *>(widget);
        if (!console)
            continue;
        if (!m_handled.contains(console)) {
            m_handled.append(console);
            ++consolesSeen;
            if (m_consoleAction) {
                QPointer<qor::ConsoleWindow> guard(console);
                m_consoleAction(*console);
                if (!guard)
                    continue;
            }
        }
        if (m_closeFailed && console->toolHasEnded()
            && console->cancelButton()->text() == QCoreApplication::translate("qor::ConsoleWindow", "Close")) {
            failedConsoles.append(
                {console->windowTitle(), console->view()->toPlainText(), console->cancelButton()->text()});
            console->cancelButton()->click();
        }
    }
    // Console windows are destroyed after each run, and the next one of a job may open at the
    // same address before this runs again: forget the destroyed ones.
    m_handled.removeIf([](const QPointer<qor::ConsoleWindow> &handled) { return handled.isNull(); });
}
