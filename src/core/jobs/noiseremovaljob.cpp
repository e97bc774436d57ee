#include "core/jobs/noiseremovaljob.h"

#include "core/jobs/filenameparts.h"

#include <QFile>

namespace qor {

WorkFiles WorkFiles::inFolder(const QString &tempDir, const QString &sourceExtension)
{
    return {tempDir + QStringLiteral("vidtemp") + sourceExtension,
            tempDir + QStringLiteral("somtemp.wav"),
            tempDir + QStringLiteral("somtemplimpo.wav"),
            tempDir + QStringLiteral("somRuido.wav"),
            tempDir + QStringLiteral("somRuidoPerfil.prof")};
}

QStringList WorkFiles::paths() const
{
    return {VideoTempFile, SoundTempFile, CleanSoundFile, NoiseSampleFile, NoiseProfileFile};
}

void DeleteWorkFiles(const WorkFiles &files)
{
    for (const QString &path : files.paths()) {
        if (!path.isEmpty() && QFile::exists(path))
            QFile::remove(path);
    }
}

static CommandLine cutNoiseSample(const QString &ffmpeg, const NoiseRemovalRequest &request,
                                  const WorkFiles &files)
{
    return CommandLine(Tool::Ffmpeg, ffmpeg)
        .literal(QStringLiteral(" -i "))
        .quoted(request.NoiseSource)
        .literal(QStringLiteral(" -vn -ss "))
        .value(request.noiseStart)
        .literal(QStringLiteral(" -t "))
        .value(request.noiseLength)
        .literal(QStringLiteral(" "))
        .quoted(files.NoiseSampleFile);
}

static CommandLine buildNoiseProfile(const QString &sox, const WorkFiles &files)
{
    return CommandLine(Tool::Sox, sox)
        .literal(QStringLiteral(" "))
        .quoted(files.NoiseSampleFile)
        .literal(QStringLiteral(" -n noiseprof "))
        .quoted(files.NoiseProfileFile);
}

static CommandLine reduceNoise(const QString &sox, const QString &input, const QString &output,
                               const NoiseRemovalRequest &request, const WorkFiles &files)
{
    return CommandLine(Tool::Sox, sox)
        .literal(QStringLiteral(" "))
        .quoted(input)
        .literal(QStringLiteral(" "))
        .quoted(output)
        .literal(QStringLiteral(" noisered "))
        .quoted(files.NoiseProfileFile)
        .literal(QStringLiteral(" "))
        .value(request.removalValue);
}

QList<JobStep> noiseRemovalSteps(const QString &ffmpegProgram, const QString &soxProgram,
                                 const NoiseRemovalRequest &request, const WorkFiles &files)
{
    // The sample is as long as the time typed after "-t".
    const ProgressHint sampleLength{ProgressHint::Total::LongestInput, parseFfmpegTime(request.noiseLength)};
    if (request.audio) {
        return {
            {QStringLiteral("Gererating sample..."), cutNoiseSample(ffmpegProgram, request, files), sampleLength},
            {QStringLiteral("Generating profile..."), buildNoiseProfile(soxProgram, files)},
            {QStringLiteral("Cleaning audio..."),
             reduceNoise(soxProgram, request.NoiseSource, request.NoiseDestination, request, files)},
        };
    }
    const CommandLine copyPicture = CommandLine(Tool::Ffmpeg, ffmpegProgram)
                                        .literal(QStringLiteral(" -i "))
                                        .quoted(request.NoiseSource)
                                        .literal(QStringLiteral(" -an -vcodec copy "))
                                        .quoted(files.VideoTempFile);
    const CommandLine extractSound = CommandLine(Tool::Ffmpeg, ffmpegProgram)
                                         .literal(QStringLiteral(" -i "))
                                         .quoted(request.NoiseSource)
                                         .literal(QStringLiteral(" "))
                                         .quoted(files.SoundTempFile);
    const CommandLine joinSoundAndPicture = CommandLine(Tool::Ffmpeg, ffmpegProgram)
                                                .literal(QStringLiteral(" -i "))
                                                .quoted(files.CleanSoundFile)
                                                .literal(QStringLiteral(" -i "))
                                                .quoted(files.VideoTempFile)
                                                .literal(QStringLiteral(" "))
                                                .value(request.VideoOptions)
                                                .literal(QStringLiteral(" "))
                                                .quoted(request.NoiseDestination);
    return {
        {QStringLiteral("Extracting video..."), copyPicture},
        {QStringLiteral("Extracting audio..."), extractSound},
        {QStringLiteral("Generating sample..."), cutNoiseSample(ffmpegProgram, request, files), sampleLength},
        {QStringLiteral("Generating profile..."), buildNoiseProfile(soxProgram, files)},
        {QStringLiteral("Cleaning audio..."),
         reduceNoise(soxProgram, files.SoundTempFile, files.CleanSoundFile, request, files)},
        {QStringLiteral("Joining audio + video..."), joinSoundAndPicture},
    };
}

QString proposeNoiseDestination(const QString &source)
{
    return folderPart(source) + bareName(source) + QStringLiteral("_QorNR")
        + (IsAudioFile(source) ? QStringLiteral(".wav") : QStringLiteral(".mp4"));
}

} // namespace qor
