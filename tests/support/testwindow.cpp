/*
 * Both constructors end in open(), which wires the main window to the fixture before showing it:
 * dialogs, opened addresses and yes/no questions go to members a test can set or read. Tests then
 * press buttons and read fields by object name. Job control goes through the window's job host,
 * whose busy state tells waitForJob() when to return.
 */
#include "support/testwindow.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QtTest>

qor::AppEnvironment environmentWith(const QString &tempFolder, const QString &ffmpeg, const QString &sox)
{
    qor::AppEnvironment env;
    env.tempDir = qor::createWorkFolder(tempFolder + QLatin1Char('/'), QDateTime::currentDateTime());
    env.ffmpegPath = qor::quotedPath(ffmpeg);
    env.soxPath = qor::quotedPath(sox);
    return env;
}

TestWindow::TestWindow(const QString &ffmpeg, const QString &sox, const QString &rememberedSizeFile)
{
    open(environmentWith(temp.path(),
                         ffmpeg.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("ffmpeg")) : ffmpeg,
                         sox.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("sox")) : sox),
         !ffmpeg.isEmpty(), rememberedSizeFile);
}

TestWindow::TestWindow(const qor::AppEnvironment &environment)
{
    open(environment, false);
}

void TestWindow::open(const qor::AppEnvironment &environment, bool standInFfmpeg, const QString &rememberedSizeFile)
{
    window = std::make_unique<qor::MainWindow>(environment, rememberedSizeFile);
    window->setFileDialogBackend(&dialogs);
    window->setUrlOpener([this](const QUrl &url) {
        opened.append(url);
        return true;
    });
    window->jobs().setToolRuns(qor::processToolRuns(1000));
    // A stand-in ffmpeg comes with a stand-in ffprobe, which takes whatever file exists for a
    // 2-second video with sound.
    if (standInFfmpeg)
        window->jobs().setProbeProgram(QStringLiteral(FAKETOOL_PATH));
    // The answer is read when the question comes, so a test may change it between two clicks.
    window->jobs().setConfirmation([this](const QString &question) {
        questions.append(question);
        return answer;
    });
    window->show();
}

void TestWindow::clickWithoutWaiting(const char *buttonName)
{
    QPushButton *button = child<QPushButton>(buttonName);
    QVERIFY2(button, buttonName);
    button->click();
}

// A failed check in clickWithoutWaiting() leaves only that function, so the wait below still runs;
// with no job busy it ends quickly.
void TestWindow::click(const char *buttonName)
{
    clickWithoutWaiting(buttonName);
    QVERIFY2(waitForJob(), "the job did not end");
}

// False means only that the job outlasted the timeout; a dialog still open after the further 2
// seconds does not change the result.
bool TestWindow::waitForJob(int timeoutMs)
{
    if (!QTest::qWaitFor([this] { return !window->jobs().isBusy(); }, timeoutMs))
        return false;
    // The console of a failed tool stays open until someone closes it: give the watcher its turn.
    [[maybe_unused]] const bool closed = QTest::qWaitFor(
        [] { return !QApplication::activeModalWidget() && !ModalWatcher::openConsole(); }, 2000);
    return true;
}

qor::JobResult TestWindow::runSteps(const QList<qor::JobStep> &steps)
{
    qor::JobResult result = qor::JobResult::Failed;
    // Connected before the start, so that even a job ending at once is caught. Failed also stands
    // for a job that was refused or did not end in time.
    QObject::connect(&window->jobs(), &qor::JobHost::jobFinished, window.get(),
                     [&result](qor::JobResult ended) { result = ended; }, Qt::SingleShotConnection);
    if (!window->jobs().start(std::make_unique<StepsJob>(window->jobs().tools(), steps)))
        return qor::JobResult::Failed;
    waitForJob();
    return result;
}

void TestWindow::setText(const char *fieldName, const QString &text)
{
    child<QLineEdit>(fieldName)->setText(text);
}

QString TestWindow::text(const char *fieldName) const
{
    return child<QLineEdit>(fieldName)->text();
}

QString TestWindow::status() const
{
    return window->statusLine().text();
}

QStringList TestWindow::commandLog() const
{
    const QString log = child<QPlainTextEdit>("Memo1")->toPlainText();
    // Splitting an empty text would give one empty line, not an empty list.
    return log.isEmpty() ? QStringList{} : log.split(QLatin1Char('\n'));
}
