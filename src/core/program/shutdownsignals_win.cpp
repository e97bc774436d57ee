#include "core/program/shutdownsignals.h"

#ifdef Q_OS_WIN
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include <windows.h>

#include <csignal>

namespace qor {

namespace {

// How long Windows is kept waiting at the end of a session while the tool is stopped and the
// work folder removed: the two grace periods of a cancel, and some room.
constexpr int CleanUpWaitMs = 4500;

QPointer<ShutdownSignals> instance;

// Logging off or shutting down: Windows ends the program once this message is answered, so the
// clean-up runs here, in a nested event loop, until the program has left its main loop.
class SessionEndFilter : public QAbstractNativeEventFilter
{
public:
    explicit SessionEndFilter(ShutdownSignals *owner) : m_signals(owner) {}

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override
    {
        Q_UNUSED(result)
        if (eventType != "windows_generic_MSG")
            return false;
        const MSG *msg = static_cast<const MSG *>(message);
        if (msg->message != WM_ENDSESSION || !msg->wParam || m_ending)
            return false;
        m_ending = true;
        QEventLoop wait;
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &wait, &QEventLoop::quit);
        QTimer::singleShot(CleanUpWaitMs, &wait, &QEventLoop::quit);
        emit m_signals->received(SIGTERM);
        wait.exec(); // QCoreApplication::exit() ends this loop too
        return false;
    }

private:
    ShutdownSignals *m_signals;
    bool m_ending = false;
};

// Runs on a thread of its own: the signal goes to the event loop. For a closed console, a log off
// or a shutdown the process is ended as soon as this returns, so it waits for the clean-up first.
BOOL WINAPI onConsoleEvent(DWORD event)
{
    if (!instance)
        return FALSE;
    const int signalNumber = event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT ? SIGINT : SIGTERM;
    QMetaObject::invokeMethod(
        instance.data(), [signalNumber] { if (instance) emit instance->received(signalNumber); },
        Qt::QueuedConnection);
    if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT)
        Sleep(CleanUpWaitMs);
    return TRUE;
}

} // namespace

ShutdownSignals::ShutdownSignals(QObject *parent) : QObject(parent), m_sessionEnd(new SessionEndFilter(this))
{
    instance = this;
    QCoreApplication::instance()->installNativeEventFilter(m_sessionEnd.get());
    SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

ShutdownSignals::~ShutdownSignals()
{
    SetConsoleCtrlHandler(onConsoleEvent, FALSE);
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(m_sessionEnd.get());
    instance = nullptr;
}

void ShutdownSignals::readSignal()
{
}

} // namespace qor
#endif
