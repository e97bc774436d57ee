#pragma once

#include "app/jobhost.h"
#include "app/mainwindow.h"
#include "core/program/appenvironment.h"
#include "core/jobs/job.h"
#include "support/modalwatcher.h"
#include "support/scripteddialogs.h"

#include <QTemporaryDir>
#include <QUrl>

#include <memory>

// The real main window with the real ffmpeg and sox, its work folder inside a temporary
// folder of the test, its file dialogs answered by the test and the addresses it opens recorded.
struct TestWindow
{
    // The tools default to the real ffmpeg and sox found on PATH. With a rememberedSizeFile the
    // window keeps its smallest size there, as the program does, and when the file holds one for
    // these circumstances it opens with the page in front alone (see MainWindow::pagesBuilt()).
    explicit TestWindow(const QString &ffmpeg = QString(), const QString &sox = QString(),
                        const QString &rememberedSizeFile = QString());
    // The window of a program run that started with this environment (one without a work
    // folder, ...).
    explicit TestWindow(const qor::AppEnvironment &environment);

    template<typename T>
    T *child(const char *name) const
    {
        return window->findChild<T *>(QString::fromLatin1(name));
    }
    // Clicks the button as a person would; when the click starts a job, waits until it has ended.
    void click(const char *buttonName);
    // Clicks and returns at once, the job running on.
    void clickWithoutWaiting(const char *buttonName);
    bool waitForJob(int timeoutMs = 300000);
    // Runs the steps as one job through the window, as a page would start it, and waits for its end.
    qor::JobResult runSteps(const QList<qor::JobStep> &steps);
    void setText(const char *fieldName, const QString &text);
    QString text(const char *fieldName) const;
    QString status() const;
    QStringList commandLog() const;

    QTemporaryDir temp;
    ScriptedFileDialogs dialogs;
    ModalWatcher watcher;
    QList<QUrl> opened;
    // The yes/no questions the window asked, and the answer the test gives to all of them.
    QStringList questions;
    bool answer = true;
    std::unique_ptr<qor::MainWindow> window;

private:
    void open(const qor::AppEnvironment &environment, bool standInFfmpeg, const QString &rememberedSizeFile = {});
};

// An environment whose tools are the given programs (the fake tool, a missing file, ...).
qor::AppEnvironment environmentWith(const QString &tempFolder, const QString &ffmpeg, const QString &sox);

// A job that runs the given steps and nothing else: the window's handling of any job.
class StepsJob : public qor::Job
{
public:
    StepsJob(qor::JobTools tools, QList<qor::JobStep> steps) : Job(std::move(tools)), m_steps(std::move(steps)) {}

protected:
    void begin() override
    {
        setStepCount(int(m_steps.size()));
        runSteps(m_steps, [this] { succeed(); });
    }

private:
    QList<qor::JobStep> m_steps;
};
