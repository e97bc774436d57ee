#include "core/program/processliveness.h"

#ifdef Q_OS_WIN
#include <windows.h>

namespace qor {

bool processHasEnded(qint64 pid)
{
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(pid));
    if (!process) // no such process; a refusal (another user's, a protected one) means it runs
        return GetLastError() == ERROR_INVALID_PARAMETER;
    DWORD exitCode = 0;
    const bool asked = GetExitCodeProcess(process, &exitCode);
    CloseHandle(process);
    // A process that has ended but is still held open by someone has an exit code.
    return asked && exitCode != STILL_ACTIVE;
}

} // namespace qor
#endif
