/*
 * Lets the user pick a recording, mark a stretch of noise and clean it, now or through the queue.
 * A picked source passes through sourceChosen(), which guesses its kind from the extension,
 * proposes a destination and starts a probe that may correct the guess in sourceRead(). The time
 * fields and the waveform strip follow each other through signals. request() gathers the page's
 * values for the preview, the job and the queue. typedValuesHold() stands before the preview, the
 * job and the adding of the page's own recording, so a refused value stops there with a message.
 */
#include "app/noisepage.h"

#include "app/commandlog.h"
#include "app/jobhost.h"
#include "app/keyboardaccess.h"
#include "app/labelededit.h"
#include "app/noiseextras.h"
#include "app/noisestrip.h"
#include "app/pagewidgets.h"
#include "app/queuedrop.h"
#include "app/queuehost.h"
#include "app/waveformview.h"
#include "core/files/filenameparts.h"
#include "core/media/outputcontainer.h"
#include "core/jobs/chosencleaner.h"
#include "core/jobs/jobdefaults.h"
#include "core/jobs/noiseremovaljob.h"
#include "core/media/mediaprobe.h"
#include "core/media/mediaprober.h"
#include "core/noise/noisefields.h"
#include "core/program/weblinks.h"
#include "core/queue/queueadd.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace qor {

