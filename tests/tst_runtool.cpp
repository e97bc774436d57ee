// Running a job's tools through the window: the command log, the console window (output, keys,
// cancel), the launch error box, and how a job stops when a tool fails, is cancelled,
// cannot be started or writes nothing. A fake tool stands in for ffmpeg and sox.
#include "app/applicationtitle.h"
#include "app/consoleview.h"
#include "app/consolewindow.h"
#include "app/jobprogressview.h"
#include "core/program/filedialog.h"
#include "core/program/hostsystem.h"
#include "core/jobs/keptstreams.h"
#include "support/testwindow.h"
#include "support/texts.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

using namespace qor;

namespace {
const QString FakeTool = QStringLiteral(FAKETOOL_PATH);

// Sets an environment variable for the tools started while it lives.
struct ScopedEnv
{
    // Child processes inherit the environment as it is when they start, so this must be built
    // before the click or start() that launches the tool. Only the pointer to the name is kept, so
    // the name's storage must outlive this object.
    ScopedEnv(const char *name, const QByteArray &value) : m_name(name) { qputenv(name, value); }
    // The variable is removed, not put back to an earlier value. Without this, a setting such as a
    // forced exit code would leak into the tests that run after it.
    ~ScopedEnv() { qunsetenv(m_name); }
    const char *m_name;
};

// A job reads only files that exist; the stand-in ffprobe takes any file for a 2-second video,
// unless it begins with "seconds=N".
QString madeFile(const TestWindow &w, const QString &name, const QByteArray &content = "stand-in")
{
    // The path comes back even when writing failed, with only a warning in the test output. The
    // QFile is closed as the function returns, so the content is flushed before a tool or a check
    // reads it.
    const QString path = w.temp.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qWarning() << "cannot make" << path;
    return path;
}

// A measured step, a passing message between steps ("Adding watermark..."), then a sox step.
class NoteBetweenStepsJob : public Job
{
public:
    // Give it exactly two steps: begin() runs only the first and the last, while the step count
    // takes in the whole list. With one step, that step would run twice.
    NoteBetweenStepsJob(JobTools tools, QList<JobStep> steps) : Job(std::move(tools)), m_steps(std::move(steps)) {}

protected:
    void begin() override
    {
        // Set before the first step starts, because the readout names the total as well, as in
        // step 1 of 2.
        setStepCount(int(m_steps.size()));
        runStep(m_steps.first(), [this] {
            // Emitted from the first step's completion callback, so no tool is running while the
            // note is shown. The timer below takes the job as its context, so the second step is
            // dropped if the job is destroyed within those 100 ms.
            emit note(QStringLiteral("Adding watermark..."));
            // The next step starts later, as after a probe: the window shows the note meanwhile.
            QTimer::singleShot(100, this, [this] { runStep(m_steps.last(), [this] { succeed(); }); });
        });
    }

private:
    QList<JobStep> m_steps;
};

// A job that refuses to start and counts how often it is asked why.
class CountedRefusalJob : public Job
{
public:
    // The counter belongs to the caller and is held by reference, so it must outlive the job. It
    // lets the test read the count after the job has been handed over to the window.
    CountedRefusalJob(JobTools tools, int &asked, QString why)
        : Job(std::move(tools)), m_asked(asked), m_why(std::move(why))
    {
    }
    std::function<QString()> refusalCheck() const override
    {
        // The closure holds a reference to the caller's counter and its own copy of the reason,
        // but no pointer to the job. It can therefore be called away from the job's thread without
        // touching the job. An empty reason means the job may start.
        return [&asked = m_asked, why = m_why] {
            ++asked;
            return why;
        };
    }

protected:
    // Succeeds without running a tool, so the refusal check alone decides how the job ends.
    void begin() override { succeed(); }

private:
    int &m_asked;
    QString m_why;
};
} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot with a "_data" partner
// once for each row of it. Each test body builds its own TestWindow, so the log, status and
// recorded consoles start fresh for every row.
class TestRunTool : public QObject
{
    Q_OBJECT
private slots:
    void outcomeAndConsole_data();
    void outcomeAndConsole();
    void launchError_data();
    void launchError();
    void keysReachTheTool();
    void cancel_data();
    void cancel();
    void jobStopsAtAFailedStep_data();
    void jobStopsAtAFailedStep();
    void jobThatRunsToItsEnd();
    void progressBesideTheStatus();
    void noteClearsTheLastStepsReadout();
    void logStartedAfreshHoldsTheFirstStep();
    void refusalWorkedOutOncePerStart_data();
    void refusalWorkedOutOncePerStart();
    void failedRunLeavesNoHalfWrittenOutput();
    void aClickWaitingDuringAJobStartsNothing();
};

