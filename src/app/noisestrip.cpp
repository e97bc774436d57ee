/*
 * Runs the waveform, the noise finder and the preview player, and turns their answers into
 * messages and signals for the page. A new source clears the measured levels; once its envelope is
 * ready, the speech level is taken and the finder runs silently for the level of the pauses. Those
 * levels then decide whether a marked stretch is measured or a preview refused. A click on "Find
 * the noise" runs the same finder, but its answer also moves the mark and goes out by signal. The
 * preview object is built on first use and kept for later ones.
 */
#include "app/noisestrip.h"

#include "app/elidedlabel.h"
#include "app/waveformview.h"
#include "core/noise/noisefinderrun.h"
#include "core/noise/noiselessstretch.h"
#include "core/noise/noisepreview.h"
#include "core/noise/soundplayer.h"
#include "core/program/hostsystem.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace qor {

NoiseStrip::NoiseStrip(QString ffmpegProgram, QString soxProgram, QString workFolder, QWidget *parent)
    : QWidget(parent), m_ffmpeg(std::move(ffmpegProgram)), m_sox(std::move(soxProgram)),
      m_workFolder(std::move(workFolder)), m_waveform(new WaveformView(this)),
      m_findButton(new QPushButton(tr("Find the noise"), this)), m_previewButton(new QPushButton(tr("Preview"), this)),
      m_stopButton(new QPushButton(tr("Stop"), this)), m_message(new ElidedLabel(this)),
      m_playerFactory([ffmpeg = m_ffmpeg] {
          // Works on a copy of the member, since the constructor's parameter has already been
          // moved from; m_ffmpeg is declared before m_playerFactory, so it is set by then.
          return std::unique_ptr<SoundPlayer>(new FfplayPlayer(FfplayPlayer::besideFfmpeg(ffmpeg)));
      }),
      m_finder(new NoiseFinderRun(this))
{
    setObjectName(QStringLiteral("noiseStrip"));
    m_waveform->setObjectName(QStringLiteral("noiseWaveform"));
    m_waveform->setFfmpegProgram(m_ffmpeg);
    m_findButton->setObjectName(QStringLiteral("btFindNoise"));
    m_previewButton->setObjectName(QStringLiteral("btPreview"));
    m_stopButton->setObjectName(QStringLiteral("btStopPreview"));
    m_stopButton->hide();
    m_message->setObjectName(QStringLiteral("noiseStripMessage"));
    m_findButton->setAccessibleDescription(tr("Looks for a stretch that holds only the noise and marks it"));
    m_previewButton->setAccessibleDescription(tr("Plays a few seconds cleaned as the job would clean them"));
    m_stopButton->setAccessibleDescription(tr("Stops the preview"));
    m_message->setAccessibleName(tr("Noise finder and preview messages"));
    m_message->setAccessibleDescription(tr("What the noise finder and the preview say"));
    m_findButton->setEnabled(false);

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->addWidget(m_waveform, 0, 0, 2, 1);
    layout->addWidget(m_findButton, 0, 1);
    layout->addWidget(m_previewButton, 1, 1);
    layout->addWidget(m_stopButton, 1, 1); // in the preview's place while it plays
    layout->addWidget(m_message, 2, 0, 1, 2);
    layout->setColumnStretch(0, 1);
    setFixedHeight(Height);

    connect(m_waveform, &WaveformView::stretchChosen, this,
            [this](double start, double end) { emit stretchChosen({start, end}); });
    connect(m_waveform, &WaveformView::envelopeReady, this, [this] {
        m_findButton->setEnabled(true);
        // A first look, beside the window, for the level of the pauses; the fields stay as they are.
        m_speechDb = speechLevelDb(m_waveform->envelope());
        // Cleared before the run, so that noiseFound() stores the levels and returns without a
        // message or a new mark.
        m_findAsked = false;
        m_finder->find(m_waveform->envelope());
    });
    connect(m_finder, &NoiseFinderRun::finished, this, &NoiseStrip::noiseFound);
    connect(m_waveform, &WaveformView::noSound, this, [this] { m_findButton->setEnabled(false); });
    connect(m_findButton, &QPushButton::clicked, this, &NoiseStrip::findNoise);
    connect(m_previewButton, &QPushButton::clicked, this, &NoiseStrip::previewRequested);
    connect(m_stopButton, &QPushButton::clicked, this, [this] {
        if (m_preview)
            m_preview->stop();
        showPlaying(false);
        say(tr("The preview was stopped."));
    });
}

