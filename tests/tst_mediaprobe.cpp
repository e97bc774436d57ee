// Reading media with ffprobe: the parser on captured ffprobe output (a phone's turned clip,
// an MP3 with a cover picture, a Matroska file with two sound tracks and subtitles, files
// ffprobe refuses), and the prober on real files made here.
#include "core/media/mediaprobe.h"
#include "core/media/mediaprober.h"
#include "support/platform.h"
#include "support/probenow.h"
#include "support/media.h"
#include "support/texts.h"

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace qor;

namespace {

// Captured with: ffprobe -v error -print_format json=compact=1 -show_format -show_streams -i FILE
// a phone's portrait clip: 1920x1080 turned by its display matrix, 29.97 fps
const QByteArray PhoneClip = R"json({
    "streams": [
        { "index": 0, "codec_name": "h264", "codec_long_name": "H.264 / AVC / MPEG-4 AVC / MPEG-4 part 10", "profile": "Constrained Baseline", "codec_type": "video", "codec_tag_string": "avc1", "codec_tag": "0x31637661", "width": 1920, "height": 1080, "coded_width": 1920, "coded_height": 1080, "closed_captions": 0, "film_grain": 0, "has_b_frames": 0, "sample_aspect_ratio": "1:1", "display_aspect_ratio": "16:9", "pix_fmt": "yuv420p", "level": 40, "chroma_location": "left", "field_order": "progressive", "refs": 1, "is_avc": "true", "nal_length_size": "4", "id": "0x1", "r_frame_rate": "30000/1001", "avg_frame_rate": "30000/1001", "time_base": "1/30000", "start_pts": 0, "start_time": "0.000000", "duration_ts": 15015, "duration": "0.500500", "bit_rate": "15616479", "bits_per_raw_sample": "8", "nb_frames": "15", "extradata_size": 38,
            "disposition": { "default": 1, "dub": 0, "original": 0, "comment": 0, "lyrics": 0, "karaoke": 0, "forced": 0, "hearing_impaired": 0, "visual_impaired": 0, "clean_effects": 0, "attached_pic": 0, "timed_thumbnails": 0, "captions": 0, "descriptions": 0, "metadata": 0, "dependent": 0, "still_image": 0 },
            "tags": { "language": "eng", "handler_name": "VideoHandler", "vendor_id": "FFMP", "encoder": "Lavc59.37.100 libx264" },
            "side_data_list": [
                { "side_data_type": "Display Matrix", "displaymatrix": "\n00000000:            0       65536           0\n00000001:       -65536           0           0\n00000002:            0           0  1073741824\n", "rotation": -90 }
            ] },
        { "index": 1, "codec_name": "aac", "codec_long_name": "AAC (Advanced Audio Coding)", "profile": "LC", "codec_type": "audio", "codec_tag_string": "mp4a", "codec_tag": "0x6134706d", "sample_fmt": "fltp", "sample_rate": "48000", "channels": 2, "channel_layout": "stereo", "bits_per_sample": 0, "id": "0x2", "r_frame_rate": "0/0", "avg_frame_rate": "0/0", "time_base": "1/48000", "start_pts": 0, "start_time": "0.000000", "duration_ts": 24000, "duration": "0.500000", "bit_rate": "129483", "nb_frames": "25", "extradata_size": 5,
            "disposition": { "default": 1, "dub": 0, "original": 0, "comment": 0, "lyrics": 0, "karaoke": 0, "forced": 0, "hearing_impaired": 0, "visual_impaired": 0, "clean_effects": 0, "attached_pic": 0, "timed_thumbnails": 0, "captions": 0, "descriptions": 0, "metadata": 0, "dependent": 0, "still_image": 0 },
            "tags": { "language": "eng", "handler_name": "SoundHandler", "vendor_id": "[0][0][0][0]" } }
    ],
    "format": { "filename": "IMG_0042.MOV", "nb_streams": 2, "nb_programs": 0, "format_name": "mov,mp4,m4a,3gp,3g2,mj2", "format_long_name": "QuickTime / MOV", "start_time": "0.000000", "duration": "0.501000", "size": "987347", "bit_rate": "15766019", "probe_score": 100,
        "tags": { "major_brand": "qt  ", "minor_version": "512", "compatible_brands": "qt  ", "encoder": "Lavf59.27.100" } }
}
)json";

