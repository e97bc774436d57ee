#include "app/mainwindow.h"

#include "app/afterfirstframe.h"
#include "app/applicationtitle.h"
#include "app/banner.h"
#include "app/commonoptionspanel.h"
#include "app/jobhost.h"
#include "app/jobprogressview.h"
#include "app/keyboardaccess.h"
#include "app/joinpage.h"
#include "app/noisepage.h"
#include "app/noisestrip.h"
#include "app/plannedfeaturespage.h"
#include "app/queuehost.h"
#include "app/pagestandin.h"
#include "app/queuepage.h"
#include "app/queuestatusview.h"
#include "app/rememberedsize.h"
#include "app/smallestwindow.h"
#include "app/qtfiledialogbackend.h"
#include "app/watermarkpage.h"
#include "app/windowlayout.h"
#include "app/resultbar.h"
#include "app/sidenotes.h"
#include "app/windowmenu.h"
#include "app/statusarea.h"
#include "core/process/plainmessages.h"
#include "app/commandlog.h"
#include "core/media/mediaprobe.h"
#include "core/program/weblinks.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace qor {

using namespace layout;

MainWindow::MainWindow(const AppEnvironment &environment, const QString &rememberedSizeFile, QWidget *parent)
    : QMainWindow(parent), m_environment(environment), m_qtDialogs(std::make_unique<QtFileDialogBackend>(this)),
      m_urlOpener([](const QUrl &url) { return QDesktopServices::openUrl(url); }), m_sizeFile(rememberedSizeFile)
{
    setObjectName(QStringLiteral("frmQorZRB"));
    m_dialogs.backend = m_qtDialogs.get();

    // Banner on top; the pages (with the noise page's waveform strip below them) beside the
    // common options; the credit line and the campaign note at the bottom. Layouts place all
    // of it, so the window follows its size, the font and the screen's scale.
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);
    m_client = client;
    m_banner = makeBannerLabel(client, BannerHeight);

    buildStatusArea();
    m_jobs = new JobHost(this, m_status, *m_progressView, jobToolsOf(m_environment));
    m_jobs->setInputs(client);
    connect(m_jobs, &JobHost::jobStarted, this, &MainWindow::jobStarted);
    connect(m_jobs, &JobHost::jobFinished, this, [this](JobResult result) {
        jobEnded(result);
        if (m_afterJob)
            std::exchange(m_afterJob, {})();
        if (m_closeWhenJobEnds)
            close();
    });
    buildPages();
    connect(m_pages, &QTabWidget::currentChanged, this, [this] {
        buildPagesBehind(); // a page reached before its turn is built now
        showStripWithItsPage();
        showStatusText();
    });
    m_sideNotes = makeSideNotes(client);
    m_contextMenu = makeWindowMenu(*this, [this] { openAddress(m_environment.tempDir); });
    layOut();
    m_sharedMnemonics = giveSharedMnemonics({m_options, m_statusArea});
    givePageMnemonics({m_watermarkPage}, m_sharedMnemonics);

    if (m_environment.workFolderError.isEmpty()) {
        m_status.setInitialText(tr("Using temp dir: %1").arg(m_environment.tempDir));
    } else {
        // Without a work folder no job can run: say so now, and again to any job that is started.
        m_status.setInitialText(m_environment.workFolderError);
        m_jobs->setUnavailableReason(m_environment.workFolderError);
    }
    sayMissingTools();
    m_pages->setCurrentIndex(0);
    // The pages behind, built, polished and measured, took a third of the time to the first frame:
    // with the size they need known from the last start, they follow the window's first frame.
    m_rememberedSize = RememberedSize(m_sizeFile).recall(RememberedSize::circumstances(*this));
    if (m_rememberedSize) {
        // At its size already when it is first laid out, not once more in showEvent().
        takeSmallestSize(*m_rememberedSize);
        runAfterFirstFrame(*this, [this] { buildPagesBehind(); });
    } else {
        buildPagesBehind();
    }
    showStripWithItsPage();
    setWindowTitle(ApplicationTitle);
}

