#pragma once

#include <QObject>

class QSocketNotifier;

namespace qor {

// Turns SIGTERM, SIGINT, SIGHUP and SIGQUIT (logout, Ctrl+C, Ctrl+\ and kill) into a Qt signal
// delivered in the event loop, where the program can stop its tool and clean up before it exits. A signal
// handler may do almost nothing itself: it only writes a byte to a socket this object reads.
// One instance per process; elsewhere than on Unix it does nothing.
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
};

} // namespace qor