// an MP3 with a cover picture
const QByteArray CoverArtMp3 = R"json({
    "streams": [
        { "index": 0, "codec_name": "mp3", "codec_long_name": "MP3 (MPEG audio layer 3)", "codec_type": "audio", "codec_tag_string": "[0][0][0][0]", "codec_tag": "0x0000", "sample_fmt": "fltp", "sample_rate": "44100", "channels": 1, "channel_layout": "mono", "bits_per_sample": 0, "r_frame_rate": "0/0", "avg_frame_rate": "0/0", "time_base": "1/14112000", "start_pts": 353600, "start_time": "0.025057", "duration_ts": 14745600, "duration": "1.044898", "bit_rate": "64000",
            "disposition": { "default": 0, "dub": 0, "original": 0, "comment": 0, "lyrics": 0, "karaoke": 0, "forced": 0, "hearing_impaired": 0, "visual_impaired": 0, "clean_effects": 0, "attached_pic": 0, "timed_thumbnails": 0, "captions": 0, "descriptions": 0, "metadata": 0, "dependent": 0, "still_image": 0 } },
        { "index": 1, "codec_name": "png", "codec_long_name": "PNG (Portable Network Graphics) image", "codec_type": "video", "codec_tag_string": "[0][0][0][0]", "codec_tag": "0x0000", "width": 64, "height": 64, "coded_width": 64, "coded_height": 64, "closed_captions": 0, "film_grain": 0, "has_b_frames": 0, "sample_aspect_ratio": "1:1", "display_aspect_ratio": "1:1", "pix_fmt": "rgb24", "level": -99, "color_range": "pc", "refs": 1, "r_frame_rate": "90000/1", "avg_frame_rate": "0/0", "time_base": "1/90000", "start_pts": 2255, "start_time": "0.025056", "duration_ts": 94041, "duration": "1.044900",
            "disposition": { "default": 0, "dub": 0, "original": 0, "comment": 0, "lyrics": 0, "karaoke": 0, "forced": 0, "hearing_impaired": 0, "visual_impaired": 0, "clean_effects": 0, "attached_pic": 1, "timed_thumbnails": 0, "captions": 0, "descriptions": 0, "metadata": 0, "dependent": 0, "still_image": 0 },
            "tags": { "title": "Album cover", "comment": "Cover (front)" } }
    ],
    "format": { "filename": "song.mp3", "nb_streams": 2, "nb_programs": 0, "format_name": "mp3", "format_long_name": "MP2/3 (MPEG audio layer 2/3)", "start_time": "0.025056", "duration": "1.044898", "size": "8810", "bit_rate": "67451", "probe_score": 51,
        "tags": { "encoder": "Lavf59.27.100" } }
}
)json";

// Matroska: 10-bit H.264, stereo AAC, 5.1 AC-3 and SubRip subtitles
const QByteArray TwoAudioAndSubtitleMkv = R"json({
    "streams": [
        { "index": 0, "codec_name": "h264", "codec_long_name": "H.264 / AVC / MPEG-4 AVC / MPEG-4 part 10", "profile": "High 10", "codec_type": "video", "codec_tag_string": "[0][0][0][0]", "codec_tag": "0x0000", "width": 640, "height": 360, "coded_width": 640, "coded_height": 360, "closed_captions": 0, "film_grain": 0, "has_b_frames": 0, "sample_aspect_ratio": "1:1", "display_aspect_ratio": "16:9", "pix_fmt": "yuv420p10le", "level": 30, "color_range": "tv", "chroma_location": "left", "field_order": "progressive", "refs": 1, "is_avc": "true", "nal_length_size": "4", "r_frame_rate": "25/1", "avg_frame_rate": "25/1", "time_base": "1/1000", "start_pts": 21, "start_time": "0.021000", "bits_per_raw_sample": "10", "extradata_size": 44,
            "disposition": { "default": 0, "dub": 0, "original": 0, "comment": 0, "lyrics": 0, "karaoke": 0, "forced": 0, "hearing_impaired": 0, "visual_impaired": 0, "clean_effects": 0, "attached_pic": 0, "timed_thumbnails": 0, "captions": 0, "descriptions": 0, "metadata": 0, "dependent": 0, "still_image": 0 },
            "tags": { "ENCODER": "Lavc59.37.100 libx264", "DURATION": "00:00:01.021000000" } },
        { "index": 1, "codec_name": "aac", "codec_long_name": "AAC (Advanced Audio Coding)", "profile": "LC", "codec_type": "audio", "codec_tag_string": "[0][0][0][0]", "codec_tag": "0x0000", "sample_fmt": "fltp", "sample_rate": "48000", "channels": 2, "channel_layout": "stereo", "bits_per_sample": 0, "r_frame_rate": "0/0", "avg_frame_rate": "0/0", "time_base": "1/1000", "start_pts": 0, "start_time": "0.000000", "extradata_size": 5,
            "disposition": { "default": 1, "dub": 0, "original": 0, "comment": 0, "lyrics": 0, "karaoke": 0, "forced": 0, "hearing_impaired": 0, "visual_impaired": 0, "clean_effects": 0, "attached_pic": 0, "timed_thumbnails": 0, "captions": 0, "descriptions": 0, "metadata": 0, "dependent": 0, "still_image": 0 },
            "tags": { "language": "eng", "title": "Stereo", "ENCODER": "Lavc59.37.100 aac", "DURATION": "00:00:01.021000000" } },
        { "index": 2, "codec_name": "ac3", "codec_long_name": "ATSC A/52A (AC-3)", "codec_type": "audio", "codec_tag_string": "[0][0][0][0]", "codec_tag": "0x0000", "sample_fmt": "fltp", "sample_rate": "44100", "channels": 6, "channel_layout": "5.1(side)", "bits_per_sample": 0, "r_frame_rate": "0/0", "avg_frame_rate": "0/0", "time_base": "1/1000", "start_pts": 15, "start_time": "0.015000", "bit_rate": "448000",
            "disposition": { "default": 0, "dub": 0, "original": 0, "comment": 0, "lyrics": 0, "karaoke": 0, "forced": 0, "hearing_impaired": 0, "visual_impaired": 0, "clean_effects": 0, "attached_pic": 0, "timed_thumbnails": 0, "captions": 0, "descriptions": 0, "metadata": 0, "dependent": 0, "still_image": 0 },
            "tags": { "language": "por", "title": "Surround 5.1", "ENCODER": "Lavc59.37.100 ac3", "DURATION": "00:00:01.025000000" } },
        { "index": 3, "codec_name": "subrip", "codec_long_name": "SubRip subtitle", "codec_type": "subtitle", "codec_tag_string": "[0][0][0][0]", "codec_tag": "0x0000", "r_frame_rate": "0/0", "avg_frame_rate": "0/0", "time_base": "1/1000", "start_pts": 21, "start_time": "0.021000",
            "disposition": { "default": 0, "dub": 0, "original": 0, "comment": 0, "lyrics": 0, "karaoke": 0, "forced": 0, "hearing_impaired": 0, "visual_impaired": 0, "clean_effects": 0, "attached_pic": 0, "timed_thumbnails": 0, "captions": 0, "descriptions": 0, "metadata": 0, "dependent": 0, "still_image": 0 },
            "tags": { "language": "eng", "ENCODER": "Lavc59.37.100 srt", "DURATION": "00:00:00.821000000" } }
    ],
    "format": { "filename": "film.mkv", "nb_streams": 4, "nb_programs": 0, "format_name": "matroska,webm", "format_long_name": "Matroska / WebM", "start_time": "0.000000", "duration": "1.025000", "size": "293181", "bit_rate": "2288241", "probe_score": 100,
        "tags": { "ENCODER": "Lavf59.27.100" } }
}
)json";

