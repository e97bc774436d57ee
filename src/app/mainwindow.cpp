#include "app/mainwindow.h"

#include "app/banner.h"
#include "app/clickfilter.h"
#include "app/filedrop.h"
#include "app/joinvideolist.h"
#include "app/labelededit.h"
#include "app/qtfiledialogbackend.h"
#include "core/weblinks.h"
#include "core/jobs/filenameparts.h"
#include "core/jobs/joinjob.h"
#include "core/jobs/samefile.h"
#include "core/jobs/watermarkjob.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSlider>
#include <QStatusBar>
#include <QTabWidget>

namespace qor {

const QString TfrmQorZRB::ApplicationTitle = QStringLiteral(
    "Qor Video Tools - Dev #1 (It works, but it is not complete yet! Funciona, mas n\u00e3o est\u00e1 pronto ainda!)");

namespace {

constexpr int ClientWidth = 985;
constexpr int ClientHeight = 613;
constexpr int StatusBarHeight = 23;
constexpr int BottomLabelsTop = 560;

enum class TextStyle { Heading, Tagline, Warning, Plain };

QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text, TextStyle style, int x, int y,
                  int width)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    QFont font = label->font();
    switch (style) {
    case TextStyle::Heading:
    case TextStyle::Tagline:
        font.setFamily(QStringLiteral("Sans"));
        font.setPixelSize(13);
        font.setBold(style == TextStyle::Heading);
        break;
    case TextStyle::Warning: {
        font.setBold(true);
        QPalette colours = label->palette();
        colours.setColor(QPalette::WindowText, Qt::red);
        label->setPalette(colours);
        break;
    }
    case TextStyle::Plain:
        break;
    }
    label->setFont(font);
    label->setGeometry(x, y, width, label->heightForWidth(width));
    return label;
}

QPushButton *makeButton(QWidget *parent, const QString &name, const QString &caption, const QRect &geometry,
                        bool bold = false)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    if (bold) {
        QFont font = button->font();
        font.setBold(true);
        button->setFont(font);
    }
    return button;
}

QCheckBox *makeCheckBox(QWidget *parent, const QString &name, const QString &caption, int x, int y, bool ticked)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setChecked(ticked);
    box->move(x, y);
    box->resize(box->sizeHint());
    return box;
}

// File fields are 552 wide at the left; their button stands at 592 on the same row.
constexpr int FieldLeft = 24;
constexpr int FieldWidth = 552;
constexpr int FieldButtonLeft = 592;
constexpr int HelpButtonLeft = 536;
constexpr int PageTextWidth = 672;

void chainFocus(const QList<QWidget *> &order)
{
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
}

} // namespace

TfrmQorZRB::TfrmQorZRB(const AppEnvironment &environment, QWidget *parent)
    : QMainWindow(parent), m_env(environment),
      m_qtDialogs(std::make_unique<QtFileDialogBackend>(this)), m_dialogs(m_qtDialogs.get()),
      m_urlOpener([](const QUrl &url) { return QDesktopServices::openUrl(url); })
{
    setObjectName(QStringLiteral("frmQorZRB"));
    buildWindow();
    connectHandlers();
    FormCreate();
}

TfrmQorZRB::~TfrmQorZRB()
{
    FormDestroy();
}

void TfrmQorZRB::setFileDialogBackend(FileDialogBackend *backend)
{
    m_dialogs = backend ? backend : m_qtDialogs.get();
}

// ---------------------------------------------------------------------------------------------
// The window