void TestRunTool::outcomeAndConsole_data()
{
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<JobResult>("result");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("consoleText"); // empty: the console closed by itself

    // The arguments are a small script for the fake tool, carried out from left to right: print a
    // word, then end with the given code.
    QTest::newRow("success closes the console") << " print hello exit 0" << JobResult::Done << texts::done() << "";
    // With "print hello exit 3" the word "hello" appears twice in what is expected: as the tool's
    // last words in the status, and as the first line of the console, followed by a blank line and
    // the sentence about exit code 3.
    QTest::newRow("an exit code keeps it open, and the tool's last words reach the status")
        << " print hello exit 3" << JobResult::Failed << texts::failed(QStringLiteral("Running..."), texts::exited("ffmpeg", 3, "hello"))
        << "hello\n\n" + texts::exited("ffmpeg", 3) + "\n";
    QTest::newRow("a crash keeps it open") << " print bye crash" << JobResult::Failed
                                           << texts::failed(QStringLiteral("Running..."), texts::crashed("ffmpeg", "bye"))
                                           << "bye\n\n" + texts::crashed("ffmpeg") + "\n";
    // Two progress lines are sent but the console ends up with "frame=2" alone, since the second
    // overwrites the first. The status quotes no last words, because progress lines do not count
    // as something the tool said.
    QTest::newRow("the progress line updates in place, and is not a message")
        << " progress frame=1 progress frame=2 exit 1" << JobResult::Failed
        << texts::failed(QStringLiteral("Running..."), texts::exited("ffmpeg", 1)) << "frame=2\n\n" + texts::exited("ffmpeg", 1) + "\n";
}

void TestRunTool::outcomeAndConsole()
{
    QFETCH(QString, arguments);
    QFETCH(JobResult, result);
    QFETCH(QString, status);
    QFETCH(QString, consoleText);
    TestWindow w(FakeTool, FakeTool);
    const CommandLine command = CommandLine(Tool::Ffmpeg, FakeTool).literal(arguments);
    QCOMPARE(w.runSteps({{"Running...", command}}), result);
    QCOMPARE(w.status(), status);
    QCOMPARE(w.commandLog(), QStringList{command.display()});
    // A console is opened for a successful run too; an empty consoleText only means that it went
    // away without being left open on a failure.
    QCOMPARE(w.watcher.consolesSeen, 1);
    if (consoleText.isEmpty()) {
        QVERIFY(w.watcher.failedConsoles.isEmpty());
        return;
    }
    // QCOMPARE returns from the test when it fails, so this size check also guards the [0] lookups
    // below it.
    QCOMPARE(w.watcher.failedConsoles.size(), 1);
    QCOMPARE(w.watcher.failedConsoles[0].title, QStringLiteral("ffmpeg"));
    QCOMPARE(w.watcher.failedConsoles[0].text, consoleText);
    QCOMPARE(w.watcher.failedConsoles[0].buttonText, texts::tr("qor::ConsoleWindow", "Close"));
}

void TestRunTool::launchError_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<int>("errorNumber");
    // Static because the rows are filled in before launchError() runs. A local directory would be
    // deleted on return, taking the "sox" file with it, and the second row would then meet a
    // missing file (error 2) instead of one that may not be run (error 13).
    static QTemporaryDir temp;
    // Opening it for writing creates an empty file without execute permission, which is what makes
    // starting it fail with error 13, "Permission denied".
    QFile plain(temp.filePath("sox"));
    plain.open(QIODevice::WriteOnly);
    QTest::addColumn<QString>("boxText");
    QTest::newRow("missing file") << temp.filePath("ffmpeg/bin/ffmpeg") << 2
                                  << (runningSystem() == HostSystem::Windows
                                          ? texts::tr("qor::PlainMessages",
                                                      "%1 is missing. Put %2 in the %3 folder beside the program.")
                                                .arg("ffmpeg", "ffmpeg.exe", "ffmpeg\\bin")
                                          : texts::tr("qor::PlainMessages", "%1 is missing. On Debian or Ubuntu: sudo "
                                                                            "apt install %2. Or put it beside the "
                                                                            "program, as %3.")
                                                .arg("ffmpeg", "ffmpeg", "ffmpeg/bin/ffmpeg"));
    QTest::newRow("not executable") << temp.filePath("sox") << 13
                                    << texts::tr("qor::JobHost", "%1 could not be started: %2. Check that it may be run.")
                                           .arg(temp.filePath("sox"), "Permission denied");
}