// ffprobe's answers for files it cannot read: nothing on the standard output but "{ }",
// the reason on the error output.
const QByteArray EmptyAnswer = "{\n\n}\n";

} // namespace

// Qt Test runs the private slots as tests and feeds each one that has a _data twin with the rows
// of that twin, matched by column name and type. The parser tests work on byte strings alone,
// while the prober tests need the files that initTestCase() makes and real ffmpeg and ffprobe
// programs.
class TestMediaProbe : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this slot once, before the tests. If a check in it fails, the tests are not
    // run, so a missing encoder shows up here and not as a row of puzzling probe errors.
    void initTestCase();
    void streams_data();
    void streams();
    void files_data();
    void files();
    void unreadable_data();
    void unreadable();
    void mergedAnswer_data();
    void mergedAnswer();
    void ffprobeBesideFfmpeg();
    void prober_data();
    void prober();
    void proberRefusals_data();
    void proberRefusals();
    void cancelledProbeStaysSilent();
    void listOfFiles();
    void listIsReadAFewAtATime();

private:
    // The folder lives as long as the test object and is removed with its contents when that
    // object goes. The tests share the files in it, so a test that changes or deletes one would
    // disturb those that follow.
    QTemporaryDir m_dir;
    QString path(const QString &name) const { return m_dir.filePath(name); }
};