void TfrmQorZRB::buildWindow()
{
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);

    Image1 = new QLabel(client);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(QPixmap::fromImage(drawBanner()));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setGeometry(0, 0, ClientWidth, 90);

    abas = new QTabWidget(client);
    abas->setObjectName(QStringLiteral("abas"));
    abas->setGeometry(16, 96, 720, 448);
    abas->addTab(buildWatermarkPage(), QStringLiteral("Watermark"));
    abas->addTab(buildJoinPage(), QStringLiteral("Join videos"));
    abas->addTab(buildNoisePage(), QStringLiteral("Noise Removal"));
    abas->addTab(buildNewsPage(), QStringLiteral("Planned features / O que ter\u00e1"));

    GroupBox1 = buildCommonOptions();

    Label31 = makeLabel(client, QStringLiteral("Label31"),
                        QStringLiteral("BR: A vers\u00e3o em portugu\u00eas est\u00e1 planejada!\r\n"
                                       "Mas ela s\u00f3 vai sair se o pessoal colaborar\r\n"
                                       "apoiando ou patrocinando o programa."),
                        TextStyle::Plain, 749, 499, 232);
    // Three long lines in a narrow column: a smaller font, and wrapping rather than cutting.
    QFont smaller = Label31->font();
    smaller.setPixelSize(11);
    Label31->setFont(smaller);
    Label31->resize(232, Label31->heightForWidth(232));
    Label2 = makeLabel(client, QStringLiteral("Label2"),
                       QStringLiteral("User interface: the Qor Video Tools team // Backend: FFmpeg and Sox"),
                       TextStyle::Plain, 21, BottomLabelsTop, 460);
    Label14 = makeLabel(client, QStringLiteral("Label14"),
                        QStringLiteral("Progress indicators and more will be possible only if the crowdfunding "
                                       "campaign succeeds!"),
                        TextStyle::Plain, 487, BottomLabelsTop, 481);

    status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("status"));
    status->setFixedHeight(StatusBarHeight);
    status->setSizeGripEnabled(true);
    QFont bold = status->font();
    bold.setBold(true);
    status->setFont(bold);
    statusPanel = new QLabel(status);
    statusPanel->setObjectName(QStringLiteral("statusPanel"));
    statusPanel->setFont(bold);
    status->addWidget(statusPanel, 1);
    setStatusBar(status);
    connect(&m_status, &StatusLine::textChanged, statusPanel, &QLabel::setText);
    m_progressView = new JobProgressView(status, this);
    m_console.setConsoleHook([this](ConsoleWindow &console) { m_progressView->attach(console); });

    meninho = new QMenu(this);
    meninho->setObjectName(QStringLiteral("meninho"));
    QAction *ativarExperimental = meninho->addAction(QStringLiteral("Enable experimental features"));
    ativarExperimental->setObjectName(QStringLiteral("ativarExperimental"));
    QAction *MenuItem1 = meninho->addAction(QStringLiteral("Open temporary directory..."));
    MenuItem1->setObjectName(QStringLiteral("MenuItem1"));
    connect(ativarExperimental, &QAction::triggered, this, &TfrmQorZRB::ativarExperimentalClick);
    connect(MenuItem1, &QAction::triggered, this, &TfrmQorZRB::MenuItem1Click);

    resize(ClientWidth, ClientHeight);
}

QWidget *TfrmQorZRB::buildWatermarkPage()
{
    // Parented before its controls exist, so their focus order is set within the window's.
    abaWatermark = new QWidget(abas);
    abaWatermark->setObjectName(QStringLiteral("abaWatermark"));
    QWidget *page = abaWatermark;

    makeLabel(page, QStringLiteral("Label4"), QStringLiteral("This function adds a watermark to your entire video."),
              TextStyle::Heading, FieldLeft, 16, 500);
    makeLabel(page, QStringLiteral("Label12"), QStringLiteral("Protect your work, show your brand... With a watermark!"),
              TextStyle::Tagline, FieldLeft, 40, 500);
    auto *Button14 = makeButton(page, QStringLiteral("Button14"), QStringLiteral("Help: How to use?"),
                                {HelpButtonLeft, 16, 160, 25});
    auto *Button15 = makeButton(page, QStringLiteral("Button15"), QStringLiteral("Ajuda: Como usar?"),
                                {HelpButtonLeft, 56, 160, 25});

    watVideo = new TLabeledEdit(QStringLiteral("watVideo"), QStringLiteral("Original video file:"), page);
    watVideo->place(FieldLeft, 112, FieldWidth);
    auto *Button7 = makeButton(page, QStringLiteral("Button7"), QStringLiteral("Open file..."),
                               {FieldButtonLeft, 112, 104, 25});
    watVideoSalvar = new TLabeledEdit(QStringLiteral("watVideoSalvar"), QStringLiteral("Save new video as:"), page);
    watVideoSalvar->place(FieldLeft, 162, FieldWidth);
    auto *Button8 = makeButton(page, QStringLiteral("Button8"), QStringLiteral("Save as..."),
                               {FieldButtonLeft, 162, 104, 25});
    watWatermark = new TLabeledEdit(
        QStringLiteral("watWatermark"),
        QStringLiteral("Watermark to add: (please use an alpha PNG with the same dimensions of the video file)"), page);
    watWatermark->place(FieldLeft, 212, FieldWidth);
    auto *Button9 = makeButton(page, QStringLiteral("Button9"), QStringLiteral("Load image..."),
                               {FieldButtonLeft, 212, 104, 25});
    btWatermarka = makeButton(page, QStringLiteral("btWatermarka"), QStringLiteral("Create watermarked video!"),
                              {HelpButtonLeft + 160 - 232, 250, 232, 49}, true);

    const QLabel *last = makeLabel(page, QStringLiteral("Label18"), QStringLiteral("DEV. VERSION WARNING: WORK IN PROGRESS"),
                                   TextStyle::Warning, FieldLeft, 312, PageTextWidth);
    last = makeLabel(page, QStringLiteral("Label19"),
                     QStringLiteral("THE FINAL FILE SIZE MAYBE HIGHER THAN INPUT. TRY TO CHANGE QUALITY SETTING A LITTLE BIT."),
                     TextStyle::Warning, FieldLeft, last->geometry().bottom() + 6, PageTextWidth);
    makeLabel(page, QStringLiteral("Label20"),
              QStringLiteral("INSTEAD OF DEFAULT, SELEC PRESET \"SLOW\" AND QUALITY ABOVE 23."), TextStyle::Warning,
              FieldLeft, last->geometry().bottom() + 6, PageTextWidth);

    chainFocus({watVideo, Button7, watVideoSalvar, Button8, watWatermark, Button9, btWatermarka, Button14, Button15});
    return page;
}

