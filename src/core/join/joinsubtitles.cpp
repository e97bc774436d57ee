#include "core/join/joinsubtitles.h"

#include "core/join/joinclipfacts.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>

namespace qor::joining {

// How many text subtitle tracks the joined video gets: as many as the clip with the most, none
// when the container holds none or a clip's length (which places the next clip's part) is
// unknown. Says so in the notes, and that subtitles made of pictures are left out.
int subtitleTrackCount(const QList<JoinClip> &clips, const OutputContainer &container, double totalSeconds,
                       QStringList &notes)
{
    int tracks = 0;
    bool pictureSubtitles = false;
    for (const JoinClip &clip : clips) {
        int text = 0;
        for (const StreamInfo &subtitle : clip.info.subtitleStreams()) {
            if (isTextSubtitleCodec(subtitle.codec))
                ++text;
            else
                pictureSubtitles = true;
        }
        tracks = std::max(tracks, text);
    }
    if (tracks > 0 && container.textSubtitleCodec.isEmpty()) {
        notes.append(
            QCoreApplication::translate("qor::Jobs", "the subtitles do not fit in %1 files").arg(container.extension));
        tracks = 0;
    } else if (tracks > 0 && totalSeconds < 0) {
        notes.append(
            QCoreApplication::translate("qor::Jobs", "the subtitles are left out: a clip's length is unknown"));
        tracks = 0;
    }
    if (pictureSubtitles)
        notes.append(QCoreApplication::translate("qor::Jobs", "subtitles made of pictures are left out"));
    return tracks;
}

// A first run takes each clip's text tracks out as SubRip into the work folder; the parts of
// each track are later read through the concat demuxer, each placed at its clip's start.
QList<SubtitleTrack> takeOutSubtitles(const JoinPlanRequest &request, int tracks, JoinPlan &plan)
{
    const QList<JoinClip> &clips = request.clips;
    const QDir work(request.workFolder);
    QList<SubtitleTrack> subtitles(tracks);
    CommandLine extract(Tool::Ffmpeg, request.ffmpegProgram);
    extract.literal(QStringLiteral(" -y"));
    QStringList maps;
    QStringList files;
    int input = 0;
    for (int i = 0; i < clips.size(); ++i) {
        QList<StreamInfo> texts;
        for (const StreamInfo &subtitle : clips[i].info.subtitleStreams())
            if (isTextSubtitleCodec(subtitle.codec) && texts.size() < tracks)
                texts.append(subtitle);
        if (!texts.isEmpty())
            extract.literal(QStringLiteral(" ")).input(clips[i].path);
        const double length = clipLength(clips[i].info);
        for (int track = 0; track < tracks; ++track) {
            SubtitleTrack &subtitle = subtitles[track];
            if (track < texts.size()) {
                const QString file = work.filePath(QStringLiteral("qorjoin-subtitles-%1-%2.srt").arg(i).arg(track));
                maps.append(QStringLiteral(" -map %1:%2 -c:s srt ").arg(input).arg(texts[track].index));
                files.append(file);
                plan.workFiles.append(file);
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
    for (int i = 0; i < maps.size(); ++i)
        extract.literal(maps[i]).quoted(files[i]);
    plan.runs.append({QCoreApplication::translate("qor::Jobs", "Reading subtitles..."), extract, std::nullopt});

    for (int track = 0; track < tracks; ++track) {
        SubtitleTrack &subtitle = subtitles[track];
        // Each part's length places the next part at its clip's start.
        QString text = QStringLiteral("ffconcat version 1.0\n");
        for (const SubtitlePart &part : subtitle.parts)
            text += concatListEntry(part.file) + QStringLiteral("\nduration %1\n").arg(ffmpegSeconds(part.length));
        subtitle.list = work.filePath(QStringLiteral("qorjoin-subtitles-%1.txt").arg(track));
        plan.files.append({subtitle.list, text.toUtf8()});
        plan.workFiles.append(subtitle.list);
    }
    return subtitles;
}

} // namespace qor::joining