void TestMediaProbe::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // One second of 320x240 video. The prober tests also expect a sound track and 25 frames per
    // second from what makeVideo() writes, so a change in that helper shows up as a failure here.
    QVERIFY(media::makeVideo(path("plain.mp4"), "320x240", 1.0));
    // A phone's way of filming upright: the picture stays 320x180, a display matrix turns it.
    // (ffmpeg 5 writes a "rotate" of 270 as the matrix a phone writes for a clockwise quarter turn.)
    QVERIFY(media::makeVideo(path("flat.mp4"), "320x180", 1.0));
    // Copying the streams keeps the stored picture at 320x180 and adds only the turn. Encoding
    // again could let ffmpeg turn the pixels themselves, and then there would be no matrix left to
    // read. With -nostdin ffmpeg does not wait on the terminal.
    QVERIFY(media::run("ffmpeg", {"-nostdin", "-y", "-loglevel", "error", "-i", path("flat.mp4"), "-map", "0",
                                  "-c", "copy", "-metadata:s:v:0", "rotate=270", path("upright.mp4")}));
    // The picture is a real 64x64 image, as it becomes a video stream of its own inside the MP3
    // below.
    QVERIFY(media::makeWatermark(path("cover.png"), 64, 64, QRect(0, 0, 32, 32), Qt::red));
    // The first -map takes the tone, the second the picture. The attached_pic disposition is what
    // marks the picture as a cover; without it the song would hold an ordinary video stream and
    // would not count as sound only.
    QVERIFY(media::run("ffmpeg", {"-nostdin", "-y", "-loglevel", "error", "-f", "lavfi", "-i",
                                  "sine=sample_rate=44100:duration=1", "-i", path("cover.png"), "-map", "0", "-map",
                                  "1", "-c:a", "libmp3lame", "-c:v", "png", "-disposition:v", "attached_pic",
                                  path("song.mp3")}));
    // A name that starts with a dash must not be read as an option.
    QVERIFY(QFile::copy(path("plain.mp4"), path("-i dash, blank and 'quote'.mp4")));
    // The file object closes at the end of this function, which also flushes it, so the text is on
    // the disk before a test reads it.
    QFile text(path("notes.txt"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not a video\n");
}

void TestMediaProbe::streams_data()
{
    QTest::addColumn<QByteArray>("json");
    // The place of the stream in the parsed list. In these captures it equals ffprobe's own index,
    // and the test checks that the two agree.
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("codec");
    QTest::addColumn<QString>("profile");
    // An invalid QSize() marks a stream without a picture. The test then skips the comparisons of
    // size and sample aspect.
    QTest::addColumn<QSize>("size");          // as stored
    QTest::addColumn<QSize>("displayed");     // as shown, after the turn
    // Degrees clockwise that the picture must be turned for showing, so the sign is the opposite
    // of the rotation ffprobe prints with the matrix.
    QTest::addColumn<int>("rotation");
    // The fraction as ffprobe writes it. It is compared for video streams only.
    QTest::addColumn<QString>("frameRateText");
    QTest::addColumn<double>("frameRate");
    // Zero stands for a depth that ffprobe did not report, as with the cover picture and the sound
    // streams.
    QTest::addColumn<int>("bitDepth");
    QTest::addColumn<bool>("cover");
    QTest::addColumn<int>("sampleRate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<double>("startTime");
    QTest::addColumn<double>("duration");

    // ffprobe's rotation of -90 becomes 90, and the quarter turn swaps the sides: stored as
    // 1920x1080, shown as 1080x1920. The stream's length is its own 0.500500 and not the 0.501000
    // of the whole file.
    QTest::newRow("phone picture, display matrix -90")
        << PhoneClip << 0 << "video" << "h264" << "Constrained Baseline" << QSize(1920, 1080) << QSize(1080, 1920) << 90 << "30000/1001"
        << 30000.0 / 1001 << 8 << false << 0 << 0 << "" << "eng" << "" << 0.0 << 0.5005;
    // The language comes from the stream's tags. There is no title tag, so the title must be
    // empty; the handler name must not take its place.
    QTest::newRow("phone sound") << PhoneClip << 1 << "audio" << "aac" << "LC" << QSize() << QSize() << 0 << "" << 0.0 << 0
                                 << false << 48000 << 2 << "stereo" << "eng" << "" << 0.0 << 0.5;
    // This stream has neither a profile nor tags, so those texts must come out empty without
    // making the answer unreadable. Its start of 0.025057 differs from the file's 0.025056, which
    // shows whose value was read.
    QTest::newRow("mp3 sound") << CoverArtMp3 << 0 << "audio" << "mp3" << "" << QSize() << QSize() << 0 << "" << 0.0 << 0
                               << false << 44100 << 1 << "mono" << "" << "" << 0.025057 << 1.044898;
    // ffprobe gives 90000/1 as r_frame_rate here but 0/0 as avg_frame_rate. The expected text of
    // 0/0 shows that the average is the one used, and a division by zero must end as a rate of
    // 0.0.
    QTest::newRow("mp3 cover picture, no frame rate")
        << CoverArtMp3 << 1 << "video" << "png" << "" << QSize(64, 64) << QSize(64, 64) << 0 << "0/0" << 0.0 << 0 << true
        << 0 << 0 << "" << "" << "Album cover" << 0.025056 << 1.0449;
    // The Matroska stream has no duration field. Its length comes from the DURATION tag, where
    // 00:00:01.021000000 gives 1.021 seconds. The depth of 10 matches bits_per_raw_sample, which
    // ffprobe writes as a text and not as a number.
    QTest::newRow("mkv 10-bit picture, length from its tags")
        << TwoAudioAndSubtitleMkv << 0 << "video" << "h264" << "High 10" << QSize(640, 360) << QSize(640, 360) << 0 << "25/1"
        << 25.0 << 10 << false << 0 << 0 << "" << "" << "" << 0.021 << 1.021;
    // A stream that starts at zero and takes its length from the tag. The title tells the two
    // sound tracks apart for the user, so it must stay with its own stream.
    QTest::newRow("mkv first sound") << TwoAudioAndSubtitleMkv << 1 << "audio" << "aac" << "LC" << QSize() << QSize() << 0
                                     << "" << 0.0 << 0 << false << 48000 << 2 << "stereo" << "eng" << "Stereo" << 0.0
                                     << 1.021;
    // The layout is kept word for word, with its "(side)", and is not worked out from the six
    // channels.
    QTest::newRow("mkv second sound") << TwoAudioAndSubtitleMkv << 2 << "audio" << "ac3" << "" << QSize() << QSize() << 0
                                      << "" << 0.0 << 0 << false << 44100 << 6 << "5.1(side)" << "por"
                                      << "Surround 5.1" << 0.015 << 1.025;
    // Subtitles have a length of their own: the tag says 0.821 seconds while the file lasts 1.025,
    // so the file's length must not be filled in here.
    QTest::newRow("mkv subtitles") << TwoAudioAndSubtitleMkv << 3 << "subtitle" << "subrip" << "" << QSize() << QSize() << 0
                                   << "" << 0.0 << 0 << false << 0 << 0 << "" << "eng" << "" << 0.021 << 0.821;
}

// Parses a whole capture for each row and then looks at one stream of it. A row therefore also
// fails when another stream in the same capture makes the parser give up.
void TestMediaProbe::streams()
{
    QFETCH(QByteArray, json);
    QFETCH(int, position);
    const MediaInfo info = parseProbeOutput(json);
    QVERIFY(info.readable);
    // at() asserts on an index out of range, which would end the whole test program. This check
    // turns a lost stream into a plain failure of one row.
    QVERIFY(position < info.streams.size());
    const StreamInfo &s = info.streams.at(position);

    QCOMPARE(s.index, position);
    QTEST(s.type, "type");
    QTEST(s.codec, "codec");
    QTEST(s.profile, "profile");
    QFETCH(QSize, size);
    QFETCH(QSize, displayed);
    // The stored size and the shown size are checked apart, since the parser has to keep both: the
    // turn may change only what displayWidth() and displayHeight() answer.
    if (size.isValid()) {
        QCOMPARE(QSize(s.width, s.height), size);
        QCOMPARE(QSize(s.displayWidth(), s.displayHeight()), displayed);
        QCOMPARE(s.sampleAspect, QString("1:1"));
    }
    QTEST(s.rotation, "rotation");
    // ffprobe writes 0/0 for sound and subtitles too, while their rows hold an empty text. Only
    // for video is the text something the test relies on.
    if (s.type == "video")
        QTEST(s.frameRateText, "frameRateText");
    QFETCH(double, frameRate);
    // A rate such as 30000/1001 has no exact binary value, so it is compared within a margin. The
    // margin is far below the gap between 29.97 and 30, so a rounded rate would still fail.
    QVERIFY(qAbs(s.frameRate - frameRate) < 1e-9);
    QTEST(s.bitDepth, "bitDepth");
    QTEST(s.attachedPicture, "cover");
    QTEST(s.sampleRate, "sampleRate");
    QTEST(s.channels, "channels");
    QTEST(s.channelLayout, "layout");
    QTEST(s.language, "language");
    QTEST(s.title, "title");
    QFETCH(double, startTime);
    QFETCH(double, duration);
    // ffprobe prints times with six decimals, so a millionth of a second is the finest step worth
    // comparing. A fixed margin also works for a start of 0.0, where a relative comparison would
    // not.
    QVERIFY(qAbs(s.startTime - startTime) < 1e-6);
    QVERIFY(qAbs(s.duration - duration) < 1e-6);
}

// The counts follow from the kinds of streams and not from nb_streams: the MP3 reports two
// streams, yet it has one sound track and no video.
void TestMediaProbe::files_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("formatName");
    QTest::addColumn<double>("duration");
    QTest::addColumn<int>("videos");
    QTest::addColumn<int>("audios");
    QTest::addColumn<int>("subtitles");
    QTest::addColumn<bool>("audioOnly");

    // The length is the container's 0.501. The picture lasts 0.5005 and the sound 0.5, so a value
    // taken from a stream would fall outside the margin.
    QTest::newRow("phone clip") << PhoneClip << "mov,mp4,m4a,3gp,3g2,mj2" << 0.501 << 1 << 1 << 0 << false;
    // The cover stays in the list of streams, where the test above finds it at position 1, but
    // videoStreams() must leave it out. Otherwise the song would be taken for a video of 64x64.
    QTest::newRow("a cover picture is no video") << CoverArtMp3 << "mp3" << 1.044898 << 0 << 1 << 0 << true;
    QTest::newRow("two sound tracks and subtitles")
        << TwoAudioAndSubtitleMkv << "matroska,webm" << 1.025 << 1 << 2 << 1 << false;
}

void TestMediaProbe::files()
{
    QFETCH(QByteArray, json);
    QFETCH(int, videos);
    QFETCH(int, audios);
    QFETCH(int, subtitles);
    QFETCH(double, duration);
    const MediaInfo info = parseProbeOutput(json);
    QVERIFY(info.readable);
    QVERIFY(info.error.isEmpty());
    QTEST(info.formatName, "formatName");
    QVERIFY(qAbs(info.duration - duration) < 1e-6);
    QCOMPARE(info.videoStreams().size(), videos);
    QCOMPARE(info.audioStreams().size(), audios);
    QCOMPARE(info.subtitleStreams().size(), subtitles);
    // hasVideo() and hasAudio() must agree with the filtered lists and not with the raw list of
    // streams, which differ for the MP3 with its cover.
    QCOMPARE(info.hasVideo(), videos > 0);
    QCOMPARE(info.hasAudio(), audios > 0);
    QTEST(info.isAudioOnly(), "audioOnly");
}

// The two outputs of ffprobe are kept apart here, as they are when each has its own pipe. The
// expected error is one line without its line end.
void TestMediaProbe::unreadable_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QByteArray>("errorOutput");
    QTest::addColumn<QString>("error");

    QTest::newRow("not media") << EmptyAnswer << QByteArray("notes.txt: Invalid data found when processing input\n")
                               << "notes.txt: Invalid data found when processing input";
    // The output ends in an empty line, so "last" means the last line that has text. The warning
    // before it must not be shown as the reason.
    QTest::newRow("missing, last line counts")
        << EmptyAnswer << QByteArray("[warning] something first\ngone.mp4: No such file or directory\n\n")
        << "gone.mp4: No such file or directory";
    // ffprobe's verdict names the file; the guess of a reader it tried does not.
    QTest::newRow("a text file renamed .mp4")
        << EmptyAnswer
        << QByteArray("[mov,mp4,m4a,3gp,3g2,mj2 @ 0x5] moov atom not found\r\nnotes.mp4: Invalid data found when "
                      "processing input\r\n")
        << "notes.mp4: Invalid data found when processing input";
    // With no output at all, not even an empty report, there is still a message for the user. It
    // is looked up through the translation, so the test holds in whatever language the program
    // runs.
    QTest::newRow("nothing said") << QByteArray() << QByteArray() << texts::tr("qor::MediaProbe", "ffprobe could not read it");
}

