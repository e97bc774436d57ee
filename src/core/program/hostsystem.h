#pragma once

#include <QtGlobal> // Q_OS_WIN

namespace qor {

// The system whose conventions a text or a path follows. Functions that differ by system take it
// as a parameter, defaulting to the running one, so that both forms are tested on either.
enum class HostSystem { Linux, Windows };

constexpr HostSystem runningSystem()
{
#ifdef Q_OS_WIN
    return HostSystem::Windows;
#else
    return HostSystem::Linux;
#endif
}

} // namespace qor
