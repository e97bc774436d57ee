/*
 * Builds the page that lays an image over a video, and turns its fields into a request either for
 * a job started at once or for items in the queue. Changes to the source, the image or the
 * placement go straight to the preview. Both the button and the queue read the fields through
 * request() at the moment of the click, after sayWhatIsMissing() has found nothing lacking. The
 * queue is optional: without one, its buttons are hidden and files dropped in bulk are not taken.
 */
#include "app/watermarkpage.h"

#include "app/jobhost.h"
#include "app/keyboardaccess.h"
#include "app/labelededit.h"
#include "app/pagewidgets.h"
#include "app/queuedrop.h"
#include "app/queuehost.h"
#include "app/watermarkplacementbox.h"
#include "app/watermarkpreviewview.h"
#include "core/jobs/watermarkjob.h"
#include "core/program/weblinks.h"
#include "core/queue/queueadd.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace qor {

WatermarkPage::WatermarkPage(PageContext context, QWidget *pages) : QWidget(pages), m_context(std::move(context))
{
    // Parented before its controls exist, so their focus order is set within the window's.
    setObjectName(QStringLiteral("abaWatermark"));
    // Besides the layout, the header holds the two help buttons, which are put into the focus
    // chain and connected further down.
    const PageHeader header =
        makePageHeader(this,
                       {QStringLiteral("Label4"), tr("This function adds a watermark to your entire video."),
                        QStringLiteral("Label12"), tr("Protect your work, show your brand... With a watermark!"),
                        QStringLiteral("Button14"), QStringLiteral("Button15")});

    m_sourceEdit = new LabeledEdit(QStringLiteral("watVideo"), tr("Original video file:"), this);
    auto *openButton = makeButton(this, QStringLiteral("Button7"), tr("Open file..."));
    m_destinationEdit = new LabeledEdit(QStringLiteral("watVideoSalvar"), tr("Save new video as:"), this);
    auto *saveButton = makeButton(this, QStringLiteral("Button8"), tr("Save as..."));
    m_imageEdit = new LabeledEdit(
        QStringLiteral("watWatermark"),
        tr("Watermark to add: (any size; a PNG with a transparent background looks best)"), this);
    auto *imageButton = makeButton(this, QStringLiteral("Button9"), tr("Load image..."));
    // Made in focus order: the placement's own controls come between the image and the button.
    m_placementBox = new WatermarkPlacementBox(this);
    // The tool locations are taken from the job host once, while the page is being built.
    m_preview = new WatermarkPreviewView(m_context.jobs.tools().ffmpeg, m_context.jobs.tools().ffprobe, this);
    m_createButton = makeButton(this, QStringLiteral("btWatermarka"), tr("Create watermarked video!"), true);
    m_createButton->setFixedSize(232, 49);
    auto *queueButton = makeButton(this, QStringLiteral("btWatermarkAddToQueue"), tr("Add to queue"));
    describe(queueButton, tr("Adds this video, with the page's settings, to the queue"));
    auto *filesButton = makeButton(this, QStringLiteral("btWatermarkAddFiles"), tr("Add files..."));
    describe(filesButton, tr("Adds many videos to the queue, each with the page's image and placement"));
    describe(m_sourceEdit, tr("The video to add the watermark to"));
    describe(openButton, tr("Chooses the video to add the watermark to"));
    describe(m_destinationEdit, tr("The name the watermarked video is saved under"));
    describe(saveButton, tr("Chooses where to save the watermarked video"));
    describe(m_imageEdit, tr("The picture laid over the video"));
    describe(imageButton, tr("Chooses the picture to lay over the video"));
    describe(m_createButton, tr("Starts making the watermarked video"));

    QLabel *warning =
        makeLabel(this, QStringLiteral("Label18"), tr("DEV. VERSION WARNING: WORK IN PROGRESS"), TextStyle::Warning);
    QLabel *sizeWarning =
        makeLabel(this, QStringLiteral("Label19"),
                  tr("THE FINAL FILE SIZE MAYBE HIGHER THAN INPUT. TRY TO CHANGE QUALITY SETTING A LITTLE BIT."),
                  TextStyle::Warning);
    // "SELEC" is the program's own wording, kept on purpose.
    QLabel *presetWarning =
        makeLabel(this, QStringLiteral("Label20"),
                  tr("INSTEAD OF DEFAULT, SELEC PRESET \"SLOW\" AND QUALITY ABOVE 23."), TextStyle::Warning);

    QBoxLayout *column = makePageColumn(this);
    column->addLayout(header.layout);
    column->addSpacing(14);
    QGridLayout *fields = makeFieldGrid();
    // The fields start two grid rows apart, at 0, 2 and 4; another field has to keep that step or
    // it lands on its neighbour.
    addFieldRows(fields, 0, m_sourceEdit, openButton);
    addFieldRows(fields, 2, m_destinationEdit, saveButton);
    addFieldRows(fields, 4, m_imageEdit, imageButton);
    column->addLayout(fields);
    // Below the fields: the placement, the preview and the button; the warnings under them all.
    auto *lower = new QHBoxLayout;
    // The placement box keeps its own width at the top, and the preview, with stretch 1, takes the
    // width that is left over.
    lower->addWidget(m_placementBox, 0, Qt::AlignTop);
    lower->addWidget(m_preview, 1);
    auto *actions = new QVBoxLayout;
    actions->addWidget(m_createButton);
    actions->addWidget(queueButton);
    actions->addWidget(filesButton);
    // Takes up the spare height, so the buttons stay together at the top beside a tall preview.
    actions->addStretch(1);
    lower->addLayout(actions);
    column->addLayout(lower, 1);
    for (QLabel *line : {warning, sizeWarning, presetWarning})
        column->addWidget(line);

    // Row by row, as the page reads; Enter in a field creates the video.
    chainFocus({header.help, header.helpInPortuguese, m_sourceEdit, openButton, m_destinationEdit, saveButton,
                m_imageEdit, imageButton, m_placementBox, m_preview, m_createButton, queueButton, filesButton});
    makeDefaultButton(this, m_createButton);

    connect(openButton, &QPushButton::clicked, this, &WatermarkPage::openSource);
    connect(saveButton, &QPushButton::clicked, this, &WatermarkPage::chooseDestination);
    connect(imageButton, &QPushButton::clicked, this, [this] { chooseWatermarkImage(m_context.dialogs, m_imageEdit); });
    connect(m_createButton, &QPushButton::clicked, this, &WatermarkPage::createWatermarkedVideo);
    connect(header.help, &QPushButton::clicked, this, [this] { m_context.openPage(projectPage(WebPages::Watermark)); });
    connect(header.helpInPortuguese, &QPushButton::clicked, this,
            [this] { m_context.openPage(projectPage(WebPages::MarcaDagua)); });

    // The page may be built without a queue, so each use of the pointer is behind a check.
    if (m_context.queue) {
        connect(queueButton, &QPushButton::clicked, this, &WatermarkPage::addToQueue);
        // The file list is read only after the dialog was confirmed; cancelling adds nothing.
        connect(filesButton, &QPushButton::clicked, this, [this] {
            if (m_context.dialogs.run(m_context.dialogs.openMultiple))
                addFilesToQueue(m_context.dialogs.openMultiple.files);
        });
        // Files dropped this way take the same path as those chosen with "Add files...", including
        // the check for an image.
        connect(new FilesDropFilter(this), &FilesDropFilter::filesDropped, this, &WatermarkPage::addFilesToQueue);
    } else {
        // Hidden buttons are skipped by Tab, so they can stay in the focus chain set above.
        queueButton->hide();
        filesButton->hide();
    }
    // Only the source has a follow-up step. sourceChosen() reads the name from the open dialog, so
    // the dialog must hold the dropped file before the callback runs.
    acceptDroppedFile(m_sourceEdit, m_context.dialogs.open, [this] { sourceChosen(); });
    acceptDroppedFile(m_destinationEdit, m_context.dialogs.save);
    acceptDroppedFile(m_imageEdit, m_context.dialogs.openImage);

    // The preview follows the fields and the placement at once.
    const auto inputsChanged = [this] { m_preview->setInputs(m_sourceEdit->text(), m_imageEdit->text()); };
    connect(m_sourceEdit, &QLineEdit::textChanged, this, inputsChanged);
    connect(m_imageEdit, &QLineEdit::textChanged, this, inputsChanged);
    connect(m_placementBox, &WatermarkPlacementBox::changed, this,
            [this] { m_preview->setPlacement(m_placementBox->placement()); });
}

