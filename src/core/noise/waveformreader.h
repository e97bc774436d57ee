#pragma once

#include "core/process/ffmpegprogress.h"
#include "core/process/toolrun.h"
#include "core/noise/soundenvelope.h"

#include <QObject>

#include <memory>
#include <optional>

namespace qor {

// Reads a recording's whole first sound track with ffmpeg, in the background, and turns it
// into a SoundEnvelope. ffmpeg decodes to mono samples at a low rate on its output; the
// envelope is built as they come, so nothing waits and little is kept. No console is shown:
// this is the page's own look at the file, not one of the job's runs.
class WaveformReader : public QObject
{
    Q_OBJECT
public:
    // Enough for the speech band and for the noises that matter (hum, fans, hiss up to 8 kHz),
    // and cheap to decode: a 10-minute recording reads in well under a second.
    static constexpr int SampleRate = 16000;

    // A read that brings nothing for this long gives up (a FIFO, a stuck disk or network share):
    // an honest file brings samples or messages many times a second.
    static constexpr int DefaultStallTimeoutMs = 60000;

    explicit WaveformReader(QString ffmpegProgram, QObject *parent = nullptr);
    ~WaveformReader() override;

    void setStallTimeout(int milliseconds) { m_stallTimeoutMs = milliseconds; }
    // How ffmpeg is run: as a process unless set (tests script it).
    void setToolRuns(ToolRunFactory runs) { m_runs = std::move(runs); }

    // Starts reading a source; a read still going on is abandoned: its signals never come.
    void read(const QString &source);
    // Abandons the read going on, if any, silently.
    void cancel();

    bool isBusy() const { return m_run != nullptr; }
    QString source() const { return m_source; }

    // ffmpeg's arguments for a source: its first sound track to mono f32le samples on stdout.
    static QStringList arguments(const QString &source);
    // Whether ffmpeg's messages say the source has no sound track at all.
    static bool saysNoSound(const QString &messages);

signals:
    void busyChanged(bool busy);
    // How much of the sound has been read, 0 to 1 (only once ffmpeg has told the length).
    void progress(double fraction);
    void finished(const qor::SoundEnvelope &envelope);
    // The source has no sound track (a video without sound, a picture ...).
    void noSound();
    void failed(const QString &message);

private:
    void readSamples(const QByteArray &samples);
    void readMessages(const QByteArray &chunk);
    void onEnded(const ToolOutcome &outcome);
    void abandonRun();

    QString m_ffmpeg;
    QString m_source;
    ToolRunFactory m_runs;
    std::unique_ptr<ToolRun> m_run;
    std::optional<EnvelopeBuilder> m_builder;
    FfmpegProgress m_length;
    QByteArray m_messages;
    int m_lastPercent = -1;
    int m_stallTimeoutMs = DefaultStallTimeoutMs;
};

} // namespace qor
