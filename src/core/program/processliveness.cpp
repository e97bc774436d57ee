#include "core/program/processliveness.h"

#ifndef Q_OS_WIN
#include <csignal>
#include <cerrno>

namespace qor {

bool processHasEnded(qint64 pid)
{
    // EPERM: it runs, as someone else.
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

} // namespace qor
#endif
