/*
 * Settles which cleaner a noise removal request runs and at what value, then builds the spectral
 * cleaner's ffmpeg command and the words shown to the user. One test, whether a suggestion is
 * followed, decides both cleaner and value, so the two come from the same source. No state is
 * kept: each answer is worked out from the request again.
 */
#include "core/jobs/chosencleaner.h"

#include "core/jobs/soundworkfile.h"
#include "core/media/outputcontainer.h"
#include "core/noise/noisefields.h"
#include "core/noise/spectralcleaning.h"

#include <QCoreApplication>

namespace qor {

static bool followsSuggestion(const NoiseRemovalRequest &request)
{
    // cleanerToRun() dereferences the suggestion's cleaner on the strength of this test.
    return request.cleaner == Cleaner::Automatic && request.suggestion && request.suggestion->cleans();
}

Cleaner cleanerToRun(const NoiseRemovalRequest &request)
{
    if (request.cleaner != Cleaner::Automatic)
        return request.cleaner;
    // Automatic falls back to the noise profile also when the suggestion is to leave the recording
    // alone; leftAsItIs() covers that case.
    return followsSuggestion(request) ? *request.suggestion->cleaner : Cleaner::NoiseProfile;
}

QString removalValueToRun(const NoiseRemovalRequest &request)
{
    if (followsSuggestion(request))
        return QString::number(request.suggestion->value);
    return noiseArguments(request.noiseStart, request.noiseEnd, request.removalValue).removalValue;
}

CommandLine spectralCleaningCommand(const QString &ffmpegProgram, const NoiseRemovalRequest &request,
                                    const WorkFiles &files, const MediaInfo &source)
{
    const NoiseFieldsCheck typed = checkNoiseFields(request.noiseStart, request.noiseEnd, request.removalValue);
    // The C locale reads a decimal point whatever the user's locale, matching what
    // QString::number() writes for a suggested value.
    const double value = QLocale::c().toDouble(removalValueToRun(request).trimmed());
    SpectralCleaning cleaning = SpectralCleaning::fromStretch(request.stretchDb.value_or(-50.0), value);
    // False only when a suggestion found the noise not steady, even if the cleaner was chosen by
    // hand.
    cleaning.sampled = !request.suggestion || request.suggestion->steadiness == NoiseSteadiness::Steady;
    const QList<StreamInfo> sounds = source.audioStreams();
    const int rate = sounds.isEmpty() ? 0 : sounds.first().sampleRate;
    // Fields that fail their check give the stretch 0 to 0.
    return spectralCleanCommand(ffmpegProgram, files.soundTempFile, files.cleanSoundFile, cleaning, rate,
                                typed.ok() ? typed.stretch.start : 0, typed.ok() ? typed.stretch.end : 0,
                                workSoundCodec(source));
}

CommandLine spectralWavPrecision(const NoiseRemovalRequest &request, const MediaInfo &source)
{
    CommandLine options(Tool::Ffmpeg, QString());
    const QString codec = workSoundCodec(source);
    // An empty codec adds no option, so the returned piece is empty.
    if (cleanerToRun(request) == Cleaner::Spectral && !codec.isEmpty()
        && outputContainer(request.destination).extension == QLatin1String(".wav"))
        options.literal(QStringLiteral(" -c:a %1").arg(codec));
    return options;
}

QString leftAsItIs(const NoiseRemovalRequest &request)
{
    if (request.cleaner != Cleaner::Automatic || !request.suggestion || request.suggestion->cleans())
        return {};
    return QCoreApplication::translate("qor::Jobs", "The suggestion for this recording is to leave it as it is. "
                                                    "To clean it all the same, choose a cleaner other than "
                                                    "\"Automatic\".");
}

QStringList cleanerNotes(const NoiseRemovalRequest &request)
{
    const QString value = removalValueToRun(request).trimmed();
    if (cleanerToRun(request) == Cleaner::Spectral)
        return {QCoreApplication::translate("qor::Jobs", "cleaned by ffmpeg's spectral cleaner at %1").arg(value)};
    // Reached only for a cleaner other than spectral; one chosen by hand gets no note.
    if (request.cleaner == Cleaner::Automatic)
        return {QCoreApplication::translate("qor::Jobs", "cleaned by sox's noise profile at %1").arg(value)};
    return {};
}

} // namespace qor