QWidget *TfrmQorZRB::buildJoinPage()
{
    // Parented before its controls exist, so their focus order is set within the window's.
    abaJoin = new QWidget(abas);
    abaJoin->setObjectName(QStringLiteral("abaJoin"));
    abaJoin->installEventFilter(this);
    QWidget *page = abaJoin;

    makeLabel(page, QStringLiteral("Label33"),
              QStringLiteral("You can join video files to a single video without opening a video editor!"),
              TextStyle::Heading, FieldLeft, 12, 500);
    makeLabel(page, QStringLiteral("Label34"), QStringLiteral("Just add the videos and click to save the new..."),
              TextStyle::Tagline, FieldLeft, 48, 500);
    makeLabel(page, QStringLiteral("Label35"),
              QStringLiteral("All videos must be in the same size! Do not try mixing 1080p with 720p, etc."),
              TextStyle::Tagline, FieldLeft, 66, 500);
    auto *Button26 = makeButton(page, QStringLiteral("Button26"), QStringLiteral("Help: How to use?"),
                                {HelpButtonLeft, 16, 160, 25});
    auto *Button25 = makeButton(page, QStringLiteral("Button25"), QStringLiteral("Ajuda: Como usar?"),
                                {HelpButtonLeft, 56, 160, 25});

    joinVideosList = new JoinVideoList(page);
    joinVideosList->setObjectName(QStringLiteral("joinVideosList"));
    joinVideosList->setGeometry(FieldLeft, 96, 496, 168);
    auto *Button21 = makeButton(page, QStringLiteral("Button21"), QStringLiteral("Add videos..."),
                                {HelpButtonLeft, 96, 160, 25});
    auto *Button22 = makeButton(page, QStringLiteral("Button22"), QStringLiteral("Join to single video"),
                                {HelpButtonLeft, 129, 160, 41}, true);
    auto *Button23 = makeButton(page, QStringLiteral("Button23"), QStringLiteral("Clear list"),
                                {HelpButtonLeft, 96 + 168 - 25, 160, 25});

    chkJoinWatermarka = makeCheckBox(
        page, QStringLiteral("chkJoinWatermarka"),
        QStringLiteral("Add a watermark to the joined video (this will be done automatically in a seperate step)"),
        FieldLeft, 274, false);
    joinAddWatermark = new TLabeledEdit(
        QStringLiteral("joinAddWatermark"),
        QStringLiteral("Watermark to add: (please use an alpha PNG with the same dimensions of the video file)"), page);
    joinAddWatermark->place(FieldLeft, 322, FieldWidth);
    auto *Button10 = makeButton(page, QStringLiteral("Button10"), QStringLiteral("Load image..."),
                                {FieldButtonLeft, 322, 104, 25});
    makeLabel(page, QStringLiteral("Label37"),
              QStringLiteral("THIS FUNCTION MAY NOT WORK WITH ALL FILES YET; SOME FILES WORK, SOME DON'T... THIS WILL "
                             "BE FIXED SOON."),
              TextStyle::Warning, FieldLeft, 358, PageTextWidth);

    chainFocus({joinVideosList, Button21, Button22, Button23, chkJoinWatermarka, joinAddWatermark, Button10, Button25,
                Button26});
    return page;
}

