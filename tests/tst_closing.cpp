// Closing and stopping are never lost: Escape in a console asks before it throws a job's work
// away (Q stays the immediate stop), and a "close the program" answered after the job has ended
// closes the window at once. A fake tool stands in for ffmpeg.
#include "support/testwindow.h"

#include "app/consoleview.h"
#include "app/consolewindow.h"
#include "app/noisestrip.h"
#include "core/noise/soundplayer.h"
#include "support/media.h"
#include "support/texts.h"

#include <QDir>
#include <QPushButton>

#include <QtTest>

using namespace qor;

namespace {
const QString FakeTool = QStringLiteral(FAKETOOL_PATH);
// The questions as the window asks them, in the language the test runs in.
QString stopQuestion()
{
    return texts::tr("qor::ConsoleWindow", "Stop the running job?");
}

QString closeQuestion()
{
    return texts::tr("qor::MainWindow", "A job is still running. Stop it and close the program?");
}

// A step that runs until it is stopped, or for two seconds.
QList<JobStep> longStep()
{
    return {{QStringLiteral("Generating video..."), CommandLine(Tool::Ffmpeg, FakeTool).literal(" sleep 2000")}};
}
} // namespace

class TestClosing : public QObject
{
    Q_OBJECT
private slots:
    void keysInTheConsole_data();
    void keysInTheConsole();
    void jobEndsWhileTheCloseQuestionIsOpen();
    void closingTheWindowWhileAConsoleIsOpen_data();
    void closingTheWindowWhileAConsoleIsOpen();
    void previewLeavesNothingAtExit();
};

void TestClosing::keysInTheConsole_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<JobResult>("result");

    // Before: Escape stopped a long job at once, with no question.
    QTest::newRow("Escape, answered no: the job goes on") << int(Qt::Key_Escape) << false
                                                          << QStringList{stopQuestion()} << JobResult::Done;
    QTest::newRow("Escape, answered yes: stopped") << int(Qt::Key_Escape) << true << QStringList{stopQuestion()}
                                                   << JobResult::Cancelled;
    QTest::newRow("Q: stopped at once") << int(Qt::Key_Q) << false << QStringList{} << JobResult::Cancelled;
}

void TestClosing::keysInTheConsole()
{
    QFETCH(int, key);
    QFETCH(bool, answer);
    QFETCH(QStringList, questions);
    QFETCH(JobResult, result);

    TestWindow w(FakeTool, FakeTool);
    w.answer = answer;
    w.watcher.onConsole([key](ConsoleWindow &console) {
        if (!console.toolHasEnded())
            QTest::keyClick(console.view(), Qt::Key(key));
    });

    QCOMPARE(w.runSteps(longStep()), result);
    QCOMPARE(w.questions, questions);
}

void TestClosing::jobEndsWhileTheCloseQuestionIsOpen()
{
    // Before: the answer came after the job's end, so the window stayed open, and closed itself
    // at the end of the next job.
    TestWindow w(FakeTool, FakeTool);
    w.window->jobs().setConfirmation([&w](const QString &question) {
        w.questions.append(question);
        // The user reads for a while; meanwhile the job ends.
        return QTest::qWaitFor([&w] { return !w.window->jobs().isBusy(); }, 10000);
    });
    QVERIFY(w.window->jobs().start(std::make_unique<StepsJob>(
        w.window->jobs().tools(),
        QList<JobStep>{{QStringLiteral("Generating video..."),
                        CommandLine(Tool::Ffmpeg, FakeTool).literal(" sleep 300")}})));

    w.window->close();

    QCOMPARE(w.questions, QStringList{closeQuestion()});
    QTRY_VERIFY(!w.window->isVisible());
}

void TestClosing::closingTheWindowWhileAConsoleIsOpen_data()
{
    QTest::addColumn<bool>("answer");
    QTest::addColumn<JobResult>("result");
    QTest::addColumn<bool>("windowOpen");

    // Before: the console was modal, so the system's close of the main window was dropped: no
    // question, the job went on, the window stayed.
    QTest::newRow("answered no: the job goes on, the window stays") << false << JobResult::Done << true;
    QTest::newRow("answered yes: stopped, the window closes") << true << JobResult::Cancelled << false;
}

void TestClosing::closingTheWindowWhileAConsoleIsOpen()
{
    QFETCH(bool, answer);
    QFETCH(JobResult, result);
    QFETCH(bool, windowOpen);

    TestWindow w(FakeTool, FakeTool);
    w.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
    w.answer = answer;
    bool inputsOff = false;
    bool blocked = true;
    w.watcher.onConsole([&w, &inputsOff, &blocked](ConsoleWindow &console) {
        if (console.toolHasEnded())
            return;
        inputsOff = !w.window->centralWidget()->isEnabled();
        // Qt drops the window system's close of a window that a modal window blocks, before the
        // window hears of it: the console must block nothing.
        blocked = QApplication::activeModalWidget() != nullptr;
        w.window->close();
    });

    QCOMPARE(w.runSteps(longStep()), result);
    QCOMPARE(w.questions, QStringList{closeQuestion()});
    QVERIFY(!blocked);
    QVERIFY(inputsOff); // as under a modal console, no button can be pressed meanwhile
    QVERIFY(w.window->centralWidget()->isEnabled());
    QTRY_COMPARE(w.window->isVisible(), windowOpen);
}

// Plays nothing: the test only needs the preview's file made.
class SilentPlayer : public SoundPlayer
{
public:
    void play(const QString &) override {}
    void stop() override {}
};

void TestClosing::previewLeavesNothingAtExit()
{
    // Before: preview.wav stayed in the work folder, and with it the folder, after every exit.
    TestWindow w;
    const QString recording = w.temp.filePath("talk.wav");
    QVERIFY(media::run("sox", {"-n", "-r", "22050", "-c", "1", "-b", "16", recording, "synth", "8", "sine", "440"}));
    const QString work = w.window->environment().tempDir;
    NoiseStrip *strip = w.window->findChild<NoiseStrip *>(QStringLiteral("noiseStrip"));
    QVERIFY(strip);
    strip->setPlayerFactory([] { return std::unique_ptr<SoundPlayer>(new SilentPlayer); });
    w.dialogs.choose(recording);
    w.click("Button1");
    QCOMPARE(w.text("videoSrc"), recording);
    QVERIFY(QTest::qWaitFor([&] { return w.child<QPushButton>("btFindNoise")->isEnabled(); }, 30000));
    w.child<QPushButton>("btPreview")->click();
    QVERIFY(QTest::qWaitFor([&] { return QFileInfo::exists(work + "preview.wav"); }, 60000));

    w.window.reset();

    QVERIFY(!QFileInfo::exists(work));
}

QTEST_MAIN(TestClosing)
#include "tst_closing.moc"