// The order of construction matters: connectStrip() needs the fields and the strip, and the extras
// attach to the strip and to the removal value field. The layout and the focus order come after,
// once the controls they place exist.
NoisePage::NoisePage(PageContext context, QWidget *pages) : QWidget(pages), m_context(std::move(context))
{
    // Parented before its controls exist, so their focus order is set within the window's.
    setObjectName(QStringLiteral("abaNoiseRemoval"));
    const PageHeader header =
        makePageHeader(this,
                       {QStringLiteral("Label1"), tr("This tool removes noise from audio/video using ffmpeg and sox."),
                        QStringLiteral("Label13"), tr("Don't have an expensive microphone? Use this tool instead!"),
                        QStringLiteral("Button12"), QStringLiteral("Button13")});

    m_sourceEdit =
        new LabeledEdit(QStringLiteral("videoSrc"), tr("Source file (any audio or video supported by ffmpeg)"), this);
    auto *openButton = makeButton(this, QStringLiteral("Button1"), tr("Open file..."));
    m_destinationEdit =
        new LabeledEdit(QStringLiteral("videoDest"), tr("Destination file (change extension for conversion)"), this);
    auto *saveButton = makeButton(this, QStringLiteral("Button2"), tr("Save as..."));

    m_deleteWorkFilesBox = makeCheckBox(this, QStringLiteral("chkDeletaTemporarios"),
                                        tr("Delete temporary files once finished (recommended)"), true);
    QLabel *kindLabel = makeLabel(this, QStringLiteral("Label30"), tr("File type:"), TextStyle::Tagline);
    kindLabel->setWordWrap(false);
    m_videoButton = new QRadioButton(tr("Video"), this);
    m_videoButton->setObjectName(QStringLiteral("noiseEhVideo"));
    // Radio buttons with the same parent exclude each other, so checking one unchecks the other.
    // That is why the rest of the page checks the button it wants and does not uncheck its
    // partner.
    m_videoButton->setChecked(true);
    m_audioButton = new QRadioButton(tr("Audio"), this);
    m_audioButton->setObjectName(QStringLiteral("noiseEhAudio"));
    QLabel *stretchLabel =
        makeLabel(this, QStringLiteral("Label3"),
                  tr("Select the interval where there are only noise for profile generation:"), TextStyle::Plain);

    m_noiseStartEdit = new LabeledEdit(QStringLiteral("tempoStartRuido"), tr("Noise start time:"), this);
    // The defaults go in before connectStrip() runs, so they raise no signal towards a strip that
    // does not exist yet.
    m_noiseStartEdit->setText(DefaultNoiseStart);
    m_noiseEndEdit = new LabeledEdit(QStringLiteral("tempoEndRuido"), tr("Noise end time:"), this);
    m_noiseEndEdit->setText(DefaultNoiseEnd);
    m_removalValueEdit = new LabeledEdit(QStringLiteral("valorReducao"), tr("Removal value:"), this);
    m_removalValueEdit->setText(DefaultRemovalValue);
    m_fieldProblem = makeLabel(this, QStringLiteral("lblNoiseFieldProblem"), QString(), TextStyle::Warning);
    m_fieldProblem->setWordWrap(true);
    // Hidden, the label takes no room in the column until showFieldProblem() has a message for it.
    m_fieldProblem->hide();
    auto *removeButton = makeButton(this, QStringLiteral("Button3"), tr("Remove noise!"), true);
    removeButton->setFixedSize(RightColumnWidth, 40);
    auto *queueButton = makeButton(this, QStringLiteral("btNoiseAddToQueue"), tr("Add to queue"));
    describe(queueButton, tr("Adds this recording, with the page's settings, to the queue"));
    auto *filesButton = makeButton(this, QStringLiteral("btNoiseAddFiles"), tr("Add files..."));
    describe(filesButton, tr("Adds many recordings to the queue, each with the page's settings"));
    describe(m_sourceEdit, tr("The recording to take the noise out of"));
    describe(openButton, tr("Chooses the recording to take the noise out of"));
    describe(m_destinationEdit, tr("The name the cleaned recording is saved under"));
    describe(saveButton, tr("Chooses where to save the cleaned recording"));
    describe(m_deleteWorkFilesBox, tr("Removes the job's work files from the temporary folder when it ends"));
    describe(m_videoButton, tr("The source is a video: its picture is kept"));
    describe(m_audioButton, tr("The source is sound only"));
    describe(m_noiseStartEdit, tr("Where the stretch with only the noise begins, as hours:minutes:seconds"));
    describe(m_noiseEndEdit, tr("Where the stretch with only the noise ends, as hours:minutes:seconds"));
    describe(m_removalValueEdit, tr("How strongly the noise is taken out, from 0 to 1"));
    describe(removeButton, tr("Starts taking the noise out of the recording"));

    // What the program does with each kind of file, and where to find the noise.
    QList<QLabel *> &notes = m_notes;
    // notes refers to m_notes itself, so the labels made here are the ones showFieldProblem()
    // hides and shows later.
    for (const auto &[name, text] :
         {std::pair{"Label29", tr("Video and audio files both work. A video's picture is encoded with the options at "
                                  "the right, or kept.")},
          std::pair{"Label15", tr("Every common sound format works too: MP3, WAV, M4A, AAC, OGG, OPUS, FLAC...")},
          std::pair{"Label16",
                    tr("The sound stays in step with the picture; other sound tracks and subtitles are kept.")},
          std::pair{"Label17", tr("Not sure where the noise is? Try \"Find the noise\" and \"Preview\" below.")}})
        notes << makeLabel(this, QString::fromLatin1(name), text, TextStyle::Plain);

    // The window hands this log to the job host, and builds this page when a job starts if it was
    // not built before.
    m_commandLog = new CommandLog(this);
    const JobTools &tools = m_context.jobs.tools();
    // The strip is left out of this page's layout: the window places it below the tabs and shows
    // it while this page is in front.
    m_strip = new NoiseStrip(tools.ffmpeg, tools.sox, tools.workFolder, this);
    connectStrip();
    m_extras = new NoiseExtras(this);
    m_extras->attach(m_strip, m_removalValueEdit);
    m_prober = new MediaProber(this);
    m_prober->setObjectName(QStringLiteral("noiseSourceProber"));

    QBoxLayout *column = makePageColumn(this);
    column->addLayout(header.layout);
    QGridLayout *fields = makeFieldGrid();
    addFieldRows(fields, 0, m_sourceEdit, openButton);
    addFieldRows(fields, 2, m_destinationEdit, saveButton);
    column->addLayout(fields);
    auto *kindRows = new QGridLayout;
    kindRows->setContentsMargins(0, 0, 0, 0);
    kindRows->setVerticalSpacing(0);
    kindRows->addWidget(m_deleteWorkFilesBox, 0, 0);
    kindRows->addWidget(stretchLabel, 1, 0);
    kindRows->addWidget(kindLabel, 0, 1);
    kindRows->addWidget(m_videoButton, 0, 2);
    kindRows->addWidget(m_audioButton, 1, 2);
    kindRows->setColumnStretch(0, 1);
    kindRows->setColumnMinimumWidth(2, RightColumnWidth - 40);
    column->addLayout(kindRows);
    auto *timesRow = new QHBoxLayout;
    timesRow->setSpacing(16);
    // The stretch factors share the room left beside the button, which has a factor of 0 and a
    // fixed size. With 290 pixels to share, the two times get about 100 each and the removal value
    // about 90.
    timesRow->addLayout(m_noiseStartEdit->withCaption(), 10);
    timesRow->addLayout(m_noiseEndEdit->withCaption(), 10);
    timesRow->addLayout(m_removalValueEdit->withCaption(), 9);
    timesRow->addWidget(removeButton, 0, Qt::AlignBottom);
    column->addLayout(timesRow);
    column->addWidget(m_fieldProblem);
    // Beside the extras, on their row: the queue takes this recording, or many.
    auto *extrasRow = new QHBoxLayout;
    extrasRow->addWidget(m_extras, 1);
    extrasRow->addWidget(filesButton);
    extrasRow->addWidget(queueButton);
    column->addLayout(extrasRow);
    // The queue is optional in the context. Without one the two buttons stay in the layout but
    // hidden, and no drop filter is installed.
    if (m_context.queue) {
        connect(queueButton, &QPushButton::clicked, this, &NoisePage::addToQueue);
        connect(filesButton, &QPushButton::clicked, this, [this] {
            if (m_context.dialogs.run(m_context.dialogs.openMultiple))
                addFilesToQueue(m_context.dialogs.openMultiple.files);
        });
        // Dropped files end in the same method as those chosen with the button. The filter is a
        // child of the page and is deleted with it.
        connect(new FilesDropFilter(this), &FilesDropFilter::filesDropped, this, &NoisePage::addFilesToQueue);
    } else {
        queueButton->hide();
        filesButton->hide();
    }
    column->setSpacing(4);
    for (QLabel *note : notes)
        column->addWidget(note);
    // Hidden: the command log, kept for support.
    column->addWidget(m_commandLog->copyButton());
    column->addWidget(m_commandLog->view());
    column->addStretch(1);

    // Row by row, as the page reads, then the waveform strip below it; Enter in a field starts the job.
    chainFocus(QList<QWidget *>{header.help, header.helpInPortuguese, m_sourceEdit, openButton, m_destinationEdit,
                                saveButton, m_deleteWorkFilesBox, m_videoButton, m_audioButton, m_noiseStartEdit,
                                m_noiseEndEdit, m_removalValueEdit, removeButton}
               + m_extras->controls()
               + QList<QWidget *>{filesButton, queueButton, m_commandLog->copyButton(), m_commandLog->view()});
    makeDefaultButton(this, removeButton);

    connect(openButton, &QPushButton::clicked, this, &NoisePage::openSource);
    connect(saveButton, &QPushButton::clicked, this, &NoisePage::chooseDestination);
    connect(removeButton, &QPushButton::clicked, this, &NoisePage::removeNoise);
    connect(header.help, &QPushButton::clicked, this,
            [this] { m_context.openPage(projectPage(WebPages::RemoveNoise)); });
    connect(header.helpInPortuguese, &QPushButton::clicked, this,
            [this] { m_context.openPage(projectPage(WebPages::RemoverRuido)); });
    connect(m_prober, &MediaProber::finished, this, &NoisePage::sourceRead);
    // sourceChosen() reads the name from dialogs.open, so a dropped file goes through the same
    // dialog state, and the same steps, as one picked with the button.
    acceptDroppedFile(m_sourceEdit, m_context.dialogs.open, [this] { sourceChosen(); });
    acceptDroppedFile(m_destinationEdit, m_context.dialogs.save);
}

