#pragma once

#include "core/commandline.h"
#include "core/jobs/job.h"
#include "core/jobs/pendingresult.h"

#include <QString>
#include <QStringList>

namespace qor {

// The noise job's five work files inside the work folder.
struct WorkFiles
{
    QString videoTempFile;
    QString soundTempFile;
    QString cleanSoundFile;
    QString noiseSampleFile;
    QString noiseProfileFile;

    // The picture's work file keeps the source's extension, so ffmpeg copies it into the same
    // kind of container; a source without one gets Matroska, which holds any codec.
    static WorkFiles inFolder(const QString &tempDir, const QString &sourceExtension);
    QStringList paths() const; // in the order they are deleted
};

// Deletes the work files that exist; missing ones and empty paths are passed over.
void deleteWorkFiles(const WorkFiles &files);

struct NoiseRemovalRequest
{
    bool audio = false;        // "Audio" selected: sox writes the destination from the source
    QString source;
    QString destination;
    QString noiseStart;        // as typed
    QString noiseEnd;          // as typed: where the noise-only stretch ends
    QString removalValue;      // as typed
    CommandLine videoOptions{Tool::Ffmpeg, QString()}; // full form; only the video branch uses it
    bool deleteWorkFiles = true;
};

// Three steps for a sound file, six for a video.
QList<JobStep> noiseRemovalSteps(const QString &ffmpegProgram, const QString &soxProgram,
                                 const NoiseRemovalRequest &request, const WorkFiles &files);

// "<folder><name>_QorNR.wav" for a sound file, ".mp4" otherwise.
QString proposeNoiseDestination(const QString &source);

// Cuts a noise-only sample, makes a noise profile of it with sox and takes that noise out of
// the whole recording; for a video, the cleaned sound is put back with the picture.
class NoiseRemovalJob : public Job
{
    Q_OBJECT
public:
    NoiseRemovalJob(JobTools tools, NoiseRemovalRequest request, QObject *parent = nullptr);

    QString refusal() const override;

protected:
    void begin() override;
    void cleanUp(JobResult result) override;

private:
    NoiseRemovalRequest m_request;
    WorkFiles m_files;
    PendingResult m_result;
};

} // namespace qor