NoiseStrip::~NoiseStrip() = default;

void NoiseStrip::setPlayerFactory(std::function<std::unique_ptr<SoundPlayer>()> factory)
{
    m_playerFactory = std::move(factory);
    // A preview already built holds a player from the old factory; dropping it makes the next
    // preview() ask the new one.
    m_preview.reset();
}

void NoiseStrip::setSource(const QString &path)
{
    if (path == m_waveform->source())
        return;
    m_findButton->setEnabled(false);
    say(QString());
    // All of this belongs to the previous recording and goes before the waveform gets the new
    // path, so that an envelope it announces is not followed by a reset.
    m_pausesDb.reset();
    m_speechDb.reset();
    m_steadiness = NoiseSteadiness::Steady;
    m_lowShareDb = 0;
    emit speechToNoiseUnknown();
    m_waveform->setSource(path);
}

void NoiseStrip::showStretch(const QString &startText, const QString &endText)
{
    const auto start = parseFfmpegTime(startText);
    const auto end = parseFfmpegTime(endText);
    // Unreadable, equal or reversed times clear the mark, and nothing is measured: 12 to 12 has no
    // length, while 12 to 15 is marked and measured.
    if (start && end && *end > *start) {
        m_waveform->setStretch(*start, *end);
        measureStretch({*start, *end});
    } else {
        m_waveform->clearStretch();
    }
}

void NoiseStrip::measureStretch(const NoiseStretch &stretch)
{
    // m_speechDb is empty until the envelope has come, so a stretch typed earlier is marked but
    // not measured.
    if (m_waveform->state() != WaveformView::State::Ready || !m_speechDb)
        return;
    const SoundEnvelope &envelope = m_waveform->envelope();
    const double levelDb = envelope.levelDb(envelope.bucketAt(stretch.start), envelope.bucketAt(stretch.end));
    if (!noiselessStretchProblem(stretch, levelDb, m_pausesDb).isEmpty())
        return;
    // As the finder measures it: a noise that comes and goes over the whole recording.
    const bool steady = m_steadiness != NoiseSteadiness::Cycling && m_steadiness != NoiseSteadiness::Bursts;
    const SpeechAndNoiseLevels levels = speechAndNoiseLevels(envelope, stretch, steady);
    m_lowShareDb = lowShareDb(envelope, stretch);
    // For a steady noise the stretch's own level is subtracted: speech at -20 dB over a stretch at
    // -55 dB gives 35 dB. Otherwise the noise level from speechAndNoiseLevels() counts, and -40 dB
    // there would give 20 dB.
    measured(levels.speechDb - (steady ? levelDb : levels.noiseDb));
}

// The suggestion also reads m_steadiness and m_lowShareDb, so callers must have both up to date
// first.
void NoiseStrip::measured(double snrDb)
{
    emit speechToNoiseMeasured(snrDb);
    emit cleaningSuggested(suggestCleaning(snrDb, m_steadiness, m_lowShareDb));
}

bool NoiseStrip::isFinding() const
{
    return m_finder->isBusy();
}

void NoiseStrip::findNoise()
{
    if (m_waveform->state() != WaveformView::State::Ready)
        return;
    m_findAsked = true;
    say(tr("Looking for the noise\u2026"));
    m_finder->find(m_waveform->envelope());
}

void NoiseStrip::noiseFound(bool found, const FoundNoise &noise)
{
    // Kept whether or not the user asked, as measureStretch() and preview() need them later. A run
    // that finds nothing leaves the earlier values.
    if (found) {
        m_pausesDb = noise.levelDb;
        m_steadiness = noise.steadiness;
        m_lowShareDb = noise.lowShareDb;
    }
    if (!m_findAsked)
        return;
    m_findAsked = false;
    say(found ? describeFoundNoise(noise) : m_finder->missingNoise());
    if (!found)
        return; // nothing qualifies: the fields stay as they are
    m_waveform->setStretch(noise.stretch.start, noise.stretch.end);
    emit stretchChosen(noise.stretch);
    measured(noise.snrDb());
}