// Ties the fields and the strip together in both directions. Call it once, after the fields and
// the strip are made: a second call would double the connections.
void NoisePage::connectStrip()
{
    // A path typed into the field counts once the user leaves the field.
    connect(m_sourceEdit, &QLineEdit::editingFinished, this, [this] {
        // This comes before setSource() because it compares the new name with the one the waveform
        // still holds. Afterwards the two would match and the old recording's stretch would stay.
        // Leaving the field with its text unchanged keeps the stretch for the same reason.
        forgetPreviousSource(m_sourceEdit->text());
        m_strip->setSource(m_sourceEdit->text());
    });
    const auto markFollowsFields = [this] { m_strip->showStretch(m_noiseStartEdit->text(), m_noiseEndEdit->text()); };
    connect(m_noiseStartEdit, &QLineEdit::textChanged, this, markFollowsFields);
    connect(m_noiseEndEdit, &QLineEdit::textChanged, this, markFollowsFields);
    // The two fields report their changes one by one. When 2 to 3 seconds becomes 7 to 9,
    // showStretch() first gets 7 to 3 and then 7 to 9. A field set to the text it already has
    // emits no textChanged, so the exchange comes to rest.
    connect(m_strip, &NoiseStrip::stretchChosen, this, [this](const NoiseStretch &stretch) {
        m_noiseStartEdit->setText(formatFieldTime(stretch.start));
        m_noiseEndEdit->setText(formatFieldTime(stretch.end));
    });
    // A message is about the values as they were when checked, so a change in one of the three
    // fields takes it away. The next check decides afresh.
    for (LabeledEdit *field : {m_noiseStartEdit, m_noiseEndEdit, m_removalValueEdit})
        connect(field, &QLineEdit::textChanged, this, [this] { showFieldProblem(QString()); });
    connect(m_strip, &NoiseStrip::previewRequested, this, [this] {
        if (!typedValuesHold())
            return;
        // Automatic previews what the job would run: the suggestion's cleaner and value.
        const NoiseRemovalRequest request = this->request();
        // The times are passed as typed, while the value and the cleaner are worked out from the
        // whole request, because Automatic depends on the suggestion it carries.
        m_strip->preview(m_noiseStartEdit->text(), m_noiseEndEdit->text(), removalValueToRun(request),
                         cleanerToRun(request));
    });
}

