#pragma once

#include "core/process/commandline.h"
#include "core/process/toolexit.h"

#include <QObject>
#include <QProcess>
#include <QTimer>

#include <functional>
#include <memory>

namespace qor {

// How one tool run ended.
struct ToolOutcome
{
    // GaveNoAnswer: the tool said nothing for its run's silence limit and was stopped.
    enum class Kind { Succeeded, ExitedWithError, Crashed, Cancelled, LaunchFailed, GaveNoAnswer };

    Kind kind = Kind::Succeeded;
    int exitCode = 0;
    int errorNumber = 0; // the system's error number when the tool could not be started
    int silenceLimitMs = 0; // how long a tool that GaveNoAnswer was waited for

    bool succeeded() const { return kind == Kind::Succeeded; }
    // "ffmpeg ended with exit code 1." and the like: the last line of the console
    // and the end of the status line's failure message.
    QString describe(const QString &toolName) const;
};

// Keeps what a tool said that explains how it ended, without keeping all it said: the first
// line that reads as an error (ffmpeg follows the cause with its consequences and "Conversion
// failed!"), else the last message line (progress lines, which end in a bare carriage return,
// do not count; "\r\n", as Windows tools write, ends a message line), and sox's own "FAIL" line,
// which sox prints even when it exits with 0. Lines are cut at a fixed length, so the cost
// stays linear whatever the tool prints.
class ToolMessages
{
public:
    void feed(const QByteArray &bytes);
    // The tool has ended: what it printed last without a line end counts too.
    void finish();
    // The first line that reads as an error, else the last line.
    QString lastMessage() const { return m_firstError.isEmpty() ? m_lastMessage : m_firstError; }
    // The last message line, whatever it says: ffprobe's verdict on a file it cannot read, which
    // names the file ("notes.mp4: Invalid data found ..."), after the guesses of the readers it
    // tried ("moov atom not found").
    QString finalLine() const { return m_lastMessage; }
    QString failureLine() const { return m_failureLine; }

private:
    void lineEnded(bool progressLine);

    QByteArray m_line;
    bool m_returnPending = false;
    QString m_lastMessage;
    QString m_firstError;
    QString m_failureLine;
};

// One run of ffmpeg or sox: its output as it comes, keys sent to its input, a cancel, and
// how it ended. The program runs a real process (ProcessToolRun); tests script one.
class ToolRun : public QObject
{
    Q_OBJECT
public:
    explicit ToolRun(CommandLine command, QObject *parent = nullptr);
    ~ToolRun() override;

    // Starts the tool. A program that cannot be started ends the run with LaunchFailed,
    // possibly before start() returns.
    virtual void start() = 0;
    virtual void sendInput(const QByteArray &bytes) = 0;
    // ffmpeg is asked with "q" first (it then finishes its file), then terminated, then killed.
    virtual void cancel() = 0;

    bool hasEnded() const { return m_ended; }
    bool isCancelling() const { return m_cancelRequested && !m_ended; }
    ToolOutcome outcome() const { return m_outcome; }
    const CommandLine &command() const { return m_command; }
    // The tool's own last message line, and the failure it reported despite its exit code.
    QString lastMessage() const { return m_messages.lastMessage(); }
    QString reportedFailure() const { return m_messages.failureLine(); }
    // Whether the tool's process has ended; it outlives the run, which may go before its tool.
    std::shared_ptr<ToolExit> exit() const { return m_exit; }

    // The tool writes what it makes on its standard output (a picture, samples): that comes by
    // product(), and only its messages by output(). Set before start().
    void setProductOnStandardOutput(bool apart) { m_productApart = apart; }
    bool productApart() const { return m_productApart; }
    // A run that says nothing (messages or product) for this long, counted from this call, is
    // stopped and ends as GaveNoAnswer: a FIFO, a stuck disk or network share, a broken tool.
    // An honest tool says something many times a second or ends. Set just before start().
    void setSilenceLimit(int milliseconds);

signals:
    void output(const QByteArray &chunk);
    void product(const QByteArray &chunk);
    void ended(const qor::ToolOutcome &outcome);

protected:
    void deliver(const QByteArray &chunk);
    void deliverProduct(const QByteArray &chunk);
    void finish(ToolOutcome outcome);

    CommandLine m_command;
    bool m_cancelRequested = false;
    // Set by a run whose exit follows a real process; any other has ended with the run.
    bool m_exitFollowsProcess = false;
    std::shared_ptr<ToolExit> m_exit;

private:
    void heardFrom();

    bool m_ended = false;
    bool m_productApart = false;
    bool m_gaveNoAnswer = false;
    int m_silenceLimitMs = 0;
    QTimer m_silence;
    ToolOutcome m_outcome;
    ToolMessages m_messages;
};

// Why a run did not end well, in one wording for every run: how it ended, then the tool's own
// words where it gave any (ToolMessages' reading); empty when it ended well. sox's "FAIL" line
// counts even when sox exited with 0.
QString runFailureReason(const ToolRun &run);

// A tool run as a child process, never through a shell.
class ProcessToolRun : public ToolRun
{
    Q_OBJECT
public:
    // "q", then terminate, then kill: a cancel has stopped any tool within two grace periods. One
    // that a kill does not end (it waits in the kernel) ends the run as cancelled a grace period
    // later, its process left to the reaper and its exit stuck.
    static constexpr int DefaultGracePeriodMs = 1500;

    explicit ProcessToolRun(CommandLine command, QObject *parent = nullptr);
    ~ProcessToolRun() override;

    void start() override;
    void sendInput(const QByteArray &bytes) override;
    void cancel() override;

    // How long each stage of a cancel waits before the next, harder one.
    void setGracePeriod(int milliseconds) { m_gracePeriodMs = milliseconds; }

    // The system's error number for a program that cannot be started, 0 when it looks startable.
    static int launchErrorNumber(const QString &program);

private:
    void readOutput();
    void readProduct();
    void onFinished(int exitCode, QProcess::ExitStatus status);
    void onErrorOccurred(QProcess::ProcessError error);
    void escalate();

    QProcess *m_process; // outlives the run when it is destroyed before its tool has ended
    QTimer m_escalation;
    int m_gracePeriodMs = DefaultGracePeriodMs;
    bool m_killNext = false;
    bool m_killed = false;
};

// Kills a process that nobody waits for any more and deletes it once it has ended, without
// blocking: its end comes through the event loop. One that has ended already is deleted soon.
void releaseProcess(QProcess *process);

// Makes the run for a command line: the jobs ask it for every tool they run.
using ToolRunFactory = std::function<std::unique_ptr<ToolRun>(const CommandLine &command)>;
ToolRunFactory processToolRuns(int gracePeriodMs = ProcessToolRun::DefaultGracePeriodMs);

} // namespace qor
