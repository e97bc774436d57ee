#pragma once

#include "core/noise/cleaner.h"
#include "core/noise/noisefinder.h"
#include "core/noise/noisestretch.h"
#include "core/noise/removalsuggestion.h"
#include "core/noise/soundplayer.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;

namespace qor {

class ElidedLabel;
class NoiseFinderRun;
class NoisePreview;
class SoundPlayer;
class WaveformView;

// The strip under the noise page: the recording's waveform with the noise stretch marked on it,
// "Find the noise", which proposes a noise-only stretch, and "Preview", which plays a few seconds
// cleaned as the job would clean them. It knows nothing of the page's fields: the page tells it
// the source and the stretch, and hears from it when the user picks a stretch.
class NoiseStrip : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Height = 88;

    NoiseStrip(QString ffmpegProgram, QString soxProgram, QString workFolder, QWidget *parent = nullptr);
    ~NoiseStrip() override;

    // Seam: what plays the preview (ffplay unless set; tests play nothing).
    void setPlayerFactory(std::function<std::unique_ptr<SoundPlayer>()> factory);

    void setSource(const QString &path);
    // The page's fields changed: the mark follows when the times can be read.
    void showStretch(const QString &startText, const QString &endText);
    // Plays 5 s from the stretch's end, cleaned with that stretch's profile and the removal value.
    void preview(const QString &startText, const QString &endText, const QString &removalValueText,
                 Cleaner cleaner = Cleaner::NoiseProfile);
    void findNoise();
    // Stops a preview and removes its files (the window does so before it removes the work folder).
    void endPreview();

    WaveformView *waveform() const { return m_waveform; }
    QString message() const;
    // The level of the recording's noise-only pauses, once the finder has looked at it.
    std::optional<double> pausesDb() const { return m_pausesDb; }
    bool isFinding() const;

signals:
    // The user dragged across a stretch, or "Find the noise" found one.
    void stretchChosen(const qor::NoiseStretch &stretch);
    // "Preview" was clicked: the page answers with its fields.
    void previewRequested();
    // The stretch is known (found or marked): how far the voice stands above its noise, in dB.
    void speechToNoiseMeasured(double snrDb);
    // The same, with what the finder made of the noise's steadiness: the suggestion for the recording.
    void cleaningSuggested(const qor::CleaningSuggestion &suggestion);
    // Another recording: nothing measured of it yet.
    void speechToNoiseUnknown();

private:
    void say(const QString &text);
    void showPlaying(bool playing);
    // ffplay's complaint as the user would put it.
    static QString previewFailure(const QString &reason, PlayFailure why);
    void noiseFound(bool found, const FoundNoise &noise);
    void measureStretch(const NoiseStretch &stretch);

    QString m_ffmpeg;
    QString m_sox;
    QString m_workFolder;
    WaveformView *m_waveform;
    QPushButton *m_findButton;
    QPushButton *m_previewButton;
    QPushButton *m_stopButton;
    ElidedLabel *m_message;
    std::function<std::unique_ptr<SoundPlayer>()> m_playerFactory;
    std::unique_ptr<NoisePreview> m_preview;
    NoiseFinderRun *m_finder;
    bool m_findAsked = false; // the user asked: the answer goes into the fields
    std::optional<double> m_pausesDb;
    std::optional<double> m_speechDb;
    NoiseSteadiness m_steadiness = NoiseSteadiness::Steady; // as the finder judged the recording's noise
    double m_lowShareDb = 0; // how far the stretch's level above 250 Hz lies under its whole level
    void measured(double snrDb);
};

} // namespace qor