void MainWindow::layOut()
{
    auto *left = new QVBoxLayout;
    left->setSpacing(2);
    left->addWidget(m_pages, 1);
    m_pageColumn = left; // the noise page's strip comes below the pages with its page
    // The common options with the notes below them: the credit and the campaign wrap in the
    // column's width, as high as their lines.
    auto *right = new QVBoxLayout;
    right->setSpacing(4);
    right->addSpacing(16); // the panel starts level with the page, below the tabs
    right->addWidget(m_options, 1);
    m_options->setFixedWidth(OptionsWidth);
    // A larger font wraps the panel's captions: the lines they then take count in its height.
    m_options->setMinimumHeight(m_options->heightForWidth(OptionsWidth));
    for (QLabel *note : std::as_const(m_sideNotes)) {
        note->setFixedWidth(OptionsWidth + 8);
        note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        note->setMinimumHeight(note->heightForWidth(OptionsWidth + 8));
        right->addWidget(note);
    }
    auto *middle = new QHBoxLayout;
    middle->setContentsMargins(16, 6, 8, 0);
    middle->setSpacing(8);
    middle->addLayout(left, 1);
    middle->addLayout(right);
    auto *column = new QVBoxLayout(m_client);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_banner);
    column->addLayout(middle, 1);
    column->addWidget(m_statusArea);

    resize(ClientWidth, ClientHeight);
}

void MainWindow::showEvent(QShowEvent *event)
{
    // Measured once everything is polished and laid out, just before the window first shows.
    if (!m_measured) {
        m_measured = true;
        takeSmallestSize(pagesBuilt() ? measureSmallestSize() : *m_rememberedSize);
    }
    QMainWindow::showEvent(event);
}

void MainWindow::takeSmallestSize(const QSize &smallest)
{
    setMinimumSize(smallest);
    const QSize available = screen() ? screen()->availableSize() : smallest;
    resize(openingSize(available, smallest));
}

QSize MainWindow::measureSmallestSize()
{
    // On the screen each page comes forward in turn: the focus stays, and nobody is told of them.
    const QPointer<QWidget> focus = focusWidget();
    const QSignalBlocker quiet(m_pages);
    const QSize smallest = smallestWindowSize(*this, *m_pages, *m_noisePage, *m_noisePage->strip());
    showStripWithItsPage();
    if (focus)
        focus->setFocus();
    if (smallest != m_rememberedSize)
        RememberedSize(m_sizeFile).keep(RememberedSize::circumstances(*this), smallest);
    return smallest;
}

MainWindow::~MainWindow()
{
    // The pages go first: the noise preview removes its files when it is destroyed, and only
    // then is the work folder empty.
    delete takeCentralWidget();
    if (!m_environment.tempDir.isEmpty())
        removeWorkFolderIfEmpty(m_environment.tempDir);
}

void MainWindow::buildStatusArea()
{
    m_statusArea = new StatusArea([this](const QUrl &url) { return m_urlOpener(url); }, m_client);
    m_progressView = m_statusArea->progress();
    m_resultBar = m_statusArea->result();
    connect(&m_status, &StatusLine::textChanged, this, &MainWindow::showStatusText);
}

PageContext MainWindow::pageContext()
{
    PageContext context{*m_jobs, m_dialogs, [this] { return encodingSettings(); },
                        [this](const QString &address) { openAddress(address); }};
    context.watermarkPlacement = [this] { return m_watermarkPage->placement(); };
    context.queue = m_queue;
    return context;
}

void MainWindow::buildPages()
{
    // The page in front; the others stand in with their titles until buildPagesBehind().
    m_pages = new QTabWidget(m_client);
    m_pages->setObjectName(QStringLiteral("abas"));
    m_queue = new QueueHost(this, *m_jobs);
    new QueueStatusView(*m_queue, this, *m_statusArea);
    m_watermarkPage = new WatermarkPage(pageContext(), m_pages);
    m_pages->addTab(m_watermarkPage, tr("Watermark"));
    addStandIn(*m_pages, tr("Join videos"));
    addStandIn(*m_pages, tr("Noise Removal"));
    addStandIn(*m_pages, QueuePage::title());
    addStandIn(*m_pages, QStringLiteral("Planned features / O que ter\u00e1"));
    forgetFailureOnChange(0);

    m_options = new CommonOptionsPanel(m_client);
    connect(m_options->resetButton(), &QPushButton::clicked, this, &MainWindow::resetAllSettings);
    connect(m_options->newVersionButton(), &QPushButton::clicked, this,
            [this] { openAddress(projectPage(WebPages::CheckNewVersion)); });
}

void MainWindow::buildPagesBehind()
{
    if (pagesBuilt())
        return;
    const PageContext context = pageContext();
    m_joinPage = new JoinPage(context, m_pages);
    m_noisePage = new NoisePage(context, m_pages);
    auto *queuePage =
        QueuePage::makeForWindow(*this, *m_pages, *m_noisePage, [this](const QUrl &url) { m_urlOpener(url); });
    replaceStandIn(*m_pages, 1, m_joinPage);
    replaceStandIn(*m_pages, 2, m_noisePage);
    replaceStandIn(*m_pages, 3, queuePage);
    replaceStandIn(*m_pages, 4, new PlannedFeaturesPage(m_pages));
    m_pageColumn->addWidget(m_noisePage->strip());
    m_jobs->setCommandLog(m_noisePage->commandLog());
    for (int i = 1; i < m_pages->count(); ++i)
        forgetFailureOnChange(i);
    givePageMnemonics({m_joinPage}, m_sharedMnemonics);
    givePageMnemonics({m_noisePage, m_noisePage->strip()}, m_sharedMnemonics);
    givePageMnemonics({queuePage}, m_sharedMnemonics);
    showStripWithItsPage();
    // The window opened at the size remembered from the last start: measured now, its smallest
    // size follows what the pages really need, should that have changed.
    if (m_measured)
        setMinimumSize(measureSmallestSize());
}

