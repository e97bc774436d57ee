#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTimer>

namespace qor {

// One stream of a media file, as ffprobe reports it. Numbers ffprobe leaves out stay 0
// (or -1 for the times), texts stay empty.
struct StreamInfo
{
    int index = 0;                 // the stream's number in its file ("-map 0:index")
    QString type;                  // "video", "audio", "subtitle", "data", "attachment"
    QString codec;                 // "h264", "aac", "subrip", ...
    QString profile;               // "High", "LC", ...; empty when not given
    double startTime = 0;          // seconds
    double duration = -1;          // seconds; -1 when the container does not say

    // Picture
    int width = 0;
    int height = 0;
    QString sampleAspect;          // "1:1"; empty when not given
    double frameRate = 0;          // average frames per second; 0 when unknown
    QString frameRateText;         // the same as ffprobe gives it: "30000/1001"
    int rotation = 0;              // clockwise turn for display: 0, 90, 180 or 270
    QString pixelFormat;           // "yuv420p", "yuv420p10le", ...
    QString fieldOrder;            // "progressive", "tt" (top field first), "bb", ...; empty when not given
    int bitDepth = 0;              // bits per sample of the picture or the sound; 0 when unknown
    bool attachedPicture = false;  // a cover picture, not a moving picture

    // Sound
    int sampleRate = 0;
    int channels = 0;
    QString channelLayout;         // "stereo", "mono", "5.1(side)"; empty when not given

    QString language;              // "eng"; empty when not given
    QString title;
    QString handlerName;           // an .mp4's or .mov's name for the track ("SoundHandler" by default)

    bool isVideo() const { return type == QLatin1String("video") && !attachedPicture; }
    bool isAudio() const { return type == QLatin1String("audio"); }
    bool isSubtitle() const { return type == QLatin1String("subtitle"); }
    // The size the picture is shown at: width and height swapped for a quarter turn.
    int displayWidth() const { return rotation % 180 ? height : width; }
    int displayHeight() const { return rotation % 180 ? width : height; }
};

// What ffprobe says about one file.
struct MediaInfo
{
    bool readable = false;
    QString error;                 // why it is not readable, in ffprobe's words when it said any
    double duration = -1;          // seconds; -1 when unknown
    double startTime = 0;
    QString formatName;            // "mov,mp4,m4a,3gp,3g2,mj2", "matroska,webm", ...
    QList<StreamInfo> streams;
    int chapters = 0;              // chapter marks (an audiobook's, a camera's)
    QStringList tagNames;          // the file's own tags: "title", "artist", "major_brand", ...

    QList<StreamInfo> videoStreams() const;    // moving pictures only, no cover pictures
    QList<StreamInfo> audioStreams() const;
    QList<StreamInfo> subtitleStreams() const;
    bool hasVideo() const;
    bool hasAudio() const;
    // Sound without a moving picture (a cover picture does not count as one).
    bool isAudioOnly() const;
};

// ffprobe's arguments for one file: every stream and the container, as JSON.
QStringList probeArguments(const QString &path);

// Reads ffprobe's JSON. The error output, when given, explains a file ffprobe could not read.
MediaInfo parseProbeOutput(const QByteArray &json, const QByteArray &errorOutput = {});

// The ffprobe that comes with the given ffmpeg: in ffmpeg's folder when it is there,
// else the one on the PATH, else plain "ffprobe".
QString ffprobeBeside(const QString &ffmpegProgram);

// Probes one file in the background and emits finished() exactly once, unless cancelled.
class MediaProber : public QObject
{
    Q_OBJECT
public:
    explicit MediaProber(QObject *parent = nullptr);
    ~MediaProber() override;

    // One probe per prober; a second start() while one runs is ignored.
    void start(const QString &ffprobeProgram, const QString &path);
    // A probe that gives no answer in this time ends as unreadable, saying so (a FIFO, a stuck
    // disk, a broken ffprobe would otherwise keep it waiting for ever).
    void setTimeout(int milliseconds) { m_timeoutMs = milliseconds; }
    // Stops the probe; finished() is not emitted for it.
    void cancel();
    bool isRunning() const { return m_running; }

signals:
    void finished(const qor::MediaInfo &info);

private:
    void onFinished(int exitCode, QProcess::ExitStatus status);
    void onErrorOccurred(QProcess::ProcessError error);
    void finish(const MediaInfo &info);
    void dropProcess();

    QProcess *m_process = nullptr;
    QTimer *m_limit = nullptr;
    int m_timeoutMs = 60000;
    QString m_path;
    QString m_program;
    bool m_running = false;
};

// Probes several files one after another (one ffprobe at a time) and emits finished() once
// with an answer for each, in the order given, unless cancelled.
class MediaListProber : public QObject
{
    Q_OBJECT
public:
    explicit MediaListProber(QObject *parent = nullptr);

    // One list per prober at a time; a second start() while one runs is ignored.
    void start(const QString &ffprobeProgram, const QStringList &paths);
    // Stops the probes; finished() is not emitted for them.
    void cancel();
    bool isRunning() const { return m_running; }

signals:
    void finished(const QList<qor::MediaInfo> &infos);

private:
    void next();

    MediaProber m_prober;
    QString m_program;
    QStringList m_paths;
    QList<MediaInfo> m_infos;
    bool m_running = false;
};

// Probes and waits for the answer. Blocks: for tests and benchmarks only.
MediaInfo probeMediaNow(const QString &ffprobeProgram, const QString &path);

} // namespace qor
