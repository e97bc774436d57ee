#include "core/noise/soundplayer.h"

#include "core/process/toolrun.h"
#include "core/process/toolsjob.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <utility>

namespace qor {

FfplayPlayer::FfplayPlayer(QString ffplayProgram, QObject *parent)
    : QObject(parent), m_program(std::move(ffplayProgram))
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

QString FfplayPlayer::failureLine(const QString &output)
{
    const QStringList lines = output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Without a sound device ffplay says so ("... audio open failed"), then ends with a line that
    // blames the file ("Failed to open file ... or configure filtergraph"); without a sound
    // driver SDL says so, and ffplay ends with a word about the display.
    for (const QString &line : lines) {
        if (line.contains(QLatin1String("audio open failed")) || line.contains(QLatin1String("audio device"))
            || line.contains(QLatin1String("Could not initialize SDL")))
            return line.trimmed();
    }
    return lines.isEmpty() ? QString() : lines.last().trimmed();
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
    // A new process for each play: a stopped one is left to end on its own.
    QProcess *process = new QProcess(this);
    endWithProgram(*process);
    m_process = process;
    process->setProcessChannelMode(QProcess::MergedChannels);
    connect(process, &QProcess::finished, this, [this, process](int exitCode, QProcess::ExitStatus status) {
        const QString output = QString::fromLocal8Bit(process->readAll());
        process->deleteLater();
        m_process = nullptr;
        if (status == QProcess::NormalExit && exitCode == 0 && !saysItCouldNotPlay(output)) {
            emit finished();
            return;
        }
        const QString why = failureLine(output);
        emit failed(why.isEmpty()
                        ? QCoreApplication::translate("qor::SoundPlayer", "ffplay could not play the preview.")
                        : QCoreApplication::translate("qor::SoundPlayer", "ffplay could not play the preview: %1")
                              .arg(why));
    });
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        process->deleteLater();
        m_process = nullptr;
        emit failed(
            QCoreApplication::translate("qor::SoundPlayer", "ffplay could not be started (%1).").arg(m_program));
    });
    process->start(m_program, arguments(file), QIODevice::ReadOnly);
}

void FfplayPlayer::stop()
{
    if (!m_process)
        return;
    // Stopped by the user, not failed: no signal for it. Killed without waiting; the process is
    // deleted once it has ended.
    QProcess *process = std::exchange(m_process, nullptr);
    disconnect(process, nullptr, this, nullptr);
    process->setParent(nullptr);
    releaseProcess(process);
}

} // namespace qor
