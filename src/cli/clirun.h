#pragma once

#include "cli/clidryrun.h"
#include "cli/clijobs.h"
#include "cli/clinoiselookup.h"
#include "cli/clioptions.h"
#include "cli/cliprogress.h"

#include <QObject>
#include <QPointer>

#include <memory>

namespace qor {
class MediaListProber;
}

namespace qor::cli {

// One run of the command line: reads the inputs, names every destination and refuses clashes
// before anything runs, then runs the window's job for each file in turn, and ends with the exit
// code the worst file earned. A stop (Ctrl+C, SIGTERM, SIGHUP) cancels the running tool as the
// window's Cancel does, lets the job remove its unfinished result, and ends the run.
class CliRun : public QObject
{
    Q_OBJECT
public:
    CliRun(CliOptions options, JobTools tools, QObject *parent = nullptr);
    ~CliRun() override;

    void start(const QStringList &inputs);
    void stop(int signalNumber);

signals:
    void finished(int exitCode);

private:
    void typesRead(const QStringList &inputs, const QList<bool> &audio);
    void runItem(int index);
    void lookUpNoise(int index);
    void noiseLookedUp(int index, const NoiseLookupResult &lookup);
    void startJob(int index, const NoiseChoice &noise);
    void jobEnded(int index, JobResult result, const QString &statusText);
    void itemEnded(int index, FileOutcome outcome, const QString &message, int code);
    void findNoiseEnded(int index, const NoiseLookupResult &lookup);
    int failureCode(int index, JobResult result) const;
    void end(int code);

    CliOptions m_options;
    JobTools m_tools;
    CliProgress m_progress;
    QList<CliItem> m_items;
    QList<bool> m_existedAtStart;
    QList<QByteArray> m_manifestLines;
    std::unique_ptr<Job> m_job;
    std::unique_ptr<DryRun> m_dryRun;
    NoiseLookup m_lookup;
    QPointer<MediaListProber> m_prober;
    QString m_lastToolMessage;
    int m_worst = ExitDone;
    int m_stopSignal = 0;
    bool m_ended = false;
};

} // namespace qor::cli