// An answer that cannot be read must also be empty: a caller that looks only at the streams or at
// hasVideo() then finds nothing to work with.
void TestMediaProbe::unreadable()
{
    QFETCH(QByteArray, json);
    QFETCH(QByteArray, errorOutput);
    const MediaInfo info = parseProbeOutput(json, errorOutput);
    QVERIFY(!info.readable);
    QTEST(info.error, "error");
    QVERIFY(info.streams.isEmpty());
    QVERIFY(!info.hasVideo() && !info.hasAudio());
}

// ffprobe's report and its messages in one stream, in either order: the order the two pipes
// reach the program in differs between Linux and Windows.
void TestMediaProbe::mergedAnswer_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QString>("error");

    // The report here is a bare pair of braces. It has to be cut away, so that neither a brace nor
    // an empty line is taken for the last message.
    QTest::newRow("message first") << QByteArray("notes.txt: Invalid data found when processing input\n{\n\n}\n")
                                   << "notes.txt: Invalid data found when processing input";
    // Before: "ffprobe could not read it", ffprobe's own words lost.
    QTest::newRow("report first, Windows line ends")
        << QByteArray("{\r\n\r\n}\r\ngone.mp4: No such file or directory\r\n") << "gone.mp4: No such file or directory";
    // Once the report is taken out, no words are left, so the result is the same general message
    // as for empty output.
    QTest::newRow("only a report") << QByteArray("{\n\n}\n") << texts::tr("qor::MediaProbe", "ffprobe could not read it");
}

