#pragma once

#include <QObject>

#include <memory>

class QAbstractNativeEventFilter;
class QSocketNotifier;

namespace qor {

// Turns SIGTERM, SIGINT, SIGHUP and SIGQUIT (logout, Ctrl+C, Ctrl+\ and kill) into a Qt signal
// delivered in the event loop, where the program can stop its tool and clean up before it exits. A signal
// handler may do almost nothing itself: it only writes a byte to a socket this object reads.
// One instance per process. On Windows the same signal comes when the session ends (logging off,
// shutting down: WM_ENDSESSION, which is waited on until the program has cleaned up) and, for a
// console, on Ctrl+C, Ctrl+Break and a closed console window (SetConsoleCtrlHandler).
class ShutdownSignals : public QObject
{
    Q_OBJECT
public:
    explicit ShutdownSignals(QObject *parent = nullptr);
    ~ShutdownSignals() override;

signals:
    void received(int signalNumber);

private:
    void readSignal();

    QSocketNotifier *m_notifier = nullptr;
    std::unique_ptr<QAbstractNativeEventFilter> m_sessionEnd; // Windows
};

} // namespace qor
