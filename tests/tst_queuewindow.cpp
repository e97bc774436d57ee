// The queue in the real window on the offscreen platform, with the real ffmpeg, sox and ffprobe
// on media the test makes: items added from the pages run one at a time through every job, a
// damaged file fails and the queue goes on; noise items are read as "Find the noise" reads the
// page's recording; the list is put in order by dragging and from the keyboard; one question
// covers the destinations that exist.
#include "app/applicationtitle.h"
#include "app/noisestrip.h"
#include "app/queuehost.h"
#include "app/queuestatusview.h"
#include "app/queueview.h"
#include "app/waveformview.h"
#include "core/noise/removalsuggestion.h"
#include "core/queue/queuefile.h"
#include "core/queue/queuejobs.h"
#include "core/queue/queuereader.h"

#include "support/media.h"
#include "support/testwindow.h"
#include "support/texts.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabWidget>
#include <QtTest>

using namespace qor;

Q_DECLARE_METATYPE(qor::QueueState)

namespace {

// The window with its queue kept in the test's folder and its word at the end recorded.
struct QueueWindow : TestWindow
{
    QueueWindow()
    {
        host().setQueueFile(temp.filePath("data/queue.json"));
        host().setNotifier([this](const QString &title, const QString &text) { notices << title + ": " + text; });
    }
    QueueHost &host() { return window->queue(); }
    QueueModel &model() { return host().model(); }
    QueueState state(int row) const { return window->queue().model().items().at(row).state; }
    // Waits until no item waits or is being read.
    bool settled(int timeoutMs = 60000)
    {
        return QTest::qWaitFor([this] {
            for (const QueueItem &item : model().items())
                if (item.state == QueueState::Waiting || item.state == QueueState::Reading)
                    return false;
            return true;
        }, timeoutMs);
    }
    void addFiles(const char *button, const QStringList &files)
    {
        dialogs.chooseMany(files);
        clickWithoutWaiting(button);
    }
    QStringList notices;
};

QString cutCopy(const QString &from, const QString &to)
{
    QFile source(from);
    QFile cut(to);
    if (!source.open(QIODevice::ReadOnly) || !cut.open(QIODevice::WriteOnly))
        return {};
    cut.write(source.read(source.size() / 2));
    return to;
}

} // namespace

class TestQueueWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void sixFilesThroughEveryJob();
    void noiseItemsAreReadAsFindTheNoiseReads();
    void orderByDraggingAndKeyboard();
    void pauseAndStop();
    void oneQuestionForExistingDestinations_data();
    void oneQuestionForExistingDestinations();

private:
    QString file(const QString &name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

void TestQueueWindow::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    qRegisterMetaType<QueueRunSummary>();
    QVERIFY(m_dir.isValid());
    QVERIFY(media::makeVideo(file("a.mp4"), "320x240", 2.0));
    QVERIFY(media::makeVideo(file("b.mp4"), "320x240", 1.5, 660));
    QVERIFY(media::makeVideo(file("c.mp4"), "320x240", 1.0, 880));
    QVERIFY(media::makeWatermark(file("logo.png"), 320, 240, QRect(10, 10, 60, 40), Qt::red));
    QVERIFY(!cutCopy(file("a.mp4"), file("cut.mp4")).isEmpty());
    // A voice with hiss under it and a pause of hiss alone before it; the same as an MP4's sound.
    const QString speech = file("speech.wav");
    QVERIFY(media::speak("say:A sentence, and after a pause, another one.", speech));
    QVERIFY(media::run("sox", {speech, "-r", "16000", "-c", "1", file("voiced.wav"), "pad", "1.5", "0.3"}));
    const QString length = QString::number(media::duration(file("voiced.wav")), 'f', 3);
    QVERIFY(media::run("sox", {"-R", "-n", "-r", "16000", "-c", "1", "-b", "16", file("hiss.wav"), "synth", length,
                               "whitenoise", "vol", "0.02"}));
    QVERIFY(media::run("sox", {"-m", "-v", "1", file("voiced.wav"), "-v", "1", file("hiss.wav"), file("talk.wav")}));
    QVERIFY(media::run("sox", {"-m", "-v", "0.5", file("voiced.wav"), "-v", "6", file("hiss.wav"), file("loud.wav")}));
    QVERIFY(media::run("ffmpeg", {"-nostdin", "-y", "-loglevel", "error", "-f", "lavfi", "-i",
                                  "testsrc2=size=320x240:rate=25:duration=" + length, "-i", file("talk.wav"), "-c:v",
                                  "libx264", "-preset", "ultrafast", "-c:a", "aac", "-shortest", file("lecture.mp4")}));
    // The voice over plucked notes all along: no stretch holds the noise alone.
    QVERIFY(media::run("ffmpeg", {"-nostdin", "-y", "-loglevel", "error", "-i", file("voiced.wav"), "-f", "lavfi", "-i",
                                  "aevalsrc=exprs='0.1*exp(-5*mod(t,1/3))*sin(2*PI*220*pow(2,mod(floor(t*3)*5,12)/12)*t)'"
                                  ":s=16000:d=" + length,
                                  "-filter_complex", "amix=inputs=2:normalize=0", "-c:a", "pcm_s16le",
                                  file("music.wav")}));
}