void TestMediaProbe::mergedAnswer()
{
    QFETCH(QByteArray, output);
    const MediaInfo info = parseMergedProbeOutput(output);
    QVERIFY(!info.readable);
    QTEST(info.error, "error");
}

// Only paths are compared. The tools written here are stubs, so their content does not matter, but
// they have to look like programs to the system.
void TestMediaProbe::ffprobeBesideFfmpeg()
{
    // An ffmpeg in its own folder with an ffprobe beside it: that ffprobe.
    const QString folder = path("tools");
    QVERIFY(QDir().mkpath(folder));
    for (const QString name : {"ffmpeg", "ffprobe"}) {
        QFile tool(folder + "/" + name + platform::executableSuffix());
        QVERIFY(tool.open(QIODevice::WriteOnly));
        tool.write("#!/bin/sh\n");
        tool.close();
        // On Unix a file counts as a program only with an execute bit, and a newly written file
        // has none.
        QVERIFY(tool.setPermissions(tool.permissions() | QFileDevice::ExeOwner));
    }
    QCOMPARE(ffprobeBeside(folder + "/ffmpeg" + platform::executableSuffix()),
             folder + "/ffprobe" + platform::executableSuffix());

    // Without one beside it, or for a bare "ffmpeg": the one on the PATH.
    const QString onPath = QStandardPaths::findExecutable("ffprobe");
    // findExecutable() gives an empty text when nothing is found. Checked first, this names the
    // real cause instead of letting the comparisons below fail or agree on two empty paths.
    QVERIFY2(!onPath.isEmpty(), "the tests need ffprobe on the PATH");
    // The ffmpeg stub stays in place, so what changes the answer is the missing neighbour and not
    // a missing folder.
    QVERIFY(QFile::remove(folder + "/ffprobe" + platform::executableSuffix()));
    QCOMPARE(ffprobeBeside(folder + "/ffmpeg" + platform::executableSuffix()), onPath);
    QCOMPARE(ffprobeBeside("ffmpeg"), onPath);
}

void TestMediaProbe::prober_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("displayed");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<bool>("audioOnly");

    QTest::newRow("plain clip") << "plain.mp4" << QSize(320, 240) << 0 << false;
    // Stored as 320x180 and turned by 90 degrees, so the shown size is 180x320. This repeats the
    // phone case of the parser test on a file that ffprobe reads right now.
    QTest::newRow("turned by its display matrix") << "upright.mp4" << QSize(180, 320) << 90 << false;
    // The size is not looked at for a file with sound only, so the row leaves it invalid.
    QTest::newRow("mp3 with a cover") << "song.mp3" << QSize() << 0 << true;
    QTest::newRow("name with a dash first, blanks and quotes") << "-i dash, blank and 'quote'.mp4" << QSize(320, 240)
                                                               << 0 << false;
}

