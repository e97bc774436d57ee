#pragma once

#include "core/process/commandline.h"
#include "core/process/toolrun.h"
#include "core/noise/cleaner.h"
#include "core/noise/noisefields.h"
#include "core/noise/noisestretch.h"
#include "core/noise/soundplayer.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace qor {

// The preview's work files in the work folder, apart from the noise job's own.
struct PreviewFiles
{
    QString sample;  // the noise stretch
    QString profile; // sox's profile of it
    QString cut;     // the seconds to preview, as recorded
    QString preview; // the same, cleaned

    static PreviewFiles inFolder(const QString &workFolder);
    QStringList paths() const;
};

// What the preview does, as plain values: the stretch, where the previewed seconds begin and
// the removal value.
struct PreviewRequest
{
    QString source;
    NoiseStretch stretch;
    double removalValue = 0.21;
    double recordingSeconds = 0; // 0 or less when unknown
    Cleaner cleaner = Cleaner::NoiseProfile; // the one that runs (Automatic resolved)
    double stretchDb = -50;      // the stretch's RMS level: the spectral cleaner's noise floor
    bool steadyNoise = true;     // the spectral cleaner samples the stretch's spectrum
};

// Makes and plays a few seconds of the recording cleaned as the job would clean it, so that
// the user can hear the stretch, the cleaner and the removal value before running the job. Four
// quiet runs in the work folder (no console): ffmpeg cuts the noise stretch, sox profiles it,
// ffmpeg cuts the seconds after the stretch, sox removes the noise from them; then the player
// plays the result. The spectral cleaner has no profile: ffmpeg cleans the cut, listening to the
// noise stretch first.
class NoisePreview : public QObject
{
    Q_OBJECT
public:
    static constexpr double Seconds = 5.0;
    // sox's noisered drops the last part of a window at the end of its output (a 2048-sample
    // window: 0.26 s at 8 kHz): the cut runs that much longer and the preview is trimmed.
    static constexpr double CutSeconds = Seconds + 0.5;

    NoisePreview(QString ffmpegProgram, QString soxProgram, const QString &workFolder,
                 std::unique_ptr<SoundPlayer> player, QObject *parent = nullptr);
    ~NoisePreview() override; // stops playing and removes the preview's files

    // How the tools are run: as processes unless set (tests script them).
    void setToolRuns(ToolRunFactory runs) { m_runs = std::move(runs); }

    // Makes and plays a preview; one being made is abandoned and one playing stops.
    void start(const PreviewRequest &request);
    // Abandons the preview being made and stops playing.
    void stop();

    bool isBusy() const { return m_run != nullptr; }
    const PreviewFiles &files() const { return m_files; }

    // The previewed seconds begin where the stretch ends; when the recording ends too soon
    // after it, the cut ends at the recording's end instead.
    static double previewStart(const NoiseStretch &stretch, double recordingSeconds);
    // The four runs, in order; three for the spectral cleaner, which needs no profile.
    static QList<CommandLine> commands(const QString &ffmpegProgram, const QString &soxProgram,
                                       const PreviewRequest &request, const PreviewFiles &files);

signals:
    void busyChanged(bool busy);
    // "Cutting the noise sample…" and so on, as each run starts.
    void stepStarted(const QString &description);
    // The preview is made and playing.
    void ready(const QString &previewFile);
    void failed(const QString &message);

private:
    void runNext();
    void abandonRun();
    void removeWorkFiles(bool keepPreview) const;
    void finish();

    QString m_ffmpeg;
    QString m_sox;
    PreviewFiles m_files;
    std::unique_ptr<SoundPlayer> m_player;
    ToolRunFactory m_runs;
    QList<CommandLine> m_pending;
    std::unique_ptr<ToolRun> m_run;
    QByteArray m_output;
    int m_step = 0;
    bool m_spectral = false;
};

} // namespace qor
