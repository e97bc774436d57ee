#pragma once

#include "core/appenvironment.h"
#include "core/filedialog.h"
#include "app/jobprogressview.h"
#include "core/statusline.h"
#include "core/jobs/jobrunner.h"
#include "core/jobs/noiseremovaljob.h"
#include "app/consoletoolrunner.h"
#include "core/encodingsettings.h"

#include <QMainWindow>
#include <QUrl>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QStatusBar;
class QTabWidget;

namespace qor {

class JoinVideoList;
class TLabeledEdit;

// The program's one window: a page per job, the common options, the status line.
// The handlers read the controls and hand the work to the jobs; they build no command line.
class TfrmQorZRB : public QMainWindow, public ToolRunnerInterface
{
    Q_OBJECT
public:
    static const QString ApplicationTitle;

    explicit TfrmQorZRB(const AppEnvironment &environment, QWidget *parent = nullptr);
    ~TfrmQorZRB() override;

    const AppEnvironment &environment() const { return m_env; }
    StatusLine &statusLine() { return m_status; }
    ConsoleToolRunner &consoleRunner() { return m_console; }
    JobProgressView &progressView() { return *m_progressView; }

    // Seams: tests answer the file dialogs and record the addresses opened.
    void setFileDialogBackend(FileDialogBackend *backend);
    void setUrlOpener(std::function<bool(const QUrl &)> opener) { m_urlOpener = std::move(opener); }

    // Logs the command line, runs the tool in its console window and says how it ended.
    ToolOutcome RunTool(const CommandLine &commandLine) override;
    EncodingSettings CaptureEncodingSettings() const;

    FileDialog janOpen{QStringLiteral("janOpen"), FileDialog::Kind::Open};
    FileDialog janSave{QStringLiteral("janSave"), FileDialog::Kind::Save};
    FileDialog janOpenIMG{QStringLiteral("janOpenIMG"), FileDialog::Kind::Open};
    FileDialog openMulti{QStringLiteral("openMulti"), FileDialog::Kind::OpenMultiple};

public slots:
    // Noise removal page
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    // Watermark page
    void Button7Click();
    void Button8Click();
    void Button9Click();
    void btWatermarkaClick();
    // Join page
    void Button10Click();
    void Button21Click();
    void Button22Click();
    void Button23Click();
    // Help pages and the version check
    void Button12Click();
    void Button13Click();
    void Button14Click();
    void Button15Click();
    void Button24Click();
    void Button25Click();
    void Button26Click();
    // Common options
    void Button11Click();
    void qualidadeChange();
    void txtResolutionChange();
    // Context menu
    void ativarExperimentalClick();
    void MenuItem1Click();
    // Connected, and deliberately without effect
    void abasChange();
    void abaJoinContextPopup();
    void Image1Click();
    void GroupBox1Click();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void FormCreate();
    void FormDestroy();
    void buildWindow();
    QWidget *buildWatermarkPage();
    QWidget *buildJoinPage();
    QWidget *buildNoisePage();
    QWidget *buildNewsPage();
    QGroupBox *buildCommonOptions();
    void connectHandlers();

    void RemoveNoise();
    void AddWatermark();
    void JoinVideos();
    bool refuseSameFile(const QString &destination, const QStringList &inputs);
    JobResult runSteps(const QList<JobStep> &steps, const QString &expectedOutput);
    void ShellOpen(const QString &addressOrPath);
    void chooseImage(QLineEdit *field);
    // What follows a choice in the source dialogs, also when the file is dropped on the field.
    void noiseSourceChosen();
    void watermarkSourceChosen();
    void acceptDroppedFiles();

    AppEnvironment m_env;
    StatusLine m_status;
    ConsoleToolRunner m_console{this};
    JobProgressView *m_progressView = nullptr;
    std::unique_ptr<FileDialogBackend> m_qtDialogs;
    FileDialogBackend *m_dialogs = nullptr;
    std::function<bool(const QUrl &)> m_urlOpener;

    // Noise job state, kept from one run to the next so the next run can clear the work files.
    QString NoiseSource;
    QString NoiseDestination;
    QString SourceExtension;
    WorkFiles m_workFiles;

    bool m_jobRunning = false;
    bool m_joinWatermarkPass = false;
    JobResult m_lastWatermarkResult = JobResult::Done;

    // Window
    QLabel *Image1 = nullptr;
    QTabWidget *abas = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QLabel *Label31 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label14 = nullptr;
    QStatusBar *status = nullptr;
    QLabel *statusPanel = nullptr;
    QMenu *meninho = nullptr;
    // Watermark page
    QWidget *abaWatermark = nullptr;
    TLabeledEdit *watVideo = nullptr;
    TLabeledEdit *watVideoSalvar = nullptr;
    TLabeledEdit *watWatermark = nullptr;
    QPushButton *btWatermarka = nullptr;
    // Join page
    QWidget *abaJoin = nullptr;
    JoinVideoList *joinVideosList = nullptr;
    QCheckBox *chkJoinWatermarka = nullptr;
    TLabeledEdit *joinAddWatermark = nullptr;
    // Noise page
    QWidget *abaNoiseRemoval = nullptr;
    TLabeledEdit *videoSrc = nullptr;
    TLabeledEdit *videoDest = nullptr;
    QCheckBox *chkDeletaTemporarios = nullptr;
    QRadioButton *noiseEhVideo = nullptr;
    QRadioButton *noiseEhAudio = nullptr;
    TLabeledEdit *tempoStartRuido = nullptr;
    TLabeledEdit *tempoEndRuido = nullptr;
    TLabeledEdit *valorReducao = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    // News page
    QWidget *abaNews = nullptr;
    // Common options
    QComboBox *txtPreset = nullptr;
    QCheckBox *chkResize = nullptr;
    QComboBox *txtResolution = nullptr;
    QCheckBox *saveH264 = nullptr;
    QLabel *labelQualidade = nullptr;
    QSlider *qualidade = nullptr;
};

} // namespace qor
