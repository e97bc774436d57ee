/*
 * Turns the several ways a process can end into one exited signal. follow() ties the process's
 * signals to markExited(); killSent() starts a countdown that gets there too, marked as stuck, if
 * none of them comes in time.
 */
#include "core/process/toolexit.h"

#include <QCoreApplication>
#include <QProcess>

namespace qor {

ToolExit::ToolExit(QString toolName) : m_tool(std::move(toolName))
{
    m_giveUp.setSingleShot(true);
    connect(&m_giveUp, &QTimer::timeout, this, [this] {
        if (m_exited)
            return;
        // Set first, because slots of exited() ask isStuck().
        m_stuck = true;
        markExited();
    });
}

void ToolExit::follow(QProcess *process)
{
    // Kept from the start, so that stuckMessage() needs no process object.
    connect(process, &QProcess::started, this, [this, process] { m_pid = process->processId(); });
    connect(process, &QProcess::finished, this, &ToolExit::markExited);
    connect(process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            markExited();
    });
    connect(process, &QObject::destroyed, this, &ToolExit::markExited);
}

void ToolExit::markExited()
{
    if (m_exited)
        return;
    m_exited = true;
    m_giveUp.stop();
    emit exited();
}

void ToolExit::killSent(int graceMs)
{
    // A second report of a kill, as when a run is destroyed after its own kill, does not extend
    // the countdown.
    if (!m_exited && !m_giveUp.isActive())
        m_giveUp.start(graceMs);
}

QString ToolExit::stuckMessage() const
{
    return QCoreApplication::translate("qor::ToolRun",
                                       "%1 (process %2) did not end when it was killed: it is waiting for a disk or "
                                       "network share that does not answer. The system ends it when that answers "
                                       "or is taken away.")
        .arg(m_tool)
        .arg(m_pid);
}

} // namespace qor