QWidget *TfrmQorZRB::buildNoisePage()
{
    // Parented before its controls exist, so their focus order is set within the window's.
    abaNoiseRemoval = new QWidget(abas);
    abaNoiseRemoval->setObjectName(QStringLiteral("abaNoiseRemoval"));
    QWidget *page = abaNoiseRemoval;

    makeLabel(page, QStringLiteral("Label1"),
              QStringLiteral("This tool removes noise from audio/video using ffmpeg and sox."), TextStyle::Heading,
              FieldLeft, 16, 500);
    makeLabel(page, QStringLiteral("Label13"), QStringLiteral("Don't have an expensive microphone? Use this tool instead!"),
              TextStyle::Tagline, FieldLeft, 40, 500);
    auto *Button12 = makeButton(page, QStringLiteral("Button12"), QStringLiteral("Help: How to use?"),
                                {HelpButtonLeft, 16, 160, 25});
    auto *Button13 = makeButton(page, QStringLiteral("Button13"), QStringLiteral("Ajuda: Como usar?"),
                                {HelpButtonLeft, 56, 160, 25});

    videoSrc = new TLabeledEdit(QStringLiteral("videoSrc"),
                                QStringLiteral("Source file (any audio or video supported by ffmpeg)"), page);
    videoSrc->place(FieldLeft, 100, FieldWidth);
    auto *Button1 = makeButton(page, QStringLiteral("Button1"), QStringLiteral("Open file..."),
                               {FieldButtonLeft, 100, 104, 25});
    videoDest = new TLabeledEdit(QStringLiteral("videoDest"),
                                 QStringLiteral("Destination file (change extension for conversion)"), page);
    videoDest->place(FieldLeft, 148, FieldWidth);
    auto *Button2 = makeButton(page, QStringLiteral("Button2"), QStringLiteral("Save as..."),
                               {FieldButtonLeft, 148, 104, 25});

    chkDeletaTemporarios = makeCheckBox(page, QStringLiteral("chkDeletaTemporarios"),
                                        QStringLiteral("Delete temporary files once finished (recommended)"),
                                        FieldLeft, 180, true);
    makeLabel(page, QStringLiteral("Label30"), QStringLiteral("File type:"), TextStyle::Tagline, 470, 182, 70);
    noiseEhVideo = new QRadioButton(QStringLiteral("Video"), page);
    noiseEhVideo->setObjectName(QStringLiteral("noiseEhVideo"));
    noiseEhVideo->setChecked(true);
    noiseEhVideo->setGeometry(544, 180, 120, 22);
    noiseEhAudio = new QRadioButton(QStringLiteral("Audio"), page);
    noiseEhAudio->setObjectName(QStringLiteral("noiseEhAudio"));
    noiseEhAudio->setGeometry(544, 202, 120, 22);

    makeLabel(page, QStringLiteral("Label3"),
              QStringLiteral("Select the interval where there are only noise for profile generation:"),
              TextStyle::Plain, FieldLeft, 210, 440);
    tempoStartRuido = new TLabeledEdit(QStringLiteral("tempoStartRuido"), QStringLiteral("Noise start time:"), page);
    tempoStartRuido->setText(QStringLiteral("00:00:00"));
    tempoStartRuido->place(FieldLeft, 256, 160);
    tempoEndRuido = new TLabeledEdit(QStringLiteral("tempoEndRuido"), QStringLiteral("Noise end time:"), page);
    tempoEndRuido->setText(QStringLiteral("00:00:01"));
    tempoEndRuido->place(200, 256, 160);
    valorReducao = new TLabeledEdit(QStringLiteral("valorReducao"), QStringLiteral("Removal value:"), page);
    valorReducao->setText(QStringLiteral("0.21"));
    valorReducao->place(376, 256, 144);
    auto *Button3 = makeButton(page, QStringLiteral("Button3"), QStringLiteral("Remove noise!"),
                               {HelpButtonLeft, 241, 160, 40}, true);

    const QLabel *last = makeLabel(
        page, QStringLiteral("Label29"),
        QStringLiteral("NOTICE: VIDEO QUALITY HERE IS NOT OK YET ON WINDOWS. YOU MAY USE IT WITH AUDIO FILES! WAV..."),
        TextStyle::Warning, FieldLeft, 292, PageTextWidth);
    for (const auto &[name, text] :
         {std::pair{"Label15", "DEV. VERSION WARNING: WORK IN PROGRESS - NO SUPPORT FOR MP3 AUDIO FOR NOW, USE WAV OR VIDEO"},
          std::pair{"Label16", "THE CONVERTED VIDEO WILL HAVE A GOOD AUDIO, BUT NOT A GOOD IMAGE YET ON WINDOWS."},
          std::pair{"Label17", "THIS WILL BE FIXED AS SOON AS POSSIBLE IN NEXT UPDATES!"}}) {
        last = makeLabel(page, QString::fromLatin1(name), QString::fromLatin1(text), TextStyle::Warning, FieldLeft,
                         last->geometry().bottom() + 4, PageTextWidth);
    }

    auto *Button4 = makeButton(page, QStringLiteral("Button4"), QStringLiteral("Copy to clipboard"),
                               {FieldButtonLeft, 300, 104, 25});
    Button4->hide();
    Memo1 = new QPlainTextEdit(page);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setGeometry(0, 340, 712, 80);
    Memo1->hide();

    chainFocus({videoSrc, videoDest, tempoStartRuido, tempoEndRuido, Button1, Button2, Button3, chkDeletaTemporarios,
                valorReducao, Memo1, Button4, Button12, Button13, noiseEhAudio, noiseEhVideo});
    return page;
}

