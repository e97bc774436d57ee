/*
 * Works out which of a source's streams an ffmpeg job can carry into its result, and words what is
 * lost. The job functions build command-line text in a KeptStreams and add a message to its lost
 * list for what the destination's container cannot hold. keptStreams() does sound and subtitles,
 * then calls keptExtras() for chapters, which in turn calls keptCoverAndAttachments().
 * leftOutStreams() builds only messages, no options. Input numbers and output stream numbers must
 * match the order in which the caller adds inputs and maps streams. doneText() turns a list of
 * losses into the closing message.
 */
#include "core/jobs/keptstreams.h"

#include "core/jobs/recordingtags.h"
#include "core/media/outputcontainer.h"

#include <QCoreApplication>
#include <QSet>


namespace qor {

// The losses share one pair of brackets, parted by semicolons: "Done! (the chapters were left out;
// the cover picture was left out)". An empty list gives the plain text, so no empty brackets
// appear.
QString doneText(const QStringList &lost)
{
    if (lost.isEmpty())
        return QCoreApplication::translate("qor::Jobs", "Done!");
    return QCoreApplication::translate("qor::Jobs", "Done! (%1)").arg(lost.join(QLatin1String("; ")));
}

namespace {

// The counts of what a result may leave out besides its tracks.
struct Extras
{
    int covers = 0, attachments = 0, data = 0;
    int timecodes = 0; // data streams that are timecode tracks, among data
};

// Only the first bin_data stream is taken for the chapter track, and only when the source has
// chapters. With chapters and two bin_data streams, data ends at 1; without chapters it would be
// 2.
Extras countExtras(const MediaInfo &source)
{
    Extras extras;
    // An .mp4's chapters are also a text track, which ffprobe reads as a data stream.
    bool chapterTrack = source.chapters > 0;
    for (const StreamInfo &stream : source.streams) {
        extras.covers += stream.type == QLatin1String("video") && stream.attachedPicture;
        extras.attachments += stream.type == QLatin1String("attachment");
        if (stream.type == QLatin1String("data")) {
            if (chapterTrack && stream.codec == QLatin1String("bin_data"))
                chapterTrack = false;
            else {
                ++extras.data;
                // Counted only together with data, so taking timecodes away from data can't go
                // below zero.
                extras.timecodes += !stream.timecode.isEmpty();
            }
        }
    }
    return extras;
}

// Other moving pictures and data streams, which no result keeps.
QStringList streamsNeverKept(const MediaInfo &source, Extras extras, bool keepsEveryPicture, bool timecodeKept)
{
    // A result that writes its own timecode track from the source's timecode keeps that track.
    if (timecodeKept)
        extras.data -= extras.timecodes;
    QStringList left;
    // Every job works on the first moving picture alone (see mainPicture()).
    if (const int others = int(source.videoStreams().size()) - 1; others > 0 && !keepsEveryPicture)
        left.append(QCoreApplication::translate("KeptStreams", "%n more video stream(s) were left out", nullptr, others));
    if (extras.data > 0)
        left.append(QCoreApplication::translate("KeptStreams", "%n data stream(s) (timecode, GPS) were left out",
                                                nullptr, extras.data));
    return left;
}

} // namespace

QString coversLeftOut()
{
    return QCoreApplication::translate("KeptStreams", "the cover picture was left out");
}

QString attachmentsLeftOut(int attachments)
{
    return QCoreApplication::translate("KeptStreams", "%n attached file(s) were left out", nullptr, attachments);
}

// Lists the losses of a result that keeps no covers or attachments. With extrasSaidElsewhere, the
// caller reports those itself and gets only the further videos and data streams.
QStringList leftOutStreams(const MediaInfo &source, bool keepsEveryPicture, bool extrasSaidElsewhere,
                           bool timecodeKept)
{
    Extras extras = countExtras(source);
    QStringList left = streamsNeverKept(source, extras, keepsEveryPicture, timecodeKept);
    // streamsNeverKept() took this off its own copy. It has to be repeated here, because the
    // insert positions below depend on whether that function added a data message.
    if (timecodeKept)
        extras.data -= extras.timecodes;
    if (extrasSaidElsewhere)
        return left;
    // The data message, when there is one, is last in the list, and the others go in before it.
    // One cover, two attachments and one data stream start as [data], become [cover, data] by an
    // insert at 0, then [cover, attachments, data] by an insert at 1.
    if (extras.covers > 0)
        left.insert(left.size() - (extras.data > 0), coversLeftOut());
    if (extras.attachments > 0)
        left.insert(left.size() - (extras.data > 0), attachmentsLeftOut(extras.attachments));
    return left;
}

QString chaptersLeftOut()
{
    return QCoreApplication::translate("KeptStreams", "the chapters were left out");
}

// Takes several sources, for a result made from more than one input. At most one cover is kept,
// the first that can be copied, while attachments are gathered from every readable source.
KeptStreams keptCoverAndAttachments(const QList<MediaInfo> &sources, int firstInput, const QString &destination,
                                    CoverPlace cover)
{
    KeptStreams kept;
    const OutputContainer container = outputContainer(destination);
    bool coverLost = false, attached = false;
    int attachmentsLost = 0;
    QSet<QString> earlierNames;
    for (qsizetype i = 0; i < sources.size(); ++i) {
        const MediaInfo &source = sources.at(i);
        if (!source.readable)
            continue;
        // Counted from the position in the list, so an unreadable source still uses up its input
        // number and those after it stay right.
        const qsizetype input = firstInput + i;
        QSet<QString> names;
        for (const StreamInfo &stream : source.streams) {
            if (stream.type == QLatin1String("video") && stream.attachedPicture) {
                // Further covers are passed over without being counted as lost.
                if (kept.coverKept)
                    continue;
                if (cover.copyable && container.coverCodecs.contains(stream.codec)) {
                    // The cover is a video stream of its own, so it needs its place among the
                    // output's video streams. Input 0, stream 2 and output stream 1 give " -map
                    // 0:2 -c:v:1 copy -disposition:v:1 attached_pic".
                    kept.extras.literal(QStringLiteral(" -map %1:%2 -c:v:%3 copy -disposition:v:%3 attached_pic")
                                            .arg(input)
                                            .arg(stream.index)
                                            .arg(cover.outputStream));
                    kept.coverKept = true;
                } else {
                    coverLost = true;
                }
            } else if (stream.type == QLatin1String("attachment")) {
                // A file without a name is kept: nothing says it is one already kept.
                if (!stream.fileName.isEmpty() && earlierNames.contains(stream.fileName))
                    continue;
                // Names are held back until this source is done, so a name is compared only with
                // earlier sources. Two files of one name within the same source are both kept.
                names.insert(stream.fileName);
                attached = true;
                if (container.holdsAttachments)
                    kept.extras.literal(QStringLiteral(" -map %1:%2").arg(input).arg(stream.index));
                else
                    ++attachmentsLost;
            }
        }
        earlierNames.unite(names);
    }
    // One option covers all mapped attachments, and it is written only when at least one was
    // mapped.
    if (container.holdsAttachments && attached)
        kept.extras.literal(QStringLiteral(" -c:t copy"));
    // A cover that couldn't be copied is no loss if a later one was kept.
    if (coverLost && !kept.coverKept)
        kept.lost.append(coversLeftOut());
    if (attachmentsLost > 0)
        kept.lost.append(attachmentsLeftOut(attachmentsLost));
    return kept;
}

KeptStreams keptExtras(const MediaInfo &source, int sourceInput, const QString &destination, CoverPlace cover)
{
    KeptStreams kept = keptCoverAndAttachments({source}, sourceInput, destination, cover);
    if (!source.readable || source.chapters <= 0)
        return kept;
    // Chapters belong to the whole input, not to a stream, so they are mapped by input number
    // alone. Their message goes ahead of those for cover and attachments.
    if (outputContainer(destination).holdsChapters)
        kept.extras.literal(QStringLiteral(" -map_chapters %1").arg(sourceInput));
    else
        kept.lost.prepend(chaptersLeftOut());
    return kept;
}

// copyLanguageAndTitle is for a track whose input lacks these tags. For a track mapped straight
// from the source, ffmpeg carries them over itself, and only the handler name is written, for
// containers that show track names that way.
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

// With cleanedSoundInput, that input's sound becomes a:0 in place of the source's first sound
// track, and the source's other tracks follow from a:1. The options for it are written even if the
// source is unreadable.
KeptStreams keptStreams(const MediaInfo &source, int sourceInput, const QString &destination,
                        std::optional<int> cleanedSoundInput, CoverPlace cover)
{
    KeptStreams kept;
    CommandLine &options = kept.options;
    const OutputContainer container = outputContainer(destination);
    // Sound that is encoded again gets the kind's own encoder where ffmpeg's choice fails.
    const auto encodeSound = [&](const QString &stream) {
        if (!container.soundEncoder.isEmpty())
            options.literal(QStringLiteral(" -c:%1 %2").arg(stream, container.soundEncoder));
        // Cuts the given number of samples from the start, then sets the timestamps back to begin
        // at zero. ffmpeg can't filter a copied stream, so this belongs only to sound that is
        // encoded.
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
        // The cleaned sound comes from a WAV file that knows nothing of the track it was. (A
        // "-map_metadata:s" would end ffmpeg's copy of every other stream's tags, attached
        // fonts' file names among them, which Matroska cannot do without.)
        if (!sounds.isEmpty()) {
            nameTrack(options, container, QStringLiteral("a:0"), sounds.first(), true);
            // nameTrack() writes nothing for an empty title, so the source's handler name can
            // stand in without handler_name being given twice.
            if (const StreamInfo &sound = sounds.first(); sound.title.isEmpty() && !sound.handlerName.isEmpty())
                options.literal(QStringLiteral(" -metadata:s:a:0 "))
                    .quoted(QStringLiteral("handler_name=") + sound.handlerName);
        }
        soundOut = 1;
        firstCopied = 1;
    }
    for (qsizetype i = firstCopied; i < sounds.size(); ++i) {
        const StreamInfo &sound = sounds[i];
        // Cleaned sound counts as the one track, so then even the source's second track ends the
        // loop. The break keeps the message from being repeated for each further track.
        if (container.oneSoundTrack && soundOut >= 1) {
            kept.lost.append(QCoreApplication::translate("qor::Jobs", "the other sound tracks could not be kept in %1")
                                 .arg(container.inWords()));
            break;
        }
        // The output number counts kept tracks, while sound.index is the stream's number in the
        // input. Source stream 3 of input 0, kept after a cleaned track, gives " -map 0:3" and
        // "a:1".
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
        // Stays empty when the subtitle can be neither copied nor converted. Only text can be
        // converted, and the output number moves on only for subtitles that are kept.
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
    // Text lost with no subtitle kept gives the general message. One text lost and three subtitles
    // kept gives the text message, and no text lost but one picture subtitle lost gives the
    // picture message.
    if (textLost > 0 && subtitleOut == 0)
        kept.lost.append(
            QCoreApplication::translate("qor::Jobs", "the subtitles could not be kept in %1").arg(container.inWords()));
    else if (textLost > 0 || picturesLost > 0)
        kept.lost.append(
            (textLost > 0 ? QCoreApplication::translate("qor::Jobs", "the text subtitles could not be kept in %1")
                          : QCoreApplication::translate("qor::Jobs", "the picture subtitles could not be kept in %1"))
                .arg(container.inWords()));
    const KeptStreams extras = keptExtras(source, sourceInput, destination, cover);
    kept.extras = extras.extras;
    kept.coverKept = extras.coverKept;
    kept.lost.append(extras.lost);
    // keptExtras() has already reported covers and attachments, so only further videos and data
    // streams are added. Calling leftOutStreams() with its extras here would name them twice.
    kept.lost.append(streamsNeverKept(source, countExtras(source), false, timecodeTrackKept(source, destination)));
    return kept;
}

} // namespace qor
