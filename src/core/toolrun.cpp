/*
 * Runs one child process and reduces every way it can end to a single ToolOutcome. A failed check
 * before launch, QProcess's finished signal and its failure to start all lead to finish(), which
 * lets the first outcome through and drops later ones, so ended() is emitted at most once per
 * object. Since m_ended is never reset, each run needs a new ToolRun. A cancel is driven by
 * m_escalation, whose timeouts make escalate() send the next harder stop.
 */
#include "core/toolrun.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>

namespace qor {

QString ToolOutcome::describe(const QString &toolName) const
{
    switch (kind) {
    case Kind::Succeeded:
        return QStringLiteral("%1 ended successfully.").arg(toolName);
    case Kind::ExitedWithError:
        return QStringLiteral("%1 ended with exit code %2.").arg(toolName).arg(exitCode);
    case Kind::Crashed:
        return QStringLiteral("%1 crashed.").arg(toolName);
    case Kind::Cancelled:
        return QStringLiteral("%1 was cancelled.").arg(toolName);
    case Kind::LaunchFailed:
        return QStringLiteral("%1 could not be started (error %2).").arg(toolName).arg(errorNumber);
    }
    return {};
}

ToolRun::ToolRun(CommandLine command, QObject *parent)
    : QObject(parent), m_command(std::move(command))
{
    m_process.setProgram(m_command.program());
    m_process.setArguments(m_command.arguments());
    // What the tool writes to stderr, where ffmpeg puts its progress and messages, arrives through
    // readOutput() as well.
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_escalation.setSingleShot(true);

    connect(&m_process, &QProcess::readyReadStandardOutput, this, &ToolRun::readOutput);
    connect(&m_process, &QProcess::finished, this, &ToolRun::onFinished);
    connect(&m_process, &QProcess::errorOccurred, this, &ToolRun::onErrorOccurred);
    connect(&m_escalation, &QTimer::timeout, this, &ToolRun::escalate);
}

ToolRun::~ToolRun()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        // Gives the killed child up to 3 seconds to be gone before m_process is destroyed.
        m_process.waitForFinished(3000);
    }
}

int ToolRun::launchErrorNumber(const QString &program)
{
    const QFileInfo info(program);
    if (!info.exists())
        return ENOENT;
    // The folder test is needed because a folder with its execute bit set also counts as
    // executable.
    if (info.isDir() || !info.isExecutable())
        return EACCES;
    return 0;
}

void ToolRun::start()
{
    // QFileInfo does not search PATH, so the program must be a path: a bare name is looked for in
    // the current folder.
    if (const int error = launchErrorNumber(m_command.program())) {
        finish({ToolOutcome::Kind::LaunchFailed, 0, error});
        return;
    }
    m_process.start();
}

void ToolRun::sendInput(const QByteArray &bytes)
{
    if (m_process.state() == QProcess::Running)
        m_process.write(bytes);
}

void ToolRun::cancel()
{
    if (m_ended || m_cancelRequested)
        return;
    m_cancelRequested = true;
    if (m_command.tool() == Tool::Ffmpeg) {
        // ffmpeg finishes its output file properly when it reads "q".
        m_process.write("q");
        // With the default 3000 ms, ffmpeg gets "q" at 0, terminate at 3000 and kill at 6000;
        // another tool gets terminate at 0 and kill at 3000.
        m_killNext = false;
    } else {
        m_process.terminate();
        m_killNext = true;
    }
    m_escalation.start(m_gracePeriodMs);
}

void ToolRun::escalate()
{
    if (m_ended)
        return;
    if (m_killNext) {
        m_process.kill();
        return;
    }
    m_process.terminate();
    m_killNext = true;
    m_escalation.start(m_gracePeriodMs);
}

void ToolRun::readOutput()
{
    const QByteArray chunk = m_process.readAllStandardOutput();
    if (!chunk.isEmpty())
        emit output(chunk);
}

void ToolRun::onFinished(int exitCode, QProcess::ExitStatus status)
{
    // Fetches what is still unread, so the last output goes out before ended().
    readOutput();
    // Tested first, because a cancelled tool may report a signal's crash exit or, after "q", exit
    // code 0.
    if (m_cancelRequested)
        finish({ToolOutcome::Kind::Cancelled, exitCode, 0});
    else if (status == QProcess::CrashExit)
        finish({ToolOutcome::Kind::Crashed, exitCode, 0});
    else if (exitCode != 0)
        finish({ToolOutcome::Kind::ExitedWithError, exitCode, 0});
    else
        finish({ToolOutcome::Kind::Succeeded, 0, 0});
}

void ToolRun::onErrorOccurred(QProcess::ProcessError error)
{
    if (error != QProcess::FailedToStart || m_ended)
        return;
    // The file looked startable but the system refused it: find its error number in Qt's message.
    int errorNumber = launchErrorNumber(m_command.program());
    const QString message = m_process.errorString();
    // The lowest number whose text occurs in the message wins; with no match it stays 0.
    for (int candidate = 1; errorNumber == 0 && candidate < 200; ++candidate) {
        if (message.contains(QString::fromLocal8Bit(std::strerror(candidate))))
            errorNumber = candidate;
    }
    finish({ToolOutcome::Kind::LaunchFailed, 0, errorNumber});
}

void ToolRun::finish(ToolOutcome outcome)
{
    if (m_ended)
        return;
    // Set before the signal, so that a slot calling cancel() finds the run over.
    m_ended = true;
    m_escalation.stop();
    m_outcome = outcome;
    emit ended(m_outcome);
}

} // namespace qor
