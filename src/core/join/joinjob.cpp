#include "core/join/joinjob.h"

#include "core/media/containercodecs.h"
#include "core/files/filekind.h"
#include "core/files/samefile.h"
#include "core/jobs/keptstreams.h"
#include "core/jobs/watermarkjob.h"

#include <QCoreApplication>
#include <QFile>

namespace qor {

QString joinTempFile(const QString &tempDir)
{
    return tempDir + QStringLiteral("videoJoinadoTemp.mp4");
}

JobStep unprobedJoinStep(const QString &ffmpegProgram, const QStringList &videos, const QString &output, bool watermarkPass,
                         const CommandLine &videoOptions)
{
    return {QCoreApplication::translate("qor::Jobs", "Joining videos..."),
            concatFilterJoinCommand(ffmpegProgram, videos, output, watermarkPass, videoOptions),
            {ProgressHint::Total::SumOfInputs, std::nullopt}};
}

// The files as the tools get them: plain absolute paths.
static JoinRequest withPaths(JoinRequest request)
{
    for (QString &video : request.videos)
        video = inputPath(video);
    if (!request.watermarkImage.isEmpty())
        request.watermarkImage = inputPath(request.watermarkImage);
    request.destination = destinationPath(request.destination, request.videos.value(0));
    return request;
}

JoinJob::JoinJob(JobTools tools, JoinRequest request, QObject *parent)
    : Job(std::move(tools), parent), m_request(withPaths(std::move(request))), m_result(m_request.destination)
{
}

std::function<QString()> JoinJob::refusalCheck() const
{
    // Copies: the check runs on a thread of its own, and may outlive the job.
    return [tools = tools(), request = m_request] {
        if (const QString missing = probeProblem(tools); !missing.isEmpty())
            return missing;
        QStringList inputs = request.videos;
        if (!request.watermarkImage.isEmpty())
            inputs.append(request.watermarkImage);
        if (const QString problem = jobFilesProblem(inputs, request.destination, tools.workFolder); !problem.isEmpty())
            return problem;
        return destinationContainerProblem(request.settings, request.destination);
    };
}

void JoinJob::begin()
{
    // The sound-starts read names the prepared result: it starts once the result is.
    prepareResult(m_result, QCoreApplication::translate("qor::Jobs", "Joining videos..."), [this] {
        probeClips();
        readSoundStarts();
    });
}

void JoinJob::probeClips()
{
    probeAll(m_request.videos, [this](const QList<MediaInfo> &clips) {
        for (qsizetype i = 0; i < clips.size(); ++i)
            m_clips.append({m_request.videos.at(i), clips.at(i)});
        probeImage();
    }, tr("Reading the clips..."));
}

// The lossless join may need where each clip's sound starts: read beside the clips, not after.
void JoinJob::readSoundStarts()
{
    JoinPlanRequest paths;
    for (const QString &video : std::as_const(m_request.videos))
        paths.clips.append({video, MediaInfo()});
    paths.output = watermarkPass() ? joinTempFile(tools().workFolder) : m_result.path();
    paths.workFolder = tools().workFolder;
    paths.keepOriginalQuality = m_request.keepOriginalQuality;
    paths.watermarkPass = watermarkPass();
    paths.settings = m_request.settings;
    const std::optional<SoundStartsRead> read = soundStartsReadAhead(paths, tools().ffprobe);
    JoinPlan readsList;
    if (read)
        readsList.files.append(read->list);
    if (!read || !writePlanFiles(readsList))
        return;
    m_soundStartsList = read->list.path;
    m_readingSoundStarts = true;
    runQuietly(read->command, [this](const ToolOutcome &outcome, const QByteArray &output) {
        QFile::remove(m_soundStartsList);
        m_readingSoundStarts = false;
        if (outcome.succeeded())
            m_soundStarts = output;
        if (m_joinWaits)
            join();
    });
}

void JoinJob::probeImage()
{
    if (!watermarkPass()) {
        join();
        return;
    }
    probe(m_request.watermarkImage, [this](const MediaInfo &image) {
        // An image the watermark pass could not use is refused before the join runs for it.
        if (!probeUnavailable()) {
            if (const QString problem = watermarkImageProblem(m_request.watermarkImage, image); !problem.isEmpty()) {
                fail(problem);
                return;
            }
            // The joined video takes the first clip's picture.
            const MediaInfo first = m_clips.isEmpty() ? MediaInfo() : m_clips.first().info;
            for (const QString &text : watermarkImageNotes(first, image, m_request.watermarkPlacement))
                emit note(text);
        }
        join();
    });
}

void JoinJob::join()
{
    // The next run takes the read's place: it ends first.
    m_joinWaits = m_readingSoundStarts;
    if (m_joinWaits)
        return;
    if (watermarkPass()) {
        m_intermediate = joinTempFile(tools().workFolder);
        QFile::remove(m_intermediate); // a stale one from an interrupted run would make ffmpeg ask
    }
    JoinPlanRequest planned;
    planned.ffmpegProgram = tools().ffmpeg;
    planned.clips = m_clips;
    planned.output = watermarkPass() ? m_intermediate : m_result.path();
    planned.destination = m_result.path();
    planned.workFolder = tools().workFolder;
    planned.settings = m_request.settings;
    planned.watermarkPass = watermarkPass();
    planned.keepOriginalQuality = m_request.keepOriginalQuality;
    // The read only lets the sound be copied: without an answer in time, it is encoded again.
    if (m_soundStarts && !probeUnavailable() && soundStartsRead(planned, tools().ffprobe))
        planned.soundPriming = soundPrimingOf(planned, *m_soundStarts);
    planAndRun(planned);
}

void JoinJob::planAndRun(const JoinPlanRequest &planned)
{
    m_plan = planJoin(planned);
    if (probeUnavailable()) {
        // Nothing can be known of the clips: join them as they come, as the plain join always did.
        m_plan = JoinPlan();
        m_plan.method = JoinPlan::Method::Concat;
        // A resize is a filter, which cannot stand beside the join's filter graph: the size stays.
        EncodingSettings settings = m_request.settings;
        settings.resize = false;
        const JobStep step = unprobedJoinStep(tools().ffmpeg, m_request.videos, planned.output, watermarkPass(),
                                              videoOptions(settings));
        m_plan.runs.append({step.statusMessage, step.command, std::nullopt});
    }
    if (m_plan.refused()) {
        fail(m_plan.error);
        return;
    }
    QString error;
    if (!writePlanFiles(m_plan, &error)) {
        fail(stepFailureMessage(QCoreApplication::translate("qor::Jobs", "Joining videos..."), error),
             {QString(), error});
        return;
    }
    QList<JobStep> steps;
    const QString saying = m_plan.statusText();
    for (const PlannedRun &run : m_plan.runs) {
        const QString message = saying.isEmpty() ? run.statusMessage : run.statusMessage + QLatin1Char(' ') + saying;
        steps.append({message, run.command, {ProgressHint::Total::SumOfInputs, run.knownSeconds}});
    }
    setStepCount(int(steps.size()) + (watermarkPass() ? 1 : 0));
    const ResultExpectation expected{m_plan.totalSeconds,
                                     QCoreApplication::translate("qor::Jobs", "the clips together"), true, false,
                                     double(m_clips.size()) * PerClipLengthTolerance};
    const QString lastStep = steps.last().statusMessage;
    runSteps(steps, [this, expected, lastStep] {
        if (watermarkPass())
            addWatermark(expected);
        else
            saveResult(m_result, lastStep, expected, doneText());
    });
}

void JoinJob::addWatermark(const ResultExpectation &expected)
{
    emit note(QCoreApplication::translate("qor::Jobs", "Adding watermark..."));
    // The watermark pass keeps every track of the joined video: it reads which there are first.
    probe(m_intermediate, [this, expected](const MediaInfo &joined) {
        const JobStep step = watermarkStep(tools().ffmpeg, m_intermediate, m_request.watermarkImage,
                                           m_result.path(), m_request.settings, joined, m_request.watermarkPlacement);
        runStep(step, [this, step, expected] { saveResult(m_result, step.statusMessage, expected, doneText()); });
    });
}

QString JoinJob::doneText() const
{
    // What could not be done as asked is said after the result, which is there all the same, in
    // the words every job uses.
    return qor::doneText(m_plan.notes);
}

std::function<void()> JoinJob::cleanUp(JobResult)
{
    const QStringList files = QStringList{m_intermediate, m_soundStartsList} + m_plan.workFiles;
    return [files, result = letGo(m_result)] {
        for (const QString &file : files)
            if (!file.isEmpty())
                QFile::remove(file);
        if (result)
            result();
    };
}

} // namespace qor
