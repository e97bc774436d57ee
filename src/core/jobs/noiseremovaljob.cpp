#include "core/jobs/noiseremovaljob.h"

#include "core/media/outputcontainer.h"

#include "core/jobs/chosencleaner.h"
#include "core/files/filekind.h"
#include "core/noise/noisestretch.h"
#include "core/jobs/keptstreams.h"
#include "core/jobs/picturecopy.h"
#include "core/jobs/recordingtags.h"
#include "core/files/samefile.h"
#include "core/jobs/soundworkfile.h"
#include "core/media/containercodecs.h"
#include "core/media/mainpicture.h"
#include "core/noise/noisefields.h"
#include "core/noise/noiselessstretch.h"
#include "core/noise/noiseprofile.h"

#include <QDir>
#include <QCoreApplication>
#include <algorithm>
#include <QFileInfo>

namespace qor {

// The sample is cut from the source, or from the work file where sox decoded the source.
static CommandLine cutNoiseSample(const QString &ffmpeg, const NoiseRemovalRequest &request,
                                  const WorkFiles &files, const MediaInfo &source)
{
    const NoiseArguments typed = noiseArguments(request.noiseStart, request.noiseEnd, request.removalValue);
    const NoiseFieldsCheck check = checkNoiseFields(request.noiseStart, request.noiseEnd, request.removalValue);
    // Fields ffmpeg will refuse go to it as typed, and it says what is wrong with them.
    const NoiseStretch stretch = check.ok() ? check.stretch : NoiseStretch{};
    return soundStretchCut(CommandLine(Tool::Ffmpeg, ffmpeg),
                           soxDecodesSound(source) ? files.soundTempFile : request.source, stretch.start,
                           stretch.end, files.noiseSampleFile, typed.noiseStart, typed.noiseEnd);
}

static CommandLine buildNoiseProfile(const QString &sox, const WorkFiles &files)
{
    return noiseProfileCommand(sox, files.noiseSampleFile, files.noiseProfileFile);
}

// With the work file's length known, silence after the sound keeps noisered from eating the
// sound's last part, and the cut after it gives back exactly the length that went in.
static CommandLine reduceNoise(const QString &sox, const QString &input, const QString &output,
                               const NoiseRemovalRequest &request, const WorkFiles &files, double length)
{
    // -S: sox prints how far it has got, which the window shows as the step's per cent.
    CommandLine command = CommandLine(Tool::Sox, sox)
                              .literal(QStringLiteral(" -S "))
                              .quoted(input)
                              .literal(QStringLiteral(" "))
                              .quoted(output);
    if (length > 0)
        command.literal(QStringLiteral(" pad 0 %1s").arg(NoiseredTailSamples));
    command.literal(QStringLiteral(" noisered "))
        .quoted(files.noiseProfileFile)
        .literal(QStringLiteral(" "))
        .value(removalValueToRun(request));
    if (length > 0)
        command.literal(QStringLiteral(" trim 0 %1").arg(QString::number(length, 'f', 6)));
    return command;
}

// The source's first sound track as a WAV work file. For a video the file starts where the
// source starts, silence filling what lies before the sound and any gap in it, so the cleaned
// sound lines up with the picture read from the source (screen recorders and some cameras start
// the picture and the sound apart; a WAV file cannot say where its sound starts).
// The work file keeps the source's precision (see workSoundCodec).
static CommandLine extractSound(const QString &ffmpeg, const QString &sox, const NoiseRemovalRequest &request,
                                const WorkFiles &files, const MediaInfo &source)
{
    if (soxDecodesSound(source))
        return soxDecodeCommand(sox, request.source, files.soundTempFile);
    CommandLine command = CommandLine(Tool::Ffmpeg, ffmpeg)
                              .literal((request.audio ? QString() : fileStartOrigin(source)) + QStringLiteral(" "))
                              .input(request.source)
                              .literal(QStringLiteral(" -map 0:a:0 "));
    if (!request.audio)
        command.literal(QStringLiteral("-af aresample=async=1:first_pts=0 "));
    if (const QString codec = workSoundCodec(source); !codec.isEmpty())
        command.literal(QStringLiteral("-c:a %1 ").arg(codec));
    return command.quoted(files.soundTempFile);
}

// Sound alone keeps the source's cover, chapters and tags where the kind holds them; the cleaned
// WAV knows none of them. Nothing to keep leaves the plain command.
static KeptStreams keptInSound(const NoiseRemovalRequest &request, const MediaInfo &source)
{
    return keptExtras(source, 1, request.destination, {0, true});
}

static bool soundKeepsSource(const MediaInfo &source)
{
    const bool covered = std::any_of(source.streams.begin(), source.streams.end(),
                                     [](const StreamInfo &stream) { return stream.attachedPicture; });
    // Tags muxers write on their own say nothing the result would miss.
    static const QStringList technical = {"major_brand", "minor_version", "compatible_brands", "encoder"};
    const bool described = std::any_of(source.tagNames.begin(), source.tagNames.end(), [](const QString &name) {
        return !technical.contains(name.toLower());
    });
    return source.readable && (described || source.chapters > 0 || covered);
}

static KeptStreams keptInVideo(const NoiseRemovalRequest &request, const MediaInfo &source)
{
    // Input 0 is the cleaned sound, input 1 the source. A resize's "-vf" would reach a copied cover.
    return keptStreams(source, 1, request.destination, 0, {1, !request.settings.resize});
}

QList<JobStep> noiseRemovalSteps(const QString &ffmpegProgram, const QString &soxProgram,
                                 const NoiseRemovalRequest &request, const WorkFiles &files, const MediaInfo &source,
                                 double workSeconds)
{
    // The sample runs from the typed start to the typed end.
    const NoiseFieldsCheck typed = checkNoiseFields(request.noiseStart, request.noiseEnd, request.removalValue);
    const ProgressHint sampleLength{ProgressHint::Total::LongestInput,
                                    typed.ok() ? std::optional(typed.stretch.length()) : std::nullopt};
    const auto workLength = [&](bool fromFileStart) {
        return workSeconds > 0 ? workSeconds : workSoundLength(source, fromFileStart);
    };
    const bool spectral = cleanerToRun(request) == Cleaner::Spectral;
    const JobStep extractStep{QCoreApplication::translate("qor::Jobs", "Extracting audio..."),
                              extractSound(ffmpegProgram, soxProgram, request, files, source)};
    const JobStep spectralStep{QCoreApplication::translate("qor::Jobs", "Cleaning audio..."),
                               spectralCleaningCommand(ffmpegProgram, request, files, source)};
    if (request.audio) {
        // sox writes no tags: into FLAC, which holds them, ffmpeg writes a tagged source's
        // cleaned sound (in its precision: 24-bit stays 24-bit).
        const bool tagsForFlac = outputContainer(request.destination).extension == QLatin1String(".flac")
            && soundKeepsSource(source);
        const bool soxWrites = !spectral && soxWritesSound(request.destination) && !tagsForFlac
            && (!files.wave64() || soxWritesLargeSound(request.destination));
        QList<JobStep> steps = {extractStep};
        if (spectral)
            steps.append(spectralStep);
        else
            steps.append({{QCoreApplication::translate("qor::Jobs", "Gererating sample..."),
                           cutNoiseSample(ffmpegProgram, request, files, source), sampleLength},
                          {QCoreApplication::translate("qor::Jobs", "Generating profile..."),
                           buildNoiseProfile(soxProgram, files)},
                          {QCoreApplication::translate("qor::Jobs", "Cleaning audio..."),
                           reduceNoise(soxProgram, files.soundTempFile,
                                       soxWrites ? request.destination : files.cleanSoundFile, request, files,
                                       workLength(false))}});
        if (!soxWrites) {
            CommandLine encode = CommandLine(Tool::Ffmpeg, ffmpegProgram)
                                     .literal(QStringLiteral(" "))
                                     .input(files.cleanSoundFile);
            if (soundKeepsSource(source)) {
                encode.literal(QStringLiteral(" "))
                    .input(request.source)
                    .literal(QStringLiteral(" -map 0:a"))
                    .append(keptInSound(request, source).extras)
                    .literal(QStringLiteral(" -map_metadata 1"))
                    .append(recordingTags(source, 1, request.destination, true).options);
            }
            encode.append(spectralWavPrecision(request, source));
            steps.append({QCoreApplication::translate("qor::Jobs", "Encoding audio..."),
                          encode.literal(largeResultOptions(request.destination, files.wave64()) + QStringLiteral(" "))
                              .quoted(request.destination)});
        }
        return steps;
    }
    const CommandLine joinSoundAndPicture = CommandLine(Tool::Ffmpeg, ffmpegProgram)
                                                .literal(QStringLiteral(" "))
                                                .input(files.cleanSoundFile)
                                                .literal(fileStartOrigin(source) + QStringLiteral(" "))
                                                .input(request.source)
                                                .literal(QStringLiteral(" -map "))
                                                .literal(mainPictureMap(source, 1))
                                                .append(keptInVideo(request, source).options)
                                                .literal(QStringLiteral(" -map_metadata 1"))
                                                .append(recordingTags(source, 1, request.destination, true).options)
                                                .literal(QStringLiteral(" "))
                                                .append(pictureOptions(request.keepPicture, request.settings,
                                                                       request.destination, source))
                                                .append(keptInVideo(request, source).extras)
                                                .literal(QStringLiteral(" "))
                                                .quoted(request.destination);
    const JobStep joinStep{QCoreApplication::translate("qor::Jobs", "Joining audio + video..."), joinSoundAndPicture};
    if (spectral)
        return {extractStep, spectralStep, joinStep};
    return {
        extractStep,
        {QCoreApplication::translate("qor::Jobs", "Generating sample..."),
         cutNoiseSample(ffmpegProgram, request, files, source), sampleLength},
        {QCoreApplication::translate("qor::Jobs", "Generating profile..."), buildNoiseProfile(soxProgram, files)},
        {QCoreApplication::translate("qor::Jobs", "Cleaning audio..."),
         reduceNoise(soxProgram, files.soundTempFile, files.cleanSoundFile, request, files, workLength(true))},
        joinStep,
    };
}

QStringList noiseRemovalLosses(const NoiseRemovalRequest &request, const MediaInfo &source)
{
    const QStringList tagsLost = recordingTags(source, 1, request.destination, true).lost;
    const QStringList notes = cleanerNotes(request);
    if (request.audio)
        return notes + keptInSound(request, source).lost + tagsLost;
    QStringList losses = notes + keptInVideo(request, source).lost + tagsLost;
    const QString picture = pictureNotKept(request.keepPicture, request.settings, request.destination, source);
    if (!picture.isEmpty())
        losses.insert(notes.size(), picture);
    if (!request.keepPicture || !picture.isEmpty()) {
        if (const QString fields = deinterlacedNote(request.settings, request.destination, source); !fields.isEmpty())
            losses.insert(notes.size(), fields);
    }
    return losses;
}

// The step that writes the result.
static QString resultStepMessage(const NoiseRemovalRequest &request)
{
    if (!request.audio)
        return QCoreApplication::translate("qor::Jobs", "Joining audio + video...");
    return soxWritesSound(request.destination) && cleanerToRun(request) == Cleaner::NoiseProfile
        ? QCoreApplication::translate("qor::Jobs", "Cleaning audio...")
        : QCoreApplication::translate("qor::Jobs", "Encoding audio...");
}

// The files as the tools get them: plain absolute paths.
static NoiseRemovalRequest withPaths(NoiseRemovalRequest request)
{
    request.source = inputPath(request.source);
    request.destination = destinationPath(request.destination, request.source);
    return request;
}

NoiseRemovalJob::NoiseRemovalJob(JobTools tools, NoiseRemovalRequest request, QObject *parent)
    : Job(std::move(tools), parent), m_request(withPaths(std::move(request))),
      m_files(WorkFiles::inFolder(this->tools().workFolder)),
      m_result(m_request.destination)
{
}

// Debian's ffmpeg decodes AMR phone sound but has no encoder for it: such a destination would
// fail only at the last step.
static QString soundDestinationProblem(const QString &destination)
{
    static const QStringList unwritable = {"amr", "awb", "3ga"};
    const QString extension = outputContainer(destination).extension.mid(1);
    if (!unwritable.contains(extension))
        return {};
    return QCoreApplication::translate("qor::Jobs",
                                       "The result cannot be saved as .%1: ffmpeg has no encoder for AMR phone "
                                       "sound. Save it as .wav, .m4a or .mp3 instead.")
        .arg(extension);
}

std::function<QString()> NoiseRemovalJob::refusalCheck() const
{
    // Copies: the check runs on a thread of its own, and may outlive the job.
    return [tools = tools(), request = m_request] {
        if (const QString missing = probeProblem(tools); !missing.isEmpty())
            return missing;
        if (const NoiseFieldsCheck typed = checkNoiseFields(request.noiseStart, request.noiseEnd, request.removalValue);
            !typed.ok())
            return typed.message;
        if (const QString problem = jobFilesProblem({request.source}, request.destination, tools.workFolder);
            !problem.isEmpty())
            return problem;
        if (const QString left = leftAsItIs(request); !left.isEmpty())
            return left;
        if (request.audio)
            return soundDestinationProblem(request.destination);
        return destinationContainerProblem(request.settings, request.destination);
    };
}

void NoiseRemovalJob::begin()
{
    // Stale work files of an earlier run go first, on the prepare's thread.
    prepareResult(m_result, resultStepMessage(m_request), [this] { readSource(); },
                  [files = m_files] { deleteStaleWorkFiles(files); });
}

void NoiseRemovalJob::readSource()
{
    probe(m_request.source, [this](const MediaInfo &source) {
        if (refuseUnreadableSource(source))
            return;
        // ffmpeg would only fail in the first step, asking for a '?' after the map.
        if (source.readable && !source.hasAudio()) {
            fail(QCoreApplication::translate("qor::Jobs", "\"%1\" has no sound to clean.")
                     .arg(QFileInfo(m_request.source).fileName()));
            return;
        }
        // A stretch that is not one, or lies outside the recording, would profile the wrong sound.
        const NoiseFieldsCheck typed = checkNoiseFields(m_request.noiseStart, m_request.noiseEnd,
                                                        m_request.removalValue, source.readable ? source.duration : 0);
        if (!typed.ok()) {
            fail(typed.message);
            return;
        }
        checkStretchHoldsNoise(typed.stretch, [this, source](std::optional<double> stretchDb) {
            m_request.stretchDb = stretchDb;
            startSteps(source);
        });
    });
}

void NoiseRemovalJob::startSteps(const MediaInfo &source)
{
    NoiseRemovalRequest request = m_request;
    request.destination = m_result.path();
    const double stretch = checkNoiseFields(m_request.noiseStart, m_request.noiseEnd, m_request.removalValue)
                               .stretch.length();
    m_files = m_files.sizedFor(source, !m_request.audio, stretch);
    const QString tooLarge = largeSoundProblem(m_request.destination, m_request.audio && m_files.wave64());
    if (!tooLarge.isEmpty())
        return fail(tooLarge);
    const QList<JobStep> steps = noiseRemovalSteps(tools().ffmpeg, tools().sox, request, m_files, source);
    setStepCount(int(steps.size()));
    runStep(steps.first(), [this, source, firstStep = steps.first().statusMessage] {
        // The step's own message stays while the work file is read.
        probe(m_files.soundTempFile, [this, source](const MediaInfo &workFile) { continueAfterWorkFile(source, workFile); },
              firstStep);
    });
}

void NoiseRemovalJob::continueAfterWorkFile(const MediaInfo &source, const MediaInfo &workFile)
{
    NoiseRemovalRequest request = m_request;
    request.destination = m_result.path();
    // What was decoded, not the container's figure: gaps in the time stamps, a length guessed
    // from the bit rate (MP3, AAC, AMR) or a sound track said to be shorter than it is would
    // otherwise cut the cleaned sound or fail a sound result that is whole.
    const double workSeconds = workFile.readable ? workFile.duration : -1;
    // A stretch inside a length the container only guessed may lie past the sound that is there.
    if (const NoiseFieldsCheck typed =
            checkNoiseFields(m_request.noiseStart, m_request.noiseEnd, m_request.removalValue, workSeconds);
        !typed.ok()) {
        fail(typed.message);
        return;
    }
    const QList<JobStep> steps =
        noiseRemovalSteps(tools().ffmpeg, tools().sox, request, m_files, source, workSeconds);
    // A picture may run on past the sound: a video is judged against the whole source.
    const double expectedSeconds = m_request.audio && workSeconds > 0 ? workSeconds : source.duration;
    const ResultExpectation expected{expectedSeconds, QCoreApplication::translate("qor::Jobs", "the recording"),
                                     !m_request.audio && source.hasVideo(), true};
    const QString lastStep = steps.last().statusMessage;
    const QString done = doneText(noiseRemovalLosses(request, source));
    runSteps(steps.mid(1), [this, expected, lastStep, done] { saveResult(m_result, lastStep, expected, done); });
}

void NoiseRemovalJob::checkStretchHoldsNoise(const NoiseStretch &stretch,
                                             std::function<void(std::optional<double>)> next)
{
    // A source ffmpeg cannot measure goes on: its own step says what is wrong with it.
    runQuietly(measureStretchCommand(tools().ffmpeg, m_request.source, stretch),
               [this, stretch, next](const ToolOutcome &outcome, const QByteArray &output) {
                   if (outcome.kind == ToolOutcome::Kind::GaveNoAnswer) {
                       fail(readingFailureMessage(m_request.source, outcome.describe(toolName(Tool::Ffmpeg))));
                       return;
                   }
                   const auto level = measuredStretchDb(output);
                   const QString problem =
                       level ? noiselessStretchProblem(stretch, *level, m_request.pausesDb) : QString();
                   if (!problem.isEmpty())
                       fail(problem);
                   else
                       next(level);
               });
}

std::function<void()> NoiseRemovalJob::cleanUp(JobResult)
{
    // Also after a failure or a cancel: nothing half-done is left in the work folder.
    return [files = m_request.deleteWorkFiles ? m_files : WorkFiles(), result = letGo(m_result)] {
        deleteWorkFiles(files);
        if (result)
            result();
    };
}

} // namespace qor
