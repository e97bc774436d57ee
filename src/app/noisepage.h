#pragma once

#include "app/pagecontext.h"

#include <QWidget>

class QCheckBox;
class QRadioButton;

namespace qor {

class CommandLog;
class LabeledEdit;
class NoiseExtras;
class NoiseStrip;
class MediaProber;
struct MediaInfo;

// "Noise Removal": the recording, where to save it, the stretch that holds only the noise and
// how strongly to take the noise out.
class NoisePage : public QWidget
{
    Q_OBJECT
public:
    NoisePage(PageContext context, QWidget *pages);

    CommandLog *commandLog() const { return m_commandLog; }
    // The waveform strip that belongs to this page; the window places it below the pages.
    NoiseStrip *strip() const { return m_strip; }
    void removeNoise();
    // "Reset all settings" puts the removal value, the stretch and the work-file box back.
    void resetOptions();

private:
    void openSource();
    void sourceChosen();
    // A recording other than the one shown: its stretch and removal value go back to the defaults.
    void forgetPreviousSource(const QString &source);
    // Selects "Audio" or "Video" and proposes the destination for that kind of file.
    void showKind(const QString &source, bool audio);
    // What the file holds decides: no moving picture (a cover picture is none) means audio.
    void sourceRead(const MediaInfo &info);
    void chooseDestination();
    void connectStrip();

    PageContext m_context;
    LabeledEdit *m_sourceEdit;
    LabeledEdit *m_destinationEdit;
    QCheckBox *m_deleteWorkFilesBox;
    QRadioButton *m_videoButton;
    QRadioButton *m_audioButton;
    LabeledEdit *m_noiseStartEdit;
    LabeledEdit *m_noiseEndEdit;
    LabeledEdit *m_removalValueEdit;
    CommandLog *m_commandLog;
    NoiseStrip *m_strip;
    NoiseExtras *m_extras;
    MediaProber *m_prober;
    QString m_probedSource;
};

} // namespace qor
