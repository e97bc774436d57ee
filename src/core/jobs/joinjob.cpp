/*
 * Builds the ffmpeg command that joins videos through the concat filter, and runs it as a job. The
 * job prepares its result file, probes the clips one by one to add up their lengths, joins them
 * and, if asked, adds a watermark in a second run before the result is saved. Each stage is
 * started by the callback of the one before it. The total length goes along as an argument and
 * ends up in what the finished file is checked against.
 */
#include "core/jobs/joinjob.h"

#include "core/jobs/samefile.h"
#include "core/jobs/watermarkjob.h"

#include <QFile>

namespace qor {

QString joinTempFile(const QString &tempDir)
{
    return tempDir + QStringLiteral("videoJoinadoTemp.mp4");
}

QString joinFilterGraph(int videoCount)
{
    // Streams are picked by position, so each input must have its picture as stream 0 and its
    // sound as stream 1. The concat filter wants all pads of one video together before those of
    // the next.
    QString graph;
    for (int i = 0; i < videoCount; ++i)
        graph += QStringLiteral("[%1:0] [%1:1] ").arg(i);
    graph += QStringLiteral("concat=n=%1:v=1:a=1 [v] [a]").arg(videoCount);
    return graph;
}

CommandLine joinCommand(const QString &ffmpegProgram, const QStringList &videos, const QString &output,
                        bool watermarkPass, const CommandLine &videoOptions)
{
    CommandLine command(Tool::Ffmpeg, ffmpegProgram);
    command.literal(QStringLiteral(" "));
    for (const QString &video : videos)
        command.literal(QStringLiteral("-i ")).quoted(video).literal(QStringLiteral(" "));
    command.literal(QStringLiteral("-filter_complex "))
        .quoted(joinFilterGraph(int(videos.size())))
        .literal(QStringLiteral(" -map "))
        .quoted(QStringLiteral("[v]"))
        .literal(QStringLiteral(" -map "))
        .quoted(QStringLiteral("[a]"))
        .literal(QStringLiteral(" "));
    // With -qp 0 x264 loses nothing, so the watermark pass starts from an unharmed picture. The
    // user's options are left out here.
    if (watermarkPass)
        command.literal(QStringLiteral(" -c:v libx264 -preset ultrafast -qp 0 "));
    else
        command.append(videoOptions).literal(QStringLiteral(" "));
    command.quoted(output);
    return command;
}

JobStep joinStep(const QString &ffmpegProgram, const QStringList &videos, const QString &output, bool watermarkPass,
                 const CommandLine &videoOptions)
{
    return {QStringLiteral("Joining videos..."),
            joinCommand(ffmpegProgram, videos, output, watermarkPass, videoOptions),
            {ProgressHint::Total::SumOfInputs, std::nullopt}};
}

// m_result reads m_request and not the parameter, which has been moved from by then. That relies
// on m_request being declared before m_result in the class.
JoinJob::JoinJob(JobTools tools, JoinRequest request, QObject *parent)
    : Job(std::move(tools), parent), m_request(std::move(request)), m_result(m_request.destination)
{
}

QString JoinJob::refusal() const
{
    // The watermark image is an input only if the second pass will read it; the destination is
    // then held against it too.
    QStringList inputs = m_request.videos;
    if (watermarkPass())
        inputs.append(m_request.watermarkImage);
    return destinationProblem(m_request.destination, inputs, tools().workFolder);
}

void JoinJob::begin()
{
    setStepCount(watermarkPass() ? 2 : 1);
    QString error;
    // Comes before the probing, so a destination that cannot be prepared ends the job before a
    // clip is read.
    if (!m_result.prepare(&error)) {
        fail(stepFailureMessage(QStringLiteral("Joining videos..."), error));
        return;
    }
    probeClip(0, 0);
}

// Walks the list by calling itself from the probe's callback, with the position and the sum so far
// as arguments. Clips of 10 and 5.5 seconds reach join() with 15.5; once the sum is -1 it stays
// so.
void JoinJob::probeClip(int index, double totalSeconds)
{
    if (index == m_request.videos.size()) {
        join(totalSeconds);
        return;
    }
    probe(m_request.videos.at(index), [this, index, totalSeconds](const MediaInfo &clip) {
        // One clip of unknown length makes the total unknown.
        const double total = totalSeconds < 0 || clip.duration < 0 ? -1 : totalSeconds + clip.duration;
        probeClip(index + 1, total);
    });
}

void JoinJob::join(double totalSeconds)
{
    const ResultExpectation expected{totalSeconds, QStringLiteral("the clips together"), true, true};
    if (watermarkPass()) {
        // Stored in the member before the step runs, so that cleanUp() finds the file even if the
        // join fails or is cancelled.
        m_intermediate = joinTempFile(tools().workFolder);
        QFile::remove(m_intermediate); // a stale one from an interrupted run would make ffmpeg ask
    }
    const QString output = watermarkPass() ? m_intermediate : m_result.path();
    const JobStep step = joinStep(tools().ffmpeg, m_request.videos, output, watermarkPass(),
                                  videoOptions(m_request.settings));
    // The callback holds copies of step and expected, so it does not depend on the locals of
    // join().
    runStep(step, [this, step, expected] {
        if (watermarkPass())
            addWatermark(expected);
        else
            saveResult(m_result, step.statusMessage, expected);
    });
}

void JoinJob::addWatermark(const ResultExpectation &expected)
{
    emit note(QStringLiteral("Adding watermark..."));
    const JobStep step = watermarkStep(tools().ffmpeg, m_intermediate, m_request.watermarkImage, m_result.path(),
                                       m_request.settings);
    runStep(step, [this, step, expected] { saveResult(m_result, step.statusMessage, expected); });
}

// Treats every outcome alike. The name of the intermediate is empty unless the job got as far as a
// join with a watermark pass.
void JoinJob::cleanUp(JobResult)
{
    if (!m_intermediate.isEmpty())
        QFile::remove(m_intermediate);
    m_result.discard();
}

} // namespace qor
