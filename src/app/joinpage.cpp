#include "app/joinpage.h"

#include "app/jobhost.h"
#include "app/joinvideolist.h"
#include "app/labelededit.h"
#include "app/pagewidgets.h"
#include "app/windowlayout.h"
#include "core/jobs/joinjob.h"
#include "core/weblinks.h"

#include <QCheckBox>
#include <QPushButton>

namespace qor {

using namespace layout;

JoinPage::JoinPage(PageContext context, QWidget *pages) : QWidget(pages), m_context(std::move(context))
{
    // Parented before its controls exist, so their focus order is set within the window's.
    setObjectName(QStringLiteral("abaJoin"));
    const PageHeader header = makePageHeader(
        this,
        {QStringLiteral("Label33"),
         QStringLiteral("You can join video files to a single video without opening a video editor!"), 12,
         QStringLiteral("Label34"), QStringLiteral("Just add the videos and click to save the new..."), 48,
         QStringLiteral("Button26"), QStringLiteral("Button25")});
    makeLabel(this, QStringLiteral("Label35"),
              QStringLiteral("All videos must be in the same size! Do not try mixing 1080p with 720p, etc."),
              TextStyle::Tagline, FieldLeft, 66, HeadingWidth);

    constexpr int ListTop = 96;
    constexpr int ListHeight = 168;
    m_videoList = new JoinVideoList(this);
    m_videoList->setObjectName(QStringLiteral("joinVideosList"));
    m_videoList->setGeometry(FieldLeft, ListTop, 496, ListHeight);
    auto *addButton = makeButton(this, QStringLiteral("Button21"), QStringLiteral("Add videos..."),
                                 {RightColumnLeft, ListTop, RightColumnWidth, ButtonHeight});
    auto *joinButton = makeButton(this, QStringLiteral("Button22"), QStringLiteral("Join to single video"),
                                  {RightColumnLeft, 129, RightColumnWidth, 41}, true);
    auto *clearButton = makeButton(this, QStringLiteral("Button23"), QStringLiteral("Clear list"),
                                   {RightColumnLeft, ListTop + ListHeight - ButtonHeight, RightColumnWidth, ButtonHeight});

    // "seperate" is the program's own wording, kept on purpose.
    m_watermarkBox = makeCheckBox(
        this, QStringLiteral("chkJoinWatermarka"),
        QStringLiteral("Add a watermark to the joined video (this will be done automatically in a seperate step)"),
        FieldLeft, 274, false);
    m_watermarkBox->setToolTip(QStringLiteral("The image is laid as set under \"Placement\" on the Watermark page."));
    m_imageEdit = new LabeledEdit(
        QStringLiteral("joinAddWatermark"),
        QStringLiteral("Watermark to add: (please use an alpha PNG with the same dimensions of the video file)"), this);
    m_imageEdit->place(FieldLeft, 322, FieldWidth);
    auto *imageButton = makeButton(this, QStringLiteral("Button10"), QStringLiteral("Load image..."),
                                   {FieldButtonLeft, 322, FieldButtonWidth, ButtonHeight});
    makeLabel(this, QStringLiteral("Label37"),
              QStringLiteral("THIS FUNCTION MAY NOT WORK WITH ALL FILES YET; SOME FILES WORK, SOME DON'T... THIS WILL "
                             "BE FIXED SOON."),
              TextStyle::Warning, FieldLeft, 358, PageTextWidth);
    m_losslessBox = makeCheckBox(this, QStringLiteral("chkJoinLossless"), KeepOriginalQualityText, FieldLeft, 396,
                                 false);

    chainFocus({m_videoList, addButton, joinButton, clearButton, m_watermarkBox, m_imageEdit, imageButton,
                m_losslessBox, header.helpInPortuguese, header.help});

    connect(addButton, &QPushButton::clicked, this, &JoinPage::addVideos);
    connect(joinButton, &QPushButton::clicked, this, &JoinPage::joinVideos);
    connect(clearButton, &QPushButton::clicked, m_videoList, &JoinVideoList::clear);
    connect(imageButton, &QPushButton::clicked, this, [this] { chooseWatermarkImage(m_context.dialogs, m_imageEdit); });
    connect(header.help, &QPushButton::clicked, this, [this] { m_context.openPage(projectPage(WebPages::JoinVideos)); });
    connect(header.helpInPortuguese, &QPushButton::clicked, this,
            [this] { m_context.openPage(projectPage(WebPages::JuntarVideos)); });
    acceptDroppedFile(m_imageEdit, m_context.dialogs.openImage);
}

void JoinPage::resetOptions()
{
    m_watermarkBox->setChecked(false);
}

void JoinPage::addVideos()
{
    if (m_context.dialogs.run(m_context.dialogs.openMultiple))
        m_videoList->addItems(m_context.dialogs.openMultiple.files);
}

void JoinPage::joinVideos()
{
    JobHost &jobs = m_context.jobs;
    if (jobs.isBusy() || m_videoList->count() == 0)
        return;
    const bool watermarkPass = m_watermarkBox->isChecked() && !m_imageEdit->text().isEmpty();
    const EncodingSettings settings = m_context.encodingSettings();

    FileDialog &save = m_context.dialogs.save;
    save.fileName = JoinProposedFileName;
    save.defaultExtension = QStringLiteral(".mp4");
    if (!m_context.dialogs.run(save))
        return;
    const JoinRequest request{m_videoList->paths(), save.fileName, watermarkPass ? m_imageEdit->text() : QString(),
                              settings, m_losslessBox->isChecked(), m_context.watermarkPlacement()};
    jobs.start(std::make_unique<JoinJob>(jobs.tools(), request), request.destination, save);
}

} // namespace qor
