#include "core/media/mediaprober.h"

#include <QCoreApplication>
#include <QDir>
#include <QMetaObject>
#include <QStandardPaths>
#include <QThread>

namespace qor {

// ffprobe's report on a file is small; this keeps a runaway tool from filling memory.
static constexpr qsizetype OutputLimit = 16 * 1024 * 1024;

MediaProber::MediaProber(QObject *parent) : QObject(parent), m_runs(processToolRuns())
{
}

MediaProber::~MediaProber()
{
    cancel();
}

void MediaProber::start(const QString &ffprobeProgram, const QString &path)
{
    if (m_running)
        return;
    m_running = true;
    m_launchFailed = false;
    m_path = path;
    m_output.clear();
    // A bare name is looked up on the PATH, as a process start would; the tool run wants a file.
    QString program = ffprobeProgram;
    if (!program.contains(QLatin1Char('/')))
        if (const QString found = QStandardPaths::findExecutable(program); !found.isEmpty())
            program = found;
    CommandLine command(Tool::Ffprobe, program);
    for (const QString &argument : probeArguments(path))
        command.literal(QStringLiteral(" ")).quoted(argument);
    m_run = m_runs(command);
    const quint64 generation = ++m_generation;
    connect(m_run.get(), &ToolRun::output, this, [this](const QByteArray &chunk) {
        if (m_output.size() < OutputLimit)
            m_output.append(chunk);
    });
    // Handled on the next turn of the event loop: the run is never destroyed inside its own
    // signal, and a run that cannot even start answers after start() has returned.
    connect(m_run.get(), &ToolRun::ended, this, [this, generation](const ToolOutcome &outcome) {
        QMetaObject::invokeMethod(this, [this, generation, outcome] { onEnded(generation, outcome); },
                                  Qt::QueuedConnection);
    });
    m_run->setSilenceLimit(m_timeoutMs);
    m_run->start();
}

void MediaProber::cancel()
{
    if (!m_running)
        return;
    m_running = false;
    ++m_generation;
    // Destroyed at once: a process still running is killed and reaped later, never waited for.
    m_run.reset();
}

void MediaProber::onEnded(quint64 generation, const ToolOutcome &outcome)
{
    if (!m_running || generation != m_generation)
        return;
    if (outcome.kind == ToolOutcome::Kind::LaunchFailed) {
        m_launchFailed = true;
        MediaInfo info;
        info.error = outcome.describe(QStringLiteral("ffprobe"));
        finish(info);
        return;
    }
    if (outcome.kind == ToolOutcome::Kind::GaveNoAnswer) {
        MediaInfo info;
        info.timedOut = true;
        info.error = outcome.describe(toolName(Tool::Ffprobe));
        finish(info);
        return;
    }
    MediaInfo info = parseMergedProbeOutput(m_output);
    if (info.readable && !outcome.succeeded()) {
        info.readable = false;
        info.error = outcome.describe(QStringLiteral("ffprobe"));
    }
    if (!info.readable)
        if (const QString cutOff = unfinishedMovieError(m_path, m_output); !cutOff.isEmpty())
            info.error = cutOff;
    finish(info);
}

void MediaProber::finish(const MediaInfo &info)
{
    if (!m_running)
        return;
    m_running = false;
    ++m_generation;
    m_run.reset();
    emit finished(info);
}

MediaListProber::MediaListProber(QObject *parent)
    : QObject(parent), m_runs(processToolRuns()), m_concurrency(std::max(1, QThread::idealThreadCount()))
{
}

MediaListProber::~MediaListProber()
{
    cancel();
}

void MediaListProber::start(const QString &ffprobeProgram, const QStringList &paths)
{
    if (m_running)
        return;
    m_running = true;
    m_launchFailed = false;
    m_program = ffprobeProgram;
    m_paths = paths;
    m_probers.clear();
    m_infos = QList<MediaInfo>(paths.size());
    m_answered = 0;
    // Even an empty list answers only after start() has returned.
    QMetaObject::invokeMethod(this, &MediaListProber::startMore, Qt::QueuedConnection);
}

void MediaListProber::cancel()
{
    m_running = false;
    for (const auto &prober : m_probers)
        prober->cancel();
}

void MediaListProber::startMore()
{
    if (!m_running)
        return;
    const auto reading = qsizetype(m_probers.size()) - m_answered;
    for (auto started = reading; started < m_concurrency && qsizetype(m_probers.size()) < m_paths.size(); ++started) {
        const qsizetype index = m_probers.size();
        auto prober = std::make_unique<MediaProber>();
        prober->setToolRuns(m_runs);
        prober->setTimeout(m_timeoutMs);
        MediaProber *raw = prober.get();
        connect(raw, &MediaProber::finished, this,
                [this, index, raw](const MediaInfo &info) { probed(index, info, raw->launchFailed()); });
        m_probers.push_back(std::move(prober));
        raw->start(m_program, m_paths.at(index));
    }
    if (m_answered == m_paths.size()) {
        m_running = false;
        m_probers.clear();
        emit finished(m_infos);
    }
}

void MediaListProber::probed(qsizetype index, const MediaInfo &info, bool launchFailed)
{
    if (!m_running)
        return;
    m_infos[index] = info;
    m_launchFailed |= launchFailed;
    ++m_answered;
    // Not from inside the prober's own signal: the last answer destroys every prober.
    QMetaObject::invokeMethod(this, &MediaListProber::startMore, Qt::QueuedConnection);
}

} // namespace qor