void TestQueueWindow::sixFilesThroughEveryJob()
{
    QueueWindow w;
    QTemporaryDir out;
    const QStringList sources{file("a.mp4"), file("b.mp4"), file("c.mp4"), file("cut.mp4"), file("talk.wav"),
                              file("lecture.mp4"), file("logo.png")};
    QMap<QString, QByteArray> hashes;
    for (const QString &source : sources)
        hashes.insert(source, media::fileHash(source));

    // 1: the watermark page's own fields; 2: a join of two clips; 3: a damaged file added with
    // "Add files..." (beside its source); 4, 5: two recordings added with "Add files..." into a folder.
    auto *pages = w.child<QTabWidget>("abas");
    pages->setCurrentWidget(w.child<QWidget>("abaWatermark"));
    w.setText("watVideo", file("a.mp4"));
    w.setText("watVideoSalvar", out.filePath("a_marked.mp4"));
    w.setText("watWatermark", file("logo.png"));
    w.clickWithoutWaiting("btWatermarkAddToQueue");
    pages->setCurrentWidget(w.child<QWidget>("abaJoin"));
    w.dialogs.chooseMany({file("b.mp4"), file("c.mp4")});
    w.clickWithoutWaiting("Button21");
    w.dialogs.choose(out.filePath("joined.mp4"));
    w.clickWithoutWaiting("btJoinAddToQueue");
    pages->setCurrentWidget(w.child<QWidget>("abaWatermark"));
    w.addFiles("btWatermarkAddFiles", {file("cut.mp4")});
    w.setText("queueOutputFolder", out.path());
    pages->setCurrentWidget(w.child<QWidget>("abaNoiseRemoval"));
    w.addFiles("btNoiseAddFiles", {file("talk.wav"), file("lecture.mp4")});
    // 6: the page's own recording with the stretch its fields hold.
    w.dialogs.choose(file("loud.wav"));
    w.clickWithoutWaiting("Button1");
    w.setText("videoDest", out.filePath("loud_clean.wav"));
    w.setText("tempoStartRuido", "00:00:00.2");
    w.setText("tempoEndRuido", "00:00:01.2");
    w.clickWithoutWaiting("btNoiseAddToQueue");
    QCOMPARE(w.model().rowCount(), 6);
    QVERIFY(w.settled());
    for (int row = 0; row < 6; ++row)
        QCOMPARE(w.state(row), QueueState::Ready);
    QTRY_VERIFY(QFile::exists(w.host().queueFile()));

    QSignalSpy ended(&w.host().runner(), &QueueRunner::finished);
    QStringList progress;
    connect(&w.host(), &QueueHost::progressTextChanged, this, [&](const QString &text) {
        if (!text.isEmpty() && (progress.isEmpty() || progress.last() != text))
            progress << text;
    });
    pages->setCurrentWidget(w.child<QWidget>("abaQueue"));
    w.clickWithoutWaiting("btStartQueue");
    QVERIFY(ended.wait(300000));
    QVERIFY(w.waitForJob());

    const QList<QueueItem> &items = w.model().items();
    QList<QueueState> states;
    for (const QueueItem &item : items)
        states << item.state;
    QCOMPARE(states, (QList<QueueState>{QueueState::Done, QueueState::Done, QueueState::Failed, QueueState::Done,
                                        QueueState::Done, QueueState::Done}));
    QCOMPARE(items.at(2).result,
             texts::tr("qor::PlainMessages",
                       "\"%1\" is damaged or was never finished (a recording cut off?). Try another copy of it.")
                 .arg("cut.mp4"));
    // Each result is whole: as long as what went in, with what it should hold.
    QCOMPARE(items.at(0).destination(), out.filePath("a_marked.mp4"));
    QVERIFY(qAbs(media::duration(out.filePath("a_marked.mp4")) - 2.0) < 0.2);
    QVERIFY(qAbs(media::duration(out.filePath("joined.mp4")) - 2.5) < 0.2);
    QCOMPARE(media::streamTypes(out.filePath("joined.mp4")), (QStringList{"video", "audio"}));
    QVERIFY(!QFile::exists(proposeWatermarkDestination(file("cut.mp4"))));
    const QString talkClean = out.filePath(QFileInfo(proposeNoiseDestination(file("talk.wav"), true)).fileName());
    const QString lectureClean =
        out.filePath(QFileInfo(proposeNoiseDestination(file("lecture.mp4"), false)).fileName());
    QCOMPARE(items.at(3).destination(), talkClean);
    QCOMPARE(items.at(4).destination(), lectureClean);
    QVERIFY(qAbs(media::duration(talkClean) - media::duration(file("talk.wav"))) < 0.1);
    QCOMPARE(media::streamTypes(lectureClean), (QStringList{"video", "audio"}));
    // The hiss of the pause is quieter in the cleaned recording.
    QVERIFY(media::rmsDb(talkClean, 0.3, 0.8) < media::rmsDb(file("talk.wav"), 0.3, 0.8) - 6);
    QVERIFY(qAbs(media::duration(out.filePath("loud_clean.wav")) - media::duration(file("loud.wav"))) < 0.1);
    for (const QString &source : sources)
        QCOMPARE(media::fileHash(source), hashes.value(source));

    // Progress went up item by item, and one word said how it ended.
    QVERIFY(progress.size() >= 6);
    int count = 0;
    for (const QString &text : progress) {
        const int shown = text.left(text.indexOf(QLatin1Char(' '))).toInt();
        QVERIFY2(shown >= count, qPrintable(progress.join(" | ")));
        count = shown;
    }
    QCOMPARE(progress.last(), QueueEstimate::describe({6, 6, 100, 0}));
    QCOMPARE(w.notices.size(), 1);
    QVERIFY(w.notices.first().contains(
        texts::tr("qor::QueueHost", "Done: %1. Failed: %2. Cancelled or passed over: %3.").arg(5).arg(1).arg(0)));
    QCOMPARE(w.window->windowTitle(), ApplicationTitle);
    // The status bar says it too, without the queue's buttons.
    const QString summary =
        texts::tr("qor::QueueHost", "Done: %1. Failed: %2. Cancelled or passed over: %3.").arg(5).arg(1).arg(0);
    QVERIFY(w.child<QueueStatusView>("queueStatus")->text().contains(summary));
    QVERIFY(!w.child<QPushButton>("btQueueStatusPause")->isVisible());

    // The failed item runs again once tried again, and fails again; the others stay done.
    w.host().model().retry(items.at(2).id);
    QVERIFY(w.settled());
    QCOMPARE(w.state(2), QueueState::Ready);
    // A done item opens its result.
    auto *view = w.child<QueueView>("queueList");
    view->selectId(items.at(0).id);
    w.clickWithoutWaiting("btQueueOpen");
    QCOMPARE(w.opened.last(), QUrl::fromLocalFile(out.filePath("a_marked.mp4")));
    w.clickWithoutWaiting("btQueueShowInFolder");
    QCOMPARE(w.opened.last(), QUrl::fromLocalFile(out.path()));
    // Emptied, the queue stores nothing.
    while (w.model().rowCount() > 0)
        QVERIFY(w.model().remove(w.model().items().first().id));
    QTRY_VERIFY(!QFile::exists(w.host().queueFile()));
}

