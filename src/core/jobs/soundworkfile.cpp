/*
 * Names the noise job's work files, chooses their form and precision from what was probed of the
 * source, and builds the tool options that follow from it. inFolder() starts with .wav names;
 * sizedFor() returns a copy in which files that may grow too large are renamed .w64. From then on
 * the name itself carries the choice: wave64() reads it back from the ending.
 */
#include "core/jobs/soundworkfile.h"

#include "core/media/outputcontainer.h"
#include "core/process/backgroundcall.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <algorithm>

namespace qor {

WorkFiles WorkFiles::inFolder(const QString &tempDir)
{
    // tempDir is put before the names as it stands, so it must end with a separator.
    return {tempDir + QStringLiteral("somtemp.wav"), tempDir + QStringLiteral("somtemplimpo.wav"),
            tempDir + QStringLiteral("somRuido.wav"), tempDir + QStringLiteral("somRuidoPerfil.prof")};
}

QStringList WorkFiles::paths() const
{
    return {soundTempFile, cleanSoundFile, noiseSampleFile, noiseProfileFile};
}

static void deleteIfThere(const QString &path)
{
    if (path.isEmpty())
        return;
    // Named, should the work folder's disk stop answering here.
    BackgroundCall::noteAskedFile(path);
    if (QFile::exists(path))
        QFile::remove(path);
}

void deleteWorkFiles(const WorkFiles &files)
{
    for (const QString &path : files.paths())
        deleteIfThere(path);
}

// Any name without the .wav ending comes back unchanged, which is how deleteStaleWorkFiles() sees
// that the noise profile has no second form to delete.
static QString asWave64(const QString &wavPath)
{
    return wavPath.endsWith(QLatin1String(".wav")) ? wavPath.chopped(4) + QStringLiteral(".w64") : wavPath;
}

void deleteStaleWorkFiles(const WorkFiles &files)
{
    for (const QString &path : files.paths()) {
        deleteIfThere(path);
        if (const QString large = asWave64(path); large != path)
            deleteIfThere(large);
    }
}

// Whether `seconds` of the source's sound, in `bytesPerSample`, may pass WavSizeLimit (with a
// margin for the tail noisered is given and for gaps ffmpeg fills with silence).
static bool mayPassWavLimit(const MediaInfo &source, double seconds, int bytesPerSample)
{
    const QList<StreamInfo> sounds = source.audioStreams();
    if (seconds <= 0 || sounds.isEmpty())
        return false;
    const StreamInfo &sound = sounds.first();
    // An unknown rate or channel count is taken as 48000 Hz and stereo. The product is worked out
    // in double, so a long recording cannot overflow an int.
    const double perSecond = double(sound.sampleRate > 0 ? sound.sampleRate : 48000)
        * (sound.channels > 0 ? sound.channels : 2) * bytesPerSample;
    // One percent and 1 MiB are the margin. Stereo at 48000 Hz in 2 bytes makes 192000 bytes a
    // second, so the limit is passed from about 22143 seconds, a little over six hours.
    return seconds * perSecond * 1.01 + 1024.0 * 1024.0 > double(WavSizeLimit);
}

WorkFiles WorkFiles::sizedFor(const MediaInfo &source, bool fromFileStart, double stretchSeconds) const
{
    if (!source.readable || source.audioStreams().isEmpty())
        return *this;
    // A length the container only guesses from the bit rate is taken twice over.
    double seconds = workSoundLength(source, fromFileStart);
    // No usable length came back: a guessed three hours counts as six, since too small an estimate
    // would leave a .wav that outgrows its header. If both durations are unknown too, seconds ends
    // at zero or less and the names stay.
    if (seconds <= 0)
        seconds = 2 * std::max(source.duration, source.audioStreams().first().duration);
    seconds = std::max(seconds, source.duration);
    const QString codec = workSoundCodec(source);
    // Bytes per sample: 2 for ffmpeg's default, 3 for 24 bits, 4 for both 32-bit integer and
    // float.
    const int bytes = codec.isEmpty() ? 2 : codec == QLatin1String("pcm_s24le") ? 3 : 4;
    WorkFiles sized = *this;
    // The work file and the cleaned one change form together, as they hold sound of the same
    // length; the noise sample is judged by its own stretch below.
    if (mayPassWavLimit(source, seconds, bytes)) {
        sized.soundTempFile = asWave64(soundTempFile);
        sized.cleanSoundFile = asWave64(cleanSoundFile);
    }
    // The sample is ffmpeg's plain 16 bits.
    if (mayPassWavLimit(source, stretchSeconds, 2))
        sized.noiseSampleFile = asWave64(noiseSampleFile);
    return sized;
}

bool WorkFiles::wave64() const
{
    return soundTempFile.endsWith(QLatin1String(".w64"));
}

bool soxWritesSound(const QString &destination)
{
    return outputContainer(destination).soxWritesIt;
}

bool soxWritesLargeSound(const QString &destination)
{
    return outputContainer(destination).extension == QLatin1String(".flac");
}

QString largeSoundProblem(const QString &destination, bool wave64)
{
    static const QStringList limited = {"aif", "aiff"};
    // Without its dot, to match the list and to fit the message, which writes the dot itself.
    const QString extension = outputContainer(destination).extension.mid(1);
    if (!wave64 || !limited.contains(extension))
        return {};
    return QCoreApplication::translate("qor::Jobs", "The cleaned sound may pass 4 GiB, more than a .%1 file can "
                                                    "hold. Save it as .flac or .wav instead.")
        .arg(extension);
}

QString largeResultOptions(const QString &destination, bool wave64)
{
    return wave64 && outputContainer(destination).extension == QLatin1String(".wav")
        ? QStringLiteral(" -rf64 auto")
        : QString();
}

QString workSoundCodec(const MediaInfo &source)
{
    const QList<StreamInfo> sounds = source.audioStreams();
    if (sounds.isEmpty())
        return {};
    const StreamInfo &sound = sounds.first();
    // Float is looked for before the bit depth: 32-bit float sound that reports 32 bits would
    // otherwise be turned into integers.
    if (sound.codec.startsWith(QLatin1String("pcm_f")))
        return QStringLiteral("pcm_f32le");
    // Lossless sound says how many bits it holds; lossy sound says nothing and keeps 16 bits.
    if (sound.bitDepth > 24)
        return QStringLiteral("pcm_s32le");
    // Depths in between are rounded up, so 20-bit sound is kept in 24 bits.
    if (sound.bitDepth > 16)
        return QStringLiteral("pcm_s24le");
    return {};
}

bool soxDecodesSound(const MediaInfo &source)
{
    // Narrowband only: the calls phones record. Wideband (.awb) stays with ffmpeg.
    return source.readable && source.formatName == QLatin1String("amr") && !source.audioStreams().isEmpty()
        && source.audioStreams().first().codec == QLatin1String("amr_nb");
}

CommandLine soxDecodeCommand(const QString &soxProgram, const QString &source, const QString &workFile)
{
    // The type stands before the source because sox applies such an option to the file that
    // follows it.
    return CommandLine(Tool::Sox, soxProgram)
        .literal(QStringLiteral(" -t amr-nb "))
        .quoted(source)
        .literal(QStringLiteral(" "))
        .quoted(workFile);
}

QString fileStartOrigin(const MediaInfo &source)
{
    static const QStringList discontinuous = {"mpegts", "mpeg"};
    return source.readable && discontinuous.contains(source.formatName) ? QStringLiteral(" -itsoffset 0.000001")
                                                                         : QString();
}

double workSoundLength(const MediaInfo &source, bool fromFileStart)
{
    const QList<StreamInfo> sounds = source.audioStreams();
    if (!source.readable || sounds.isEmpty())
        return -1;
    const StreamInfo &sound = sounds.first();
    // Bare sound streams and MPEG transport streams have their length guessed from the bit rate;
    // a cut there would leave silence on, or cut sound off.
    if (lengthGuessedFromBitRate(source.formatName))
        return -1;
    double length = sound.duration;
    if (length <= 0)
        return -1;
    // Sound of 60 seconds starting at 1.5 in a file starting at 1.0 gives 60.5. Sound that starts
    // earlier than the file's start time adds nothing, rather than shortening the length.
    if (fromFileStart)
        length += std::max(0.0, sound.startTime - source.startTime);
    return length;
}

} // namespace qor
