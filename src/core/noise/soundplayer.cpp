#include "core/noise/soundplayer.h"

#include "core/process/toolrun.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>

#include <utility>

namespace qor {

FfplayPlayer::FfplayPlayer(QString ffplayProgram, QObject *parent)
    : QObject(parent), m_program(std::move(ffplayProgram)), m_runs(processToolRuns())
{
}

FfplayPlayer::~FfplayPlayer()
{
    stop();
}

QStringList FfplayPlayer::arguments(const QString &file)
{
    return {QStringLiteral("-nodisp"), QStringLiteral("-autoexit"), QStringLiteral("-hide_banner"),
            QStringLiteral("-loglevel"), QStringLiteral("error"), file};
}

bool FfplayPlayer::saysItCouldNotPlay(const QString &output)
{
    // Without a sound device ffplay gives up, yet ends with exit code 0.
    return output.contains(QLatin1String("audio open failed"))
        || output.contains(QLatin1String("Failed to open file"));
}

bool FfplayPlayer::saysNoSoundDevice(const QString &output)
{
    return output.contains(QLatin1String("audio open failed")) || output.contains(QLatin1String("audio device"))
        || output.contains(QLatin1String("Could not initialize SDL"));
}

QString FfplayPlayer::besideFfmpeg(const QString &ffmpegProgram)
{
    const QFileInfo ffmpeg(ffmpegProgram);
    const QString name = QStringLiteral("ffplay") + (ffmpeg.suffix().isEmpty() ? QString() : "." + ffmpeg.suffix());
    const QString beside = ffmpeg.dir().filePath(name);
    if (!ffmpegProgram.isEmpty() && QFileInfo(beside).isExecutable())
        return beside;
    const QString onPath = QStandardPaths::findExecutable(QStringLiteral("ffplay"));
    return onPath.isEmpty() ? QStringLiteral("ffplay") : onPath;
}

void FfplayPlayer::play(const QString &file)
{
    stop();
    // A new run for each play: a stopped one is left to end on its own.
    m_output.clear();
    m_run = m_runs(CommandLine::ofArguments(Tool::Ffplay, m_program, arguments(file)));
    connect(m_run.get(), &ToolRun::output, this, [this](const QByteArray &chunk) {
        m_output = (m_output + chunk).right(64 * 1024);
    });
    connect(m_run.get(), &ToolRun::ended, this, [this](const ToolOutcome &outcome) {
        // Without a sound device ffplay says so ("... audio open failed"), then ends with a line
        // that blames the file ("Failed to open file ... or configure filtergraph"), and exits
        // with 0: the tool's first complaint is the cause.
        const QString said = QString::fromLocal8Bit(m_output);
        const bool played = outcome.succeeded() && !saysItCouldNotPlay(said);
        const QString why = outcome.succeeded() ? m_run->lastMessage() : runFailureReason(*m_run);
        const PlayFailure cause = outcome.kind == ToolOutcome::Kind::LaunchFailed ? PlayFailure::Missing
            : saysNoSoundDevice(said)                                            ? PlayFailure::NoSoundDevice
                                                                                 : PlayFailure::Other;
        // This is the run's own signal: it is deleted once the signal is over.
        m_run.release()->deleteLater();
        if (played) {
            emit finished();
            return;
        }
        emit failed(why.isEmpty()
                        ? QCoreApplication::translate("qor::SoundPlayer", "ffplay could not play the preview.")
                        : QCoreApplication::translate("qor::SoundPlayer", "ffplay could not play the preview: %1")
                              .arg(why),
                    cause);
    });
    // Started on the next turn: an ffplay that cannot be started says so after the preview has
    // said it is playing, not before. A run stopped meanwhile never starts.
    QTimer::singleShot(0, m_run.get(), [run = m_run.get()] { run->start(); });
}

void FfplayPlayer::stop()
{
    if (!m_run)
        return;
    // Stopped by the user, not failed: no signal for it. Killed without waiting; the process is
    // deleted once it has ended.
    m_run->disconnect(this);
    m_run.reset();
}

} // namespace qor