void TestRunTool::launchError()
{
    QFETCH(QString, program);
    QFETCH(int, errorNumber);
    QFETCH(QString, boxText);
    TestWindow w(program, program);
    // The file name has a space in it so that the details text must show it in quotes, as one
    // argument.
    const CommandLine command = CommandLine(Tool::Ffmpeg, program).literal(" -i ").quoted("in put.mp4");
    QCOMPARE(w.runSteps({{"Running...", command}}), JobResult::LaunchFailed);
    QCOMPARE(w.commandLog(), QStringList{command.display()}); // logged even though it never ran
    // No console may appear for a tool that never started; the error box takes its place.
    QCOMPARE(w.watcher.consolesSeen, 0);
    // Retried rather than compared once, because the box may come up only on a later turn of the
    // event loop, after runSteps() has returned.
    QTRY_COMPARE(w.watcher.boxes.size(), 1);
    QCOMPARE(w.watcher.boxes[0].title, ApplicationTitle);
    // What to do about it in the box; the command line that could not run in its details.
    QCOMPARE(w.watcher.boxes[0].text, boxText);
    QCOMPARE(w.watcher.boxes[0].details,
             texts::tr("qor::JobHost", "Failed to execute %1 : %2")
                 .arg(QStringLiteral("\"%1\" -i \"in put.mp4\"").arg(program))
                 .arg(errorNumber));
    QCOMPARE(w.watcher.boxes[0].icon, QMessageBox::Critical);
}

void TestRunTool::keysReachTheTool()
{
    TestWindow w(FakeTool, FakeTool);
    // Runs once the console is up. The keys go to the view, as a user's would, and the Return ends
    // the line that the tool is waiting to read.
    w.watcher.onConsole([](ConsoleWindow &console) {
        QTest::keyClicks(console.view(), "y");
        QTest::keyClick(console.view(), Qt::Key_Return);
    });
    // The tool repeats the answer it read, which proves that the key arrived. The exit code 4 is
    // there to keep the console open, so that its text can be compared; after exit code 0 it would
    // close by itself.
    w.runSteps({{"Running...", CommandLine(Tool::Ffmpeg, FakeTool).literal(" ask Overwrite?_[y/N]_ exit 4")}});
    QCOMPARE(w.status(), texts::failed(QStringLiteral("Running..."), texts::exited("ffmpeg", 4, "Overwrite?_[y/N]_answer: y")));
    QCOMPARE(w.watcher.failedConsoles.size(), 1);
    QVERIFY2(w.watcher.failedConsoles[0].text.startsWith("Overwrite?_[y/N]_answer: y\n"),
             qPrintable(w.watcher.failedConsoles[0].text));
}

void TestRunTool::cancel_data()
{
    QTest::addColumn<Tool>("tool");
    QTest::addColumn<QString>("how");
    QTest::newRow("Q") << Tool::Ffmpeg << "Q";
    QTest::newRow("q") << Tool::Ffmpeg << "q";
    QTest::newRow("closing the console") << Tool::Ffmpeg << "close";
    QTest::newRow("the Cancel button") << Tool::Ffmpeg << "button";
    QTest::newRow("Escape") << Tool::Ffmpeg << "escape";
    QTest::newRow("sox by closing") << Tool::Sox << "close";
}