WatermarkPlacement WatermarkPage::placement() const
{
    return m_placementBox->placement();
}

void WatermarkPage::resetOptions()
{
    m_placementBox->reset();
}

void WatermarkPage::openSource()
{
    if (m_context.dialogs.run(m_context.dialogs.open))
        sourceChosen();
}

// Runs for a file that was chosen or dropped, not for one typed into the field: typing updates the
// preview but leaves the destination alone.
void WatermarkPage::sourceChosen()
{
    m_sourceEdit->setText(m_context.dialogs.open.fileName);
    // Replaces whatever the destination held, including a name typed by hand.
    m_destinationEdit->setText(proposeWatermarkDestination(m_sourceEdit->text()));
    // Keeps the save dialog in step, so "Save as..." starts from the proposed name.
    m_context.dialogs.save.fileName = m_destinationEdit->text();
}

// Cancelling the dialog leaves the field as it was.
void WatermarkPage::chooseDestination()
{
    if (m_context.dialogs.run(m_context.dialogs.save))
        m_destinationEdit->setText(m_context.dialogs.save.fileName);
}

// The order is source, image, destination, which differs from the order on the page. All three are
// texts, so swapping two would still compile and mix up the files. Settings and placement are read
// at the time of the call.
WatermarkRequest WatermarkPage::request() const
{
    return {m_sourceEdit->text(), m_imageEdit->text(), m_destinationEdit->text(), m_context.encodingSettings(),
            placement()};
}

