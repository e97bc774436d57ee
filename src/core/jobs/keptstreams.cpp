#include "core/jobs/keptstreams.h"

#include "core/media/outputcontainer.h"

#include <QCoreApplication>

namespace qor {

QString doneText(const QStringList &lost)
{
    if (lost.isEmpty())
        return QCoreApplication::translate("qor::Jobs", "Done!");
    return QCoreApplication::translate("qor::Jobs", "Done! (%1)").arg(lost.join(QLatin1String("; ")));
}

QStringList leftOutStreams(const MediaInfo &source, bool keepsEveryPicture)
{
    int covers = 0, attachments = 0, data = 0;
    for (const StreamInfo &stream : source.streams) {
        covers += stream.type == QLatin1String("video") && stream.attachedPicture;
        attachments += stream.type == QLatin1String("attachment");
        data += stream.type == QLatin1String("data");
    }
    QStringList left;
    // Every job works on the first moving picture alone (see mainPicture()).
    if (const qsizetype others = source.videoStreams().size() - 1; others > 0 && !keepsEveryPicture)
        left.append(others == 1 ? QStringLiteral("the second video stream was left out")
                                : QStringLiteral("%1 more video streams were left out").arg(others));
    if (covers > 0)
        left.append(QStringLiteral("the cover picture was left out"));
    if (attachments > 0)
        left.append(attachments == 1 ? QStringLiteral("1 attached file was left out")
                                     : QStringLiteral("%1 attached files were left out").arg(attachments));
    if (data > 0)
        left.append(data == 1 ? QStringLiteral("1 data stream (timecode, GPS) was left out")
                              : QStringLiteral("%1 data streams (timecode, GPS) were left out").arg(data));
    return left;
}

namespace {

// A track's name: a title where the container keeps titles, the handler name in mp4 and mov.
void nameTrack(CommandLine &options, const OutputContainer &container, const QString &outputStream,
               const StreamInfo &stream, bool copyLanguageAndTitle)
{
    const QString metadata = QStringLiteral(" -metadata:s:%1 ").arg(outputStream);
    // "und" (undetermined) is what a container says when nobody set a language.
    if (copyLanguageAndTitle && !stream.language.isEmpty() && stream.language != QLatin1String("und"))
        options.literal(metadata).quoted(QStringLiteral("language=") + stream.language);
    if (stream.title.isEmpty())
        return;
    if (copyLanguageAndTitle)
        options.literal(metadata).quoted(QStringLiteral("title=") + stream.title);
    if (container.namesTracksByHandler)
        options.literal(metadata).quoted(QStringLiteral("handler_name=") + stream.title);
}

} // namespace

KeptStreams keptStreams(const MediaInfo &source, int sourceInput, const QString &destination,
                        std::optional<int> cleanedSoundInput)
{
    KeptStreams kept;
    CommandLine &options = kept.options;
    const OutputContainer container = outputContainer(destination);
    // Sound that is encoded again gets the kind's own encoder where ffmpeg's choice fails.
    const auto encodeSound = [&](const QString &stream) {
        if (!container.soundEncoder.isEmpty())
            options.literal(QStringLiteral(" -c:%1 %2").arg(stream, container.soundEncoder));
        if (container.unskippedPrimingSamples > 0)
            options.literal(QStringLiteral(" -filter:%1 atrim=start_sample=%2,asetpts=PTS-STARTPTS")
                                .arg(stream)
                                .arg(container.unskippedPrimingSamples));
    };
    if (cleanedSoundInput) {
        options.literal(QStringLiteral(" -map %1:a").arg(*cleanedSoundInput));
        encodeSound(QStringLiteral("a:0"));
    }
    if (!source.readable)
        return kept;

    const QString input = QString::number(sourceInput);
    const QList<StreamInfo> sounds = source.audioStreams();
    int soundOut = 0;
    qsizetype firstCopied = 0;
    if (cleanedSoundInput) {
        // The cleaned sound comes from a WAV file that knows nothing of the track it was.
        if (!sounds.isEmpty())
            nameTrack(options, container, QStringLiteral("a:0"), sounds.first(), true);
        soundOut = 1;
        firstCopied = 1;
    }
    for (qsizetype i = firstCopied; i < sounds.size(); ++i) {
        const StreamInfo &sound = sounds[i];
        if (container.oneSoundTrack && soundOut >= 1) {
            kept.lost.append(QCoreApplication::translate("qor::Jobs", "the other sound tracks could not be kept in %1")
                                 .arg(container.inWords()));
            break;
        }
        const QString stream = QStringLiteral("a:%1").arg(soundOut);
        options.literal(QStringLiteral(" -map %1:%2").arg(input).arg(sound.index));
        if (container.takesSoundAsItIs(sound.codec))
            options.literal(QStringLiteral(" -c:%1 copy").arg(stream));
        else
            encodeSound(stream);
        nameTrack(options, container, stream, sound, false);
        ++soundOut;
    }

    int subtitleOut = 0;
    int textLost = 0;
    int picturesLost = 0;
    for (const StreamInfo &subtitle : source.subtitleStreams()) {
        QString codec;
        if (container.takesSubtitleAsItIs(subtitle.codec))
            codec = QStringLiteral("copy");
        else if (isTextSubtitleCodec(subtitle.codec) && !container.textSubtitleCodec.isEmpty())
            codec = container.textSubtitleCodec;
        if (codec.isEmpty()) {
            ++(isTextSubtitleCodec(subtitle.codec) ? textLost : picturesLost);
            continue;
        }
        const QString stream = QStringLiteral("s:%1").arg(subtitleOut);
        options.literal(QStringLiteral(" -map %1:%2 -c:%3 %4").arg(input).arg(subtitle.index).arg(stream, codec));
        nameTrack(options, container, stream, subtitle, false);
        ++subtitleOut;
    }
    if (textLost > 0 && subtitleOut == 0)
        kept.lost.append(
            QCoreApplication::translate("qor::Jobs", "the subtitles could not be kept in %1").arg(container.inWords()));
    else if (textLost > 0 || picturesLost > 0)
        kept.lost.append(
            (textLost > 0 ? QCoreApplication::translate("qor::Jobs", "the text subtitles could not be kept in %1")
                          : QCoreApplication::translate("qor::Jobs", "the picture subtitles could not be kept in %1"))
                .arg(container.inWords()));
    kept.lost.append(leftOutStreams(source));
    return kept;
}

} // namespace qor
