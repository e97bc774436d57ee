#pragma once

#include "core/media/mediaprobe.h"
#include "core/process/toolrun.h"

#include <QObject>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <vector>

namespace qor {

// Reads one file with ffprobe in the background and emits finished() exactly once, unless
// cancelled. It is the program's one way to read a file: the jobs, the noise page and the
// watermark preview all use it (a list through MediaListProber). Nothing waits for it, and it
// gives up after a time no honest file needs, naming the file.
class MediaProber : public QObject
{
    Q_OBJECT
public:
    // ffprobe reads an honest file in well under a second, even a long one on a slow disk; one
    // that gives no answer in this time never will (a FIFO, a stuck network share, a broken tool).
    static constexpr int DefaultTimeoutMs = 60000;

    explicit MediaProber(QObject *parent = nullptr);
    ~MediaProber() override;

    // How ffprobe is run: as a process unless set (a job hands on its own, which tests script).
    void setToolRuns(ToolRunFactory runs) { m_runs = std::move(runs); }
    // A probe whose ffprobe says nothing for this time ends as unreadable and timed out, saying so
    // (the tool run's silence limit).
    void setTimeout(int milliseconds) { m_timeoutMs = milliseconds; }
    int timeout() const { return m_timeoutMs; }

    // One probe per prober; a second start() while one runs is ignored. The answer always comes
    // after start() has returned.
    void start(const QString &ffprobeProgram, const QString &path);
    // Stops the probe; finished() is not emitted for it.
    void cancel();
    bool isRunning() const { return m_running; }
    // Whether the last probe's ffprobe could not be started at all.
    bool launchFailed() const { return m_launchFailed; }

signals:
    void finished(const qor::MediaInfo &info);

private:
    void onEnded(quint64 generation, const ToolOutcome &outcome);
    void finish(const MediaInfo &info);

    ToolRunFactory m_runs;
    std::unique_ptr<ToolRun> m_run;
    QByteArray m_output;
    int m_timeoutMs = DefaultTimeoutMs;
    QString m_path;
    quint64 m_generation = 0; // an answer queued for a probe since cancelled is dropped
    bool m_running = false;
    bool m_launchFailed = false;
};

// Reads several files, a few at a time (as many as the machine has cores), and emits finished()
// once with an answer for each, in the order given, unless cancelled. A join of hundreds of
// clips spends most of its reading time waiting on each ffprobe's start and its disk.
class MediaListProber : public QObject
{
    Q_OBJECT
public:
    explicit MediaListProber(QObject *parent = nullptr);
    ~MediaListProber() override;

    void setToolRuns(ToolRunFactory runs) { m_runs = std::move(runs); }
    void setTimeout(int milliseconds) { m_timeoutMs = milliseconds; }
    // How many ffprobes run at once; at least one.
    void setConcurrency(int count) { m_concurrency = std::max(1, count); }

    // One list per prober at a time; a second start() while one runs is ignored.
    void start(const QString &ffprobeProgram, const QStringList &paths);
    // Stops the probes; finished() is not emitted for them.
    void cancel();
    bool isRunning() const { return m_running; }
    // Whether some ffprobe of the last list could not be started at all.
    bool launchFailed() const { return m_launchFailed; }

signals:
    void finished(const QList<qor::MediaInfo> &infos);

private:
    void startMore();
    void probed(qsizetype index, const MediaInfo &info, bool launchFailed);

    ToolRunFactory m_runs;
    int m_timeoutMs = MediaProber::DefaultTimeoutMs;
    int m_concurrency;
    QString m_program;
    QStringList m_paths;
    std::vector<std::unique_ptr<MediaProber>> m_probers; // one for each file, made when it is read
    QList<MediaInfo> m_infos;
    qsizetype m_answered = 0;
    bool m_running = false;
    bool m_launchFailed = false;
};

} // namespace qor
