#include "core/noise/waveformreader.h"

#include "core/files/filekind.h"
#include <QCoreApplication>
#include <QDir>
#include "core/process/commandline.h"
#include "core/process/toolrun.h"
#include "core/process/toolsjob.h"


namespace qor {

namespace {
// ffmpeg's messages are kept for an error text; a long run of warnings must not grow forever.
constexpr qsizetype MessagesKept = 64 * 1024;
} // namespace

WaveformReader::WaveformReader(QString ffmpegProgram, QObject *parent)
    : QObject(parent), m_ffmpeg(std::move(ffmpegProgram))
{
    m_stall.setSingleShot(true);
    connect(&m_stall, &QTimer::timeout, this, [this] {
        end();
        emit failed(QCoreApplication::translate("qor::WaveformReader",
                                                "ffmpeg read nothing of %1 for %2 s, and was stopped.")
                        .arg(QDir::toNativeSeparators(m_source))
                        .arg(m_stallTimeoutMs / 1000.0));
    });
}

WaveformReader::~WaveformReader()
{
    abandonProcess();
}

QStringList WaveformReader::arguments(const QString &source)
{
    return QStringList{QStringLiteral("-nostdin"), QStringLiteral("-hide_banner"), QStringLiteral("-nostats")}
        + literalInputOptions(source) + QStringList{QStringLiteral("-i"), toolPath(source),
            QStringLiteral("-map"), QStringLiteral("0:a:0"),
            QStringLiteral("-ac"), QStringLiteral("1"),
            QStringLiteral("-ar"), QString::number(SampleRate),
            // Written in full 32 KB blocks rather than one small write per decoded frame: a
            // tenth of the wake-ups for this program, which halves the time a long read takes.
            QStringLiteral("-flush_packets"), QStringLiteral("0"),
            QStringLiteral("-f"), QStringLiteral("f32le"), QStringLiteral("-")};
}

bool WaveformReader::saysNoSound(const QString &messages)
{
    // "-map 0:a:0" on a file without sound: "Stream map '0:a:0' matches no streams."; older
    // and newer ffmpeg also say "Output file #0 does not contain any stream".
    return messages.contains(QLatin1String("matches no streams"))
        || messages.contains(QLatin1String("does not contain any stream"));
}

void WaveformReader::read(const QString &source)
{
    const bool wasBusy = isBusy();
    abandonProcess();
    m_source = source;
    m_builder.emplace(SampleRate);
    m_length = FfmpegProgress();
    m_messages.clear();
    m_lastPercent = -1;

    m_process = new QProcess(this);
    endWithProgram(*m_process);
    connect(m_process, &QProcess::readyReadStandardOutput, this, &WaveformReader::readSamples);
    connect(m_process, &QProcess::readyReadStandardError, this, &WaveformReader::readMessages);
    connect(m_process, &QProcess::finished, this, &WaveformReader::onFinished);
    connect(m_process, &QProcess::errorOccurred, this, &WaveformReader::onErrorOccurred);
    if (!wasBusy)
        emit busyChanged(true);
    m_process->start(m_ffmpeg, arguments(source), QIODevice::ReadOnly);
    m_stall.start(m_stallTimeoutMs);
}

void WaveformReader::cancel()
{
    if (!isBusy())
        return;
    abandonProcess();
    emit busyChanged(false);
}

void WaveformReader::abandonProcess()
{
    m_stall.stop();
    if (!m_process)
        return;
    QProcess *process = m_process;
    m_process = nullptr;
    process->disconnect(this);
    // Killed, and deleted once the system has reaped it: nothing here waits for it.
    releaseProcess(process);
}

void WaveformReader::readSamples()
{
    if (!m_process)
        return;
    m_builder->addBytes(m_process->readAllStandardOutput());
    m_stall.start(m_stallTimeoutMs);
    const auto total = m_length.totalSeconds();
    if (!total || *total <= 0)
        return;
    const int percent = int(std::min(1.0, m_builder->secondsRead() / *total) * 100);
    if (percent != m_lastPercent) {
        m_lastPercent = percent;
        emit progress(percent / 100.0);
    }
}

void WaveformReader::readMessages()
{
    if (!m_process)
        return;
    const QByteArray chunk = m_process->readAllStandardError();
    m_stall.start(m_stallTimeoutMs);
    m_length.feed(chunk, 0);
    m_messages += chunk;
    if (m_messages.size() > MessagesKept)
        m_messages = m_messages.right(MessagesKept);
}

void WaveformReader::onFinished(int exitCode, QProcess::ExitStatus status)
{
    readSamples();
    readMessages();
    const QString messages = QString::fromUtf8(m_messages);
    const SoundEnvelope envelope = m_builder->envelope();
    end();
    if (status == QProcess::NormalExit && exitCode == 0) {
        emit finished(envelope);
    } else if (saysNoSound(messages)) {
        emit noSound();
    } else {
        const QStringList lines = messages.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        const QString last = lines.isEmpty() ? QString() : lines.last().trimmed();
        emit failed(
            last.isEmpty()
                ? QCoreApplication::translate("qor::WaveformReader", "ffmpeg could not read the sound of this file.")
                : QCoreApplication::translate("qor::WaveformReader", "ffmpeg could not read the sound of this file: %1")
                      .arg(last));
    }
}

void WaveformReader::onErrorOccurred(QProcess::ProcessError error)
{
    if (error != QProcess::FailedToStart)
        return;
    end();
    emit failed(QCoreApplication::translate("qor::WaveformReader", "ffmpeg could not be started (%1).").arg(m_ffmpeg));
}

void WaveformReader::end()
{
    abandonProcess();
    emit busyChanged(false);
}

} // namespace qor
