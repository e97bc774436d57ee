#include "core/process/toolrun.h"

#include "core/process/backgroundcall.h"
#include "core/process/processreaper.h"
#include "core/process/programcheck.h"
#include "core/process/toolsjob.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>

namespace qor {

// Longer message lines are cut: nobody reads past this, and it keeps the cost linear.
static constexpr qsizetype MessageLineLimit = 1000;

QString ToolOutcome::describe(const QString &toolName) const
{
    switch (kind) {
    case Kind::Succeeded:
        return QCoreApplication::translate("qor::ToolRun", "%1 ended successfully.").arg(toolName);
    case Kind::ExitedWithError:
        return QCoreApplication::translate("qor::ToolRun", "%1 ended with exit code %2.").arg(toolName).arg(exitCode);
    case Kind::Crashed:
        return QCoreApplication::translate("qor::ToolRun", "%1 crashed.").arg(toolName);
    case Kind::Cancelled:
        return QCoreApplication::translate("qor::ToolRun", "%1 was cancelled.").arg(toolName);
    case Kind::LaunchFailed:
        return QCoreApplication::translate("qor::ToolRun", "%1 could not be started: %2")
            .arg(toolName, QString::fromLocal8Bit(std::strerror(errorNumber)));
    case Kind::GaveNoAnswer:
        return QCoreApplication::translate("qor::ToolRun", "%1 gave no answer within %2 s.")
            .arg(toolName)
            .arg(silenceLimitMs / 1000.0);
    }
    return {};
}

QString runFailureReason(const ToolRun &run)
{
    const ToolOutcome outcome = run.outcome();
    const QString tool = run.command().toolName();
    switch (outcome.kind) {
    case ToolOutcome::Kind::Succeeded:
        // sox says "FAIL" and exits with 0 when the disk is full, among others.
        return run.reportedFailure();
    case ToolOutcome::Kind::ExitedWithError:
    case ToolOutcome::Kind::Crashed: {
        const QString said = run.lastMessage();
        return said.isEmpty() ? outcome.describe(tool) : outcome.describe(tool) + QLatin1Char(' ') + said;
    }
    case ToolOutcome::Kind::Cancelled:
    case ToolOutcome::Kind::LaunchFailed:
    case ToolOutcome::Kind::GaveNoAnswer:
        return outcome.describe(tool);
    }
    return {};
}

void ToolMessages::feed(const QByteArray &bytes)
{
    for (const char c : bytes) {
        // A "\r" ends a progress line only when no "\n" follows: Windows tools end every
        // line with "\r\n", and the "\n" may come in the next chunk.
        if (m_returnPending) {
            m_returnPending = false;
            if (c == '\n') {
                lineEnded(false);
                continue;
            }
            lineEnded(true);
        }
        if (c == '\r') {
            m_returnPending = true;
        } else if (c == '\n') {
            lineEnded(false);
        } else if (m_line.size() < MessageLineLimit) {
            m_line.append(c);
        }
    }
}

void ToolMessages::finish()
{
    if (m_returnPending) {
        m_returnPending = false;
        lineEnded(true);
    } else {
        lineEnded(false); // a last line without its line end is a message too
    }
}

// ffmpeg closes a failed run with a line that says only that it failed.
static bool isSummaryLine(const QString &line)
{
    return line == QLatin1String("Conversion failed!");
}

static bool readsAsError(const QString &line)
{
    static const QRegularExpression error(
        QStringLiteral("error|invalid|no space left|no such file|permission denied|unrecognized|not found|"
                       "unable to|cannot|can't|could not|fail"),
        QRegularExpression::CaseInsensitiveOption);
    return !isSummaryLine(line) && error.match(line).hasMatch();
}

// sox begins its lines with the name it was started by ("sox", "/usr/bin/sox", "sox.exe").
static bool isSoxFailure(const QString &line)
{
    static const QRegularExpression failure(QStringLiteral("^\\S*sox(\\.exe)? FAIL "),
                                            QRegularExpression::CaseInsensitiveOption);
    return failure.match(line).hasMatch();
}

// sox -S ends its progress readout with the next message, not with a line end: "In:0.00% ...
// Clip:0    sox FAIL sox: ...". The message is what follows the readout.
static QString withoutSoxReadout(const QString &line)
{
    static const QRegularExpression readout(QStringLiteral("^In:\\s*[0-9.]+%.*?\\s{2,}(\\S*sox(\\.exe)? \\S+ .*)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const auto match = readout.match(line);
    return match.hasMatch() ? match.captured(1) : line;
}

void ToolMessages::lineEnded(bool progressLine)
{
    const QString line = withoutSoxReadout(QString::fromUtf8(m_line).trimmed());
    m_line.clear();
    if (line.isEmpty() || progressLine)
        return;
    if (!isSummaryLine(line) || m_lastMessage.isEmpty())
        m_lastMessage = line;
    // The first complaint is the cause; what follows is mostly its consequences.
    if (m_firstError.isEmpty() && readsAsError(line))
        m_firstError = line;
    if (m_failureLine.isEmpty() && isSoxFailure(line))
        m_failureLine = line;
}

ToolRun::ToolRun(CommandLine command, QObject *parent)
    : QObject(parent), m_command(std::move(command)), m_exit(std::make_shared<ToolExit>(m_command.toolName()))
{
    m_silence.setSingleShot(true);
    connect(&m_silence, &QTimer::timeout, this, [this] {
        if (m_ended)
            return;
        m_gaveNoAnswer = true;
        cancel();
    });
}

void ToolRun::setSilenceLimit(int milliseconds)
{
    m_silenceLimitMs = milliseconds;
    if (milliseconds > 0 && !m_ended)
        m_silence.start(milliseconds);
    else
        m_silence.stop();
}

void ToolRun::heardFrom()
{
    if (m_silence.isActive())
        m_silence.start(m_silenceLimitMs);
}

ToolRun::~ToolRun()
{
    if (!m_exitFollowsProcess)
        m_exit->markExited();
}

void ToolRun::deliver(const QByteArray &chunk)
{
    if (chunk.isEmpty())
        return;
    heardFrom();
    m_messages.feed(chunk);
    emit output(chunk);
}

void ToolRun::deliverProduct(const QByteArray &chunk)
{
    if (chunk.isEmpty())
        return;
    heardFrom();
    emit product(chunk);
}

void ToolRun::finish(ToolOutcome outcome)
{
    if (m_ended)
        return;
    m_silence.stop();
    m_messages.finish();
    m_ended = true;
    m_outcome = outcome;
    // Stopped for its silence, not by the user: said so, with the time it was given.
    if (m_gaveNoAnswer && outcome.kind == ToolOutcome::Kind::Cancelled)
        m_outcome = {ToolOutcome::Kind::GaveNoAnswer, outcome.exitCode, 0, m_silenceLimitMs};
    if (!m_exitFollowsProcess)
        m_exit->markExited();
    emit ended(m_outcome);
}

ProcessToolRun::ProcessToolRun(CommandLine command, QObject *parent)
    : ToolRun(std::move(command), parent), m_process(new QProcess)
{
    endWithProgram(*m_process);
    m_process->setArguments(m_command.arguments());
    m_escalation.setSingleShot(true);

    connect(m_process, &QProcess::readyReadStandardOutput, this, &ProcessToolRun::readProduct);
    connect(m_process, &QProcess::readyReadStandardError, this, &ProcessToolRun::readOutput);
    connect(m_process, &QProcess::finished, this, &ProcessToolRun::onFinished);
    connect(m_process, &QProcess::errorOccurred, this, &ProcessToolRun::onErrorOccurred);
    connect(&m_escalation, &QTimer::timeout, this, &ProcessToolRun::escalate);
    // After the run's own handlers: the run has seen the end before its exit says so.
    m_exitFollowsProcess = true;
    m_exit->follow(m_process);
}

ProcessToolRun::~ProcessToolRun()
{
    disconnect(m_process, nullptr, this, nullptr);
    if (m_process->state() == QProcess::NotRunning) {
        delete m_process;
        return;
    }
    // Killed, and reaped later in the event loop: the window's thread never waits for a tool.
    releaseProcess(m_process);
    m_exit->killSent(m_gracePeriodMs);
}

int ProcessToolRun::launchErrorNumber(const QString &program)
{
    BackgroundCall::noteAskedFile(program);
    const QFileInfo info(program);
    if (!info.exists())
        return ENOENT;
    if (info.isDir() || !info.isExecutable())
        return EACCES;
    return 0;
}

void ProcessToolRun::start()
{
    // A program the job's check found startable is not looked at again here, on the caller's
    // thread; one that went since fails to start, and onErrorOccurred says why.
    QString program = ProgramCheck::knownFile(m_command.program());
    if (program.isEmpty()) {
        program = ProgramCheck::programFile(m_command.program());
        if (const int error = launchErrorNumber(program)) {
            m_exit->markExited();
            finish({ToolOutcome::Kind::LaunchFailed, 0, error});
            return;
        }
    }
    // Messages and what the tool makes come apart only where the caller wants its product.
    m_process->setProcessChannelMode(productApart() ? QProcess::SeparateChannels : QProcess::MergedChannels);
    m_process->setProgram(program);
    m_process->start();
}

void ProcessToolRun::sendInput(const QByteArray &bytes)
{
    // Keys typed while the tool is still starting are kept for it, not lost.
    if (m_process->state() != QProcess::NotRunning)
        m_process->write(bytes);
}

void ProcessToolRun::cancel()
{
    if (hasEnded() || m_cancelRequested)
        return;
    m_cancelRequested = true;
    if (m_process->state() == QProcess::NotRunning)
        return; // not started: onErrorOccurred will end it
    if (m_command.tool() == Tool::Ffmpeg) {
        // ffmpeg finishes its output file properly when it reads "q".
        m_process->write("q");
        m_killNext = false;
    } else {
        m_process->terminate();
        m_killNext = true;
    }
    m_escalation.start(m_gracePeriodMs);
}

void ProcessToolRun::escalate()
{
    if (hasEnded())
        return;
    if (m_killed) {
        // Still there a grace period after the kill: it is stuck in the kernel, and named.
        finish({ToolOutcome::Kind::Cancelled, 0, 0});
        return;
    }
    if (m_killNext) {
        m_process->kill();
        m_killed = true;
        m_exit->killSent(m_gracePeriodMs);
        m_escalation.start(m_gracePeriodMs);
        return;
    }
    m_process->terminate();
    m_killNext = true;
    m_escalation.start(m_gracePeriodMs);
}

void ProcessToolRun::readOutput()
{
    // Apart only when the product is: merged, the messages come on the standard output.
    if (productApart())
        deliver(m_process->readAllStandardError());
}

void ProcessToolRun::readProduct()
{
    if (productApart())
        deliverProduct(m_process->readAllStandardOutput());
    else
        deliver(m_process->readAllStandardOutput());
}

void ProcessToolRun::onFinished(int exitCode, QProcess::ExitStatus status)
{
    m_escalation.stop();
    readProduct();
    readOutput();
    if (m_cancelRequested)
        finish({ToolOutcome::Kind::Cancelled, exitCode, 0});
    else if (status == QProcess::CrashExit)
        finish({ToolOutcome::Kind::Crashed, exitCode, 0});
    else if (exitCode != 0)
        finish({ToolOutcome::Kind::ExitedWithError, exitCode, 0});
    else
        finish({ToolOutcome::Kind::Succeeded, 0, 0});
}

void ProcessToolRun::onErrorOccurred(QProcess::ProcessError error)
{
    if (error != QProcess::FailedToStart || hasEnded())
        return;
    // The file looked startable but the system refused it: find its error number in Qt's message.
    int errorNumber = launchErrorNumber(m_process->program());
    const QString message = m_process->errorString();
    for (int candidate = 1; errorNumber == 0 && candidate < 200; ++candidate) {
        if (message.contains(QString::fromLocal8Bit(std::strerror(candidate))))
            errorNumber = candidate;
    }
    finish({ToolOutcome::Kind::LaunchFailed, 0, errorNumber});
}

void releaseProcess(QProcess *process)
{
    ProcessReaper::reap(process);
}

ToolRunFactory processToolRuns(int gracePeriodMs)
{
    return [gracePeriodMs](const CommandLine &command) {
        auto run = std::make_unique<ProcessToolRun>(command);
        run->setGracePeriod(gracePeriodMs);
        return std::unique_ptr<ToolRun>(std::move(run));
    };
}

} // namespace qor
