/*
 * Works through the files of one command line, one at a time, on the event loop. start() settles
 * whether each result is audio, typesRead() plans the items and refuses clashing destinations, and
 * runItem() then takes one index after another, through a noise lookup, a job or both. Most
 * outcomes meet in itemEnded(), which folds the exit code into m_worst and queues the next index.
 * A signal sets m_stopSignal, which is checked wherever a queued turn resumes. Every way out leads
 * to end(), which cleans up and emits finished() once.
 */
#include "cli/clirun.h"

#include "cli/climanifest.h"
#include "core/jobs/jobdefaults.h"
#include "core/jobs/noiseremovaljob.h"
#include "core/media/mediaprober.h"
#include "core/noise/missingnoise.h"
#include "core/noise/removalsuggestion.h"
#include "core/program/appenvironment.h"
#include "core/process/plainmessages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>
#include <QTimer>

namespace qor::cli {

// Which of two exit codes tells more: a stop, then missing tools, then a retry, then a failure.
static int worse(int first, int second)
{
    // The codes' own numbers are not in order of weight: worse(ExitRetry, ExitToolsMissing)
    // compares ranks 2 and 3 and so returns 3, although 4 is the larger code. Codes 0 and 1 are
    // their own rank.
    const auto rank = [](int code) {
        return code >= 128 ? 4 : code == ExitToolsMissing ? 3 : code == ExitRetry ? 2 : code;
    };
    return rank(second) > rank(first) ? second : first;
}

// The parameters are moved from, so the later initializers read the members instead. This relies
// on m_options and m_tools being declared before m_progress and m_lookup, as members are
// initialized in order of declaration.
CliRun::CliRun(CliOptions options, JobTools tools, QObject *parent)
    : QObject(parent), m_options(std::move(options)), m_tools(std::move(tools)), m_progress(m_options.progress),
      m_lookup(m_tools.ffmpeg)
{
}

CliRun::~CliRun() = default;

void CliRun::start(const QStringList &inputs)
{
    // A denoise result's kind follows the file, as on the page once ffprobe has read it; the
    // destinations are named from it, so every file is read before any runs.
    const bool namesNoiseResults = m_options.command == Command::Denoise
        || (m_options.command == Command::FindNoise && !m_options.manifestOut.isEmpty());
    if (!m_options.dryRun && !m_options.outputDir.isEmpty())
        QDir().mkpath(m_options.outputDir);
    // If the kind is given, or no name depends on it, the files need not be probed. The list still
    // gets one entry per input: three inputs with audio set to true give three times true.
    if (!namesNoiseResults || m_options.audio) {
        typesRead(inputs, QList<bool>(inputs.size(), m_options.audio.value_or(false)));
        return;
    }
    m_prober = new MediaListProber(this);
    // The inputs are captured by value, as the caller's list may be gone when the prober finishes.
    // value(i) gives an empty MediaInfo if there are fewer results than inputs, so the two lists
    // stay the same length.
    connect(m_prober, &MediaListProber::finished, this, [this, inputs](const QList<MediaInfo> &infos) {
        QList<bool> audio;
        for (int i = 0; i < inputs.size(); ++i)
            audio << noiseResultIsAudio(inputs.at(i), infos.value(i));
        typesRead(inputs, audio);
    });
    m_prober->start(m_tools.ffprobe, inputs);
}

void CliRun::typesRead(const QStringList &inputs, const QList<bool> &audio)
{
    QStringList clashes;
    m_items = planItems(m_options, inputs, audio, &clashes);
    // A clash ends the whole run before any file is touched. A lookup without a manifest uses no
    // destination, so there it does not matter.
    if (!clashes.isEmpty() && (m_options.command != Command::FindNoise || !m_options.manifestOut.isEmpty())) {
        for (const QString &clash : std::as_const(clashes))
            writeError(clash + QLatin1Char('\n'));
        end(ExitFileFailed);
        return;
    }
    // Filled in the order of m_items, so that one index serves both lists. An item counts as
    // existing only if all its sources do; failureCode() uses this to tell a file that vanished
    // from one that was never there.
    for (const CliItem &item : std::as_const(m_items)) {
        bool existing = true;
        for (const QString &source : item.sources)
            existing = existing && QFileInfo::exists(source);
        m_existedAtStart << existing;
    }
    runItem(0);
}

void CliRun::runItem(int index)
{
    // stop() may have come between the queuing of this turn and its start, and then no further
    // item may begin.
    if (m_stopSignal) {
        end(128 + m_stopSignal);
        return;
    }
    // One past the last item means that the run is over. With no items at all this is already so
    // at index 0.
    if (index == m_items.size()) {
        if (m_options.command == Command::FindNoise && !m_options.manifestOut.isEmpty()) {
            // QSaveFile writes to a temporary file and replaces the target only on commit, so a
            // failed write leaves an earlier manifest as it was.
            QSaveFile manifest(m_options.manifestOut);
            bool written = manifest.open(QIODevice::WriteOnly);
            // Each write must take the whole line and its newline, so a line of 80 bytes has to
            // return 81. After the first failure nothing more is written and commit is not tried.
            for (const QByteArray &line : std::as_const(m_manifestLines))
                written = written && manifest.write(line + '\n') == line.size() + 1;
            if (!written || !manifest.commit()) {
                writeError(tr("The manifest %1 cannot be written: %2.")
                               .arg(QDir::toNativeSeparators(m_options.manifestOut), manifest.errorString())
                           + QLatin1Char('\n'));
                m_worst = worse(m_worst, ExitRetry);
            }
        }
        end(m_worst);
        return;
    }
    const CliItem &item = m_items.at(index);
    // A join has several sources but one result, so it goes by its destination.
    const QString shown = m_options.command == Command::Join ? item.destination : item.sources.value(0);
    m_progress.fileStarted(shown, index + 1, int(m_items.size()));
    if (m_options.command == Command::FindNoise) {
        lookUpNoise(index);
        return;
    }
    const QFileInfo destination(item.destination);
    // exists() follows links and is false for one whose target is gone. The second test makes such
    // a link count as an existing destination too.
    if (destination.exists() || destination.isSymLink()) {
        // This comes before the noise lookup, so a file that is skipped or refused is not read for
        // nothing. Skipping is tested first and would win if both options were set.
        if (m_options.skipExisting) {
            itemEnded(index, FileOutcome::Skipped,
                      tr("Skipped: %1 exists.").arg(QDir::toNativeSeparators(item.destination)), ExitDone);
            return;
        }
        if (!m_options.overwrite) {
            itemEnded(index, FileOutcome::Failed,
                      tr("%1 already exists: --overwrite replaces it, --skip-existing skips it.")
                          .arg(QDir::toNativeSeparators(item.destination)),
                      ExitFileFailed);
            return;
        }
    }
    if (m_options.command == Command::Denoise && (m_options.noiseAuto || m_options.strengthSuggested)) {
        lookUpNoise(index);
        return;
    }
    startJob(index, {m_options.noiseStart, m_options.noiseEnd, m_options.strength, std::nullopt});
}

void CliRun::lookUpNoise(int index)
{
    // One m_lookup serves all items, and each connection remembers its index. If the old one
    // stayed, the second file's result would also be handled as the first file's.
    disconnect(&m_lookup, nullptr, this, nullptr);
    // The result is copied into the queued call, because the reference is only sure to be valid
    // during the signal.
    connect(&m_lookup, &NoiseLookup::finished, this, [this, index](const NoiseLookupResult &lookup) {
        // Handled on the next turn: the reader is not deleted or restarted inside its own signal.
        QTimer::singleShot(0, this, [this, index, lookup] {
            if (m_options.command == Command::FindNoise)
                findNoiseEnded(index, lookup);
            else
                noiseLookedUp(index, lookup);
        });
    });
    m_lookup.start(m_items.at(index).sources.value(0));
}

void CliRun::noiseLookedUp(int index, const NoiseLookupResult &lookup)
{
    // The signal may have arrived between the end of the lookup and this queued turn.
    if (m_stopSignal) {
        end(128 + m_stopSignal);
        return;
    }
    if (!lookup.failure.isEmpty()) {
        itemEnded(index, FileOutcome::Failed, lookup.failure, ExitFileFailed);
        return;
    }
    NoiseChoice choice{m_options.noiseStart, m_options.noiseEnd, m_options.strength, std::nullopt};
    if (lookup.found)
        choice.pausesDb = lookup.found->levelDb; // as the strip's first look gives the page
    // Only an automatic stretch needs noise to have been found. With a typed stretch the run can
    // go on without it, as the envelope is enough for the suggestion below.
    if (m_options.noiseAuto) {
        if (!lookup.found) {
            itemEnded(index, FileOutcome::Failed, describeMissingNoise(lookup.envelope), ExitFileFailed);
            return;
        }
        m_progress.note(describeFoundNoise(lookup.found));
        // The found times are turned into text because the choice carries them in the same form as
        // typed ones.
        choice.start = formatFieldTime(lookup.found->stretch.start);
        choice.end = formatFieldTime(lookup.found->stretch.end);
    }
    if (m_options.strengthSuggested) {
        std::optional<CleaningSuggestion> suggestion;
        if (m_options.noiseAuto) {
            // Safe to dereference: the automatic branch above has already returned if nothing was
            // found.
            suggestion = suggestCleaning(*lookup.found);
        } else {
            // A typed stretch is checked against the recording's real length, which is known only
            // after the lookup. Past this check typed.stretch can be dereferenced.
            const NoiseStretchCheck typed = checkNoiseStretch(choice.start, choice.end, lookup.envelope.duration);
            if (!typed.ok()) {
                itemEnded(index, FileOutcome::Failed, typed.message, ExitFileFailed);
                return;
            }
            suggestion = suggestCleaning(speechToNoiseDb(lookup, *typed.stretch), NoiseSteadiness::Steady,
                                         lowShareDb(lookup.envelope, *typed.stretch));
        }
        // Advice to leave the recording alone ends the file as failed, with the advice as its
        // message, and no job is started. Both branches above set the suggestion or return, so it
        // always holds a value here.
        if (!suggestion->cleans()) {
            itemEnded(index, FileOutcome::Failed, describeSuggestion(*suggestion), ExitFileFailed);
            return;
        }
        m_progress.note(describeSuggestion(*suggestion));
        // As the page's "Use it" sets them: the suggested cleaner at the suggested value.
        choice.removalValue = QString::number(suggestion->value);
        choice.suggestion = suggestion;
    }
    startJob(index, choice);
}

void CliRun::findNoiseEnded(int index, const NoiseLookupResult &lookup)
{
    const CliItem &item = m_items.at(index);
    if (m_stopSignal) {
        end(128 + m_stopSignal);
        return;
    }
    // Unlike a denoise with typed times, this command has nothing to report without a found
    // stretch, so both cases fail the file.
    if (!lookup.failure.isEmpty() || !lookup.found) {
        const QString why = lookup.failure.isEmpty() ? describeMissingNoise(lookup.envelope) : lookup.failure;
        itemEnded(index, FileOutcome::Failed, why, ExitFileFailed);
        return;
    }
    const FoundNoise &found = *lookup.found;
    const CleaningSuggestion suggestion = suggestCleaning(found);
    // Stays empty if the advice is not to clean. Then the JSON has null for "suggested" and the
    // manifest gets no line, but the file still counts as done.
    std::optional<double> value;
    if (suggestion.cleans())
        value = suggestion.value;
    const QString start = formatFieldTime(found.stretch.start);
    const QString stop = formatFieldTime(found.stretch.end);
    // The findings are what this command is run for, so they go to standard output in either form,
    // not to standard error with the progress.
    if (m_options.progress == ProgressForm::Json) {
        writeJsonLine({{"file", item.sources.value(0)},
                       {"start", start},
                       {"end", stop},
                       {"level_db", found.levelDb},
                       {"snr_db", found.snrDb()},
                       {"suggested", value ? QJsonValue(*value) : QJsonValue()}});
    } else {
        writeOut(item.sources.value(0) + QLatin1Char('\n') + QStringLiteral("  ") + describeFoundNoise(found)
                 + QLatin1Char('\n') + QStringLiteral("  ") + describeSuggestion(suggestion) + QLatin1Char('\n'));
    }
    // A recording best left as it is gets no line.
    if (value)
        m_manifestLines << denoiseManifestLine(item.sources.value(0), item.destination, start, stop,
                                               QString::number(*value));
    m_worst = worse(m_worst, ExitDone);
    // A successful lookup moves on without itemEnded(), so no closing line or object follows the
    // findings.
    QTimer::singleShot(0, this, [this, index] { runItem(index + 1); });
}

void CliRun::startJob(int index, const NoiseChoice &noise)
{
    JobTools tools = m_tools;
    if (m_options.dryRun) {
        m_dryRun = std::make_unique<DryRun>(m_tools.runs);
        tools.runs = m_dryRun->runs();
    }
    m_job = makeJob(m_options, m_items.at(index), tools, noise);
    // A dry run is followed by its recorder instead of the progress, so it draws no bar.
    if (m_dryRun)
        m_dryRun->follow(*m_job);
    else
        m_progress.follow(*m_job);
    // Cleared for each job, or failureCode() could judge this file by the words of an earlier
    // file's tool.
    m_lastToolMessage.clear();
    connect(m_job.get(), &Job::toolStarted, this, [this](ToolRun *run, const JobStep &) {
        // Copied when the tool ends, so the text does not depend on how long the run object lives.
        // With several tools the last one to end wins.
        connect(run, &ToolRun::ended, this, [this, run] { m_lastToolMessage = run->lastMessage(); });
    });
    connect(m_job.get(), &Job::toolLeftRunning, this,
            [this](const QString &message) { writeError(message + QLatin1Char('\n')); });
    connect(m_job.get(), &Job::finished, this, [this, index](JobResult result, const QString &statusText) {
        // The job is let go once its own signal has returned.
        QTimer::singleShot(0, this, [this, index, result, statusText] { jobEnded(index, result, statusText); });
    });
    // Started only after every connection is made, so that no early signal is lost, not even one
    // emitted inside start().
    m_job->start();
}

void CliRun::jobEnded(int index, JobResult result, const QString &statusText)
{
    const CliItem &item = m_items.at(index);
    if (m_dryRun) {
        // Moved into a local, so m_dryRun is empty again before the next item and the commands go
        // when this block ends.
        const std::unique_ptr<DryRun> dryRun = std::move(m_dryRun);
        // The result a dry run does not write is missing at the end, as it should be.
        if (result == JobResult::Done || (result == JobResult::Failed && dryRun->reachedLastStep())) {
            writeOut(QStringLiteral("# %1 -> %2\n").arg(item.sources.join(QStringLiteral(", ")), item.destination)
                     + dryRun->commands().join(QLatin1Char('\n')) + QLatin1Char('\n'));
            itemEnded(index, FileOutcome::Done, tr("Dry run: nothing was run."), ExitDone);
            return;
        }
    }
    switch (result) {
    case JobResult::Done:
        itemEnded(index, FileOutcome::Done, statusText, ExitDone);
        return;
    case JobResult::Cancelled:
        // With a signal the code follows the shell's custom: 128 + 2 = 130 for SIGINT. A
        // cancellation without one counts as a failed file.
        itemEnded(index, FileOutcome::Cancelled, statusText, m_stopSignal ? 128 + m_stopSignal : ExitFileFailed);
        return;
    case JobResult::Failed:
    case JobResult::LaunchFailed:
        itemEnded(index, FileOutcome::Failed, statusText, failureCode(index, result));
        return;
    }
}

// Looks for a cause outside the file, such as a vanished source, a lost folder or a full disk,
// which a later run may not meet. Only if none is found is the file itself held to be at fault.
int CliRun::failureCode(int index, JobResult result) const
{
    const CliItem &item = m_items.at(index);
    // The tool could not be started at all. If the check names no missing tool, the cause may
    // pass, so a retry is advised.
    if (result == JobResult::LaunchFailed)
        return missingToolsSentence(m_tools.ffmpeg, m_tools.sox, m_tools.ffprobe).isEmpty() ? ExitRetry
                                                                                            : ExitToolsMissing;
    // A file that was there when the run began and is gone now may be back on a retry.
    for (const QString &source : item.sources) {
        if (m_existedAtStart.value(index) && !QFileInfo::exists(source))
            return ExitRetry;
    }
    // The folder may have gone during the run, for example with an unmounted drive.
    const QString folder = QFileInfo(item.destination).absolutePath();
    if (!QFileInfo(folder).isDir())
        return ExitRetry;
    // The system's own words, as the tool printed them.
    for (const char *transient : {"No space left on device", "Input/output error", "Stale file handle",
                                  "No such file or directory", "Disk quota exceeded"}) {
        if (m_lastToolMessage.contains(QLatin1String(transient)))
            return ExitRetry;
    }
    // Less than 1 MiB (1,048,576 bytes) free counts as full, even if the tool did not say so. The
    // work folder is checked as well, since it may be on another volume than the destination.
    for (const QString &place : {folder, m_tools.workFolder}) {
        const QStorageInfo storage(place);
        if (storage.isValid() && storage.bytesAvailable() < 1024 * 1024)
            return ExitRetry;
    }
    return ExitFileFailed;
}

void CliRun::itemEnded(int index, FileOutcome outcome, const QString &message, int code)
{
    m_progress.fileEnded(outcome, m_items.at(index).destination, message);
    m_worst = worse(m_worst, code);
    // release() empties m_job at once, so stop() no longer sees a job, while the object itself
    // lives until the event loop deletes it.
    if (m_job)
        m_job.release()->deleteLater();
    if (m_stopSignal) {
        end(128 + m_stopSignal);
        return;
    }
    // Queued rather than called, so that a long row of skipped files does not nest runItem() and
    // itemEnded() ever deeper on the stack.
    QTimer::singleShot(0, this, [this, index] { runItem(index + 1); });
}

void CliRun::stop(int signalNumber)
{
    // Only the first signal counts; a second one neither changes the exit code nor cancels again.
    if (m_stopSignal || m_ended)
        return;
    m_stopSignal = signalNumber;
    // The job ends as cancelled once its tool has stopped, and then the run ends.
    if (m_job && m_job->isRunning()) {
        // Returns without ending the run: the job's finished signal leads through jobEnded() to
        // itemEnded(), which sees m_stopSignal and calls end().
        m_job->cancel();
        return;
    }
    // With no job running, only a lookup or the prober can be at work. Both are told to cancel and
    // the run ends here without waiting for their results.
    m_lookup.cancel();
    if (m_prober)
        m_prober->cancel();
    end(128 + signalNumber);
}

void CliRun::end(int code)
{
    // A queued turn can still arrive after stop() has ended the run. This keeps it from cleaning
    // up or emitting finished() a second time.
    if (m_ended)
        return;
    m_ended = true;
    // The work folder is this run's own.
    if (!m_tools.workFolder.isEmpty()) {
        // Done before the signal, because its receiver may end the program.
        QDir(m_tools.workFolder).removeRecursively();
        removeWorkFolderIfEmpty(m_tools.workFolder);
    }
    emit finished(code);
}

} // namespace qor::cli