// Reads each file twice, once through the signal and once through the blocking call, and expects
// the same result from both.
void TestMediaProbe::prober()
{
    QFETCH(QString, file);
    QFETCH(QSize, displayed);
    QFETCH(int, rotation);
    QFETCH(bool, audioOnly);

    // The name is given as the user picked it: relative to the working folder here,
    // so a leading dash reaches ffprobe as the first character of an argument.
    const QString previous = QDir::currentPath();
    // The working folder belongs to the whole process, and ffprobe inherits it when started. It is
    // put back only after the answer has come, so that the relative name still holds while ffprobe
    // opens the file.
    QVERIFY(QDir::setCurrent(m_dir.path()));
    MediaProber prober;
    QSignalSpy finished(&prober, &MediaProber::finished);
    prober.start("ffprobe", file);
    QVERIFY(prober.isRunning());
    // wait() counts only a signal that arrives while it waits. It therefore relies on start() not
    // answering before it returns; a signal sent from inside start() would be recorded, yet the
    // wait would run out.
    QVERIFY(finished.wait(30000));
    QDir::setCurrent(previous);
    QCOMPARE(finished.size(), 1);
    // By the time the answer is out, the prober must no longer call itself busy, or a caller could
    // not tell that it may start the next file.
    QVERIFY(!prober.isRunning());

    const MediaInfo info = finished.at(0).at(0).value<MediaInfo>();
    QVERIFY2(info.readable, qPrintable(info.error));
    // The sources last one second, but containers and encoders pad or trim a little, so the test
    // asks only for a length that is plainly not zero.
    QVERIFY(info.duration > 0.5);
    QCOMPARE(info.isAudioOnly(), audioOnly);
    QVERIFY(info.hasAudio());
    if (!audioOnly) {
        // value(0) gives an empty stream when the list has none, so a lost video fails in the
        // comparisons below and does not stop the program.
        const StreamInfo video = info.videoStreams().value(0);
        QCOMPARE(QSize(video.displayWidth(), video.displayHeight()), displayed);
        QCOMPARE(video.rotation, rotation);
        QCOMPARE(video.frameRate, 25.0);
    }

    // The blocking form gives the same answer.
    const MediaInfo now = probeMediaNow("ffprobe", path(file));
    QVERIFY(now.readable);
    QCOMPARE(now.streams.size(), info.streams.size());
    QCOMPARE(now.duration, info.duration);
}

void TestMediaProbe::proberRefusals_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("errorPart");

    QTest::newRow("not media") << "ffprobe" << "notes.txt" << "Invalid data found when processing input";
    QTest::newRow("missing file") << "ffprobe" << "gone.mp4" << "No such file or directory";
    // The message names the program without its folder. The second placeholder is filled with an
    // empty text, because the reason comes from the system and differs between platforms; the
    // check looks only for the part before it.
    QTest::newRow("no ffprobe") << "/nonexistent/ffprobe" << "plain.mp4"
                                << texts::toolRun("%1 could not be started: %2").arg("ffprobe", QString());
}

// Covers two kinds of failure that must reach the caller by the same road: ffprobe runs and
// refuses the file, or ffprobe never runs. Both end in one finished signal with an unreadable
// result, not in silence.
void TestMediaProbe::proberRefusals()
{
    QFETCH(QString, program);
    QFETCH(QString, file);
    QFETCH(QString, errorPart);

    MediaProber prober;
    QSignalSpy finished(&prober, &MediaProber::finished);
    prober.start(program, path(file));
    // Even a program that cannot start answers only after start() has returned.
    QCOMPARE(finished.size(), 0);
    QVERIFY(finished.wait(30000));
    // A failed start and the end of a process could each report a result. The short extra wait
    // gives a second signal time to arrive, so that the count below would catch it.
    QTest::qWait(50);
    QCOMPARE(finished.size(), 1);
    const MediaInfo info = finished.at(0).at(0).value<MediaInfo>();
    QVERIFY(!info.readable);
    QVERIFY2(info.error.contains(errorPart), qPrintable(info.error));

    // The blocking call has to give the reason as well, and must return when the program cannot be
    // started instead of waiting for it.
    const MediaInfo now = probeMediaNow(program, path(file));
    QVERIFY(!now.readable);
    QVERIFY2(now.error.contains(errorPart), qPrintable(now.error));
}

void TestMediaProbe::cancelledProbeStaysSilent()
{
    MediaProber prober;
    QSignalSpy finished(&prober, &MediaProber::finished);
    prober.start("ffprobe", path("plain.mp4"));
    // No events are handled between start() and cancel(), so no answer can have been delivered
    // yet. After the call the prober must be idle at once, not only when the process has gone.
    prober.cancel();
    QVERIFY(!prober.isRunning());
    // Here the wait is meant to run out: a late signal from the cancelled run would make it true
    // and fail the test.
    QVERIFY(!finished.wait(1000));

    // The prober can be used again afterwards.
    prober.start("ffprobe", path("plain.mp4"));
    QVERIFY(finished.wait(30000));
    // The first recorded signal is that of the second start, so this also shows that nothing from
    // the cancelled run was recorded before it.
    QVERIFY(finished.at(0).at(0).value<MediaInfo>().readable);
}