void TestQueueWindow::noiseItemsAreReadAsFindTheNoiseReads()
{
    QueueWindow w;
    int mostAtOnce = 0;
    connect(&w.model(), &QueueModel::changed, this, [&] {
        int reading = 0;
        for (const QueueItem &item : w.model().items())
            reading += item.state == QueueState::Reading ? 1 : 0;
        mostAtOnce = qMax(mostAtOnce, reading);
    });
    const QStringList recordings{file("talk.wav"), file("loud.wav"), file("lecture.mp4"), file("music.wav")};
    w.child<QTabWidget>("abas")->setCurrentWidget(w.child<QWidget>("abaNoiseRemoval"));
    w.addFiles("btNoiseAddFiles", recordings);
    QVERIFY(w.settled());
    QCOMPARE(mostAtOnce, QueueReader::MostReadingsAtOnce);

    auto *strip = w.window->findChild<NoiseStrip *>("noiseStrip");
    for (int row = 0; row < recordings.size(); ++row) {
        const QueueItem item = w.model().items().at(row);
        // The page, on the same recording: "Find the noise".
        QSignalSpy read(strip->waveform(), &WaveformView::envelopeReady);
        w.dialogs.choose(recordings.at(row));
        w.clickWithoutWaiting("Button1");
        QVERIFY(read.wait(30000));
        QTRY_VERIFY(!strip->isFinding());
        w.setText("tempoStartRuido", "00:00:00");
        w.setText("tempoEndRuido", "00:00:01");
        w.clickWithoutWaiting("btFindNoise");
        QTRY_VERIFY(!strip->isFinding());
        QTRY_VERIFY(!strip->message().isEmpty());
        if (recordings.at(row) == file("music.wav")) {
            QCOMPARE(item.state, QueueState::NeedsYou);
            QCOMPARE(item.result, describeFoundNoise(std::nullopt));
            QCOMPARE(strip->message(), item.result);
            continue;
        }
        QCOMPARE(item.state, QueueState::Ready);
        QCOMPARE(formatFieldTime(item.reading.stretch->start), w.text("tempoStartRuido"));
        QCOMPARE(formatFieldTime(item.reading.stretch->end), w.text("tempoEndRuido"));
        QCOMPARE(item.result, strip->message());
        QCOMPARE(describeSuggestion(*item.reading.snrDb), w.child<QLabel>("lblSuggestedValue")->text());
        QVERIFY(item.mediaSeconds > 0);
    }

    // "Each file's suggestion": the value each item gets, or that it is left as it is.
    auto *choice = w.child<QComboBox>("cbQueueNoiseValue");
    choice->setCurrentIndex(choice->findData(int(QueueNoiseValue::Suggestion)));
    QCOMPARE(w.model().noiseValue(), QueueNoiseValue::Suggestion);
    const QueueItem talk = w.model().items().at(0);
    auto *view = w.child<QueueView>("queueList");
    view->selectId(talk.id);
    QCOMPARE(w.child<QLabel>("lblQueueItem")->text(), describeQueueItem(talk, QueueNoiseValue::Suggestion));

    // The item that needs the user opens on the noise page, its waveform there to mark.
    const QueueItem music = w.model().items().at(3);
    w.child<QTabWidget>("abas")->setCurrentWidget(w.child<QWidget>("abaQueue"));
    view->selectId(music.id);
    w.clickWithoutWaiting("btQueueMarkNoise");
    QCOMPARE(w.child<QTabWidget>("abas")->currentWidget()->objectName(), QStringLiteral("abaNoiseRemoval"));
    QCOMPARE(w.text("videoSrc"), file("music.wav"));
    QCOMPARE(strip->waveform()->source(), file("music.wav"));
    QTRY_COMPARE(strip->waveform()->state(), WaveformView::State::Ready);
    // Marked by hand and added again, it takes the item's place and becomes ready.
    w.setText("tempoStartRuido", "00:00:00.2");
    w.setText("tempoEndRuido", "00:00:00.9");
    w.clickWithoutWaiting("btNoiseAddToQueue");
    QCOMPARE(w.model().rowCount(), 4);
    QVERIFY(w.settled());
    const QueueItem marked = *w.model().item(music.id);
    QCOMPARE(marked.state, QueueState::Ready);
    QVERIFY(marked.reading.markedByHand);
    QCOMPARE(marked.reading.stretch->start, 0.2);
    QVERIFY(marked.reading.snrDb.has_value());
}

