#pragma once

#include "core/process/toolrun.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

namespace qor {

// Plays a sound file. The preview plays through this seam, so that tests play nothing.
class SoundPlayer
{
public:
    virtual ~SoundPlayer() = default;
    // Plays the file, stopping whatever was playing.
    virtual void play(const QString &file) = 0;
    virtual void stop() = 0;
};

// Why ffplay played nothing, as data, so that the page words it without reading the message.
enum class PlayFailure { Other, NoSoundDevice, Missing };

// Plays through ffplay, which comes with ffmpeg: no window, no console, it ends by itself at
// the end of the file.
class FfplayPlayer : public QObject, public SoundPlayer
{
    Q_OBJECT
public:
    explicit FfplayPlayer(QString ffplayProgram, QObject *parent = nullptr);
    ~FfplayPlayer() override;

    // How ffplay is run: as a process unless set (tests script it).
    void setToolRuns(ToolRunFactory runs) { m_runs = std::move(runs); }

    void play(const QString &file) override;
    void stop() override;
    bool isPlaying() const { return m_run != nullptr; }

    static QStringList arguments(const QString &file);
    // Whether ffplay's messages say it played nothing.
    static bool saysItCouldNotPlay(const QString &output);
    // Whether they say there was no sound device to play on: ffplay plays sound only (-nodisp),
    // so SDL that cannot start has no sound device to open either.
    static bool saysNoSoundDevice(const QString &output);
    // The ffplay beside an ffmpeg (both come in the same folder), else the one on the PATH.
    static QString besideFfmpeg(const QString &ffmpegProgram);

signals:
    void finished();
    void failed(const QString &message, qor::PlayFailure why);

private:
    QString m_program;
    ToolRunFactory m_runs;
    std::unique_ptr<ToolRun> m_run; // the one playing now
    QByteArray m_output;
};

} // namespace qor