void WatermarkPage::createWatermarkedVideo()
{
    JobHost &jobs = m_context.jobs;
    // Tested before the fields, so a click during a running job does nothing and brings up no
    // message about a missing field.
    if (jobs.isBusy())
        return;
    if (sayWhatIsMissing({{m_sourceEdit, tr("Choose the video first.")},
                          {m_destinationEdit, tr("Choose where to save the new video.")},
                          {m_imageEdit, tr("Choose the image to lay on the video.")}}))
        return;
    // The local variable hides the method of the same name, hence this->. Job and host both work
    // from this one reading of the fields, so they agree on the destination.
    const WatermarkRequest request = this->request();
    auto job = std::make_unique<WatermarkJob>(jobs.tools(), request);
    // The host takes over ownership of the job; it must not be used here after the move.
    jobs.start(std::move(job), request.destination, m_context.dialogs.save);
}

// Unlike starting a job, this does not ask whether one is running, so items can be added
// meanwhile. The queue is tested first, so without one no message appears.
void WatermarkPage::addToQueue()
{
    if (!m_context.queue
        || sayWhatIsMissing({{m_sourceEdit, tr("Choose the video first.")},
                             {m_destinationEdit, tr("Choose where to save the new video.")},
                             {m_imageEdit, tr("Choose the image to lay on the video.")}}))
        return;
    m_context.queue->add({watermarkQueueItem(request())});
}

// The source and destination fields may be empty here, since the videos come from the list and
// their results go by the queue's output folder. The image, the encoding settings and the
// placement are read once and shared by all the items of this call.
void WatermarkPage::addFilesToQueue(const QStringList &files)
{
    if (!m_context.queue || files.isEmpty())
        return;
    // Every item lays the page's image: without one there is nothing to add.
    if (sayWhatIsMissing({{m_imageEdit, tr("Choose the image to lay on the video.")}}))
        return;
    m_context.queue->add(watermarkQueueItems(request(), files, m_context.queue->outputFolder()));
}

} // namespace qor