QWidget *TfrmQorZRB::buildNewsPage()
{
    // Parented before its controls exist, so their focus order is set within the window's.
    abaNews = new QWidget(abas);
    abaNews->setObjectName(QStringLiteral("abaNews"));
    const auto makeMemo = [this](const char *name, const QString &text) {
        auto *memo = new QPlainTextEdit(text, abaNews);
        memo->setObjectName(QString::fromLatin1(name));
        memo->setReadOnly(true);
        QFont font = memo->font();
        font.setPixelSize(21);
        memo->setFont(font);
        return memo;
    };
    QPlainTextEdit *Memo4 = makeMemo(
        "Memo4",
        QStringLiteral("Planned, free for everyone:\n"
                       "- Save every frame of a video as pictures\n"
                       "- An easy video size reducer\n"
                       "- Join several clips into one video\n\n"
                       "Planejado, gr\u00e1tis para todos:\n"
                       "- Salvar todos os quadros de um v\u00eddeo como imagens\n"
                       "- Um redutor de tamanho de v\u00eddeo f\u00e1cil\n"
                       "- Juntar v\u00e1rios clipes em um s\u00f3 v\u00eddeo"));
    Memo4->setFixedWidth(352);
    QPlainTextEdit *Memo5 = makeMemo(
        "Memo5",
        QStringLiteral("Only if the crowdfunding campaign brings support:\n"
                       "- A progress indicator\n"
                       "- A cancel button\n"
                       "- A friendlier interface with simpler options\n"
                       "- A version for Mac OS X\n"
                       "- Perhaps a screen recorder with sound\n\n"
                       "Somente se a campanha de financiamento coletivo trouxer apoio:\n"
                       "- Um indicador de progresso\n"
                       "- Um bot\u00e3o para cancelar\n"
                       "- Uma interface mais amig\u00e1vel, com op\u00e7\u00f5es mais simples\n"
                       "- Uma vers\u00e3o para Mac OS X\n"
                       "- Talvez um gravador de tela com som"));
    auto *layout = new QHBoxLayout(abaNews);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Memo4);
    layout->addWidget(Memo5);
    return abaNews;
}

QGroupBox *TfrmQorZRB::buildCommonOptions()
{
    auto *box = new QGroupBox(QStringLiteral(" Common options "), centralWidget());
    box->setObjectName(QStringLiteral("GroupBox1"));
    box->setGeometry(744, 112, 224, 384);

    makeLabel(box, QStringLiteral("Label7"), QStringLiteral("Preset (faster or slower process?)"), TextStyle::Plain, 10,
              26, 206);
    txtPreset = new QComboBox(box);
    txtPreset->setObjectName(QStringLiteral("txtPreset"));
    txtPreset->setEditable(true);
    txtPreset->setInsertPolicy(QComboBox::NoInsert);
    txtPreset->addItems({QStringLiteral("ultrafast"), QStringLiteral("superfast"), QStringLiteral("veryfast"),
                         QStringLiteral("faster"), QStringLiteral("fast"), QStringLiteral("medium"),
                         QStringLiteral("slow"), QStringLiteral("slower"), QStringLiteral("veryslow")});
    txtPreset->setCurrentIndex(5);
    txtPreset->setGeometry(10, 46, 176, 27);

    chkResize = makeCheckBox(box, QStringLiteral("chkResize"), QStringLiteral("Resize video"), 10, 86, false);
    txtResolution = new QComboBox(box);
    txtResolution->setObjectName(QStringLiteral("txtResolution"));
    txtResolution->setEditable(true);
    txtResolution->setInsertPolicy(QComboBox::NoInsert);
    txtResolution->addItems({QStringLiteral("1280x720"), QStringLiteral("1920x1080"), QStringLiteral("720x404"),
                             QStringLiteral("640x480"), QStringLiteral("320x240"), QStringLiteral("1024x768")});
    txtResolution->setCurrentIndex(0);
    txtResolution->setGeometry(10, 112, 128, 27);

    saveH264 = makeCheckBox(box, QStringLiteral("saveH264"), QStringLiteral("Force libx264"), 10, 150, true);

    makeLabel(box, QStringLiteral("Label6"), QStringLiteral("Quality setting:"), TextStyle::Plain, 10, 184, 150);
    labelQualidade = new QLabel(QStringLiteral("XX"), box);
    labelQualidade->setObjectName(QStringLiteral("labelQualidade"));
    labelQualidade->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    labelQualidade->setGeometry(160, 184, 34, 20);
    qualidade = new QSlider(Qt::Horizontal, box);
    qualidade->setObjectName(QStringLiteral("qualidade"));
    qualidade->setRange(0, 51);
    qualidade->setValue(23);
    qualidade->setGeometry(10, 208, 184, 24);
    makeLabel(box, QStringLiteral("Label8"), QStringLiteral("Left: best video; higher size"), TextStyle::Plain, 10, 236,
              206);
    makeLabel(box, QStringLiteral("Label9"), QStringLiteral("Right: worst video; smaller size"), TextStyle::Plain, 10,
              256, 206);

    auto *Button11 = makeButton(box, QStringLiteral("Button11"), QStringLiteral("Reset all settings"),
                                {10, 300, 168, 25});
    auto *Button24 = makeButton(box, QStringLiteral("Button24"), QStringLiteral("Check new version..."),
                                {10, 336, 168, 25});
    chainFocus({txtResolution, chkResize, txtPreset, saveH264, qualidade, Button11, Button24});
    return box;
}

