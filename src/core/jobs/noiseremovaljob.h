#pragma once

#include "core/process/commandline.h"
#include "core/media/encodingsettings.h"
#include "core/jobs/job.h"
#include "core/jobs/pendingresult.h"
#include "core/jobs/soundworkfile.h"
#include "core/noise/noisestretch.h"
#include "core/noise/removalsuggestion.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace qor {

struct NoiseRemovalRequest
{
    bool audio = false;        // "Audio" selected: the result is the cleaned sound alone
    QString source;
    QString destination;
    QString noiseStart;        // as typed
    QString noiseEnd;          // as typed: where the noise-only stretch ends
    QString removalValue;      // as typed
    EncodingSettings settings; // the common options; only the video branch uses them
    bool deleteWorkFiles = true;
    bool keepPicture = false;          // "Keep the original picture (no re-encoding)"
    std::optional<double> pausesDb = std::nullopt; // the level of the recording's pauses, when the page knows it
    // "Cleaner": the noise profile (sox, the default), the spectral cleaner (ffmpeg's afftdn) or
    // Automatic, which follows the suggestion (the noise profile at the typed value without one).
    Cleaner cleaner = Cleaner::NoiseProfile;
    std::optional<CleaningSuggestion> suggestion = std::nullopt; // what the page suggested, when it knows
    // The marked stretch's RMS level, dBFS, which the job measures before its steps: the spectral
    // cleaner's noise floor.
    std::optional<double> stretchDb = std::nullopt;
};

// The steps. ffmpeg decodes the source's first sound track into a WAV work file, whatever its
// format, and sox cleans that. A sound file: four steps, five when ffmpeg encodes the result.
// The spectral cleaner needs no sample and no profile: ffmpeg cleans the work file into the
// clean work file, which ffmpeg then encodes or puts back with the picture (see chosencleaner.h).
// A video: five; the picture, the other sound tracks and the subtitles come from the source
// itself in the last step, where the destination's kind of file can hold them (see source).
// The source as ffprobe read it; an unreadable one keeps the picture and the cleaned sound alone.
// workSeconds is the work file's length once it is made (-1 before): sox's cleaning gives back
// exactly that length.
QList<JobStep> noiseRemovalSteps(const QString &ffmpegProgram, const QString &soxProgram,
                                 const NoiseRemovalRequest &request, const WorkFiles &files,
                                 const MediaInfo &source = {}, double workSeconds = -1);

// What the destination could not hold of the source, for the status after "Done!".
QStringList noiseRemovalLosses(const NoiseRemovalRequest &request, const MediaInfo &source);

// "<folder><name>_QorNR.wav" for a sound file, ".mp4" otherwise; without audio given, a sound
// file is one with a sound-only extension.
QString proposeNoiseDestination(const QString &source);
QString proposeNoiseDestination(const QString &source, bool audio);

// Whether the page's "Audio" is chosen for a source: a file ffprobe read sound in is sound alone
// when it holds no picture; any other is judged by its extension.
bool noiseResultIsAudio(const QString &source, const MediaInfo &info);

// Cuts a noise-only sample, makes a noise profile of it with sox and takes that noise out of
// the whole recording; for a video, the cleaned sound is put back with the picture.
class NoiseRemovalJob : public Job
{
    Q_OBJECT
public:
    NoiseRemovalJob(JobTools tools, NoiseRemovalRequest request, QObject *parent = nullptr);

    std::function<QString()> refusalCheck() const override;
    QString destination() const override { return m_request.destination; }

protected:
    void begin() override;
    std::function<void()> cleanUp(JobResult result) override;

private:
    // Reads the source and checks the stretch against it, once the result is prepared.
    void readSource();
    // Measures the stretch and refuses one that holds no noise; then next, with its level when known.
    void checkStretchHoldsNoise(const NoiseStretch &stretch, std::function<void(std::optional<double>)> next);
    // The first step makes the work file; the others run once its length is read.
    void startSteps(const MediaInfo &source);
    void continueAfterWorkFile(const MediaInfo &source, const MediaInfo &workFile);

    NoiseRemovalRequest m_request;
    WorkFiles m_files;
    PendingResult m_result;
};

} // namespace qor
