#include "app/mainwindow.h"

#include "app/applicationtitle.h"
#include "app/banner.h"
#include "app/commonoptionspanel.h"
#include "app/jobhost.h"
#include "app/jobprogressview.h"
#include "app/joinpage.h"
#include "app/noisepage.h"
#include "app/noisestrip.h"
#include "app/plannedfeaturespage.h"
#include "app/qtfiledialogbackend.h"
#include "app/watermarkpage.h"
#include "app/windowlayout.h"
#include "app/commandlog.h"
#include "app/pagewidgets.h"
#include "core/mediaprobe.h"
#include "core/weblinks.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qor {

using namespace layout;

static JobTools jobToolsOf(const AppEnvironment &environment)
{
    return {environment.ffmpegProgram(), environment.soxProgram(), ffprobeBeside(environment.ffmpegProgram()),
            environment.TempDir, processToolRuns()};
}

MainWindow::MainWindow(const AppEnvironment &environment, QWidget *parent)
    : QMainWindow(parent), m_environment(environment), m_qtDialogs(std::make_unique<QtFileDialogBackend>(this)),
      m_urlOpener([](const QUrl &url) { return QDesktopServices::openUrl(url); })
{
    setObjectName(QStringLiteral("frmQorZRB"));
    m_dialogs.backend = m_qtDialogs.get();

    // The window's fixed design on top; below it, the noise page's waveform strip, shown only
    // with that page, which makes the window taller and moves nothing else.
    auto *frame = new QWidget(this);
    setCentralWidget(frame);
    auto *client = new QWidget(frame);
    client->setObjectName(QStringLiteral("client"));
    m_client = client;
    auto *column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(client, 1);
    m_banner = new QLabel(client);
    m_banner->setObjectName(QStringLiteral("Image1"));
    m_banner->setPixmap(QPixmap::fromImage(drawBanner()));
    m_banner->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_banner->setGeometry(0, 0, ClientWidth, BannerHeight);

    buildStatusBar();
    m_jobs = new JobHost(this, m_status, *m_progressView, jobToolsOf(m_environment));
    connect(m_jobs, &JobHost::jobFinished, this, [this] {
        if (m_afterJob)
            std::exchange(m_afterJob, {})();
        if (m_closeWhenJobEnds)
            close();
    });
    buildPages();
    column->addWidget(m_noisePage->strip());
    m_noisePage->strip()->hide();
    connect(m_pages, &QTabWidget::currentChanged, this, &MainWindow::showStripWithItsPage);
    buildBottomTexts(client);
    buildContextMenu();
    resize(ClientWidth, ClientHeight);

    if (m_environment.workFolderError.isEmpty()) {
        m_status.setInitialText(QStringLiteral("Using temp dir: ") + m_environment.TempDir);
    } else {
        // Without a work folder no job can run: say so now, and again to any job that is started.
        m_status.setInitialText(m_environment.workFolderError);
        m_jobs->setUnavailableReason(m_environment.workFolderError);
    }
    m_pages->setCurrentIndex(0);
    setWindowTitle(ApplicationTitle);
}

MainWindow::~MainWindow()
{
    if (!m_environment.TempDir.isEmpty())
        removeWorkFolderIfEmpty(m_environment.TempDir);
}

void MainWindow::buildStatusBar()
{
    auto *bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("status"));
    bar->setFixedHeight(StatusBarHeight);
    bar->setSizeGripEnabled(true);
    QFont bold = bar->font();
    bold.setBold(true);
    bar->setFont(bold);
    auto *text = new QLabel(bar);
    text->setObjectName(QStringLiteral("statusPanel"));
    text->setFont(bold);
    bar->addWidget(text, 1);
    setStatusBar(bar);
    connect(&m_status, &StatusLine::textChanged, text, &QLabel::setText);
    m_progressView = new JobProgressView(bar, this);
}

void MainWindow::buildPages()
{
    m_pages = new QTabWidget(m_client);
    m_pages->setObjectName(QStringLiteral("abas"));
    m_pages->setGeometry(PagesLeft, PagesTop, PagesWidth, PagesHeight);
    PageContext context{*m_jobs, m_dialogs, [this] { return encodingSettings(); },
                        [this](const QString &address) { openAddress(address); }};
    context.watermarkPlacement = [this] { return m_watermarkPage->placement(); };
    m_watermarkPage = new WatermarkPage(context, m_pages);
    m_joinPage = new JoinPage(context, m_pages);
    m_noisePage = new NoisePage(context, m_pages);
    m_pages->addTab(m_watermarkPage, QStringLiteral("Watermark"));
    m_pages->addTab(m_joinPage, QStringLiteral("Join videos"));
    m_pages->addTab(m_noisePage, QStringLiteral("Noise Removal"));
    m_pages->addTab(new PlannedFeaturesPage(m_pages), QStringLiteral("Planned features / O que ter\u00e1"));
    m_jobs->setCommandLog(m_noisePage->commandLog());

    m_options = new CommonOptionsPanel(m_client);
    m_options->setGeometry(OptionsLeft, OptionsTop, OptionsWidth, OptionsHeight);
    connect(m_options->resetButton(), &QPushButton::clicked, this, &MainWindow::resetAllSettings);
    connect(m_options->newVersionButton(), &QPushButton::clicked, this,
            [this] { openAddress(projectPage(WebPages::CheckNewVersion)); });
}