void NoiseStrip::preview(const QString &startText, const QString &endText, const QString &removalValueText,
                         Cleaner cleaner)
{
    if (m_waveform->source().isEmpty())
        return;
    // Zero means the length is not known yet; the preview can still start, but without the level
    // check below.
    const double length = m_waveform->state() == WaveformView::State::Ready ? m_waveform->envelope().duration : 0;
    // The job's own check of the typed values: what the preview plays, the job would do.
    const NoiseFieldsCheck typed = checkNoiseFields(startText, endText, removalValueText, length);
    if (!typed.ok()) {
        say(typed.message);
        return;
    }
    // Passed on as it is when there is no envelope to measure; otherwise the stretch's measured
    // level replaces it.
    double stretchDb = -50;
    if (length > 0) {
        const SoundEnvelope &envelope = m_waveform->envelope();
        const NoiseStretch &stretch = typed.stretch;
        const double levelDb = envelope.levelDb(envelope.bucketAt(stretch.start), envelope.bucketAt(stretch.end));
        stretchDb = levelDb;
        if (const QString problem = noiselessStretchProblem(stretch, levelDb, m_pausesDb); !problem.isEmpty()) {
            say(problem);
            return;
        }
    }
    if (!m_preview) {
        // The raw pointer for the connections is taken before the player moves into the
        // NoisePreview. A player of another type reports no end here, so the Stop button stays
        // until it is clicked or a preview starts, fails or is ended.
        std::unique_ptr<SoundPlayer> player = m_playerFactory();
        // ffplay says when it could not play, or when it has played to the end.
        if (auto *ffplay = dynamic_cast<FfplayPlayer *>(player.get())) {
            connect(ffplay, &FfplayPlayer::failed, this, [this](const QString &reason, PlayFailure why) {
                showPlaying(false);
                say(previewFailure(reason, why));
            });
            connect(ffplay, &FfplayPlayer::finished, this, [this] {
                showPlaying(false);
                say(tr("The preview has played."));
            });
        }
        m_preview = std::make_unique<NoisePreview>(m_ffmpeg, m_sox, m_workFolder, std::move(player));
        connect(m_preview.get(), &NoisePreview::stepStarted, this, &NoiseStrip::say);
        connect(m_preview.get(), &NoisePreview::ready, this, [this] {
            say(tr("Playing the preview..."));
            showPlaying(true);
        });
        connect(m_preview.get(), &NoisePreview::failed, this, [this](const QString &message) {
            showPlaying(false);
            say(message);
        });
    }
    // Puts the Preview button back until ready arrives, also when an earlier preview was still
    // playing.
    showPlaying(false);
    // The last flag is true for Steady alone, while measureStretch() treats everything but Cycling
    // and Bursts as steady.
    m_preview->start({m_waveform->source(), typed.stretch, typed.removalValue, length, cleaner, stretchDb,
                      m_steadiness == NoiseSteadiness::Steady});
}

QString NoiseStrip::previewFailure(const QString &reason, PlayFailure why)
{
    if (why == PlayFailure::NoSoundDevice)
        return tr("The preview could not be played: no sound device could be opened. Is the sound on?");
    if (why == PlayFailure::Missing && runningSystem() == HostSystem::Windows)
        return tr("The preview could not be played: ffplay is missing. It comes with ffmpeg: put ffplay.exe in "
                  "the ffmpeg\\bin folder beside the program.");
    if (why == PlayFailure::Missing)
        return tr("The preview could not be played: ffplay is missing. On Debian or Ubuntu it comes with "
                  "ffmpeg: sudo apt install ffmpeg.");
    return tr("The preview could not be played (%1).").arg(reason);
}

void NoiseStrip::showPlaying(bool playing)
{
    m_previewButton->setVisible(!playing);
    m_stopButton->setVisible(playing);
}

void NoiseStrip::endPreview()
{
    // The next preview() builds a new NoisePreview and player; with none built, this only resets
    // the buttons.
    m_preview.reset();
    showPlaying(false);
}

QString NoiseStrip::message() const
{
    return m_message->text();
}

void NoiseStrip::say(const QString &text)
{
    m_message->setText(text);
}

} // namespace qor
