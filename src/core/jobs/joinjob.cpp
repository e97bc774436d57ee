#include "core/jobs/joinjob.h"

namespace qor {

QString joinTempFile(const QString &tempDir)
{
    return tempDir + QStringLiteral("videoJoinadoTemp.mp4");
}

QString joinFilterGraph(int videoCount)
{
    QString graph;
    for (int i = 0; i < videoCount; ++i)
        graph += QStringLiteral("[%1:0] [%1:1] ").arg(i);
    graph += QStringLiteral("concat=n=%1:v=1:a=1 [v] [a]").arg(videoCount);
    return graph;
}

CommandLine joinCommand(const QString &ffmpegProgram, const QStringList &videos, const QString &output,
                        bool watermarkPass, const QString &videoOptions)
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
    if (watermarkPass)
        command.literal(QStringLiteral(" -c:v libx264 -preset ultrafast -qp 0 "));
    else
        command.value(videoOptions).literal(QStringLiteral(" "));
    command.quoted(output);
    return command;
}

JobStep joinStep(const QString &ffmpegProgram, const QStringList &videos, const QString &output, bool watermarkPass,
                 const QString &videoOptions)
{
    return {QStringLiteral("Joining videos..."),
            joinCommand(ffmpegProgram, videos, output, watermarkPass, videoOptions),
            {ProgressHint::Total::SumOfInputs, std::nullopt}};
}

} // namespace qor