void TfrmQorZRB::connectHandlers()
{
    const auto button = [this](const char *name) { return findChild<QPushButton *>(QString::fromLatin1(name)); };
    const std::pair<const char *, void (TfrmQorZRB::*)()> clicks[] = {
        {"Button1", &TfrmQorZRB::Button1Click},   {"Button2", &TfrmQorZRB::Button2Click},
        {"Button3", &TfrmQorZRB::Button3Click},   {"Button4", &TfrmQorZRB::Button4Click},
        {"Button7", &TfrmQorZRB::Button7Click},   {"Button8", &TfrmQorZRB::Button8Click},
        {"Button9", &TfrmQorZRB::Button9Click},   {"btWatermarka", &TfrmQorZRB::btWatermarkaClick},
        {"Button10", &TfrmQorZRB::Button10Click}, {"Button21", &TfrmQorZRB::Button21Click},
        {"Button22", &TfrmQorZRB::Button22Click}, {"Button23", &TfrmQorZRB::Button23Click},
        {"Button11", &TfrmQorZRB::Button11Click}, {"Button12", &TfrmQorZRB::Button12Click},
        {"Button13", &TfrmQorZRB::Button13Click}, {"Button14", &TfrmQorZRB::Button14Click},
        {"Button15", &TfrmQorZRB::Button15Click}, {"Button24", &TfrmQorZRB::Button24Click},
        {"Button25", &TfrmQorZRB::Button25Click}, {"Button26", &TfrmQorZRB::Button26Click},
    };
    for (const auto &[name, handler] : clicks)
        connect(button(name), &QPushButton::clicked, this, handler);

    connect(qualidade, &QSlider::valueChanged, this, &TfrmQorZRB::qualidadeChange);
    connect(txtResolution, &QComboBox::currentTextChanged, this, &TfrmQorZRB::txtResolutionChange);
    connect(abas, &QTabWidget::currentChanged, this, &TfrmQorZRB::abasChange);
    connect(new ClickFilter(Image1), &ClickFilter::clicked, this, &TfrmQorZRB::Image1Click);
    connect(new ClickFilter(GroupBox1), &ClickFilter::clicked, this, &TfrmQorZRB::GroupBox1Click);
    acceptDroppedFiles();
}

void TfrmQorZRB::acceptDroppedFiles()
{
    // A file dropped on a field counts as chosen in that field's dialog.
    const auto onDrop = [this](QLineEdit *field, auto chosen) {
        connect(new FileDropFilter(field), &FileDropFilter::fileDropped, this, chosen);
    };
    onDrop(videoSrc, [this](const QString &path) {
        janOpen.FileName = path;
        noiseSourceChosen();
    });
    onDrop(watVideo, [this](const QString &path) {
        janOpen.FileName = path;
        watermarkSourceChosen();
    });
    for (QLineEdit *destination : {static_cast<QLineEdit *>(videoDest), static_cast<QLineEdit *>(watVideoSalvar)}) {
        onDrop(destination, [this, destination](const QString &path) {
            janSave.FileName = path;
            destination->setText(path);
        });
    }
    for (QLineEdit *image : {static_cast<QLineEdit *>(watWatermark), static_cast<QLineEdit *>(joinAddWatermark)}) {
        onDrop(image, [this, image](const QString &path) {
            janOpenIMG.FileName = path;
            image->setText(path);
        });
    }
}

void TfrmQorZRB::FormCreate()
{
    m_status.setInitialText(QStringLiteral("Using temp dir: ") + m_env.TempDir);
    qualidadeChange();
    abas->setCurrentIndex(0);
    setWindowTitle(ApplicationTitle);
}

void TfrmQorZRB::FormDestroy()
{
    removeWorkFolderIfEmpty(m_env.TempDir);
}

void TfrmQorZRB::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // The credit line and the campaign note follow the bottom edge; the note also the right one.
    const int client = centralWidget()->width();
    const int bottomTop = centralWidget()->height() - (ClientHeight - StatusBarHeight - BottomLabelsTop);
    Image1->setGeometry(0, 0, client, 90);
    Label2->move(21, bottomTop);
    Label14->move(client - (ClientWidth - 487), bottomTop);
}

void TfrmQorZRB::contextMenuEvent(QContextMenuEvent *event)
{
    meninho->popup(event->globalPos());
}

bool TfrmQorZRB::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == abaJoin && event->type() == QEvent::ContextMenu)
        abaJoinContextPopup(); // then the window's menu opens as on every page
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Common options

void TfrmQorZRB::qualidadeChange()
{
    labelQualidade->setText(QString::number(qualidade->value()));
}

void TfrmQorZRB::Button11Click()
{
    txtPreset->setCurrentIndex(txtPreset->findText(QStringLiteral("medium")));
    txtPreset->setEditText(QStringLiteral("medium"));
    saveH264->setChecked(true);
    qualidade->setValue(23);
    chkResize->setChecked(false);
    txtResolution->setCurrentIndex(0);
    txtResolution->setEditText(QStringLiteral("1280x720"));
    valorReducao->setText(QStringLiteral("0.21"));
    tempoStartRuido->setText(QStringLiteral("00:00:00"));
    tempoEndRuido->setText(QStringLiteral("00:00:01"));
    chkDeletaTemporarios->setChecked(true);
    chkJoinWatermarka->setChecked(false);
}

EncodingSettings TfrmQorZRB::CaptureEncodingSettings() const
{
    return {saveH264->isChecked(), txtPreset->currentText(), chkResize->isChecked(), txtResolution->currentText(),
            QString::number(qualidade->value())};
}

