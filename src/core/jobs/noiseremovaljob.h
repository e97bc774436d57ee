#pragma once

#include "core/jobs/jobrunner.h"

#include <QString>
#include <QStringList>

namespace qor {

// The noise job's five work files inside the work folder.
struct WorkFiles
{
    QString VideoTempFile;
    QString SoundTempFile;
    QString CleanSoundFile;
    QString NoiseSampleFile;
    QString NoiseProfileFile;

    static WorkFiles inFolder(const QString &tempDir, const QString &sourceExtension);
    QStringList paths() const; // in the order they are deleted
};

// Deletes the work files that exist; missing ones and empty paths are passed over.
void DeleteWorkFiles(const WorkFiles &files);

struct NoiseRemovalRequest
{
    bool audio = false;        // "Audio" selected: sox writes the destination from the source
    QString NoiseSource;
    QString NoiseDestination;
    QString noiseStart;        // tempoStartRuido, as typed
    QString noiseLength;       // tempoEndRuido, as typed: ffmpeg takes it as the sample's length
    QString removalValue;      // valorReducao, as typed
    QString VideoOptions;      // full form; only the video branch uses it
};

// Three steps for a sound file, six for a video.
QList<JobStep> noiseRemovalSteps(const QString &ffmpegProgram, const QString &soxProgram,
                                 const NoiseRemovalRequest &request, const WorkFiles &files);

// "<folder><name>_QorNR.wav" for a sound file, ".mp4" otherwise.
QString proposeNoiseDestination(const QString &source);

} // namespace qor