// A list gives one signal with one entry per file. The unreadable file keeps its place in the
// middle, so a caller can match the results to its names by position.
void TestMediaProbe::listOfFiles()
{
    MediaListProber prober;
    QSignalSpy finished(&prober, &MediaListProber::finished);
    prober.start("ffprobe", {path("plain.mp4"), path("notes.txt"), path("song.mp3")});
    QVERIFY(finished.wait(30000));
    QCOMPARE(finished.size(), 1);
    const QList<MediaInfo> infos = finished.at(0).at(0).value<QList<MediaInfo>>();
    QCOMPARE(infos.size(), 3);
    QVERIFY(infos[0].readable && infos[0].hasVideo());
    QVERIFY(!infos[1].readable);
    QVERIFY(infos[2].readable && infos[2].isAudioOnly());

    // An empty list answers too, after start() has returned; a cancelled list does not.
    prober.start("ffprobe", {});
    // The count is still that of the first list, which shows that the empty list was not answered
    // inside start(). A caller can thus treat it like any other list.
    QCOMPARE(finished.size(), 1);
    QVERIFY(finished.wait(5000));
    QVERIFY(finished.at(1).at(0).value<QList<MediaInfo>>().isEmpty());
    prober.start("ffprobe", {path("plain.mp4"), path("song.mp3")});
    prober.cancel();
    QVERIFY(!finished.wait(1000));
    // One signal for the three files and one for the empty list; the cancelled list added none.
    QCOMPARE(finished.size(), 2);
}

namespace {

// A tool run that ends when the test says, with the output it was given.
class HeldToolRun : public ToolRun
{
public:
    HeldToolRun(const CommandLine &command, QByteArray output) : ToolRun(command), m_output(std::move(output)) {}
    // Nothing happens on start, so the run stays open until end() or cancel() finishes it. That is
    // what lets the test count how many are open at once.
    void start() override {}
    void sendInput(const QByteArray &) override {}
    void cancel() override { finish({ToolOutcome::Kind::Cancelled, 0, 0}); }
    // The output has to be delivered before the run is finished, since finishing tells the
    // listener that nothing more will come.
    void end()
    {
        deliver(m_output);
        finish({ToolOutcome::Kind::Succeeded, 0, 0});
    }

private:
    QByteArray m_output;
};

// Runs ffprobe with the arguments from probeArguments() and blocks until it ends. The result is
// empty when the program cannot start or prints nothing, so the caller has to check it before use.
QByteArray realProbeOutput(const QString &file)
{
    QProcess ffprobe;
    ffprobe.start("ffprobe", probeArguments(file));
    ffprobe.waitForFinished(30000);
    return ffprobe.readAllStandardOutput();
}

} // namespace

void TestMediaProbe::listIsReadAFewAtATime()
{
    // Five files, two at a time; the answers come in the order given, whichever ffprobe ends first.
    const QByteArray video = realProbeOutput(path("plain.mp4"));
    const QByteArray sound = realProbeOutput(path("song.mp3"));
    QVERIFY(!video.isEmpty() && !sound.isEmpty());
    // These pointers do not own the runs; the prober does. The test calls end() once on each and
    // does not touch it afterwards. The list and the two outputs are declared before the prober
    // because its factory refers to them, so they outlive it.
    QList<HeldToolRun *> runs;
    MediaListProber prober;
    prober.setConcurrency(2);
    prober.setToolRuns([&](const CommandLine &command) {
        // The held run has to be given the output that fits its file. This relies on the file
        // being the last argument of the command.
        const bool isVideo = command.arguments().last().endsWith("plain.mp4");
        auto run = std::make_unique<HeldToolRun>(command, isVideo ? video : sound);
        // The pointer has to be noted before the move in the next line, after which run is empty.
        runs.append(run.get());
        return std::unique_ptr<ToolRun>(std::move(run));
    });
    QSignalSpy finished(&prober, &MediaListProber::finished);
    const QStringList files{path("plain.mp4"), path("song.mp3"), path("plain.mp4"), path("song.mp3"),
                            path("song.mp3")};
    prober.start("ffprobe", files);
    // Both places must fill before any run has ended. A prober that reads one file after the other
    // stays at one run and fails here.
    QTRY_COMPARE(runs.size(), 2);
    int ended = 0;
    // Later runs end before earlier ones. Runs 0 and 1 are open first; ending 1 makes room for 2,
    // ending 0 for 3, and ending 3 for 4. Waiting for the index keeps the test from ending a run
    // that has not been created yet.
    for (const int index : {1, 0, 3, 2, 4}) {
        QTRY_VERIFY(runs.size() > index);
        // Runs created less runs ended gives those still open. Before run 3 is ended, for example,
        // four have been created and two ended, which leaves two.
        QVERIFY2(runs.size() - ended <= 2, "no more than two ffprobes at once");
        runs.at(index)->end();
        ++ended;
    }
    QTRY_COMPARE(finished.size(), 1);
    // One run per file, although names repeat in the list: a file given twice is read twice and
    // none is tried again.
    QCOMPARE(runs.size(), 5);
    const QList<MediaInfo> infos = finished.at(0).at(0).value<QList<MediaInfo>>();
    QCOMPARE(infos.size(), files.size());
    // Files 0 and 2 are videos. Sorted by when they ended, the answers would be sound, video,
    // sound, video, sound and would already differ from the list at the first place.
    for (qsizetype i = 0; i < files.size(); ++i)
        QCOMPARE(infos.at(i).hasVideo(), files.at(i).endsWith("plain.mp4"));
}

// The tests need an event loop for processes and signals but no display, so a plain core
// application is enough. The moc include after it is needed because the Q_OBJECT class is defined
// in this source file and not in a header.
QTEST_GUILESS_MAIN(TestMediaProbe)
#include "tst_mediaprobe.moc"