void TfrmQorZRB::txtResolutionChange() {}
void TfrmQorZRB::abasChange() {}
void TfrmQorZRB::abaJoinContextPopup() {}
void TfrmQorZRB::Image1Click() {}
void TfrmQorZRB::GroupBox1Click() {}

// ---------------------------------------------------------------------------------------------
// Help pages, the work folder, the experimental notice

void TfrmQorZRB::ShellOpen(const QString &addressOrPath)
{
    const QUrl url = addressOrPath.startsWith(QLatin1String("http://")) || addressOrPath.startsWith(QLatin1String("https://"))
        ? QUrl(addressOrPath)
        : QUrl::fromLocalFile(addressOrPath);
    m_urlOpener(url); // the browser or file manager says itself when it cannot open it
}

void TfrmQorZRB::Button12Click() { ShellOpen(projectPage(WebPages::RemoveNoise)); }
void TfrmQorZRB::Button13Click() { ShellOpen(projectPage(WebPages::RemoverRuido)); }
void TfrmQorZRB::Button14Click() { ShellOpen(projectPage(WebPages::Watermark)); }
void TfrmQorZRB::Button15Click() { ShellOpen(projectPage(WebPages::MarcaDagua)); }
void TfrmQorZRB::Button26Click() { ShellOpen(projectPage(WebPages::JoinVideos)); }
void TfrmQorZRB::Button25Click() { ShellOpen(projectPage(WebPages::JuntarVideos)); }
void TfrmQorZRB::Button24Click() { ShellOpen(projectPage(WebPages::CheckNewVersion)); }

void TfrmQorZRB::MenuItem1Click()
{
    ShellOpen(m_env.TempDir);
}

void TfrmQorZRB::ativarExperimentalClick()
{
    QMessageBox notice(QMessageBox::Information, QStringLiteral("Experimental features activated"),
                       QStringLiteral("Current development options are enabled for this session. They may not work "
                                      "well in this version. Those function will be working in next versions of Qor "
                                      "Video Tools. Please donate if you believe these functions will be useful!"),
                       QMessageBox::Ok, this);
    notice.setObjectName(QStringLiteral("experimentalNotice"));
    notice.exec();
}

// ---------------------------------------------------------------------------------------------
// Running the tools

ToolOutcome TfrmQorZRB::RunTool(const CommandLine &commandLine)
{
    Memo1->appendPlainText(commandLine.display());
    const ToolOutcome outcome = m_console.run(commandLine);
    if (outcome.kind == ToolOutcome::Kind::LaunchFailed) {
        QMessageBox::critical(this, ApplicationTitle,
                              QStringLiteral("Failed to execute %1 : %2")
                                  .arg(commandLine.display())
                                  .arg(outcome.errorNumber));
    }
    return outcome;
}

void TfrmQorZRB::Button4Click()
{
    const QString log = Memo1->toPlainText();
    if (!log.isEmpty())
        QApplication::clipboard()->setText(log);
}

JobResult TfrmQorZRB::runSteps(const QList<JobStep> &steps, const QString &expectedOutput)
{
    return JobRunner(m_status, *this, m_progressView).run(steps, expectedOutput);
}

bool TfrmQorZRB::refuseSameFile(const QString &destination, const QStringList &inputs)
{
    if (inputSameAsDestination(destination, inputs).isEmpty())
        return false;
    QMessageBox::warning(this, ApplicationTitle, sameFileMessage(destination));
    return true;
}

// ---------------------------------------------------------------------------------------------
// Noise removal

void TfrmQorZRB::Button1Click()
{
    if (janOpen.Execute(*m_dialogs))
        noiseSourceChosen();
}

void TfrmQorZRB::noiseSourceChosen()
{
    const QString source = janOpen.FileName;
    videoSrc->setText(source);
    const QString destination = proposeNoiseDestination(source);
    videoDest->setText(destination);
    janSave.FileName = destination;
    janSave.DefaultExt = fileExtension(destination);
    if (IsAudioFile(source))
        noiseEhAudio->setChecked(true);
    else
        noiseEhVideo->setChecked(true);
}

void TfrmQorZRB::Button2Click()
{
    if (janSave.Execute(*m_dialogs))
        videoDest->setText(janSave.FileName);
}

void TfrmQorZRB::Button3Click()
{
    if (m_jobRunning || videoSrc->text().isEmpty() || videoDest->text().isEmpty())
        return;
    RemoveNoise();
}

void TfrmQorZRB::RemoveNoise()
{
    if (refuseSameFile(videoDest->text(), {videoSrc->text()}))
        return;
    QScopedValueRollback running(m_jobRunning, true);

    const bool audio = noiseEhAudio->isChecked();
    DeleteWorkFiles(m_workFiles);
    Memo1->clear();
    NoiseSource = videoSrc->text();
    NoiseDestination = videoDest->text();
    SourceExtension = fileExtension(NoiseSource);
    m_workFiles = WorkFiles::inFolder(m_env.TempDir, SourceExtension);
    const QString VideoOptions = BuildVideoOptions(CaptureEncodingSettings());

    const NoiseRemovalRequest request{audio,
                                      NoiseSource,
                                      NoiseDestination,
                                      tempoStartRuido->text(),
                                      tempoEndRuido->text(),
                                      valorReducao->text(),
                                      VideoOptions};
    const JobResult result = runSteps(
        noiseRemovalSteps(m_env.ffmpegProgram(), m_env.soxProgram(), request, m_workFiles), NoiseDestination);
    if (result == JobResult::Done)
        m_status.ShowStatus(QStringLiteral("Done!"), true);
    // Also after a failure or a cancel: nothing half-done is left in the work folder.
    if (chkDeletaTemporarios->isChecked())
        DeleteWorkFiles(m_workFiles);
}

