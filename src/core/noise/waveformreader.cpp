#include "core/noise/waveformreader.h"

#include "core/files/filekind.h"
#include "core/process/commandline.h"

#include <QCoreApplication>


namespace qor {

namespace {
// ffmpeg's messages are kept for an error text; a long run of warnings must not grow forever.
constexpr qsizetype MessagesKept = 64 * 1024;
} // namespace

WaveformReader::WaveformReader(QString ffmpegProgram, QObject *parent)
    : QObject(parent), m_ffmpeg(std::move(ffmpegProgram)), m_runs(processToolRuns())
{
}

WaveformReader::~WaveformReader()
{
    abandonRun();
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
    abandonRun();
    m_source = source;
    m_builder.emplace(SampleRate);
    m_length = FfmpegProgress();
    m_messages.clear();
    m_lastPercent = -1;

    m_run = m_runs(CommandLine::ofArguments(Tool::Ffmpeg, m_ffmpeg, arguments(source)));
    m_run->setProductOnStandardOutput(true);
    connect(m_run.get(), &ToolRun::product, this, &WaveformReader::readSamples);
    connect(m_run.get(), &ToolRun::output, this, &WaveformReader::readMessages);
    connect(m_run.get(), &ToolRun::ended, this, &WaveformReader::onEnded);
    if (!wasBusy)
        emit busyChanged(true);
    m_run->setSilenceLimit(m_stallTimeoutMs);
    m_run->start();
}

void WaveformReader::cancel()
{
    if (!isBusy())
        return;
    abandonRun();
    emit busyChanged(false);
}

void WaveformReader::abandonRun()
{
    if (!m_run)
        return;
    m_run->disconnect(this);
    // Killed, and deleted once the system has reaped it: nothing here waits for it.
    m_run.reset();
}

void WaveformReader::readSamples(const QByteArray &samples)
{
    m_builder->addBytes(samples);
    const auto total = m_length.totalSeconds();
    if (!total || *total <= 0)
        return;
    const int percent = int(std::min(1.0, m_builder->secondsRead() / *total) * 100);
    if (percent != m_lastPercent) {
        m_lastPercent = percent;
        emit progress(percent / 100.0);
    }
}

void WaveformReader::readMessages(const QByteArray &chunk)
{
    m_length.feed(chunk, 0);
    m_messages += chunk;
    if (m_messages.size() > MessagesKept)
        m_messages = m_messages.right(MessagesKept);
}

void WaveformReader::onEnded(const ToolOutcome &outcome)
{
    const QString reason = runFailureReason(*m_run);
    const SoundEnvelope envelope = m_builder->envelope();
    // This is the run's own signal: it is deleted once the signal is over.
    m_run->disconnect(this);
    m_run.release()->deleteLater();
    emit busyChanged(false);
    if (outcome.succeeded())
        emit finished(envelope);
    else if (saysNoSound(QString::fromUtf8(m_messages)))
        emit noSound();
    else
        emit failed(QCoreApplication::translate("qor::WaveformReader", "ffmpeg could not read the sound of this file: %1")
                        .arg(reason));
}

} // namespace qor