void TestRunTool::cancel()
{
    QFETCH(Tool, tool);
    QFETCH(QString, how);
    TestWindow w(FakeTool, FakeTool);
    w.watcher.onConsole([how](ConsoleWindow &console) {
        if (how == "Q" || how == "q")
            QTest::keyClicks(console.view(), how);
        else if (how == "close")
            console.close();
        else if (how == "escape")
            QTest::keyClick(&console, Qt::Key_Escape);
        else
            console.cancelButton()->click();
    });
    // wait-q stands for ffmpeg, which stops at "q" and says so; sox must be terminated.
    QByteArray said;
    w.watcher.onConsole([how, &said, &w](ConsoleWindow &console) {
        // Connected before the key press or the close, since the words to be caught are the tool's
        // reply to them. The console is the connection's context, so the connection ends with the
        // console.
        connect(w.window->jobs().currentRun(), &ToolRun::output, &console,
                [&said](const QByteArray &chunk) { said += chunk; });
        if (how == "Q" || how == "q")
            QTest::keyClicks(console.view(), how);
        else if (how == "close")
            console.close();
        else if (how == "escape")
            QTest::keyClick(&console, Qt::Key_Escape);
        else
            console.cancelButton()->click();
    });
    const QString arguments = tool == Tool::Ffmpeg ? " print ready wait-q" : " print ready sleep 30000";
    QCOMPARE(w.runSteps({{"Running...", CommandLine(tool, FakeTool).literal(arguments)}}), JobResult::Cancelled);
    QCOMPARE(w.status(), texts::jobs("Cancelled."));
    // Only ffmpeg is checked for a reply: finding "stopped by q" shows that each way of
    // cancelling, the button and Escape included, reached it as a request and left it time to end
    // by itself.
    if (tool == Tool::Ffmpeg)
        QVERIFY2(said.contains("stopped by q"), said.constData()); // asked, not terminated
    QVERIFY(w.watcher.failedConsoles.isEmpty());
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(!ModalWatcher::openConsole());
}

void TestRunTool::jobStopsAtAFailedStep_data()
{
    // Here the noise page builds the command lines, so the test cannot write a script into them as
    // the other tests do. The fake tool is steered through its environment instead.
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("missingTool");
    QTest::addColumn<QString>("status");

    const QString hint = QStringLiteral(" Please DO NOT CLOSE this window! Press Q in the black screen to cancel.");
    QTest::newRow("exit code") << QByteArray("FAKETOOL_EXIT") << QByteArray("3") << false
                               << texts::failed("Extracting audio...", texts::exited("ffmpeg", 3));
    QTest::newRow("cancelled") << QByteArray("FAKETOOL_WAITQ") << QByteArray("1") << false << texts::jobs("Cancelled.");
    // An empty variable name leaves the environment alone; the path of a missing program does the
    // work in this row.
    QTest::newRow("cannot be started")
        << QByteArray() << QByteArray() << true
        << texts::failed("Extracting audio...", texts::toolRun("%1 could not be started: %2")
                                                    .arg("ffmpeg", QStringLiteral("No such file or directory")));
}

void TestRunTool::jobStopsAtAFailedStep()
{
    QFETCH(QByteArray, variable);
    QFETCH(QByteArray, value);
    QFETCH(bool, missingTool);
    QFETCH(QString, status);
    const QString tool = missingTool ? QStringLiteral("/nonexistent/ffmpeg") : FakeTool;
    TestWindow w(tool, tool);
    // Filled only for rows that name a variable. It is declared after "variable", whose characters
    // it points to, so it is destroyed first and can still unset the name.
    std::optional<ScopedEnv> env;
    if (!variable.isEmpty())
        env.emplace(variable.constData(), value);
    // In this row the tool waits for a "q", so without the key press the run would not come to its
    // end.
    if (variable == "FAKETOOL_WAITQ")
        w.watcher.onConsole([](ConsoleWindow &console) { QTest::keyClicks(console.view(), "q"); });
    // Shortened to 1 ms so that the 20 ms wait below is long enough to show a wipe, if the timer
    // were running after a failure.
    w.window->statusLine().clearTimer()->setInterval(1);

    w.setText("videoSrc", madeFile(w, "in.mp4"));
    w.setText("videoDest", w.temp.filePath("out.mp4"));
    w.click("Button3");

    // One entry even when the tool is missing, because a command is logged before it is tried.
    QCOMPARE(w.commandLog().size(), 1); // no later step
    QCOMPARE(w.status(), status);
    QTest::qWait(20);
    QCOMPARE(w.status(), status); // kept until the next job, not wiped by the timer
}

