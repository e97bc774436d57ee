/*
 * Makes a short cleaned piece of the recording and plays it, so that a removal value can be heard
 * before the job runs. commands() lays out the tool runs as a list; start() stores it, and
 * runNext() takes one command at a time, each run's end starting the next until the list is empty
 * and finish() plays the result. The step number advances along with the list and tells which
 * command is running. A new start, a stop or the destructor drops the run in progress first.
 */
#include "core/noise/noisepreview.h"

#include "core/process/toolrun.h"
#include "core/noise/noiseprofile.h"
#include "core/noise/spectralcleaning.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <algorithm>

namespace qor {

namespace {

// Translated when a step starts: the translator is installed after static initialisation. The
// spectral cleaner skips the profile.
QString stepDescription(int step, bool spectral)
{
    // The spectral list has three commands, so its steps 0, 1, 2 take descriptions 0, 2, 3.
    if (spectral && step >= 1)
        ++step;
    static const char *const descriptions[] = {
        QT_TRANSLATE_NOOP("qor::NoisePreview", "Cutting the noise sample\u2026"),
        QT_TRANSLATE_NOOP("qor::NoisePreview", "Building the noise profile\u2026"),
        QT_TRANSLATE_NOOP("qor::NoisePreview", "Cutting the seconds to preview\u2026"),
        QT_TRANSLATE_NOOP("qor::NoisePreview", "Cleaning the preview\u2026"),
    };
    if (step < 0 || step >= int(std::size(descriptions)))
        return {};
    return QCoreApplication::translate("qor::NoisePreview", descriptions[step]);
}

// ffmpeg's word for a cut that holds nothing.
bool saysEmptyOutput(const QByteArray &output)
{
    // ffmpeg says this as a warning, so the cuts must run at -loglevel warning or louder for it to
    // be seen.
    return output.contains("Output file is empty");
}

} // namespace

PreviewFiles PreviewFiles::inFolder(const QString &workFolder)
{
    const QDir folder(workFolder);
    return {folder.filePath(QStringLiteral("preview-sample.wav")),
            folder.filePath(QStringLiteral("preview-profile.prof")),
            folder.filePath(QStringLiteral("preview-cut.wav")),
            folder.filePath(QStringLiteral("preview.wav"))};
}

// removeWorkFiles() deletes what is listed here: a new work file has to be added, or it stays on
// the disk.
QStringList PreviewFiles::paths() const
{
    return {sample, profile, cut, preview};
}

NoisePreview::NoisePreview(QString ffmpegProgram, QString soxProgram, const QString &workFolder,
                           std::unique_ptr<SoundPlayer> player, QObject *parent)
    : QObject(parent), m_ffmpeg(std::move(ffmpegProgram)), m_sox(std::move(soxProgram)),
      m_files(PreviewFiles::inFolder(workFolder)), m_player(std::move(player)), m_runs(processToolRuns())
{
}

NoisePreview::~NoisePreview()
{
    // The run goes first and the player stops next, so that neither still uses the files when they
    // are deleted.
    abandonRun();
    if (m_player)
        m_player->stop();
    removeWorkFiles(false);
}

// Starts right after the noise stretch if a whole cut fits there or the recording's length is
// unknown (0 or less). Otherwise it moves back: with a stretch ending at 58 s of 60 s and a cut
// longer than 2 s, it starts at 60 - CutSeconds, or at 0 in a recording shorter than the cut.
double NoisePreview::previewStart(const NoiseStretch &stretch, double recordingSeconds)
{
    if (recordingSeconds <= 0 || stretch.end + CutSeconds <= recordingSeconds)
        return stretch.end;
    return std::max(0.0, recordingSeconds - CutSeconds);
}

QList<CommandLine> NoisePreview::commands(const QString &ffmpegProgram, const QString &soxProgram,
                                          const PreviewRequest &request, const PreviewFiles &files)
{
    // Cut as the job cuts its sample, so that the preview hears what the job will clean, and as
    // quickly from late in a long video as from its start.
    const QString quietFfmpeg = QStringLiteral(" -nostdin -y -hide_banner -loglevel warning");
    const auto cut = [&](double start, double end, const QString &output) {
        return soundStretchCut(CommandLine(Tool::Ffmpeg, ffmpegProgram).literal(quietFfmpeg), request.source, start,
                               end, output, formatFieldTime(start), formatFieldTime(end));
    };
    const CommandLine cutSample = cut(request.stretch.start, request.stretch.end, files.sample);
    const CommandLine profile = noiseProfileCommand(soxProgram, files.sample, files.profile);
    const double previewFrom = previewStart(request.stretch, request.recordingSeconds);
    const CommandLine cutPreview = cut(previewFrom, previewFrom + CutSeconds, files.cut);
    if (request.cleaner == Cleaner::Spectral) {
        SpectralCleaning cleaning = SpectralCleaning::fromStretch(request.stretchDb, request.removalValue);
        cleaning.sampled = request.steadyNoise;
        // ffmpeg numbers its inputs in this order: the noise sample is input 0, the cut to clean
        // is input 1.
        const CommandLine spectral = CommandLine(Tool::Ffmpeg, ffmpegProgram)
                                         .literal(quietFfmpeg + QStringLiteral(" "))
                                         .input(files.sample)
                                         .literal(QStringLiteral(" "))
                                         .input(files.cut)
                                         .literal(QStringLiteral(" -filter_complex "))
                                         .quoted(spectralFilterWithSample(cleaning, request.stretch.length(), Seconds))
                                         .literal(QStringLiteral(" "))
                                         .quoted(files.preview);
        // runNext() knows the cut for the preview by its place, 1 here and 2 in the sox list; a
        // change of order has to be made there and in stepDescription() too.
        return {cutSample, cutPreview, spectral};
    }
    // The trim comes after noisered, so that sox cleans from the whole cut and shortens it
    // afterwards. QString::number() writes a decimal point in any language, as sox needs: 0.15,
    // not 0,15.
    const CommandLine clean = CommandLine(Tool::Sox, soxProgram)
                                  .literal(QStringLiteral(" "))
                                  .quoted(files.cut)
                                  .literal(QStringLiteral(" "))
                                  .quoted(files.preview)
                                  .literal(QStringLiteral(" noisered "))
                                  .quoted(files.profile)
                                  .literal(QStringLiteral(" "))
                                  .value(QString::number(request.removalValue))
                                  .literal(QStringLiteral(" trim 0 "))
                                  .value(QString::number(Seconds));
    return {cutSample, profile, cutPreview, clean};
}

void NoisePreview::start(const PreviewRequest &request)
{
    // Read before the old run is dropped: a restart while busy sends no second busyChanged(true).
    const bool wasBusy = isBusy();
    abandonRun();
    if (m_player)
        m_player->stop();
    removeWorkFiles(false);
    m_pending = commands(m_ffmpeg, m_sox, request, m_files);
    m_spectral = request.cleaner == Cleaner::Spectral;
    m_step = 0;
    if (!wasBusy)
        emit busyChanged(true);
    runNext();
}

void NoisePreview::stop()
{
    // The work files stay where they are until the next start() or the destructor.
    const bool wasBusy = isBusy();
    abandonRun();
    m_pending.clear();
    if (m_player)
        m_player->stop();
    if (wasBusy)
        emit busyChanged(false);
}

void NoisePreview::abandonRun()
{
    if (!m_run)
        return;
    // Killed at once; its end is no longer this preview's business.
    m_run->disconnect(this);
    m_run.reset();
}

void NoisePreview::runNext()
{
    if (m_pending.isEmpty()) {
        finish();
        return;
    }
    emit stepStarted(stepDescription(m_step, m_spectral));
    // Emptied for each step, so that a warning from an earlier cut is not taken for this one's.
    m_output.clear();
    m_run = m_runs(m_pending.takeFirst());
    connect(m_run.get(), &ToolRun::output, this, [this](const QByteArray &chunk) {
        // Only the cut's word about an empty output is looked for: the end is enough.
        m_output = (m_output + chunk).right(64 * 1024);
    });
    connect(m_run.get(), &ToolRun::ended, this, [this](const ToolOutcome &) {
        // sox's "FAIL" counts even when sox exited with 0, as in the job.
        const QString reason = runFailureReason(*m_run);
        // The run is deleted later: this is its own signal.
        m_run.release()->deleteLater();
        // ffmpeg can exit with 0 although the cut came out empty, so its text is checked as well.
        // An empty noise sample, at step 0, does not count here: the message below would be wrong
        // for it.
        const bool emptyCut = m_step == (m_spectral ? 1 : 2) && saysEmptyOutput(m_output);
        if (!reason.isEmpty() || emptyCut) {
            // The steps left would read files that this one did not make.
            m_pending.clear();
            removeWorkFiles(false);
            emit busyChanged(false);
            // Tested before the general failure, so that the plainer message wins when both apply.
            if (emptyCut) {
                emit failed(QCoreApplication::translate(
                    "qor::NoisePreview", "Nothing of the recording follows the noise stretch to preview."));
                return;
            }
            emit failed(
                QCoreApplication::translate("qor::NoisePreview", "The preview could not be made: %1").arg(reason));
            return;
        }
        ++m_step;
        runNext();
    });
    // Started after both connections are made, so that no output or early end is missed.
    m_run->start();
}

void NoisePreview::finish()
{
    // The preview itself stays, for the player and for whoever receives ready(); the next start()
    // deletes it.
    removeWorkFiles(true);
    emit busyChanged(false);
    if (m_player)
        m_player->play(m_files.preview);
    emit ready(m_files.preview);
}

void NoisePreview::removeWorkFiles(bool keepPreview) const
{
    for (const QString &path : m_files.paths()) {
        if (keepPreview && path == m_files.preview)
            continue;
        // A file that was not made yet is no trouble: remove() just returns false.
        QFile::remove(path);
    }
}

} // namespace qor
