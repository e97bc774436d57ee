/*
 * Tells whether a marked noise stretch is too quiet to hold any noise: one function builds the
 * ffmpeg command that measures its mean level, another reads that level from ffmpeg's messages,
 * and a third words the problem for the user.
 */
#include "core/noise/noiselessstretch.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <cmath>

namespace qor {

QString noiselessStretchProblem(const NoiseStretch &stretch, double levelDb, std::optional<double> pausesDb)
{
    const QString where =
        QStringLiteral("%1\u2013%2").arg(formatStretchPoint(stretch.start), formatStretchPoint(stretch.end));
    if (levelDb <= NoiselessStretchRule::NearSilenceDb) {
        return QCoreApplication::translate("qor::NoiseStretch",
                                           "The noise stretch %1 is silent: it holds no noise to take a profile of. "
                                           "Mark a stretch where only the noise can be heard.")
            .arg(where);
    }
    // Skipped when the pauses' level is unknown. A stretch at -70 dB under pauses at -52 dB is
    // reported as 18 dB quieter, if that passes the limit.
    if (pausesDb && levelDb < *pausesDb - NoiselessStretchRule::BelowPausesDb) {
        return QCoreApplication::translate(
                   "qor::NoiseStretch",
                   "The noise stretch %1 is %2 dB quieter than the pauses in the recording: it holds "
                   "no noise to take a profile of. Mark a stretch where only the noise can be heard.")
            .arg(where)
            .arg(std::lround(*pausesDb - levelDb));
    }
    return {};
}

CommandLine measureStretchCommand(const QString &ffmpegProgram, const QString &source, const NoiseStretch &stretch)
{
    // -ss and -to stand before the input, so ffmpeg reads just the stretch. There is no -loglevel
    // here: volumedetect prints its result at info level, which a quieter setting would hide.
    return CommandLine(Tool::Ffmpeg, ffmpegProgram)
        .literal(QStringLiteral(" -nostdin -hide_banner -ss "))
        .value(formatFieldTime(stretch.start))
        .literal(QStringLiteral(" -to "))
        .value(formatFieldTime(stretch.end))
        .literal(QStringLiteral(" "))
        .input(source)
        .literal(QStringLiteral(" -map 0:a:0 -af volumedetect -f null -"));
}

std::optional<double> measuredStretchDb(const QByteArray &messages)
{
    static const QRegularExpression mean(QStringLiteral("mean_volume:\\s*(-?inf|-?[0-9.]+) dB"));
    const auto match = mean.match(QString::fromUtf8(messages));
    // Without a level line nothing was measured, which must not pass for silence.
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = match.captured(1).toDouble(&ok);
    return ok ? value : -120.0; // "-inf": digital zeros
}

} // namespace qor
