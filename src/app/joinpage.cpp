/*
 * Builds the page that joins the listed videos, and turns its state into one JoinRequest. Both
 * ways out, starting the join now or queueing it, go through chosenJoin, which checks the input,
 * asks for the destination and gathers the options. The job host, queue, dialogs and settings all
 * come from the PageContext, which the click handlers read when they run.
 */
#include "app/joinpage.h"

#include "app/jobhost.h"
#include "app/joinvideolist.h"
#include "app/keyboardaccess.h"
#include "app/labelededit.h"
#include "app/pagewidgets.h"
#include "app/queuehost.h"
#include "core/join/joinjob.h"
#include "core/program/weblinks.h"
#include "core/queue/queueadd.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace qor {

JoinPage::JoinPage(PageContext context, QWidget *pages) : QWidget(pages), m_context(std::move(context))
{
    // Parented before its controls exist, so their focus order is set within the window's.
    setObjectName(QStringLiteral("abaJoin"));
    const PageHeader header = makePageHeader(
        this,
        {QStringLiteral("Label33"), tr("You can join video files to a single video without opening a video editor!"),
         QStringLiteral("Label34"), tr("Just add the videos and click to save the new..."), QStringLiteral("Button26"),
         QStringLiteral("Button25")});

    m_videoList = new JoinVideoList(this);
    m_videoList->setObjectName(QStringLiteral("joinVideosList"));
    m_videoList->setMinimumHeight(120);
    auto *addButton = makeButton(this, QStringLiteral("Button21"), tr("Add videos..."));
    auto *joinButton = makeButton(this, QStringLiteral("Button22"), tr("Join to single video"), true);
    joinButton->setFixedHeight(41);
    auto *clearButton = makeButton(this, QStringLiteral("Button23"), tr("Clear list"));
    auto *queueButton = makeButton(this, QStringLiteral("btJoinAddToQueue"), tr("Add to queue"));
    describe(queueButton, tr("Adds this join of the listed videos to the queue"));
    // A context may come without a queue; the button is then hidden, and addToQueue checks the
    // pointer again because it is public.
    queueButton->setVisible(m_context.queue != nullptr);
    describe(addButton, tr("Chooses videos to add to the end of the list"));
    describe(joinButton, tr("Asks where to save, then joins the videos in the list's order"));
    describe(clearButton, tr("Removes every video from the list"));
    // Said beside the list when there is nothing to join.
    m_listProblem = makeLabel(this, QStringLiteral("joinVideosListProblem"), QString(), TextStyle::Warning);
    m_listProblem->hide();
    m_listProblem->setFixedWidth(RightColumnWidth);

    // "seperate" is the program's own wording, kept on purpose.
    m_watermarkBox = makeCheckBox(
        this, QStringLiteral("chkJoinWatermarka"),
        tr("Add a watermark to the joined video (this will be done automatically in a seperate step)"), false);
    m_watermarkBox->setToolTip(tr("The image is laid as set under \"Placement\" on the Watermark page."));
    m_imageEdit = new LabeledEdit(
        QStringLiteral("joinAddWatermark"),
        tr("Watermark to add: (any size; a PNG with a transparent background looks best)"), this);
    auto *imageButton = makeButton(this, QStringLiteral("Button10"), tr("Load image..."));
    describe(m_watermarkBox, tr("Lays the picture below over the joined video"));
    describe(m_imageEdit, tr("The picture laid over the joined video"));
    describe(imageButton, tr("Chooses the picture to lay over the joined video"));
    QLabel *fitting = makeLabel(this, QStringLiteral("Label37"),
                                tr("Clips that differ in size, frame rate or sound are fitted to the first clip."),
                                TextStyle::Plain);
    // The caption is a named constant, so its translation is looked up at run time under the
    // context "qor::JoinPage". A translation filed under another context isn't found, and the
    // source text is shown.
    m_losslessBox = makeCheckBox(this, QStringLiteral("chkJoinLossless"),
                                 QCoreApplication::translate("qor::JoinPage", KeepOriginalQualityText), false);
    describe(m_losslessBox, tr("Joins the clips as they are, faster and without loss, when they allow it"));

    QBoxLayout *column = makePageColumn(this);
    column->addLayout(header.layout);
    auto *listRow = new QHBoxLayout;
    listRow->setSpacing(16);
    // Only the list stretches sideways; the buttons beside it keep RightColumnWidth, the width the
    // problem text has too, so showing that text doesn't widen the column.
    listRow->addWidget(m_videoList, 1);
    auto *listButtons = new QVBoxLayout;
    listButtons->setSpacing(8);
    for (QPushButton *button : {addButton, joinButton, queueButton, clearButton})
        button->setFixedWidth(RightColumnWidth);
    listButtons->addWidget(addButton);
    listButtons->addWidget(joinButton);
    listButtons->addWidget(queueButton);
    listButtons->addWidget(m_listProblem);
    // Takes up the spare height, which keeps "Clear list" at the bottom, apart from the buttons
    // used more often.
    listButtons->addStretch(1);
    listButtons->addWidget(clearButton);
    listRow->addLayout(listButtons);
    column->addLayout(listRow, 1);
    column->addWidget(m_watermarkBox);
    QGridLayout *fields = makeFieldGrid();
    addFieldRows(fields, 0, m_imageEdit, imageButton);
    column->addLayout(fields);
    column->addWidget(fitting);
    column->addWidget(m_losslessBox);

    // Row by row, as the page reads; Enter in a field joins.
    chainFocus({header.help, header.helpInPortuguese, m_videoList, addButton, joinButton, clearButton, queueButton,
                m_watermarkBox, m_imageEdit, imageButton, m_losslessBox});
    // Must come after the fields are made: it connects the line edits it finds under the page at
    // this moment, and one added later would not answer Enter.
    makeDefaultButton(this, joinButton);

    connect(addButton, &QPushButton::clicked, this, &JoinPage::addVideos);
    connect(joinButton, &QPushButton::clicked, this, &JoinPage::joinVideos);
    connect(queueButton, &QPushButton::clicked, this, &JoinPage::addToQueue);
    // Empties the list at once, without asking.
    connect(clearButton, &QPushButton::clicked, m_videoList, &JoinVideoList::clear);
    connect(imageButton, &QPushButton::clicked, this, [this] { chooseWatermarkImage(m_context.dialogs, m_imageEdit); });
    connect(header.help, &QPushButton::clicked, this,
            [this] { m_context.openPage(projectPage(WebPages::JoinVideos)); });
    connect(header.helpInPortuguese, &QPushButton::clicked, this,
            [this] { m_context.openPage(projectPage(WebPages::JuntarVideos)); });
    acceptDroppedFile(m_imageEdit, m_context.dialogs.openImage);
    // Rows come in from the Add button, from dropped files and from reordering. Listening to the
    // model covers them all, so none of them has to hide the message itself.
    connect(m_videoList->model(), &QAbstractItemModel::rowsInserted, m_listProblem, &QLabel::hide);
}