void TestRunTool::jobThatRunsToItsEnd()
{
    // A tool that ends with 0 but writes nothing has not done its work.
    TestWindow w(FakeTool, FakeTool);
    w.setText("watVideo", madeFile(w, "in.mp4"));
    w.setText("watVideoSalvar", w.temp.filePath("out.mp4"));
    w.setText("watWatermark", madeFile(w, "logo.png"));
    w.click("btWatermarka");
    QCOMPARE(w.status(), texts::failed("Generating video...", texts::jobs("the output file was not written.")));

    // From here to the end of the test the fake tool also writes its output file. Nothing else
    // differs between the two clicks, so the file alone turns the failure into success.
    ScopedEnv writes("FAKETOOL_WRITE_LAST", "1");
    w.click("btWatermarka");
    QCOMPARE(w.status(), doneText({}));
    QCOMPARE(w.commandLog().size(), 2); // the watermark job appends to the log
}

void TestRunTool::progressBesideTheStatus()
{
    TestWindow w(FakeTool, FakeTool);
    // A snapshot of the bar, its text and the console's title as one tool ends. It has to be taken
    // then, since the bar is hidden and the text emptied once the job is over.
    struct Seen
    {
        QString text;
        int maximum;
        int value;
        QString consoleTitle;
    };
    QList<Seen> seen;
    const auto sampleAtEachEnd = [&](Job &job) {
        connect(&job, &Job::toolStarted, this, [&](ToolRun *run) {
            connect(run, &ToolRun::ended, this, [&] {
                QProgressBar *bar = w.window->progressView().bar();
                const auto *console = ModalWatcher::openConsole();
                seen.append({w.window->progressView().text(), bar->maximum(), bar->value(),
                             console ? console->windowTitle() : QString()});
            });
        });
    };
    // The first step announces a length of 10 seconds and then a position of 5 seconds, which
    // gives 50%. The second prints nothing to measure, and the third gives its per cent directly.
    const QList<JobStep> steps = {
        {"Joining videos...",
         CommandLine(Tool::Ffmpeg, FakeTool)
             .literal(" print ")
             .quoted("  Duration: 00:00:10.00, start: 0.000000, bitrate: 205 kb/s")
             .literal(" progress ")
             .quoted("frame=  125 fps=0.0 q=28.0 size=  1kB time=00:00:05.00 bitrate= 1.0kbits/s")},
        {"Cleaning audio...", CommandLine(Tool::Sox, FakeTool).literal(" sleep 10")},
        // sox -S's readout: its per cent, as ffmpeg's.
        {"Cleaning audio...", CommandLine(Tool::Sox, FakeTool)
                                  .literal(" print ")
                                  .quoted("In:42.7% 00:00:25.63 [00:00:34.37] Out:1.13M [-=====|=====-]  Clip:0")},
    };
    auto job = std::make_unique<StepsJob>(w.window->jobs().tools(), steps);
    // Must come before start(), which takes the job over and leaves this pointer empty.
    sampleAtEachEnd(*job);
    QVERIFY(w.window->jobs().start(std::move(job)));
    QVERIFY(w.waitForJob());
    QCOMPARE(w.status(), doneText({}));

    QCOMPARE(seen.size(), 3);
    QCOMPARE(seen[0].text, texts::step(1, 3, 50));
    QCOMPARE(seen[0].maximum, 100);
    QCOMPARE(seen[0].value, 50);
    QCOMPARE(seen[0].consoleTitle, QStringLiteral("ffmpeg (50%)"));
    QCOMPARE(seen[1].text, texts::step(2, 3));
    QCOMPARE(seen[1].maximum, 0); // busy: this sox says nothing of its progress
    QCOMPARE(seen[1].consoleTitle, QStringLiteral("sox"));
    // The readout says 42.7% and 42 is shown: the fraction is cut off, where rounding would give
    // 43.
    QCOMPARE(seen[2].text, texts::step(3, 3, 42));
    QCOMPARE(seen[2].maximum, 100);
    QCOMPARE(seen[2].value, 42);
    QCOMPARE(seen[2].consoleTitle, QStringLiteral("sox (42%)"));
    QVERIFY(!w.window->progressView().bar()->isVisible());
    QCOMPARE(w.window->progressView().text(), QString());
}

