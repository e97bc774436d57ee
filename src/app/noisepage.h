#pragma once

#include "app/pagecontext.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QRadioButton;

namespace qor {

class CommandLog;
class LabeledEdit;
class NoiseExtras;
class NoiseStrip;
class MediaProber;
struct MediaInfo;
struct NoiseRemovalRequest;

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
    // "Add to queue": the page's recording with its fields, as one item; the item opened from the
    // queue takes the stretch marked since instead.
    void addToQueue();
    // "Add files..." or files dropped on the page: an item each, with the page's options.
    void addFilesToQueue(const QStringList &files);
    // A queue item whose noise is to be marked by hand: its recording on the page.
    void showQueueItem(quint64 id);
    // "Reset all settings" puts the removal value, the stretch and the work-file box back.
    void resetOptions();

private:
    NoiseRemovalRequest request() const;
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
    // Checks the typed values as the job will; a wrong one is said beside its field, which takes
    // the focus. True when all hold.
    // Says beside the empty source or destination field that it is needed; true when one is.
    bool fieldsMissing();
    bool typedValuesHold();
    void showFieldProblem(const QString &message);

    PageContext m_context;
    LabeledEdit *m_sourceEdit;
    LabeledEdit *m_destinationEdit;
    QCheckBox *m_deleteWorkFilesBox;
    QRadioButton *m_videoButton;
    QRadioButton *m_audioButton;
    LabeledEdit *m_noiseStartEdit;
    LabeledEdit *m_noiseEndEdit;
    LabeledEdit *m_removalValueEdit;
    QLabel *m_fieldProblem;
    QList<QLabel *> m_notes; // what the page does; they make room for a field's problem
    CommandLog *m_commandLog;
    NoiseStrip *m_strip;
    NoiseExtras *m_extras;
    MediaProber *m_prober;
    QString m_probedSource;
    quint64 m_queueItem = 0; // shown from the queue, to be marked
};

} // namespace qor