// The image path is left in its field, so ticking the box again brings the same watermark back.
void JoinPage::resetOptions()
{
    m_watermarkBox->setChecked(false);
}

void JoinPage::addVideos()
{
    // A cancelled dialog leaves the list as it was. Chosen files go after those already listed,
    // and a file listed before is added a second time.
    if (m_context.dialogs.run(m_context.dialogs.openMultiple))
        m_videoList->addItems(m_context.dialogs.openMultiple.files);
}

// Nullopt means that nothing may be started or queued: either something is missing, which the page
// has then said, or the save dialog was cancelled. The checks come before the dialog, so nobody
// names a file for a join that can't be made. A single video is enough to pass.
std::optional<JoinRequest> JoinPage::chosenJoin()
{
    if (m_videoList->count() == 0) {
        m_listProblem->setText(tr("Add the videos to join first."));
        m_listProblem->show();
        // Takes keyboard users to the place the message is about.
        m_videoList->setFocus(Qt::OtherFocusReason);
        return std::nullopt;
    }
    // A ticked watermark without its image is asked for, never left out of the result.
    if (m_watermarkBox->isChecked()
        && sayWhatIsMissing({{m_imageEdit, tr("Choose the watermark image, or untick \"Add a watermark\".")}}))
        return std::nullopt;
    // Decides below whether the image goes into the request. With "logo.png" in the field but the
    // box unticked, the request gets an empty string, so a leftover path adds no watermark.
    const bool watermarkPass = m_watermarkBox->isChecked();
    const EncodingSettings settings = m_context.encodingSettings();

    // A reference, not a copy: the dialog belongs to the context, and what is set here stays in
    // it. After a successful run its fileName holds the chosen destination, and joinVideos hands
    // the same dialog on to the job host.
    FileDialog &save = m_context.dialogs.save;
    // Set before each run, so the proposal is the standard name again and not the destination of
    // an earlier join.
    save.fileName = QCoreApplication::translate("qor::JoinPage", JoinProposedFileName);
    save.defaultExtension = QStringLiteral(".mp4");
    if (!m_context.dialogs.run(save))
        return std::nullopt;
    // The paths are taken from top to bottom, which is the order of the join. The request holds
    // its own values, so later changes to the list or the boxes don't reach it.
    return JoinRequest{m_videoList->paths(), save.fileName, watermarkPass ? m_imageEdit->text() : QString(),
                       settings, m_losslessBox->isChecked(), m_context.watermarkPlacement()};
}

void JoinPage::joinVideos()
{
    JobHost &jobs = m_context.jobs;
    // Tested before chosenJoin, or the user would go through the save dialog for a join that is
    // then not started.
    if (jobs.isBusy())
        return;
    // The request is const, so building the job can't move its contents away, and
    // request->destination is valid whichever argument is evaluated first. The job itself is
    // handed over to the host.
    if (const auto request = chosenJoin())
        jobs.start(std::make_unique<JoinJob>(jobs.tools(), *request), request->destination, m_context.dialogs.save);
}

void JoinPage::addToQueue()
{
    if (!m_context.queue)
        return;
    // There is no busy check here, unlike in joinVideos: a join can be queued while another job
    // runs. The queue takes a list, here of one item.
    if (const auto request = chosenJoin())
        m_context.queue->add({joinQueueItem(*request)});
}

} // namespace qor