void MainWindow::forgetFailureOnChange(int page)
{
    // A failure is about the fields as they were: it goes once the user changes one of its page's.
    const auto forget = [this, page] {
        if (!m_failureShown || m_jobs->isBusy() || page != m_jobPage)
            return;
        m_failureShown = false;
        m_resultBar->clear();
        m_status.showOutcome(QString());
    };
    QWidget *fields = m_pages->widget(page);
    for (auto *field : fields->findChildren<QLineEdit *>())
        connect(field, &QLineEdit::textChanged, this, forget);
    for (auto *box : fields->findChildren<QAbstractButton *>())
        connect(box, &QAbstractButton::toggled, this, forget);
    for (auto *list : fields->findChildren<QAbstractItemView *>())
        connect(list->model(), &QAbstractItemModel::rowsRemoved, this, forget);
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
    buildPagesBehind();
    m_options->reset();
    m_noisePage->resetOptions();
    m_joinPage->resetOptions();
    m_watermarkPage->resetOptions();
}

void MainWindow::openAddress(const QString &addressOrPath)
{
    const bool web = addressOrPath.startsWith(QLatin1String("http://"))
        || addressOrPath.startsWith(QLatin1String("https://"));
    if (m_urlOpener(web ? QUrl(addressOrPath) : QUrl::fromLocalFile(addressOrPath)) || !web)
        return; // a file manager that cannot open the folder says so itself
    // No browser: the address, ready to be copied.
    auto *box = new QMessageBox(QMessageBox::Information, ApplicationTitle,
                                tr("No web browser could be opened. The page is at:\n\n%1").arg(addressOrPath),
                                QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("addressNotice"));
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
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
    if (!m_jobs->confirm(tr("A job is still running. Stop it and close the program?")))
        return;
    // The job may have ended while the question was open: then there is nothing left to wait for.
    if (!m_jobs->isBusy()) {
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return;
    }
    m_closeWhenJobEnds = true;
    m_jobs->cancel();
}

void MainWindow::jobStarted()
{
    buildPagesBehind(); // the command log is on the noise page
    m_resultBar->clear();
    m_failureShown = false;
    m_jobPage = m_pages->currentIndex();
}

void MainWindow::jobEnded(JobResult result)
{
    if (result == JobResult::Done) {
        // "Done!" and what was made stay until the next job.
        m_status.clearTimer()->stop();
        m_resultBar->showResult(m_jobs->destination());
        return;
    }
    m_failureShown = true;
    showStatusText();
}

void MainWindow::showStatusText()
{
    // A failure belongs to its page: another page, with nothing running, does not show it.
    const bool elsewhere = m_failureShown && !m_jobs->isBusy() && m_pages->currentIndex() != m_jobPage;
    const PlainFailure plain = explainFailure(m_status.text(), m_jobs->failureOf(m_status.text()));
    m_statusArea->setText(elsewhere ? QString() : plain.sentence);
    if (!m_failureShown)
        return;
    if (elsewhere || !plain.recognised())
        m_resultBar->clear();
    else
        m_resultBar->showFailure(plain.sentence, plain.details);
}

void MainWindow::sayMissingTools()
{
    const JobTools &tools = m_jobs->tools();
    const QString missing = missingToolsSentence(tools.ffmpeg, tools.sox, tools.ffprobe);
    if (!missing.isEmpty())
        m_status.setInitialText(missing);
}

void MainWindow::showStripWithItsPage()
{
    if (!pagesBuilt())
        return; // the page in front is the only one, and the strip not there yet
    m_noisePage->strip()->setVisible(m_pages->currentWidget() == m_noisePage);
    // The page control asks for the room of its largest page; only the one in front counts, so
    // the strip's room below the pages is not asked for twice.
    for (int i = 0; i < m_pages->count(); ++i) {
        const auto policy = i == m_pages->currentIndex() ? QSizePolicy::Preferred : QSizePolicy::Ignored;
        m_pages->widget(i)->setSizePolicy(policy, policy);
    }
}

void MainWindow::contextMenuEvent(QContextMenuEvent *event)
{
    m_contextMenu->popup(event->globalPos());
}

} // namespace qor