// ---------------------------------------------------------------------------------------------
// Watermark

void TfrmQorZRB::Button7Click()
{
    if (janOpen.Execute(*m_dialogs))
        watermarkSourceChosen();
}

void TfrmQorZRB::watermarkSourceChosen()
{
    watVideo->setText(janOpen.FileName);
    watVideoSalvar->setText(proposeWatermarkDestination(watVideo->text()));
    janSave.FileName = watVideoSalvar->text();
}

void TfrmQorZRB::Button8Click()
{
    if (janSave.Execute(*m_dialogs))
        watVideoSalvar->setText(janSave.FileName);
}

void TfrmQorZRB::chooseImage(QLineEdit *field)
{
    janOpenIMG.Filter = WatermarkImageFilter;
    if (janOpenIMG.Execute(*m_dialogs))
        field->setText(janOpenIMG.FileName);
}

void TfrmQorZRB::Button9Click()
{
    chooseImage(watWatermark);
}

void TfrmQorZRB::btWatermarkaClick()
{
    if (m_jobRunning && !m_joinWatermarkPass)
        return;
    if (watVideo->text().isEmpty() || watVideoSalvar->text().isEmpty() || watWatermark->text().isEmpty())
        return;
    AddWatermark();
}

void TfrmQorZRB::AddWatermark()
{
    const QString source = watVideo->text();
    const QString destination = watVideoSalvar->text();
    const QString image = watWatermark->text();
    if (refuseSameFile(destination, {source, image})) {
        m_lastWatermarkResult = JobResult::Failed;
        return;
    }
    QScopedValueRollback running(m_jobRunning, true);

    // The watermark step builds its own, shorter option text from the settings.
    const JobResult result = runSteps(
        {watermarkStep(m_env.ffmpegProgram(), source, image, destination, CaptureEncodingSettings())}, destination);
    if (result == JobResult::Done)
        m_status.ShowStatus(QStringLiteral("Done!"), true);
    m_lastWatermarkResult = result;
}

// ---------------------------------------------------------------------------------------------
// Join

void TfrmQorZRB::Button10Click()
{
    chooseImage(joinAddWatermark);
}

void TfrmQorZRB::Button21Click()
{
    if (openMulti.Execute(*m_dialogs))
        joinVideosList->addItems(openMulti.Files);
}

void TfrmQorZRB::Button22Click()
{
    if (m_jobRunning || joinVideosList->count() == 0)
        return;
    JoinVideos();
}

void TfrmQorZRB::Button23Click()
{
    joinVideosList->clear();
}

void TfrmQorZRB::JoinVideos()
{
    const bool watermarkPass = chkJoinWatermarka->isChecked() && !joinAddWatermark->text().isEmpty();
    const QString VideoOptions = BuildVideoOptions(CaptureEncodingSettings());

    janSave.FileName = JoinProposedFileName;
    janSave.DefaultExt = QStringLiteral(".mp4");
    if (!janSave.Execute(*m_dialogs))
        return;
    const QString destination = janSave.FileName;

    const QStringList videos = joinVideosList->paths();
    QStringList inputs = videos;
    if (watermarkPass)
        inputs.append(joinAddWatermark->text());
    if (refuseSameFile(destination, inputs))
        return;
    QScopedValueRollback running(m_jobRunning, true);

    const QString tempFile = watermarkPass ? joinTempFile(m_env.TempDir) : QString();
    const QString joinOutput = watermarkPass ? tempFile : destination;
    JobResult result =
        runSteps({joinStep(m_env.ffmpegProgram(), videos, joinOutput, watermarkPass, VideoOptions)}, joinOutput);

    if (result == JobResult::Done && watermarkPass) {
        m_status.ShowStatus(QStringLiteral("Adding watermark..."), true);
        watVideo->setText(tempFile);
        watVideoSalvar->setText(destination);
        watWatermark->setText(joinAddWatermark->text());
        {
            QScopedValueRollback pass(m_joinWatermarkPass, true);
            m_lastWatermarkResult = JobResult::Failed;
            btWatermarka->click();
        }
        result = m_lastWatermarkResult;
        watVideo->clear();
        watVideoSalvar->clear();
    }
    if (watermarkPass)
        QFile::remove(tempFile); // also when a step failed or was cancelled
    if (result == JobResult::Done)
        m_status.ShowStatus(QStringLiteral("Done!"), true);
}

} // namespace qor
