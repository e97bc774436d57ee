/*
 * Carries a POSIX signal from its handler into the Qt event loop over a socket pair. onSignal()
 * writes the signal's number as one byte to end 0, the notifier sees end 1 become readable, and
 * readSignal() turns the byte back into received(). The pair is static because a plain handler has
 * no object to work with.
 */
#include "core/program/shutdownsignals.h"

// The Windows form is in shutdownsignals_win.cpp.
#ifndef Q_OS_WIN
#include <QAbstractNativeEventFilter>
#include <QSocketNotifier>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace qor {

#ifdef Q_OS_UNIX
static int signalSockets[2] = {-1, -1};
static constexpr int WatchedSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};

static void onSignal(int signalNumber)
{
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(signalSockets[0], &byte, 1);
}
#endif

ShutdownSignals::ShutdownSignals(QObject *parent) : QObject(parent)
{
#ifdef Q_OS_UNIX
    // Without the pair no handler is installed and m_notifier stays null, which tells the
    // destructor there is nothing to undo.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalSockets) != 0)
        return;
    m_notifier = new QSocketNotifier(signalSockets[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &ShutdownSignals::readSignal);
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : WatchedSignals)
        sigaction(signalNumber, &action, nullptr);
#endif
}

ShutdownSignals::~ShutdownSignals()
{
#ifdef Q_OS_UNIX
    if (!m_notifier)
        return;
    // The default actions come back before the sockets close, so a later signal does not run
    // onSignal() on a closed descriptor.
    for (const int signalNumber : WatchedSignals)
        std::signal(signalNumber, SIG_DFL);
    ::close(signalSockets[0]);
    ::close(signalSockets[1]);
    signalSockets[0] = signalSockets[1] = -1;
#endif
}

void ShutdownSignals::readSignal()
{
#ifdef Q_OS_UNIX
    unsigned char byte = 0;
    if (::read(signalSockets[1], &byte, 1) == 1)
        emit received(byte);
#endif
}

} // namespace qor
#endif