// Puts back the options and leaves the source, the destination and the file type alone. The mark
// on the strip follows the times through their textChanged signals.
void NoisePage::resetOptions()
{
    m_removalValueEdit->setText(DefaultRemovalValue);
    m_noiseStartEdit->setText(DefaultNoiseStart);
    m_noiseEndEdit->setText(DefaultNoiseEnd);
    m_deleteWorkFilesBox->setChecked(true);
    m_extras->reset();
}

void NoisePage::openSource()
{
    if (m_context.dialogs.run(m_context.dialogs.open))
        sourceChosen();
}

// Puts the stretch and the removal value back to their defaults when the recording changes. It
// must run while the strip still has the old source, since that is what the new name is compared
// with.
void NoisePage::forgetPreviousSource(const QString &source)
{
    // The stretch and the value were chosen for the previous recording.
    const QString previous = m_strip->waveform()->source();
    // With no previous source there is nothing to forget: times typed before the first recording
    // is chosen are kept.
    if (previous.isEmpty() || source == previous)
        return;
    m_noiseStartEdit->setText(DefaultNoiseStart);
    m_noiseEndEdit->setText(DefaultNoiseEnd);
    m_removalValueEdit->setText(DefaultRemovalValue);
}

// Takes up the file named in dialogs.open, whether it was picked or dropped. setText() does not
// emit editingFinished, so the steps of that handler in connectStrip() are done here too.
void NoisePage::sourceChosen()
{
    const QString source = m_context.dialogs.open.fileName;
    forgetPreviousSource(source);
    m_sourceEdit->setText(source);
    // The extension is the first guess, until ffprobe has read the file.
    showKind(source, isAudioFile(source));
    // An earlier probe has to stop before m_probedSource changes. sourceRead() gets no file name
    // with its result, so it would take the old file's answer for the new file's.
    m_prober->cancel();
    m_probedSource = source;
    m_prober->start(m_context.jobs.tools().ffprobe, source);
    m_strip->setSource(source);
    // If the fields already held the defaults, no textChanged was emitted, so the strip is told of
    // the stretch directly.
    m_strip->showStretch(m_noiseStartEdit->text(), m_noiseEndEdit->text());
}