void MainWindow::buildBottomTexts(QWidget *client)
{
    QLabel *portugueseNote = makeLabel(client, QStringLiteral("Label31"),
                                       QStringLiteral("BR: A vers\u00e3o em portugu\u00eas est\u00e1 planejada!\r\n"
                                                      "Mas ela s\u00f3 vai sair se o pessoal colaborar\r\n"
                                                      "apoiando ou patrocinando o programa."),
                                       TextStyle::Plain, 749, 499, 232);
    // Three long lines in a narrow column: a smaller font, and wrapping rather than cutting.
    QFont smaller = portugueseNote->font();
    smaller.setPixelSize(11);
    portugueseNote->setFont(smaller);
    portugueseNote->resize(232, portugueseNote->heightForWidth(232));
    m_creditLabel = makeLabel(client, QStringLiteral("Label2"),
                              QStringLiteral("User interface: the Qor Video Tools team // Backend: FFmpeg and Sox"),
                              TextStyle::Plain, 21, BottomLabelsTop, 460);
    m_campaignLabel = makeLabel(client, QStringLiteral("Label14"),
                                QStringLiteral("Progress indicators and more will be possible only if the "
                                               "crowdfunding campaign succeeds!"),
                                TextStyle::Plain, 487, BottomLabelsTop, 481);
}

void MainWindow::buildContextMenu()
{
    m_contextMenu = new QMenu(this);
    m_contextMenu->setObjectName(QStringLiteral("meninho"));
    QAction *experimental = m_contextMenu->addAction(QStringLiteral("Enable experimental features"));
    experimental->setObjectName(QStringLiteral("ativarExperimental"));
    QAction *workFolder = m_contextMenu->addAction(QStringLiteral("Open temporary directory..."));
    workFolder->setObjectName(QStringLiteral("MenuItem1"));
    connect(experimental, &QAction::triggered, this, &MainWindow::showExperimentalNotice);
    connect(workFolder, &QAction::triggered, this, [this] { openAddress(m_environment.TempDir); });
}

EncodingSettings MainWindow::encodingSettings() const
{
    return m_options->settings();
}

void MainWindow::setFileDialogBackend(FileDialogBackend *backend)
{
    m_dialogs.backend = backend ? backend : m_qtDialogs.get();
}

void MainWindow::resetAllSettings()
{
    m_options->reset();
    m_noisePage->resetOptions();
    m_joinPage->resetOptions();
    m_watermarkPage->resetOptions();
}

void MainWindow::openAddress(const QString &addressOrPath)
{
    const bool web = addressOrPath.startsWith(QLatin1String("http://"))
        || addressOrPath.startsWith(QLatin1String("https://"));
    m_urlOpener(web ? QUrl(addressOrPath) : QUrl::fromLocalFile(addressOrPath));
    // The browser or file manager says itself when it cannot open it.
}

void MainWindow::showExperimentalNotice()
{
    auto *notice = new QMessageBox(
        QMessageBox::Information, QStringLiteral("Experimental features activated"),
        QStringLiteral("Current development options are enabled for this session. They may not work well in this "
                       "version. Those function will be working in next versions of Qor Video Tools. Please donate "
                       "if you believe these functions will be useful!"),
        QMessageBox::Ok, this);
    notice->setObjectName(QStringLiteral("experimentalNotice"));
    notice->setAttribute(Qt::WA_DeleteOnClose);
    notice->open();
}

void MainWindow::stopJobThen(std::function<void()> done)
{
    if (!m_jobs->isBusy()) {
        done();
        return;
    }
    m_afterJob = std::move(done);
    m_jobs->cancel();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (!m_jobs->isBusy()) {
        event->accept();
        return;
    }
    // Closing the window must not leave the job running out of sight.
    event->ignore();
    if (m_closeWhenJobEnds)
        return;
    if (!m_jobs->confirm(QStringLiteral("A job is still running. Stop it and close the program?")))
        return;
    m_closeWhenJobEnds = true;
    m_jobs->cancel();
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // The credit line and the campaign note follow the bottom edge; the note also the right one.
    if (!m_creditLabel)
        return; // still being built
    const int width = m_client->width();
    const int bottomTop = m_client->height() - (ClientHeight - StatusBarHeight - BottomLabelsTop);
    m_banner->setGeometry(0, 0, width, BannerHeight);
    m_creditLabel->move(21, bottomTop);
    m_campaignLabel->move(width - (ClientWidth - 487), bottomTop);
}

void MainWindow::showStripWithItsPage()
{
    NoiseStrip *strip = m_noisePage->strip();
    const bool wanted = m_pages->currentWidget() == m_noisePage;
    if (wanted == strip->isVisibleTo(this))
        return;
    strip->setVisible(wanted);
    resize(width(), height() + (wanted ? NoiseStrip::Height : -NoiseStrip::Height));
}

void MainWindow::contextMenuEvent(QContextMenuEvent *event)
{
    m_contextMenu->popup(event->globalPos());
}

} // namespace qor
