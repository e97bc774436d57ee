#pragma once

#include "core/program/appenvironment.h"
#include "core/media/encodingsettings.h"
#include "core/program/filedialog.h"
#include "core/jobs/job.h"
#include "core/program/statusline.h"
#include "app/pagecontext.h"

#include <QMainWindow>
#include <QSet>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QMenu;
class QTabWidget;
class QVBoxLayout;

namespace qor {

class CommonOptionsPanel;
class JobHost;
class JobProgressView;
class JoinPage;
class NoisePage;
class QueueHost;
class ResultBar;
class StatusArea;
class WatermarkPage;

// The program's one window: a page per job, the common options, the status line. The pages
// start the jobs; the window only holds them together.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    // The smallest window size measured at the last start is kept in rememberedSizeFile (none
    // when empty): with it, the pages behind the first are built once the window is on the screen.
    explicit MainWindow(const AppEnvironment &environment, const QString &rememberedSizeFile = QString(),
                        QWidget *parent = nullptr);
    ~MainWindow() override;

    const AppEnvironment &environment() const { return m_environment; }
    StatusLine &statusLine() { return m_status; }
    JobProgressView &progressView() { return *m_progressView; }
    JobHost &jobs() { return *m_jobs; }
    QueueHost &queue() { return *m_queue; }
    StatusArea *statusArea() const { return m_statusArea; }
    FileDialogs &dialogs() { return m_dialogs; }
    EncodingSettings encodingSettings() const;

    // Seams: tests answer the file dialogs and record the addresses opened.
    void setFileDialogBackend(FileDialogBackend *backend);
    void setUrlOpener(std::function<bool(const QUrl &)> opener) { m_urlOpener = std::move(opener); }

    // Builds the pages behind the first, when they were left until the window's first frame
    // (nothing when they are built). Whatever needs every page calls it first; showing one of
    // them does.
    void buildPagesBehind();
    bool pagesBuilt() const { return m_noisePage != nullptr; }

    // Stops the running job, if any, and calls done once it has ended (at once when none runs).
    void stopJobThen(std::function<void()> done);

protected:
    void closeEvent(QCloseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildPages();
    PageContext pageContext();
    void layOut();
    // Measures the smallest window size with every page, and keeps it for the next start.
    QSize measureSmallestSize();
    // The window's minimum, and the size it opens with on its screen.
    void takeSmallestSize(const QSize &smallest);
    void forgetFailureOnChange(int page);
    void buildStatusArea();
    void resetAllSettings();
    // Hands a web address or a folder to the desktop's default handler.
    void openAddress(const QString &addressOrPath);
    void showStripWithItsPage();
    // The status line's text as the user reads it: a failure in plain words, and only on the
    // page whose job failed.
    void showStatusText();
    void sayMissingTools();
    void jobStarted();
    void jobEnded(JobResult result);

    AppEnvironment m_environment;
    StatusLine m_status;
    FileDialogs m_dialogs;
    std::unique_ptr<FileDialogBackend> m_qtDialogs;
    std::function<bool(const QUrl &)> m_urlOpener;
    JobProgressView *m_progressView = nullptr;
    JobHost *m_jobs = nullptr;
    QueueHost *m_queue = nullptr;
    bool m_closeWhenJobEnds = false;
    std::function<void()> m_afterJob;

    QWidget *m_client = nullptr;
    QLabel *m_banner = nullptr;
    QTabWidget *m_pages = nullptr;
    WatermarkPage *m_watermarkPage = nullptr;
    JoinPage *m_joinPage = nullptr;
    NoisePage *m_noisePage = nullptr;
    CommonOptionsPanel *m_options = nullptr;
    QList<QLabel *> m_sideNotes;
    StatusArea *m_statusArea = nullptr;
    ResultBar *m_resultBar = nullptr;
    // The page whose job runs or ran last, and whether its failure is on the status line.
    int m_jobPage = -1;
    bool m_failureShown = false;
    bool m_measured = false;
    QString m_sizeFile;
    // The smallest size remembered from the last start, while the pages behind are not built.
    std::optional<QSize> m_rememberedSize;
    QSet<QChar> m_sharedMnemonics;
    QVBoxLayout *m_pageColumn = nullptr;
    QMenu *m_contextMenu = nullptr;
};

} // namespace qor
