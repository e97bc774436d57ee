#pragma once

#include "core/commandline.h"

#include <QObject>
#include <QProcess>
#include <QTimer>

namespace qor {

// How one tool run ended.
struct ToolOutcome
{
    enum class Kind { Succeeded, ExitedWithError, Crashed, Cancelled, LaunchFailed };

    Kind kind = Kind::Succeeded;
    int exitCode = 0;
    int errorNumber = 0; // the system's error number when the tool could not be started

    bool succeeded() const { return kind == Kind::Succeeded; }
    // "ffmpeg ended with exit code 1." and the like: the last line of the console
    // and the end of the status line's failure message.
    QString describe(const QString &toolName) const;
};

// One run of ffmpeg or sox as a child process: its output as it comes, keys sent to its
// input, and a cancel that asks ffmpeg to stop with "q" before it terminates, then kills.
class ToolRun : public QObject
{
    Q_OBJECT
public:
    explicit ToolRun(CommandLine command, QObject *parent = nullptr);
    ~ToolRun() override;

    // Starts the tool. A program that is missing or cannot be run ends the run at once,
    // before start() returns, with a LaunchFailed outcome.
    void start();
    void sendInput(const QByteArray &bytes);
    void cancel();

    bool hasEnded() const { return m_ended; }
    bool isCancelling() const { return m_cancelRequested && !m_ended; }
    ToolOutcome outcome() const { return m_outcome; }
    const CommandLine &command() const { return m_command; }

    // How long each stage of a cancel waits before the next, harder one.
    void setGracePeriod(int milliseconds) { m_gracePeriodMs = milliseconds; }

    // The system's error number for a program that cannot be started, 0 when it looks startable.
    static int launchErrorNumber(const QString &program);

signals:
    void output(const QByteArray &chunk);
    void ended(const qor::ToolOutcome &outcome);

private:
    void readOutput();
    void onFinished(int exitCode, QProcess::ExitStatus status);
    void onErrorOccurred(QProcess::ProcessError error);
    void escalate();
    void finish(ToolOutcome outcome);

    CommandLine m_command;
    QProcess m_process;
    QTimer m_escalation;
    int m_gracePeriodMs = 3000;
    bool m_killNext = false;
    bool m_cancelRequested = false;
    bool m_ended = false;
    ToolOutcome m_outcome;
};

} // namespace qor
