/*
 * Decides how a set of probed clips can become one file and writes down the ffmpeg runs for it,
 * without starting any. planJoin() refuses what cannot be joined, then picks the cheapest way that
 * fits: copying the streams if that was asked for, the plain concat filter, or bringing the clips
 * to one picture and sound format first. The chosen way fills a JoinPlan with its runs in order,
 * the list files they read and the work files they leave. writePlanFiles() has to put the list
 * files on the disk before the runs start. A total length of -1 means unknown.
 */
#include "core/jobs/joinplan.h"

#include "core/jobs/joinjob.h"
#include "core/videofit.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace qor {

// Inside single quotes the list format knows no escape, so each quote closes the text, adds an
// escaped quote and opens it again: it's.mp4 becomes file 'it'\''s.mp4'. A line break has no such
// way out, which is why streamCopyObstacle() turns those names away.
QString concatListEntry(const QString &path)
{
    QString escaped = path;
    escaped.replace(QLatin1String("'"), QLatin1String("'\\''"));
    return QStringLiteral("file '%1'").arg(escaped);
}

// With three decimals there is a point to stop at, so the zeros of a whole number are left alone:
// 100 goes from "100.000" to "100". Sample rates in kHz are written with it too, 44.1 for
// instance.
QString frameRateInWords(double framesPerSecond)
{
    QString text = QString::number(framesPerSecond, 'f', 3);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    // 29.970 is written 29.97, but 23.976 keeps its three decimals.
    return text;
}

// A plan with a description and one note reads "(joined without re-encoding; only the first sound
// track fits in .flv files)". With neither, the text is empty and has no brackets.
QString JoinPlan::statusText() const
{
    QStringList parts;
    if (!description.isEmpty())
        parts.append(description);
    parts.append(notes);
    return parts.isEmpty() ? QString() : QLatin1Char('(') + parts.join(QLatin1String("; ")) + QLatin1Char(')');
}

// Stops at the first file that fails; those already committed stay on the disk. The error pointer
// may be null.
bool writePlanFiles(const JoinPlan &plan, QString *error)
{
    for (const PlannedFile &planned : plan.files) {
        QSaveFile file(planned.path);
        // The order counts: commit() is reached only after a full write. Until then QSaveFile
        // keeps the text in a temporary file, so a failed write does not leave half a list under
        // the real name.
        if (!file.open(QIODevice::WriteOnly) || file.write(planned.contents) != planned.contents.size()
            || !file.commit()) {
            if (error)
                *error = QStringLiteral("%1 cannot be written: %2").arg(planned.path, file.errorString());
            return false;
        }
    }
    return true;
}