void TestQueueWindow::orderByDraggingAndKeyboard()
{
    QueueWindow w;
    w.child<QTabWidget>("abas")->setCurrentWidget(w.child<QWidget>("abaWatermark"));
    w.setText("watWatermark", file("logo.png"));
    w.addFiles("btWatermarkAddFiles", {file("a.mp4"), file("b.mp4"), file("c.mp4")});
    QCOMPARE(w.model().rowCount(), 3);
    // The same files again clash with the items there: nothing is added, one message says why.
    w.addFiles("btWatermarkAddFiles", {file("a.mp4"), file("b.mp4")});
    QCOMPARE(w.model().rowCount(), 3);
    QTRY_COMPARE(w.watcher.boxes.size(), 1);
    QCOMPARE(w.watcher.boxes.first().text.count(QLatin1Char('\n')), 1);

    w.child<QTabWidget>("abas")->setCurrentWidget(w.child<QWidget>("abaQueue"));
    auto *view = w.child<QueueView>("queueList");
    const auto order = [&w] {
        QStringList names;
        for (const QueueItem &item : w.model().items())
            names << item.displayName();
        return names.join(' ');
    };
    view->setFocus();
    view->selectId(w.model().items().first().id);
    QTest::keyClick(view, Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(order(), QStringLiteral("b.mp4 a.mp4 c.mp4"));
    QTest::keyClick(view, Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(order(), QStringLiteral("b.mp4 c.mp4 a.mp4"));
    QCOMPARE(view->selectedId(), w.model().items().at(2).id); // it stays selected
    w.clickWithoutWaiting("btQueueUp");
    QCOMPARE(order(), QStringLiteral("b.mp4 a.mp4 c.mp4"));

    // Dragged onto the first row, the last item goes first; the view removes nothing itself.
    std::unique_ptr<QMimeData> mime(w.model().mimeData({w.model().index(2, 0)}));
    const QPoint firstRow = view->visualRect(w.model().index(0, 0)).center();
    QDragEnterEvent enter(firstRow, Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(firstRow, Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &drop);
    QCOMPARE(order(), QStringLiteral("c.mp4 b.mp4 a.mp4"));
    QCOMPARE(w.model().rowCount(), 3);

    QTest::keyClick(view, Qt::Key_Delete);
    QCOMPARE(order(), QStringLiteral("b.mp4 a.mp4"));
    // The queue is kept in its new order.
    const auto stored = [&w] {
        QStringList names;
        for (const QueueItem &item : loadQueue(w.host().queueFile()).items)
            names << item.displayName();
        return names.join(' ');
    };
    QTRY_COMPARE(stored(), order());
}

// "Pause" lets the running item end; "Stop" cancels it, leaving its destination unwritten. Both
// are in the status bar, within reach while the console keeps the pages disabled.
void TestQueueWindow::pauseAndStop()
{
    QueueWindow w;
    QTemporaryDir out;
    w.setText("queueOutputFolder", out.path());
    w.setText("watWatermark", file("logo.png"));
    w.addFiles("btWatermarkAddFiles", {file("a.mp4"), file("b.mp4"), file("c.mp4")});
    QVERIFY(w.settled());
    QSignalSpy ended(&w.host().runner(), &QueueRunner::finished);
    QSignalSpy started(&w.host().runner(), &QueueRunner::itemStarted);
    w.clickWithoutWaiting("btStartQueue");
    QVERIFY(started.count() == 1 || started.wait(30000)); // the first item starts at once
    auto *status = w.child<QueueStatusView>("queueStatus");
    QVERIFY(status->isVisible());
    QVERIFY(w.window->windowTitle().startsWith(status->text()));
    w.clickWithoutWaiting("btQueueStatusPause");
    QVERIFY(ended.wait(60000));
    QVERIFY(w.waitForJob());
    QCOMPARE(started.count(), 1);
    QCOMPARE(w.state(0), QueueState::Done);
    QCOMPARE(w.state(1), QueueState::Ready);
    QCOMPARE(w.state(2), QueueState::Ready);
    QVERIFY(ended.last().first().value<QueueRunSummary>().stopped);
    QVERIFY(!w.child<QPushButton>("btQueueStatusStop")->isVisible());

    w.clickWithoutWaiting("btStartQueue");
    QVERIFY(started.count() == 2 || started.wait(30000)); // the first item starts at once
    QCOMPARE(w.state(1), QueueState::Running);
    w.clickWithoutWaiting("btQueueStatusStop");
    QVERIFY(ended.wait(60000));
    QVERIFY(w.waitForJob());
    QCOMPARE(w.state(1), QueueState::Cancelled);
    QCOMPARE(w.state(2), QueueState::Ready);
    const QString second = w.model().items().at(1).destination();
    QVERIFY(!QFile::exists(second));
    QCOMPARE(QDir(out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QFileInfo(w.model().items().at(0).destination()).fileName()});
    QCOMPARE(w.notices.size(), 2);
}

void TestQueueWindow::oneQuestionForExistingDestinations_data()
{
    QTest::addColumn<int>("answer"); // an ExistingDestinations
    QTest::addColumn<QList<QueueState>>("states");
    QTest::newRow("replace all") << int(ExistingDestinations::ReplaceAll)
                                 << QList<QueueState>{QueueState::Done, QueueState::Done, QueueState::Done};
    QTest::newRow("skip those") << int(ExistingDestinations::Skip)
                                << QList<QueueState>{QueueState::Cancelled, QueueState::Done, QueueState::Cancelled};
    QTest::newRow("ask each time: yes, no") << int(ExistingDestinations::AskEach)
                                            << QList<QueueState>{QueueState::Done, QueueState::Done,
                                                                 QueueState::Cancelled};
}

void TestQueueWindow::oneQuestionForExistingDestinations()
{
    QFETCH(int, answer);
    QFETCH(QList<QueueState>, states);
    QueueWindow w;
    QTemporaryDir out;
    QFile::copy(file("c.mp4"), out.filePath("a_watermark.mp4"));
    QFile::copy(file("c.mp4"), out.filePath("c_watermark.mp4"));
    const QByteArray before = media::fileHash(out.filePath("c_watermark.mp4"));
    QStringList asked;
    w.host().setExistingQuestion([&](const QStringList &existing) {
        asked << existing;
        return std::optional(ExistingDestinations(answer));
    });
    QStringList replaceQuestions;
    int replies = 0;
    w.window->jobs().setConfirmation([&](const QString &question) {
        replaceQuestions << question;
        return replies++ == 0;
    });
    w.setText("queueOutputFolder", out.path());
    w.setText("watWatermark", file("logo.png"));
    w.addFiles("btWatermarkAddFiles", {file("a.mp4"), file("b.mp4"), file("c.mp4")});
    QVERIFY(w.settled());
    QSignalSpy ended(&w.host().runner(), &QueueRunner::finished);
    w.clickWithoutWaiting("btStartQueue");
    QVERIFY(ended.wait(120000));
    QVERIFY(w.waitForJob());
    QCOMPARE(asked, (QStringList{out.filePath("a_watermark.mp4"), out.filePath("c_watermark.mp4")}));
    for (int row = 0; row < 3; ++row)
        QCOMPARE(w.state(row), states.at(row));
    QCOMPARE(replaceQuestions.size(), answer == int(ExistingDestinations::AskEach) ? 2 : 0);
    // A destination passed over is as it was.
    QCOMPARE(media::fileHash(out.filePath("c_watermark.mp4")) == before, states.at(2) == QueueState::Cancelled);
}

QTEST_MAIN(TestQueueWindow)
#include "tst_queuewindow.moc"
