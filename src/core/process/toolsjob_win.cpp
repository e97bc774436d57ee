#include "core/process/toolsjob.h"

#ifdef Q_OS_WIN
#include <QProcess>

#include <windows.h>

namespace qor {

// One job for the program's whole life. Its only handle is the program's: when the program ends,
// however it ends, the handle closes and Windows ends every process still in the job.
static HANDLE toolsJob()
{
    static const HANDLE job = [] {
        HANDLE made = CreateJobObjectW(nullptr, nullptr);
        if (!made)
            return HANDLE(nullptr);
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        if (!SetInformationJobObject(made, JobObjectExtendedLimitInformation, &limits, sizeof limits)) {
            CloseHandle(made);
            return HANDLE(nullptr);
        }
        return made;
    }();
    return job;
}

void endWithProgram(QProcess &process)
{
    QObject::connect(&process, &QProcess::started, &process, [&process] {
        const HANDLE job = toolsJob();
        if (!job)
            return;
        const HANDLE tool = OpenProcess(PROCESS_SET_QUOTA | PROCESS_TERMINATE, FALSE, DWORD(process.processId()));
        if (!tool)
            return;
        AssignProcessToJobObject(job, tool);
        CloseHandle(tool);
    });
}

} // namespace qor
#endif