namespace {

// Seconds as ffmpeg reads them, without needless zeros: "3.5", "12.021".
QString seconds(double value)
{
    // The six decimals guarantee a point, so 100 ends as "100" and does not lose its own zeros.
    QString text = QString::number(value, 'f', 6);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

QString quotedName(const QString &path)
{
    return QLatin1Char('"') + QFileInfo(path).fileName() + QLatin1Char('"');
}

// The width of a pixel against its height; 1 when unknown ("", "0:1").
double pixelShape(const QString &sampleAspect)
{
    const QStringList parts = sampleAspect.split(QLatin1Char(':'));
    if (parts.size() != 2)
        return 1.0;
    const double width = parts[0].toDouble();
    const double height = parts[1].toDouble();
    // A part that is no number reads as 0 and takes the same way out as a zero, so there is no
    // division by zero.
    return width > 0 && height > 0 ? width / height : 1.0;
}

// Rates come from divisions, so equal ones may differ in the last digits. At 25 fps the tolerance
// is 0.000025: 24.99 still counts as another rate.
bool sameRate(double a, double b)
{
    return std::abs(a - b) <= 1e-6 * std::max(1.0, std::abs(a));
}

std::optional<StreamInfo> firstVideo(const MediaInfo &info)
{
    const QList<StreamInfo> videos = info.videoStreams();
    return videos.isEmpty() ? std::nullopt : std::optional<StreamInfo>(videos.first());
}

// The clip's length: the container's, else its longest stream's.
double clipLength(const MediaInfo &info)
{
    if (info.duration > 0)
        return info.duration;
    // Stays at -1 if no stream knows its length, and can come out as 0, so callers test for > 0
    // and not for -1.
    double longest = -1;
    for (const StreamInfo &stream : info.streams)
        longest = std::max(longest, stream.duration);
    return longest;
}

// How the picture looks once ffmpeg has turned it: size in square pixels and the pixel shape.
struct Picture
{
    QSize stored;      // after the turn, in the clip's own pixels
    double pixelShape; // after the turn
    QSize square;      // after the turn, in square pixels, as ffmpeg's "trunc(iw*sar/2)*2" makes it

    // The shape is a quotient, hence a tolerance and no exact comparison.
    bool squarePixels() const { return std::abs(pixelShape - 1.0) < 1e-9; }
};

// Turns of 90 or -90 leave a remainder when divided by 180 and swap the pixel's sides, while 180
// leaves none. A pixel shape of 16:11 thus becomes 11:16 in a clip that is turned by a quarter.
Picture pictureOf(const StreamInfo &video)
{
    Picture picture;
    picture.stored = QSize(video.displayWidth(), video.displayHeight());
    const double shape = pixelShape(video.sampleAspect);
    // A quarter turn makes a wide pixel tall.
    picture.pixelShape = video.rotation % 180 ? 1.0 / shape : shape;
    // Has to give the same width as the scale filter that normalisedPlan() writes, because the
    // size found here decides whether a second scaling is needed. For 720 pixels at 16:11 both
    // make 1046; the height is not touched.
    picture.square = picture.squarePixels()
        ? picture.stored
        : QSize(int(std::trunc(picture.stored.width() * picture.pixelShape / 2)) * 2, picture.stored.height());
    return picture;
}

// The defaults are the format of the joined sound when the first clip has none of its own.
struct AudioFormat
{
    int sampleRate = 48000;
    QString layout = QStringLiteral("stereo");

    bool operator==(const AudioFormat &) const = default;
    QString inWords() const
    {
        return QStringLiteral("%1 kHz %2").arg(frameRateInWords(sampleRate / 1000.0), layout);
    }
};

// The probed name wins; the count of channels is only a substitute. A count outside 1 to 8 is
// taken as stereo, so that the filters still get a layout name.
QString layoutOf(const StreamInfo &audio)
{
    if (!audio.channelLayout.isEmpty())
        return audio.channelLayout;
    switch (audio.channels) {
    case 1: return QStringLiteral("mono");
    case 2: return QStringLiteral("stereo");
    case 3: return QStringLiteral("2.1");
    case 4: return QStringLiteral("quad");
    case 5: return QStringLiteral("5.0");
    case 6: return QStringLiteral("5.1");
    case 7: return QStringLiteral("6.1");
    case 8: return QStringLiteral("7.1");
    default: return QStringLiteral("stereo");
    }
}

// A missing sample rate is filled in with 48000, so such a track compares equal to a real 48000 Hz
// one with the same layout.
AudioFormat audioFormatOf(const StreamInfo &audio)
{
    return {audio.sampleRate > 0 ? audio.sampleRate : 48000, layoutOf(audio)};
}

// Any codec not in this list is handled as a subtitle made of pictures, which cannot be turned
// into text.
bool isTextSubtitle(const StreamInfo &stream)
{
    static const QStringList text = {"subrip", "srt", "ass", "ssa", "mov_text", "webvtt", "text"};
    return text.contains(stream.codec);
}

// What the chosen container can hold, from the output's file name.
struct Container
{
    QString suffix;          // ".mp4"
    QString subtitleCodec;   // for text subtitles; empty: none fit
    bool keepsPictureSubtitles = false;
    int maxAudioTracks = -1; // -1: any number
};

// Goes by the suffix alone, in lower case, so "Film.MKV" counts as mkv. A suffix not named here
// keeps the defaults: any number of sound tracks and no subtitles. An flv file gets no subtitles
// either, and one sound track.
Container containerOf(const QString &output)
{
    Container container;
    const QString suffix = QFileInfo(output).suffix().toLower();
    container.suffix = QLatin1Char('.') + suffix;
    if (QStringList{"mp4", "m4v", "mov", "3gp"}.contains(suffix)) {
        container.subtitleCodec = QStringLiteral("mov_text");
    } else if (suffix == QLatin1String("mkv")) {
        container.subtitleCodec = QStringLiteral("srt");
        container.keepsPictureSubtitles = true;
    } else if (suffix == QLatin1String("webm")) {
        container.subtitleCodec = QStringLiteral("webvtt");
    } else if (suffix == QLatin1String("flv")) {
        container.maxAudioTracks = 1;
    }
    return container;
}

// Why the clips cannot simply be copied one after another; empty when they can.
QString streamCopyObstacle(const JoinPlanRequest &request)
{
    if (request.watermarkPass)
        return QStringLiteral("a watermark is asked for");
    if (request.settings.Resize)
        return QStringLiteral("a resize is asked for");
    const QList<JoinClip> &clips = request.clips;
    // Needs at least one clip; planJoin() has refused an empty list before it calls this.
    const QList<StreamInfo> &first = clips.first().info.streams;
    // In the concat list each entry is one line, so a break in a name would cut the entry in two.
    for (const JoinClip &clip : clips) {
        if (clip.path.contains(QLatin1Char('\n')) || clip.path.contains(QLatin1Char('\r')))
            return QStringLiteral("the name of %1 holds a line break").arg(quotedName(clip.path));
    }
    // Each clip is held against the first one, stream by stream in order, because copied packets
    // have to suit the one set of streams that the output declares. The first clip is also
    // compared with itself, which does no harm.
    for (const JoinClip &clip : clips) {
        const QList<StreamInfo> &streams = clip.info.streams;
        // Has to come before the inner loop, which uses the same position in both lists.
        if (streams.size() != first.size())
            return QStringLiteral("the clips hold different streams");
        for (int i = 0; i < streams.size(); ++i) {
            const StreamInfo &a = first.at(i);
            const StreamInfo &b = streams.at(i);
            if (a.type != b.type || a.attachedPicture != b.attachedPicture)
                return QStringLiteral("the clips hold different streams");
            if (a.codec != b.codec || a.profile != b.profile)
                return QStringLiteral("the clips use different codecs");
            if (a.isVideo()) {
                if (a.width != b.width || a.height != b.height)
                    return QStringLiteral("the clips differ in size");
                if (pixelShape(a.sampleAspect) != pixelShape(b.sampleAspect))
                    return QStringLiteral("the clips differ in pixel shape");
                if (a.rotation != b.rotation)
                    return QStringLiteral("the clips are turned differently");
                if (!sameRate(a.frameRate, b.frameRate))
                    return QStringLiteral("the clips differ in frame rate");
                if (a.pixelFormat != b.pixelFormat)
                    return QStringLiteral("the clips differ in picture format");
            }
            // The layouts are compared by name through layoutOf(), so a track that lacks the name
            // matches one that has it: two channels without a name equal "stereo".
            if (a.isAudio() && (a.sampleRate != b.sampleRate || a.channels != b.channels
                                || layoutOf(a) != layoutOf(b)))
                return QStringLiteral("the clips differ in sound format");
        }
    }
    return {};
}

// The concat filter as it always was takes stream 0 as the picture and stream 1 as the sound
// of every clip; it works when every clip has just that and all share one picture and sound format.
bool matchesSimpleConcat(const QList<JoinClip> &clips)
{
    const auto fits = [](const MediaInfo &info) {
        const QList<StreamInfo> videos = info.videoStreams();
        const QList<StreamInfo> audios = info.audioStreams();
        if (videos.size() != 1 || audios.size() != 1 || !info.subtitleStreams().isEmpty())
            return false;
        // joinFilterGraph() writes [i:0] and [i:1] without looking, so a clip with its sound first
        // cannot go this way even though it holds the same streams.
        if (videos.first().index != 0 || audios.first().index != 1)
            return false;
        // What players everywhere take; the re-encoding join makes every other picture format so.
        const QString format = videos.first().pixelFormat;
        return format == QLatin1String("yuv420p") || format == QLatin1String("yuvj420p");
    };
    for (const JoinClip &clip : clips)
        if (!fits(clip.info))
            return false;
    // first() is sound here because fits() has found exactly one picture and one sound stream in
    // every clip.
    const StreamInfo v0 = clips.first().info.videoStreams().first();
    const StreamInfo a0 = clips.first().info.audioStreams().first();
    for (const JoinClip &clip : clips) {
        const StreamInfo v = clip.info.videoStreams().first();
        const StreamInfo a = clip.info.audioStreams().first();
        if (v.width != v0.width || v.height != v0.height || pixelShape(v.sampleAspect) != pixelShape(v0.sampleAspect)
            || v.rotation != v0.rotation || !sameRate(v.frameRate, v0.frameRate))
            return false;
        // The channel counts are compared as well, since layoutOf() can give one name to different
        // counts: without a probed name, 2 and 9 channels both come out as "stereo".
        if (!(audioFormatOf(a) == audioFormatOf(a0)) || a.channels != a0.channels)
            return false;
    }
    return true;
}

QString plural(int count, const QString &one, const QString &many)
{
    return QStringLiteral("%1 %2").arg(count).arg(count == 1 ? one : many);
}

// The selector names a stream of the output: "a:0" gives -metadata:s:a:0. The tags are written out
// by hand because a stream that leaves a filter graph does not bring along the language and title
// of its source.
void addStreamMetadata(CommandLine &command, const QString &streamSelector, const StreamInfo &stream)
{
    // "und" (undetermined) is what a container says when nobody set a language.
    if (!stream.language.isEmpty() && stream.language != QLatin1String("und"))
        command.literal(QStringLiteral(" -metadata:s:%1 ").arg(streamSelector))
            .quoted(QStringLiteral("language=") + stream.language);
    if (!stream.title.isEmpty())
        command.literal(QStringLiteral(" -metadata:s:%1 ").arg(streamSelector))
            .quoted(QStringLiteral("title=") + stream.title);
}

// Relies on streamCopyObstacle() having found nothing: the clips then hold the same streams, and
// those of the first can speak for all of them.
JoinPlan streamCopyPlan(const JoinPlanRequest &request, const Container &container)
{
    JoinPlan plan;
    plan.method = JoinPlan::Method::StreamCopy;
    plan.description = QStringLiteral("joined without re-encoding");

    const QString list = QDir(request.workFolder).filePath(QStringLiteral("qorjoin-list.txt"));
    // Lengths given in the list place every clip exactly and let ffmpeg know the whole length.
    QString text = QStringLiteral("ffconcat version 1.0\n");
    double total = 0;
    for (const JoinClip &clip : request.clips) {
        text += concatListEntry(clip.path) + QLatin1Char('\n');
        const double length = clipLength(clip.info);
        // A clip of unknown length simply goes without its duration line; the list stays valid,
        // but the total is given up below.
        if (length > 0)
            text += QStringLiteral("duration %1\n").arg(seconds(length));
        // Once -1, the total stays -1: 10, unknown, 5 gives -1 and not 15.
        total = total >= 0 && length > 0 ? total + length : -1;
    }
    plan.files.append({list, text.toUtf8()});
    plan.workFiles.append(list);
    plan.totalSeconds = total;

    CommandLine command(Tool::Ffmpeg, request.ffmpegProgram);
    // Without -safe 0 the concat demuxer rejects absolute paths in the list.
    command.literal(QStringLiteral(" -f concat -safe 0 -i ")).quoted(list);
    int audioTracks = 0;
    bool droppedAudio = false, droppedSubtitles = false, textSubtitles = false;
    for (const StreamInfo &stream : request.clips.first().info.streams) {
        // A stream that is neither picture, sound nor subtitle, such as a data track, is not
        // taken.
        bool take = stream.isVideo();
        if (stream.isAudio()) {
            // With a limit of 1 the first track passes as 0 < 1, and the second fails as 1 < 1 and
            // leads to the note below. A limit of -1 lets all of them through.
            take = container.maxAudioTracks < 0 || audioTracks < container.maxAudioTracks;
            droppedAudio |= !take;
            audioTracks += take;
        } else if (stream.isSubtitle()) {
            take = isTextSubtitle(stream) ? !container.subtitleCodec.isEmpty() : container.keepsPictureSubtitles;
            droppedSubtitles |= !take;
            textSubtitles |= take && isTextSubtitle(stream);
        }
        if (take)
            command.literal(QStringLiteral(" -map 0:%1").arg(stream.index));
    }
    // A later -c:s overrides -c copy for the subtitles alone. For mkv it is left out, so text
    // tracks there are copied in the form they have.
    command.literal(QStringLiteral(" -c copy"));
    // Text subtitles are written in the container's own form; that costs nothing of the picture.
    if (textSubtitles && container.subtitleCodec != QLatin1String("srt"))
        command.literal(QStringLiteral(" -c:s ") + container.subtitleCodec);
    command.literal(QStringLiteral(" ")).quoted(request.output);

    if (droppedAudio)
        plan.notes.append(QStringLiteral("only the first sound track fits in %1 files").arg(container.suffix));
    if (droppedSubtitles)
        plan.notes.append(QStringLiteral("the subtitles do not fit in %1 files").arg(container.suffix));
    // An unknown total is passed on as no value, not as -1.
    plan.runs.append({QStringLiteral("Joining videos..."), command, plan.totalSeconds > 0
                                                                        ? std::optional<double>(plan.totalSeconds)
                                                                        : std::nullopt});
    return plan;
}

// Each clip brought to the first clip's picture and sound, then the concat filter.
JoinPlan normalisedPlan(const JoinPlanRequest &request, const Container &container, const std::optional<QSize> &box)
{
    // Settles the target picture and sound first, then writes one filter chain for each clip's
    // picture and each of its sound tracks, then plans the subtitles, and puts the join command
    // together last. The labels tie the parts to each other: v2 is the picture of clip 2, and a2x1
    // is its sound track 1, both counted from 0.
    JoinPlan plan;
    plan.method = JoinPlan::Method::Normalised;
    const QList<JoinClip> &clips = request.clips;
    const int count = int(clips.size());

    // The picture: the first clip that has one sets size and frame rate.
    StreamInfo model;
    // Counts on planJoin() having refused a set in which no clip holds a picture; an empty model
    // would give no usable size.
    for (const JoinClip &clip : clips) {
        if (const auto video = firstVideo(clip.info)) {
            model = *video;
            break;
        }
    }
    const Picture modelPicture = pictureOf(model);
    // yuv420p stores colour at half the width and height, so both sides are cut to even numbers:
    // 1921x1081 becomes 1920x1080.
    QSize target(modelPicture.square.width() / 2 * 2, modelPicture.square.height() / 2 * 2);
    if (box)
        target = fitInside(modelPicture.square, *box);
    // The text goes into the filters, the number into comparisons and the description. Both fall
    // back to 25 on the same test, so they cannot drift apart.
    const QString rate = model.frameRate > 0 ? model.frameRateText : QStringLiteral("25");
    const double rateValue = model.frameRate > 0 ? model.frameRate : 25.0;

    // The sound: as many tracks as the clip with the most; each in the first clip's format.
    int audioTracks = 0;
    for (const JoinClip &clip : clips)
        audioTracks = std::max(audioTracks, int(clip.info.audioStreams().size()));
    if (container.maxAudioTracks >= 0 && audioTracks > container.maxAudioTracks) {
        plan.notes.append(QStringLiteral("only the first sound track fits in %1 files").arg(container.suffix));
        audioTracks = container.maxAudioTracks;
    }
    const QList<StreamInfo> firstAudio = clips.first().info.audioStreams();
    QList<AudioFormat> audioFormats;
    QList<StreamInfo> audioModels; // the first clip's track, else the first that has it: names and languages
    for (int track = 0; track < audioTracks; ++track) {
        // A track that the first clip lacks takes the format of that clip's first track, or 48 kHz
        // stereo if it has no sound at all. The concat filter needs one format per track across
        // all clips.
        audioFormats.append(track < firstAudio.size() ? audioFormatOf(firstAudio[track])
                            : firstAudio.isEmpty()    ? AudioFormat()
                                                      : audioFormatOf(firstAudio.first()));
        // Adds exactly one model per track: audioTracks is no higher than the largest count found,
        // so some clip has the track. The metadata loop further down indexes this list by track
        // and depends on that.
        for (const JoinClip &clip : clips) {
            const QList<StreamInfo> audios = clip.info.audioStreams();
            if (track < audios.size()) {
                audioModels.append(audios[track]);
                break;
            }
        }
    }

    QStringList chains;
    QString concatInputs;
    int picturesChanged = 0, soundsChanged = 0, silences = 0, blacks = 0;
    double total = 0;
    for (int i = 0; i < count; ++i) {
        const MediaInfo &info = clips[i].info;
        const double length = clipLength(info);
        total = total >= 0 && length > 0 ? total + length : -1;

        const QString picture = QStringLiteral("v%1").arg(i);
        if (const auto video = firstVideo(info)) {
            const Picture shape = pictureOf(*video);
            // The timestamps are set to start at zero first, so that a clip with a late start
            // brings no gap into the join, and fps then gives a steady rate.
            QStringList filters = {QStringLiteral("setpts=PTS-STARTPTS"), QStringLiteral("fps=") + rate};
            // Square pixels have to come before the fitting, which compares widths and heights and
            // would otherwise keep a squeezed picture squeezed.
            if (!shape.squarePixels())
                filters.append(QStringLiteral("scale=trunc(iw*sar/2)*2:ih,setsar=1"));
            // Fits the picture inside the target and centres it on black. A 640x480 clip in
            // 1280x720 is scaled to 960x720 and gets bars of (1280 - 960) / 2 = 160 pixels at the
            // left and right.
            if (shape.square != target)
                filters.append(QStringLiteral("scale=%1:%2:force_original_aspect_ratio=decrease:force_divisible_by=2,"
                                              "pad=%1:%2:(ow-iw)/2:(oh-ih)/2")
                                   .arg(target.width())
                                   .arg(target.height()));
            // Set once more because rounding in the scale filter can leave a pixel shape slightly
            // off 1, and the concat filter rejects inputs whose shapes differ.
            filters.append(QStringLiteral("setsar=1,format=yuv420p"));
            chains.append(QStringLiteral("[%1:%2] %3 [%4]")
                              .arg(i)
                              .arg(video->index)
                              .arg(filters.join(QLatin1Char(',')), picture));
            if (!shape.squarePixels() || shape.square != target || !sameRate(video->frameRate, rateValue))
                ++picturesChanged;
        } else {
            // Sound alone (or with a cover picture): black for its length.
            chains.append(QStringLiteral("color=c=black:s=%1x%2:r=%3:d=%4,setsar=1,format=yuv420p [%5]")
                              .arg(target.width())
                              .arg(target.height())
                              .arg(rate, seconds(length), picture));
            ++blacks;
        }
        // For each clip the concat filter expects the picture and then its sounds, so two clips
        // with one track give "[v0] [a0x0] [v1] [a1x0] ".
        concatInputs += QStringLiteral("[%1] ").arg(picture);

        const QList<StreamInfo> audios = info.audioStreams();
        bool soundChanged = false;
        for (int track = 0; track < audioTracks; ++track) {
            const QString sound = QStringLiteral("a%1x%2").arg(i).arg(track);
            const AudioFormat &format = audioFormats[track];
            if (track < audios.size()) {
                chains.append(QStringLiteral("[%1:%2] asetpts=PTS-STARTPTS,aresample=%3,"
                                             "aformat=sample_rates=%3:channel_layouts=%4 [%5]")
                                  .arg(i)
                                  .arg(audios[track].index)
                                  .arg(format.sampleRate)
                                  .arg(format.layout, sound));
                soundChanged |= !(audioFormatOf(audios[track]) == format);
            } else {
                // anullsrc goes on without end; atrim cuts the silence to the length of the clip.
                chains.append(QStringLiteral("anullsrc=r=%1:cl=%2,atrim=duration=%3 [%4]")
                                  .arg(format.sampleRate)
                                  .arg(format.layout, seconds(length), sound));
            }
            concatInputs += QStringLiteral("[%1] ").arg(sound);
        }
        // A clip counts once here, however many of its tracks are converted. Silence is counted
        // only for clips with no sound at all, not for those that lack just a later track.
        soundsChanged += soundChanged;
        silences += audioTracks > 0 && audios.isEmpty();
    }
    QString outputs = QStringLiteral(" [v]");
    for (int track = 0; track < audioTracks; ++track)
        outputs += QStringLiteral(" [a%1]").arg(track);
    // Two clips with one sound track end in "concat=n=2:v=1:a=1 [v] [a0]". The -map options below
    // use these output labels.
    chains.append(concatInputs + QStringLiteral("concat=n=%1:v=1:a=%2").arg(count).arg(audioTracks) + outputs);
    plan.totalSeconds = total;

    // Subtitles: each clip's text tracks taken out as SubRip in a first run, then read as one
    // track per number through the concat demuxer, each clip's part placed at the clip's start.
    int subtitleTracks = 0;
    bool pictureSubtitles = false;
    for (const JoinClip &clip : clips) {
        int text = 0;
        for (const StreamInfo &subtitle : clip.info.subtitleStreams()) {
            if (isTextSubtitle(subtitle))
                ++text;
            else
                pictureSubtitles = true;
        }
        // The clip with the most text tracks sets the number, as with the sound.
        subtitleTracks = std::max(subtitleTracks, text);
    }
    // Past this point either no track is left or every clip has a known length above zero, so the
    // offsets and durations below can be added up without further checks.
    if (subtitleTracks > 0 && container.subtitleCodec.isEmpty()) {
        plan.notes.append(QStringLiteral("the subtitles do not fit in %1 files").arg(container.suffix));
        subtitleTracks = 0;
    } else if (subtitleTracks > 0 && total < 0) {
        plan.notes.append(QStringLiteral("the subtitles are left out: a clip's length is unknown"));
        subtitleTracks = 0;
    }
    if (pictureSubtitles)
        plan.notes.append(QStringLiteral("subtitles made of pictures are left out"));

    // Per subtitle track: the time before its first part (clips without it), and its parts.
    struct Part
    {
        QString file;
        double length;
    };
    struct SubtitleTrack
    {
        double offset = 0;
        QList<Part> parts;
        StreamInfo model; // language and title
        QString list;
    };
    // With no tracks the list is empty, and the loops over it add nothing to the command.
    QList<SubtitleTrack> subtitles(subtitleTracks);
    const QDir work(request.workFolder);
    if (subtitleTracks > 0) {
        CommandLine extract(Tool::Ffmpeg, request.ffmpegProgram);
        extract.literal(QStringLiteral(" -y"));
        QStringList maps;
        QStringList files;
        // Counts the inputs of this run, which are only the clips with text subtitles. If clip 0
        // has none, clip 1 is input 0 here, though its files still carry the clip's number.
        int input = 0;
        for (int i = 0; i < count; ++i) {
            QList<StreamInfo> texts;
            for (const StreamInfo &subtitle : clips[i].info.subtitleStreams())
                if (isTextSubtitle(subtitle) && texts.size() < subtitleTracks)
                    texts.append(subtitle);
            if (!texts.isEmpty())
                extract.literal(QStringLiteral(" -i ")).quoted(clips[i].path);
            const double length = clipLength(clips[i].info);
            for (int track = 0; track < subtitleTracks; ++track) {
                SubtitleTrack &subtitle = subtitles[track];
                // With clips of 10, 20 and 30 seconds and a track found only in the second, the
                // first adds 10 to the offset, the second makes a part of 20, and the third
                // stretches that part to 50.
                if (track < texts.size()) {
                    const QString file =
                        work.filePath(QStringLiteral("qorjoin-subtitles-%1-%2.srt").arg(i).arg(track));
                    maps.append(QStringLiteral(" -map %1:%2 -c:s srt ").arg(input).arg(texts[track].index));
                    files.append(file);
                    plan.workFiles.append(file);
                    // Language and title come from the first clip that has the track.
                    if (subtitle.parts.isEmpty())
                        subtitle.model = texts[track];
                    subtitle.parts.append({file, length});
                } else if (subtitle.parts.isEmpty()) {
                    subtitle.offset += length;
                } else {
                    // A clip without this track lengthens the track's last part.
                    subtitle.parts.last().length += length;
                }
            }
            input += !texts.isEmpty();
        }
        // ffmpeg applies options to the output that follows them, so each -map has to stand right
        // before its own file. The two lists are filled together and stay in step.
        for (int i = 0; i < maps.size(); ++i)
            extract.literal(maps[i]).quoted(files[i]);
        // Has to be the first run of the plan, because the join reads the files that it writes.
        plan.runs.append({QStringLiteral("Reading subtitles..."), extract, std::nullopt});

        for (int track = 0; track < subtitleTracks; ++track) {
            SubtitleTrack &subtitle = subtitles[track];
            // Each part's length places the next part at its clip's start.
            QString text = QStringLiteral("ffconcat version 1.0\n");
            for (const Part &part : subtitle.parts)
                text += concatListEntry(part.file) + QStringLiteral("\nduration %1\n").arg(seconds(part.length));
            subtitle.list = work.filePath(QStringLiteral("qorjoin-subtitles-%1.txt").arg(track));
            plan.files.append({subtitle.list, text.toUtf8()});
            plan.workFiles.append(subtitle.list);
        }
    }

    CommandLine command(Tool::Ffmpeg, request.ffmpegProgram);
    command.literal(QStringLiteral(" "));
    // The clips come first, so that input i is clip i, as the filter chains assume. The subtitle
    // lists follow and take the numbers from count on.
    for (const JoinClip &clip : clips)
        command.literal(QStringLiteral("-i ")).quoted(clip.path).literal(QStringLiteral(" "));
    for (const SubtitleTrack &subtitle : subtitles) {
        // -itsoffset acts on the next input only, so it is written just before the list it delays.
        if (subtitle.offset > 0)
            command.literal(QStringLiteral("-itsoffset %1 ").arg(seconds(subtitle.offset)));
        command.literal(QStringLiteral("-f concat -safe 0 -i ")).quoted(subtitle.list).literal(QStringLiteral(" "));
    }
    command.literal(QStringLiteral("-filter_complex ")).quoted(chains.join(QLatin1String("; ")));
    command.literal(QStringLiteral(" -map ")).quoted(QStringLiteral("[v]"));
    for (int track = 0; track < audioTracks; ++track)
        command.literal(QStringLiteral(" -map ")).quoted(QStringLiteral("[a%1]").arg(track));
    // With three clips, subtitle track 0 is input 3 and track 1 is input 4; each list offers a
    // single stream, 0.
    for (int track = 0; track < subtitleTracks; ++track)
        command.literal(QStringLiteral(" -map %1:0").arg(count + track));
    if (subtitleTracks > 0)
        command.literal(QStringLiteral(" -c:s ") + container.subtitleCodec);
    // The selectors count the output's streams by kind, in the order of the -map options above.
    for (int track = 0; track < audioTracks; ++track)
        addStreamMetadata(command, QStringLiteral("a:%1").arg(track), audioModels[track]);
    for (int track = 0; track < subtitleTracks; ++track)
        addStreamMetadata(command, QStringLiteral("s:%1").arg(track), subtitles[track].model);
    command.literal(QStringLiteral(" "));
    // The file is encoded again in the watermark pass, so it is written without loss here, and the
    // user's options are not applied.
    if (request.watermarkPass) {
        command.literal(QStringLiteral(" -c:v libx264 -preset ultrafast -qp 0 "));
    } else {
        // A resize is done by the filters above; the options' own "-s" would stretch the picture.
        EncodingSettings settings = request.settings;
        settings.Resize = false;
        command.append(videoOptions(settings)).literal(QStringLiteral(" "));
    }
    command.quoted(request.output);
    plan.runs.append({QStringLiteral("Joining videos..."), command,
                      total > 0 ? std::optional<double>(total) : std::nullopt});

    QStringList said;
    if (picturesChanged > 0)
        said.append(QStringLiteral("%1 of %2 clips brought to %3x%4, %5 fps")
                        .arg(picturesChanged)
                        .arg(count)
                        .arg(target.width())
                        .arg(target.height())
                        .arg(frameRateInWords(rateValue)));
    // first() cannot meet an empty list: a sound only counts as changed if there is at least one
    // track.
    if (soundsChanged > 0)
        said.append(QStringLiteral("sound brought to %1").arg(audioFormats.first().inWords()));
    if (silences > 0)
        said.append(QStringLiteral("silence for %1").arg(plural(silences, QStringLiteral("clip without sound"),
                                                               QStringLiteral("clips without sound"))));
    if (blacks > 0)
        said.append(QStringLiteral("a black picture for %1").arg(plural(blacks, QStringLiteral("clip without one"),
                                                                        QStringLiteral("clips without one"))));
    // Reads for example "2 of 3 clips brought to 1920x1080, 25 fps; silence for 1 clip without
    // sound". It is empty when none of the four counters went up.
    plan.description = said.join(QLatin1String("; "));
    return plan;
}

// The plan carries only the message and has no runs.
JoinPlan refusal(const QString &why)
{
    JoinPlan plan;
    plan.error = QStringLiteral("Cannot join: ") + why;
    return plan;
}

// ffprobe begins its message with the file's name; the refusal names the file once.
QString withoutPath(const QString &error, const QString &path)
{
    // For the path a.mp4, "a.mp4: Invalid data" becomes "Invalid data"; a message without that
    // beginning is passed on as it is.
    const QString prefix = path + QStringLiteral(": ");
    return error.startsWith(prefix) ? error.mid(prefix.size()) : error;
}

} // namespace

// The checks on the clips come first because the builders rely on them: a list that is not empty,
// readable clips, and a length wherever silence or black must fill in for a whole missing picture
// or sound.
JoinPlan planJoin(const JoinPlanRequest &request)
{
    const QList<JoinClip> &clips = request.clips;
    if (clips.isEmpty())
        return refusal(QStringLiteral("there are no videos to join."));
    bool anyPicture = false;
    for (const JoinClip &clip : clips) {
        if (!clip.info.readable)
            return refusal(QStringLiteral("%1 cannot be read (%2).")
                               .arg(quotedName(clip.path), withoutPath(clip.info.error, clip.path)));
        if (!clip.info.hasVideo() && !clip.info.hasAudio())
            return refusal(QStringLiteral("%1 holds no picture and no sound.").arg(quotedName(clip.path)));
        // Silence or black is made for a clip's length, so the length must be known.
        if ((!clip.info.hasVideo() || !clip.info.hasAudio()) && clipLength(clip.info) <= 0)
            return refusal(QStringLiteral("the length of %1 is unknown.").arg(quotedName(clip.path)));
        anyPicture |= clip.info.hasVideo();
    }
    if (!anyPicture)
        return refusal(QStringLiteral("none of the clips holds a picture."));

    QStringList notes;
    // Stays empty both when no resize applies and when the size is not understood;
    // normalisedPlan() then keeps the first picture's size.
    std::optional<QSize> box;
    // Before a watermark pass the size is left to that pass.
    const bool resizeAsked = request.settings.Resize && !request.watermarkPass;
    if (resizeAsked) {
        box = parseVideoSize(request.settings.Resolution);
        if (!box)
            notes.append(QStringLiteral("the size \"%1\" is not understood, the clips keep their size")
                             .arg(request.settings.Resolution));
    }
    const Container container = containerOf(request.output);

    JoinPlan plan;
    QString lossless;
    if (request.keepOriginalQuality) {
        // The obstacle found is told to the user as a note, and the join goes on by re-encoding.
        lossless = streamCopyObstacle(request);
        if (lossless.isEmpty())
            plan = streamCopyPlan(request, container);
        else
            notes.append(QStringLiteral("no lossless join: ") + lossless);
    }
    // A plan that nothing has filled yet counts as refused, so this is the way taken whenever no
    // stream copy was built.
    if (plan.refused()) {
        // Tests resizeAsked and not box, so a size that is not understood also goes to
        // normalisedPlan(). That one switches Resize off before it asks for the options, while the
        // plain join passes the settings on unchanged.
        if (!resizeAsked && matchesSimpleConcat(clips)) {
            plan.method = JoinPlan::Method::Concat;
            QStringList paths;
            double total = 0;
            for (const JoinClip &clip : clips) {
                paths.append(clip.path);
                const double length = clipLength(clip.info);
                total = total >= 0 && length > 0 ? total + length : -1;
            }
            plan.totalSeconds = total;
            plan.runs.append(
                {QStringLiteral("Joining videos..."),
                 joinCommand(request.ffmpegProgram, paths, request.output, request.watermarkPass,
                             videoOptions(request.settings)),
                 total > 0 ? std::optional<double>(total) : std::nullopt});
        } else {
            plan = normalisedPlan(request, container, box);
        }
    }
    // Added only now, because the builders replace the whole plan and would wipe out notes stored
    // in it earlier. What planJoin() found comes before the builder's own notes.
    plan.notes = notes + plan.notes;
    return plan;
}

} // namespace qor