// Sets the kind and the proposed destination together, replacing whatever the destination field
// holds. sourceRead() therefore checks for a name of the user's own before it calls this.
void NoisePage::showKind(const QString &source, bool audio)
{
    const QString destination = proposeNoiseDestination(source, audio);
    m_destinationEdit->setText(destination);
    // The save dialog gets the same name and extension as the field, so it starts from the
    // proposal.
    m_context.dialogs.save.fileName = destination;
    m_context.dialogs.save.defaultExtension = fileExtension(destination);
    (audio ? m_audioButton : m_videoButton)->setChecked(true);
}

void NoisePage::sourceRead(const MediaInfo &info)
{
    // A file without sound, or one ffprobe cannot read, keeps the guess; so does a source typed since.
    if (!info.hasAudio() || m_sourceEdit->text() != m_probedSource)
        return;
    // If the guess was video and the file proves to be sound, audio is true and the field is
    // compared with the video proposal, the one for !audio. A match means the name is still the
    // page's own, so showKind() replaces it with the audio proposal. Otherwise just the button
    // changes.
    const bool audio = noiseResultIsAudio(m_probedSource, info);
    if (audio == m_audioButton->isChecked())
        return;
    // A destination the user has changed since stays as it is.
    if (m_destinationEdit->text() == proposeNoiseDestination(m_probedSource, !audio))
        showKind(m_probedSource, audio);
    else
        (audio ? m_audioButton : m_videoButton)->setChecked(true);
}

void NoisePage::chooseDestination()
{
    if (m_context.dialogs.run(m_context.dialogs.save))
        m_destinationEdit->setText(m_context.dialogs.save.fileName);
}

// Checks the three typed values and tells the user about a refused one. It returns true when they
// hold, and clears an earlier message then. On false the caller must stop.
bool NoisePage::typedValuesHold()
{
    const NoiseFieldsCheck typed =
        checkNoiseFields(m_noiseStartEdit->text(), m_noiseEndEdit->text(), m_removalValueEdit->text());
    if (typed.ok()) {
        showFieldProblem(QString());
        return true;
    }
    using Field = NoiseFieldsCheck::Field;
    // A problem that belongs to neither time is taken to be the removal value's.
    LabeledEdit *field = typed.field == Field::NoiseStart ? m_noiseStartEdit
        : typed.field == Field::NoiseEnd                  ? m_noiseEndEdit
                                                          : m_removalValueEdit;
    showFieldProblem(typed.message);
    field->setFocus(Qt::OtherFocusReason);
    // With the whole text selected, typing replaces the refused value, and that change also takes
    // the message away.
    field->selectAll();
    return false;
}

// An empty message means there is no problem: the label disappears and the notes return.
void NoisePage::showFieldProblem(const QString &message)
{
    // The page has no height to spare: the notes below make way for the problem while it shows.
    m_fieldProblem->setText(message);
    m_fieldProblem->setVisible(!message.isEmpty());
    for (QLabel *note : m_notes)
        note->setVisible(message.isEmpty());
}

// True means something is missing and the caller must not go on. The source is listed before the
// destination.
bool NoisePage::fieldsMissing()
{
    return sayWhatIsMissing({{m_sourceEdit, tr("Choose the recording first.")},
                             {m_destinationEdit, tr("Choose where to save the cleaned file.")}});
}

