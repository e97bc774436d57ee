#include "core/jobs/noiseremovaljob.h"

#include "core/jobs/samefile.h"
#include "core/jobs/filenameparts.h"
#include "core/noisestretch.h"

#include <QFile>

namespace qor {

WorkFiles WorkFiles::inFolder(const QString &tempDir, const QString &sourceExtension)
{
    const QString pictureExtension =
        sourceExtension.size() > 1 ? sourceExtension : QStringLiteral(".mkv"); // "" or a lone "."
    return {tempDir + QStringLiteral("vidtemp") + pictureExtension,
            tempDir + QStringLiteral("somtemp.wav"),
            tempDir + QStringLiteral("somtemplimpo.wav"),
            tempDir + QStringLiteral("somRuido.wav"),
            tempDir + QStringLiteral("somRuidoPerfil.prof")};
}

QStringList WorkFiles::paths() const
{
    return {videoTempFile, soundTempFile, cleanSoundFile, noiseSampleFile, noiseProfileFile};
}

void deleteWorkFiles(const WorkFiles &files)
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
        .quoted(request.source)
        .literal(QStringLiteral(" -vn -ss "))
        .value(request.noiseStart)
        .literal(QStringLiteral(" -to "))
        .value(request.noiseEnd)
        .literal(QStringLiteral(" "))
        .quoted(files.noiseSampleFile);
}

static CommandLine buildNoiseProfile(const QString &sox, const WorkFiles &files)
{
    return CommandLine(Tool::Sox, sox)
        .literal(QStringLiteral(" "))
        .quoted(files.noiseSampleFile)
        .literal(QStringLiteral(" -n noiseprof "))
        .quoted(files.noiseProfileFile);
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
        .quoted(files.noiseProfileFile)
        .literal(QStringLiteral(" "))
        .value(request.removalValue);
}

QList<JobStep> noiseRemovalSteps(const QString &ffmpegProgram, const QString &soxProgram,
                                 const NoiseRemovalRequest &request, const WorkFiles &files)
{
    // The sample runs from the typed start to the typed end.
    const auto start = parseFfmpegTime(request.noiseStart);
    const auto end = parseFfmpegTime(request.noiseEnd);
    const ProgressHint sampleLength{ProgressHint::Total::LongestInput,
                                    start && end && *end > *start ? std::optional(*end - *start) : std::nullopt};
    if (request.audio) {
        return {
            {QStringLiteral("Gererating sample..."), cutNoiseSample(ffmpegProgram, request, files), sampleLength},
            {QStringLiteral("Generating profile..."), buildNoiseProfile(soxProgram, files)},
            {QStringLiteral("Cleaning audio..."),
             reduceNoise(soxProgram, request.source, request.destination, request, files)},
        };
    }
    const CommandLine copyPicture = CommandLine(Tool::Ffmpeg, ffmpegProgram)
                                        .literal(QStringLiteral(" -i "))
                                        .quoted(request.source)
                                        .literal(QStringLiteral(" -an -vcodec copy "))
                                        .quoted(files.videoTempFile);
    const CommandLine extractSound = CommandLine(Tool::Ffmpeg, ffmpegProgram)
                                         .literal(QStringLiteral(" -i "))
                                         .quoted(request.source)
                                         .literal(QStringLiteral(" "))
                                         .quoted(files.soundTempFile);
    const CommandLine joinSoundAndPicture = CommandLine(Tool::Ffmpeg, ffmpegProgram)
                                                .literal(QStringLiteral(" -i "))
                                                .quoted(files.cleanSoundFile)
                                                .literal(QStringLiteral(" -i "))
                                                .quoted(files.videoTempFile)
                                                .literal(QStringLiteral(" "))
                                                .append(request.videoOptions)
                                                .literal(QStringLiteral(" "))
                                                .quoted(request.destination);
    return {
        {QStringLiteral("Extracting video..."), copyPicture},
        {QStringLiteral("Extracting audio..."), extractSound},
        {QStringLiteral("Generating sample..."), cutNoiseSample(ffmpegProgram, request, files), sampleLength},
        {QStringLiteral("Generating profile..."), buildNoiseProfile(soxProgram, files)},
        {QStringLiteral("Cleaning audio..."),
         reduceNoise(soxProgram, files.soundTempFile, files.cleanSoundFile, request, files)},
        {QStringLiteral("Joining audio + video..."), joinSoundAndPicture},
    };
}

QString proposeNoiseDestination(const QString &source)
{
    return folderPart(source) + bareName(source) + QStringLiteral("_QorNR")
        + (IsAudioFile(source) ? QStringLiteral(".wav") : QStringLiteral(".mp4"));
}

NoiseRemovalJob::NoiseRemovalJob(JobTools tools, NoiseRemovalRequest request, QObject *parent)
    : Job(std::move(tools), parent), m_request(std::move(request)),
      m_files(WorkFiles::inFolder(this->tools().workFolder, fileExtension(m_request.source))),
      m_result(m_request.destination)
{
}

QString NoiseRemovalJob::refusal() const
{
    return destinationProblem(m_request.destination, {m_request.source}, tools().workFolder);
}

void NoiseRemovalJob::begin()
{
    // Stale work files of an earlier run would make ffmpeg ask before writing over them.
    deleteWorkFiles(m_files);
    QString error;
    if (!m_result.prepare(&error)) {
        fail(stepFailureMessage(m_request.audio ? QStringLiteral("Cleaning audio...")
                                                : QStringLiteral("Joining audio + video..."),
                                error));
        return;
    }
    probe(m_request.source, [this](const MediaInfo &source) {
        // A stretch that is not one, or lies outside the recording, would profile the wrong sound.
        const NoiseStretchCheck stretch =
            checkNoiseStretch(m_request.noiseStart, m_request.noiseEnd, source.readable ? source.duration : 0);
        if (!stretch.ok()) {
            fail(stretch.message);
            return;
        }
        NoiseRemovalRequest request = m_request;
        request.destination = m_result.path();
        const QList<JobStep> steps = noiseRemovalSteps(tools().ffmpeg, tools().sox, request, m_files);
        setStepCount(int(steps.size()));
        const ResultExpectation expected{source.duration, QStringLiteral("the recording"),
                                         !m_request.audio && source.hasVideo(), true};
        const QString lastStep = steps.last().statusMessage;
        runSteps(steps, [this, expected, lastStep] { saveResult(m_result, lastStep, expected); });
    });
}

void NoiseRemovalJob::cleanUp(JobResult)
{
    // Also after a failure or a cancel: nothing half-done is left in the work folder.
    if (m_request.deleteWorkFiles)
        deleteWorkFiles(m_files);
    m_result.discard();
}

} // namespace qor