void TestRunTool::noteClearsTheLastStepsReadout()
{
    TestWindow w(FakeTool, FakeTool);
    const QList<JobStep> steps = {
        {"Joining videos...",
         CommandLine(Tool::Ffmpeg, FakeTool)
             .literal(" print ")
             .quoted("  Duration: 00:00:10.00, start: 0.000000, bitrate: 205 kb/s")
             .literal(" progress ")
             .quoted("frame=  250 fps=0.0 q=28.0 size=  1kB time=00:00:10.00 bitrate= 1.0kbits/s")},
        {"Generating video...", CommandLine(Tool::Sox, FakeTool).literal(" sleep 10")},
    };
    auto job = std::make_unique<NoteBetweenStepsJob>(w.window->jobs().tools(), steps);
    // A plain pointer kept for the connections, because the unique_ptr is moved into start(). It
    // may be used only while the window's job is alive.
    Job *running = job.get();
    QString atStepEnd, atNote, atNextStep;
    // Starts at -1, a value the bar is not expected to have, so that the 0 checked at the end can
    // only come from the note handler having run.
    int barMaximumAtNote = -1;
    connect(running, &Job::toolStarted, this, [&](ToolRun *run) {
        connect(run, &ToolRun::ended, this, [&] {
            // The handler fires at the end of both steps; this keeps the second from overwriting
            // what the first one showed.
            if (atStepEnd.isEmpty()) // the first step's
                atStepEnd = w.window->progressView().text();
        });
    });
    // Connected after the window's own handlers (once its files are checked), so these see what
    // the window shows.
    connect(&w.window->jobs(), &JobHost::jobStarted, this, [&] {
        // Slots run in the order they were connected. Connecting earlier would read the readout
        // before the window had changed it, and the test would see the last step's text.
        connect(running, &Job::note, this, [&] {
            atNote = w.window->progressView().text();
            barMaximumAtNote = w.window->progressView().bar()->maximum();
        });
        connect(running, &Job::stepStarted, this, [&] { atNextStep = w.window->progressView().text(); });
    }, Qt::SingleShotConnection);
    QVERIFY(w.window->jobs().start(std::move(job)));
    QVERIFY(w.waitForJob());
    QCOMPARE(w.status(), texts::done());

    // The first step reached 10 of its 10 seconds, so there is a "100%" that the note has to clear
    // away.
    QCOMPARE(atStepEnd, texts::step(1, 2, 100));
    QCOMPARE(atNote, QString()); // not the last step's "100%"
    QCOMPARE(barMaximumAtNote, 0); // busy: the job goes on
    QCOMPARE(atNextStep, texts::step(2, 2));
}

void TestRunTool::logStartedAfreshHoldsTheFirstStep()
{
    // The first step starts within start(): the log is emptied before it, never after.
    TestWindow w(FakeTool, FakeTool);
    // Text that must be gone afterwards: if the log were merely appended to, it would show up in
    // the comparison below.
    w.child<QPlainTextEdit>("Memo1")->setPlainText("from an earlier run");
    const CommandLine command = CommandLine(Tool::Sox, FakeTool).literal(" sleep 10");
    auto job = std::make_unique<StepsJob>(w.window->jobs().tools(), QList<JobStep>{{"Cleaning audio...", command}});
    QVERIFY(w.window->jobs().start(std::move(job), CommandLogStart::Afresh));
    QVERIFY(w.waitForJob());
    QCOMPARE(w.commandLog(), QStringList{command.display()});

    // Appended otherwise, as the watermark and join jobs do.
    auto next = std::make_unique<StepsJob>(w.window->jobs().tools(), QList<JobStep>{{"Cleaning audio...", command}});
    QVERIFY(w.window->jobs().start(std::move(next)));
    QVERIFY(w.waitForJob());
    QCOMPARE(w.commandLog(), (QStringList{command.display(), command.display()}));
}

void TestRunTool::refusalWorkedOutOncePerStart_data()
{
    QTest::addColumn<QString>("why");
    QTest::newRow("refused") << "The destination is the same file as an input.";
    QTest::newRow("started") << "";
}