// Reads the controls at the moment of the call, so what the user changes later is not in a request
// already made. The encoding settings come from the window's common options through the context.
NoiseRemovalRequest NoisePage::request() const
{
    NoiseRemovalRequest request;
    request.audio = m_audioButton->isChecked();
    request.source = m_sourceEdit->text();
    request.destination = m_destinationEdit->text();
    request.noiseStart = m_noiseStartEdit->text();
    request.noiseEnd = m_noiseEndEdit->text();
    request.removalValue = m_removalValueEdit->text();
    request.settings = m_context.encodingSettings();
    request.deleteWorkFiles = m_deleteWorkFilesBox->isChecked();
    request.keepPicture = m_extras->keepPicture();
    request.pausesDb = m_strip->pausesDb();
    request.cleaner = m_extras->cleaner();
    // The suggestion travels with the chosen cleaner because Automatic is resolved from it. It is
    // empty when none is shown.
    request.suggestion = m_extras->suggestion();
    return request;
}

void NoisePage::removeNoise()
{
    JobHost &jobs = m_context.jobs;
    // The busy check comes first, so a click during a running job does not bring up messages about
    // empty fields.
    if (jobs.isBusy() || fieldsMissing())
        return;
    // Nothing runs on a value the job would refuse.
    if (!typedValuesHold())
        return;
    // The local variable hides the method of the same name, hence this->. It has to outlive the
    // making of the job, since its destination is needed again for start().
    const NoiseRemovalRequest request = this->request();
    auto job = std::make_unique<NoiseRemovalJob>(jobs.tools(), request);
    // The log shows this job's commands alone.
    jobs.start(std::move(job), request.destination, m_context.dialogs.save, CommandLogStart::Afresh);
}

// Adds the page's recording to the queue, or writes it back over the item that showQueueItem()
// brought here, as long as that item is still in the queue and has the same source.
void NoisePage::addToQueue()
{
    if (!m_context.queue || fieldsMissing())
        return;
    // The queue takes no value its job would refuse.
    if (!typedValuesHold())
        return;
    const QueueItem item = noiseQueueItem(request());
    const QueueItem *shown = m_context.queue->model().item(m_queueItem);
    if (shown && shown->source() == item.source()) {
        // After a successful replacement the link to the item is dropped. With item 7 on the page,
        // the first click replaces item 7 and the second adds a new one. If replace() returns
        // false, nothing is added and the link stays.
        if (m_context.queue->replace(m_queueItem, item))
            m_queueItem = 0;
        return;
    }
    // A different source makes a new item. m_queueItem is kept, so going back to the linked item's
    // source still replaces that item.
    m_context.queue->add({item});
}

void NoisePage::addFilesToQueue(const QStringList &files)
{
    // The page's request supplies the settings and the list supplies the recordings. The queue's
    // output folder is passed along because the page's destination field names one file, not many.
    if (m_context.queue && !files.isEmpty())
        m_context.queue->add(noiseQueueItems(request(), files, m_context.queue->outputFolder()));
}

// Brings a queued recording onto the page. An id that is no longer in the queue, or an item of
// another kind, leaves the page as it is.
void NoisePage::showQueueItem(quint64 id)
{
    const QueueItem *item = m_context.queue ? m_context.queue->model().item(id) : nullptr;
    if (!item || item->kind != QueueJobKind::NoiseRemoval)
        return;
    // Remembered so that addToQueue() can replace this item instead of adding a second one.
    m_queueItem = id;
    // A probe still running for another source no longer finds its name in this field, and
    // sourceRead() then ignores its result.
    m_sourceEdit->setText(item->noise.source);
    m_destinationEdit->setText(item->noise.destination);
    (item->noise.audio ? m_audioButton : m_videoButton)->setChecked(true);
    m_extras->setCleaner(item->noise.cleaner);
    // setText() on the source field emits no editingFinished, so the strip has to be given the
    // recording here.
    m_strip->setSource(item->noise.source);
    // Just an item whose reading found a stretch changes the times. Without one the fields keep
    // what they hold.
    if (item->reading.stretch) {
        m_noiseStartEdit->setText(formatFieldTime(item->reading.stretch->start));
        m_noiseEndEdit->setText(formatFieldTime(item->reading.stretch->end));
    }
    // Called even if neither time changed, since equal texts emit no signal and the strip has just
    // been given its source.
    m_strip->showStretch(m_noiseStartEdit->text(), m_noiseEndEdit->text());
}

} // namespace qor
