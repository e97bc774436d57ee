#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class QProcess;

namespace qor {

// Whether a tool's process has ended, known even after its run is gone (a run destroyed mid-way
// hands its process to the reaper), so that a job can say it has ended only once its tools have.
// A process that a kill has not ended within its grace period waits in the kernel (a read from a
// file system that stopped answering): it counts as ended, stuck, and is named so that it is not
// left behind unseen. The system ends it when the file system answers or goes.
class ToolExit : public QObject
{
    Q_OBJECT
public:
    explicit ToolExit(QString toolName);

    // Exited once process has finished, could not start, or is deleted.
    void follow(QProcess *process);
    void markExited();
    // A kill has been sent: a process still there after graceMs is stuck.
    void killSent(int graceMs);

    bool hasExited() const { return m_exited; }
    bool isStuck() const { return m_stuck; }
    // The sentence that names a stuck tool, for the log.
    QString stuckMessage() const;

signals:
    void exited();

private:
    QString m_tool;
    qint64 m_pid = 0;
    QTimer m_giveUp;
    bool m_exited = false;
    bool m_stuck = false;
};

} // namespace qor