void TestRunTool::refusalWorkedOutOncePerStart()
{
    QFETCH(QString, why);
    TestWindow w(FakeTool, FakeTool);
    // Declared before the job, which keeps a reference to it.
    int asked = 0;
    auto job = std::make_unique<CountedRefusalJob>(w.window->jobs().tools(), asked, why);
    const FileDialog saveDialog(QStringLiteral("save"), FileDialog::Kind::Save);
    // Taken either way: the check answers later, off the window's thread.
    QVERIFY(w.window->jobs().start(std::move(job), w.temp.filePath("new.mp4"), saveDialog));
    QVERIFY(w.waitForJob());
    // Read only after the wait, as the check may still be pending when start() returns. A count of
    // 2 would mean that the reason was worked out again, for instance once to decide and once to
    // show it.
    QCOMPARE(asked, 1);
    // Covers both rows in one comparison: with a reason both sides are false, and without one both
    // are true.
    QCOMPARE(w.status() == texts::done(), why.isEmpty());
}

void TestRunTool::failedRunLeavesNoHalfWrittenOutput()
{
    TestWindow w(FakeTool, FakeTool);
    ScopedEnv writes("FAKETOOL_WRITE_LAST", "1");
    // Together with the variable above, the tool writes its output and still ends with exit code
    // 1, which leaves a file for the job to clear away.
    ScopedEnv fails("FAKETOOL_EXIT", "1");
    const QString destination = w.temp.filePath("marked.mp4");
    w.setText("watVideo", madeFile(w, "in.mp4"));
    w.setText("watVideoSalvar", destination);
    w.setText("watWatermark", madeFile(w, "logo.png"));
    w.click("btWatermarka");
    QCOMPARE(w.status(), texts::failed("Generating video...", texts::exited("ffmpeg", 1)));
    QVERIFY(!QFileInfo::exists(destination));

    // A file that was there before the run is the user's: it is never removed.
    QFile existing(destination);
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.write("the user's video");
    // Closed before the click so that the file is complete on disk when the job looks at what is
    // already there.
    existing.close();
    w.click("btWatermarka");
    QCOMPARE(w.status(), texts::failed("Generating video...", texts::exited("ffmpeg", 1)));
    QVERIFY(QFileInfo::exists(destination));
}

void TestRunTool::aClickWaitingDuringAJobStartsNothing()
{
    // A join with a watermark pass; while each of its tools runs, a click on "Create watermarked
    // video!" waits in the queue, with the watermark page's fields all filled in.
    TestWindow w(FakeTool, FakeTool);
    ScopedEnv writes("FAKETOOL_WRITE_LAST", "1");
    // Keeps each tool running long enough for the queued click to be delivered while the job is
    // still busy.
    ScopedEnv slow("FAKETOOL_SLEEP_MS", "300");
    const QString other = w.temp.filePath("other.mp4");
    // These three fields are filled so that the waiting click would start a real job if it were
    // let through; with one missing, the page would turn it down for that reason and the test
    // would prove nothing.
    w.setText("watVideo", madeFile(w, "in.mp4"));
    w.setText("watVideoSalvar", other);
    w.setText("watWatermark", madeFile(w, "logo.png"));
    w.child<QCheckBox>("chkJoinWatermarka")->setChecked(true);
    w.setText("joinAddWatermark", w.temp.filePath("logo.png"));
    // Joined, they are as long as the stand-in ffmpeg's result.
    w.dialogs.chooseMany({madeFile(w, "a.mp4", "seconds=1\n"), madeFile(w, "b.mp4", "seconds=1\n")});
    w.click("Button21");
    auto *watermarkButton = w.child<QPushButton>("btWatermarka");
    // Called for each console, so one click is queued during the join and another during its
    // watermark pass. A queued call returns at once and is delivered by the event loop later, like
    // a user's click.
    w.watcher.onConsole([watermarkButton](ConsoleWindow &) {
        QMetaObject::invokeMethod(watermarkButton, &QPushButton::click, Qt::QueuedConnection);
    });

    const QString destination = w.temp.filePath("joined.mp4");
    w.dialogs.choose(destination);
    w.click("Button22");

    QCOMPARE(w.watcher.consolesSeen, 2);
    QCOMPARE(w.commandLog().size(), 2); // the join and its watermark pass, and nothing else
    QCOMPARE(w.status(), doneText({}));
    QVERIFY(QFileInfo::exists(destination));
    // The watermark page's own destination was never written, so neither of the waiting clicks ran
    // its job, even after the join had ended.
    QVERIFY(!QFileInfo::exists(other));
}

// Supplies a main() with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestRunTool)
#include "tst_runtool.moc"
