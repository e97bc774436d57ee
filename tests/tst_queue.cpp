// The queue's logic without a window: which state an item may go to, which items clash, the
// stored queue and how the next run takes it up, the removal value each noise item gets, and the
// whole queue's time left against a clock the test turns.
#include "core/jobs/pendingresult.h"
#include "core/jobs/chosencleaner.h"
#include "core/noise/removalsuggestion.h"
#include "core/program/ownedfolders.h"
#include "core/queue/queueadd.h"
#include "core/queue/queueclash.h"
#include "core/queue/queueestimate.h"
#include "core/queue/queuefile.h"
#include "core/queue/queuejobs.h"
#include "core/queue/queuemodel.h"
#include "core/process/ffmpegprogress.h"

#include "support/platform.h"
#include "support/texts.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace qor;

// Exercises the queue from single state changes up to a whole run's time estimate, with plain
// items instead of a window or real media. Two helpers make items through the same functions that
// turn a page's request into queue items; the tests then set the states, readings and lengths they
// need. Items pass through QueueModel where its rules are under test, and go straight into a
// StoredQueue or the estimate elsewhere, with ids set by hand. The metatypes declared here let
// states and optional values travel through the test tables.
Q_DECLARE_METATYPE(qor::QueueState)
Q_DECLARE_METATYPE(std::optional<double>)

namespace {

// The paths need not exist, since the tests using this never run the job. A length of 0 stands for
// unknown, which the time estimate treats specially.
QueueItem watermarkItem(const QString &source, const QString &destination, double seconds = 0)
{
    QueueItem item = watermarkQueueItem({source, QStringLiteral("/pictures/logo.png"), destination, {}, {}});
    item.mediaSeconds = seconds;
    return item;
}

// Gives a noise item that looks as if its recording had already been read: the stretch runs from
// 1.25 to 2.5 s and the voice-to-noise figure is the caller's. With std::nullopt there is no
// figure, hence nothing to base a suggestion on.
QueueItem noiseItem(const QString &source, std::optional<double> snrDb, const QString &pageValue = "0.21")
{
    NoiseRemovalRequest request;
    request.source = source;
    // The true marks the source as sound only, which decides the kind of destination proposed.
    request.destination = proposeNoiseDestination(source, true);
    request.removalValue = pageValue;
    // One source and an empty folder give exactly one item, so first() has something to return.
    QueueItem item = noiseQueueItems(request, {source}, {}).first();
    item.reading.stretch = NoiseStretch{1.25, 2.5};
    item.reading.snrDb = snrDb;
    return item;
}

} // namespace

class TestQueue : public QObject
{
    Q_OBJECT
private slots:
    void stateChanges_data();
    void stateChanges();
    void clashingItemsAreRefused_data();
    void clashingItemsAreRefused();
    void itemsMoveAndRetry();
    void storedQueueKeepsEverything();
    void emptyQueueStoresNothing();
    void nextRunTakesUpTheQueue();
    void noiseValueForEachItem_data();
    void noiseValueForEachItem();
    void addedFilesGetThePagesDestinations();
    void timeLeftOnKnownLengths();
};

// Each row is one step between two states and whether it is allowed. In this table Ready is the
// one state that leads to Running, so an item has to be prepared before it can run.
void TestQueue::stateChanges_data()
{
    QTest::addColumn<QueueState>("from");
    QTest::addColumn<QueueState>("to");
    QTest::addColumn<bool>("allowed");
    using S = QueueState;
    QTest::newRow("waiting is read") << S::Waiting << S::Reading << true;
    QTest::newRow("waiting needs no reading") << S::Waiting << S::Ready << true;
    QTest::newRow("reading finds the stretch") << S::Reading << S::Ready << true;
    QTest::newRow("reading finds none") << S::Reading << S::NeedsYou << true;
    QTest::newRow("reading cannot read") << S::Reading << S::Failed << true;
    // Once the user has marked a stretch the item is Ready; the next row shows that it cannot skip
    // that step and run directly.
    QTest::newRow("needs you, marked") << S::NeedsYou << S::Ready << true;
    QTest::newRow("needs you does not run") << S::NeedsYou << S::Running << false;
    QTest::newRow("waiting does not run") << S::Waiting << S::Running << false;
    QTest::newRow("ready runs") << S::Ready << S::Running << true;
    QTest::newRow("ready passed over") << S::Ready << S::Cancelled << true;
    QTest::newRow("running done") << S::Running << S::Done << true;
    QTest::newRow("running failed") << S::Running << S::Failed << true;
    QTest::newRow("running cancelled") << S::Running << S::Cancelled << true;
    // Running may fall back to Waiting, so that work cut short by the program's end is queued
    // again instead of being lost.
    QTest::newRow("running when the program stopped") << S::Running << S::Waiting << true;
    QTest::newRow("failed tried again") << S::Failed << S::Waiting << true;
    QTest::newRow("cancelled tried again") << S::Cancelled << S::Waiting << true;
    // Failed and Cancelled lead back to Waiting, but Done does not, so a finished result is not
    // made a second time by accident.
    QTest::newRow("done stays done") << S::Done << S::Waiting << false;
    QTest::newRow("done is not run again") << S::Done << S::Running << false;
}

void TestQueue::stateChanges()
{
    QFETCH(QueueState, from);
    QFETCH(QueueState, to);
    QFETCH(bool, allowed);
    QCOMPARE(queueStateMayChange(from, to), allowed);
}

void TestQueue::clashingItemsAreRefused_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("destination");
    QTest::addColumn<bool>("refused");
    // The queue holds /videos/a.mp4 -> /videos/a_watermark.mp4.
    QTest::newRow("another file") << "/videos/b.mp4" << "/videos/b_watermark.mp4" << false;
    QTest::newRow("the same destination") << "/videos/b.mp4" << "/videos/a_watermark.mp4" << true;
    // The path resolves to /videos/a_watermark.mp4, so comparing the raw strings would miss the
    // clash.
    QTest::newRow("the same destination by another name") << "/videos/b.mp4" << "/videos/./x/../a_watermark.mp4"
                                                          << true;
    // Running this item would replace a file that the queued item still has to read.
    QTest::newRow("writes over the other's source") << "/videos/b.mp4" << "/videos/a.mp4" << true;
    // The source here is a file the queued item has yet to write, so what this item would read
    // depends on which of the two runs first.
    QTest::newRow("reads the other's destination") << "/videos/a_watermark.mp4" << "/videos/c.mp4" << true;
}

void TestQueue::clashingItemsAreRefused()
{
    QFETCH(QString, source);
    QFETCH(QString, destination);
    QFETCH(bool, refused);
    QueueModel model;
    // add() answers with an empty string when it takes the item, and with the reason when it
    // refuses it.
    QVERIFY(model.add(watermarkItem("/videos/a.mp4", "/videos/a_watermark.mp4")).isEmpty());
    const QString reason = model.add(watermarkItem(source, destination));
    QCOMPARE(!reason.isEmpty(), refused);
    // A refusal must leave the model as it was, with just the first item.
    QCOMPARE(model.rowCount(), refused ? 1 : 2);
    // A finished item's result is made: a new item may write it again.
    QVERIFY(model.setState(model.items().first().id, QueueState::Ready));
    // The item is walked through Ready and Running because setState() refuses a jump that the
    // state rules do not allow, such as Waiting to Done.
    QVERIFY(model.setState(model.items().first().id, QueueState::Running));
    QVERIFY(model.setState(model.items().first().id, QueueState::Done));
    // The literal comparison picks the row that spells the queued destination exactly; that add
    // was refused above and must now go through.
    if (destination == QLatin1String("/videos/a_watermark.mp4"))
        QVERIFY(model.add(watermarkItem(source, destination)).isEmpty());
}

void TestQueue::itemsMoveAndRetry()
{
    QueueModel model;
    for (const char *name : {"a", "b", "c"})
        QVERIFY(model.add(watermarkItem(QStringLiteral("/v/%1.mp4").arg(name), QStringLiteral("/v/%1_w.mp4").arg(name)))
                    .isEmpty());
    // The spy is set up after the three adds, so its count covers only the moves that follow.
    QSignalSpy changed(&model, &QueueModel::changed);
    const auto order = [&model] {
        QStringList names;
        for (const QueueItem &item : model.items())
            names << item.displayName();
        return names.join(' ');
    };
    // The second number is the row the item ends up in: a goes from row 0 to row 2, and b and c
    // each move up one.
    QVERIFY(model.move(0, 2));
    QCOMPARE(order(), QStringLiteral("b.mp4 c.mp4 a.mp4"));
    QVERIFY(model.move(2, 1));
    QCOMPARE(order(), QStringLiteral("b.mp4 a.mp4 c.mp4"));
    // With three rows the last valid target is 2. The refused move must not signal a change
    // either, which is why the count below stays at 2.
    QVERIFY(!model.move(0, 3));
    QCOMPARE(changed.count(), 2);

    // After the two moves the order is b, a, c, so row 1 holds a. The id is kept because it stays
    // with the item whatever row it is in.
    const quint64 a = model.items().at(1).id;
    QVERIFY(!model.retry(a)); // only a failed or cancelled item
    QVERIFY(model.setState(a, QueueState::Ready));
    QVERIFY(model.setState(a, QueueState::Running));
    QVERIFY(!model.remove(a)); // a running item is cancelled first
    // The third argument becomes the item's result text. Retrying has to clear it, or a waiting
    // item would still show the old failure.
    QVERIFY(model.setState(a, QueueState::Failed, "it broke"));
    QVERIFY(model.retry(a));
    QCOMPARE(model.item(a)->state, QueueState::Waiting);
    QVERIFY(model.item(a)->result.isEmpty());
    QVERIFY(model.remove(a));
    QCOMPARE(order(), QStringLiteral("b.mp4 c.mp4"));
}

// Saves one item of each kind with distinctive values and reads the file back. A new field that
// must survive a restart needs a value set here and a check after loading, or its loss would go
// unnoticed.
void TestQueue::storedQueueKeepsEverything()
{
    QTemporaryDir dir;
    StoredQueue queue;
    queue.noiseValue = QueueNoiseValue::Suggestion;
    QueueItem watermark = watermarkItem("/v/a.mp4", "/v/a_w.mp4", 12.5);
    // These items do not pass through the model, so their ids are set by hand. The gaps, 4 then 9,
    // would show up if loading numbered the items afresh.
    watermark.id = 4;
    watermark.watermark.settings = {true, "slow", true, "640x360", "23"};
    watermark.watermark.placement.position = WatermarkPlacement::Position::BottomRight;
    watermark.watermark.placement.opacityPercent = 40;
    watermark.state = QueueState::Done;
    watermark.result = "Done!";
    watermark.spentSeconds = 3;
    JoinRequest join{{"/v/1.mp4", "/v/2.mp4"}, "/v/joined.mp4", "/v/logo.png", {}, true, {}};
    QueueItem joined = joinQueueItem(join);
    joined.id = 9;
    joined.state = QueueState::Ready;
    QueueItem noise = noiseItem("/s/talk.wav", 12.0);
    noise.id = 10;
    noise.state = QueueState::NeedsYou;
    // The readings are set by hand as well: measuring them again after a restart would mean going
    // through the recording once more.
    noise.reading.pausesDb = -52;
    noise.reading.steadiness = NoiseSteadiness::Bursts;
    noise.reading.lowShareDb = 13.6;
    noise.noise.keepPicture = true;
    noise.noise.cleaner = Cleaner::Spectral;
    queue.items = {watermark, joined, noise};

    // The data folder does not exist yet, so saving has to create it.
    const QString path = dir.filePath("data/queue.json");
    QVERIFY(saveQueue(path, queue));
    // Hidden files are listed too, so a temporary file left behind by saving would make this fail.
    QCOMPARE(QDir(dir.filePath("data")).entryList(QDir::Files | QDir::Hidden), QStringList{"queue.json"});
    const StoredQueue loaded = loadQueue(path);
    QCOMPARE(loaded.noiseValue, QueueNoiseValue::Suggestion);
    QCOMPARE(loaded.items.size(), 3);
    const QueueItem &w = loaded.items.at(0);
    QCOMPARE(w.id, quint64(4));
    QCOMPARE(w.state, QueueState::Done);
    QCOMPARE(w.result, QStringLiteral("Done!"));
    QCOMPARE(w.mediaSeconds, 12.5);
    QCOMPARE(w.watermark.settings.preset, QStringLiteral("slow"));
    QCOMPARE(w.watermark.settings.resolution, QStringLiteral("640x360"));
    QVERIFY(w.watermark.settings.forceLibx264 && w.watermark.settings.resize);
    QCOMPARE(w.watermark.placement, watermark.watermark.placement);
    const QueueItem &j = loaded.items.at(1);
    QCOMPARE(j.join.videos, join.videos);
    QCOMPARE(j.join.watermarkImage, join.watermarkImage);
    QVERIFY(j.join.keepOriginalQuality);
    const QueueItem &n = loaded.items.at(2);
    QCOMPARE(n.state, QueueState::NeedsYou);
    QCOMPARE(n.noise.destination, noise.noise.destination);
    QVERIFY(n.noise.keepPicture && n.noise.audio);
    QCOMPARE(n.noise.cleaner, Cleaner::Spectral);
    // The optional stretch is opened without a check; if loading dropped it, this line would be
    // undefined behaviour, not a neat failure.
    QCOMPARE(n.reading.stretch->start, 1.25);
    QCOMPARE(n.reading.stretch->end, 2.5);
    QCOMPARE(*n.reading.snrDb, 12.0);
    QCOMPARE(*n.reading.pausesDb, -52.0);
    // What the suggestion goes on, so that it is the page's after a restart too.
    QCOMPARE(n.reading.steadiness, NoiseSteadiness::Bursts);
    QCOMPARE(n.reading.lowShareDb, 13.6);
    // Something that is not a queue is none.
    QVERIFY(queueFromJson("{\"version\": 99, \"items\": [{}]}").items.isEmpty());
    // Text that cannot be parsed gives an empty queue as well, so the caller needs no separate
    // error path.
    QVERIFY(queueFromJson("not json").items.isEmpty());
}

void TestQueue::emptyQueueStoresNothing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("queue.json");
    QueueModel model;
    // Every change is written at once, so the file follows the model. The QVERIFY inside leaves
    // only the lambda when it fails; the test is still marked as failed, but carries on.
    QObject::connect(&model, &QueueModel::changed,
                     [&] { QVERIFY(saveQueue(path, {model.items(), model.noiseValue()})); });
    QVERIFY(model.add(watermarkItem("/v/a.mp4", "/v/a_w.mp4")).isEmpty());
    QVERIFY(QFile::exists(path));
    // Removing the last item saves an empty queue, and that must delete the file instead of
    // writing an empty list.
    QVERIFY(model.remove(model.items().first().id));
    QVERIFY(!QFile::exists(path));
    // Nothing may remain in the folder, hidden files included.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{});
}

void TestQueue::nextRunTakesUpTheQueue()
{
    QTemporaryDir dir;
    // The run that stopped left its unfinished result in a hidden folder beside the destination,
    // marked with its process id; the user's own hidden folder stays.
    QProcess gone;
    // A real process is started and ended, so that its id belonged to a program that is now gone.
    // An invented number might belong to something running.
    gone.start(FAKETOOL_PATH, {"sleep", "60000"}); // a program on every system
    QVERIFY(gone.waitForStarted());
    // The id must be read before the kill, because QProcess gives 0 once the process has ended.
    const qint64 gonePid = gone.processId();
    gone.kill();
    // Waiting makes sure the process has ended before its id is used as that of a dead owner.
    QVERIFY(gone.waitForFinished());
    // The folder's name has the prefix of the program's own result folders, and the half-made file
    // in it is named after the second item's destination.
    const QString pending = dir.filePath(ResultFolderPrefix + "Ab12Cd");
    QVERIFY(QDir().mkpath(pending));
    QFile half(pending + "/b_w.mp4");
    QVERIFY(half.open(QIODevice::WriteOnly) && half.write("half a video") > 0);
    half.close();
    // The owner file holds the process id as text with a line break. It is closed before the queue
    // is taken up, so that the number is on disk and not still in a buffer.
    QFile owner(ownerFileInside(pending));
    QVERIFY(owner.open(QIODevice::WriteOnly) && owner.write(QByteArray::number(gonePid) + '\n') > 0);
    owner.close();
    // This folder is hidden too but has neither the prefix nor an owner file, so the clean-up must
    // pass it by.
    QVERIFY(QDir().mkpath(dir.filePath(".mine")));

    StoredQueue queue;
    QueueItem done = watermarkItem(dir.filePath("a.mp4"), dir.filePath("a_w.mp4"));
    done.id = 1;
    done.state = QueueState::Done;
    done.result = "Done!";
    QueueItem running = watermarkItem(dir.filePath("b.mp4"), dir.filePath("b_w.mp4"));
    running.id = 2;
    running.state = QueueState::Running;
    running.progress = 0.4;
    QueueItem reading = noiseItem(dir.filePath("c.wav"), std::nullopt);
    reading.id = 3;
    reading.state = QueueState::Reading;
    queue.items = {done, running, reading};

    // Only the queue is handed over, so the leftover folder has to be found from the items'
    // destinations. Running at 0.4 goes back to Waiting at 0, Reading goes back to Waiting, and
    // Done keeps its state and result.
    const StoredQueue takenUp = takeUpStoredQueue(queue);
    QCOMPARE(takenUp.items.at(0).state, QueueState::Done);
    QCOMPARE(takenUp.items.at(0).result, QStringLiteral("Done!"));
    QCOMPARE(takenUp.items.at(1).state, QueueState::Waiting);
    QCOMPARE(takenUp.items.at(1).progress, 0.0);
    QCOMPARE(takenUp.items.at(2).state, QueueState::Waiting);
    QVERIFY(!QFileInfo::exists(pending));
    QVERIFY(QFileInfo::exists(dir.filePath(".mine")));
}

void TestQueue::noiseValueForEachItem_data()
{
    QTest::addColumn<std::optional<double>>("snrDb");
    // The choice is stored as an int, so its enum needs no metatype declaration; the test turns it
    // back.
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("value"); // empty: not cleaned

    // The expected number comes from the suggestion function itself, so the table checks that the
    // value is passed on and not what the formula gives. It must return a value for the figures
    // used here, 8 and 25.
    const auto suggested = [](double snr) { return QString::number(*suggestedRemovalValue(snr)); };
    QTest::newRow("the page's value") << std::optional(8.0) << int(QueueNoiseValue::PageValue) << "0.21";
    QTest::newRow("the suggestion") << std::optional(8.0) << int(QueueNoiseValue::Suggestion) << suggested(8.0);
    // Without a measured figure the choice of the suggestion falls back to the page's 0.21.
    QTest::newRow("no suggestion known") << std::optional<double>() << int(QueueNoiseValue::Suggestion) << "0.21";
    // A voice far above its noise: the suggestion is the spectral cleaner, which the job then runs.
    QTest::newRow("a clean recording, page value") << std::optional(25.0) << int(QueueNoiseValue::PageValue)
                                                   << "0.21";
    QTest::newRow("a clean recording") << std::optional(25.0) << int(QueueNoiseValue::Suggestion) << suggested(25.0);
}

void TestQueue::noiseValueForEachItem()
{
    QFETCH(std::optional<double>, snrDb);
    QFETCH(int, choice);
    QFETCH(QString, value);
    const QueueItem item = noiseItem("/s/talk.wav", snrDb);
    // The optional request tells whether the item is to be cleaned at all, and makeQueueJob() must
    // agree with it: a request means a job, no request means a null pointer.
    const auto request = queueNoiseRequest(item, QueueNoiseValue(choice));
    QCOMPARE(request.has_value(), !value.isEmpty());
    const JobTools tools;
    QCOMPARE(makeQueueJob(item, QueueNoiseValue(choice), tools) != nullptr, !value.isEmpty());
    if (!request) {
        QCOMPARE(queueNotRunReason(item, QueueNoiseValue(choice)),
                 texts::tr("qor::Queue", "Not cleaned: the suggestion for this recording is to leave it as it is."));
        return;
    }
    QCOMPARE(request->removalValue, value);
    // The suggestion's own cleaner runs with its value; the page's value runs with the page's cleaner.
    const bool suggestion = QueueNoiseValue(choice) == QueueNoiseValue::Suggestion && snrDb;
    // A suggestion counts only when it was chosen and a figure is known. With the suggestion
    // chosen but no figure, the cleaner is the page's noise profile, just as the value is the
    // page's.
    QCOMPARE(cleanerToRun(*request), suggestion ? *suggestCleaning(*snrDb).cleaner : Cleaner::NoiseProfile);
    QCOMPARE(removalValueToRun(*request), value);
    // The stretch found goes into the job as the fields would hold it.
    QCOMPARE(request->noiseStart, formatFieldTime(1.25));
    // The item holds the stretch as numbers and the request as text, so 2.5 has to come out in the
    // format of the time fields.
    QCOMPARE(request->noiseEnd, formatFieldTime(2.5));
}

void TestQueue::addedFilesGetThePagesDestinations()
{
    NoiseRemovalRequest page;
    page.source = "/rec/page.wav";
    page.destination = "/rec/page_QorNR.wav";
    page.removalValue = "0.3";
    // This level is set on purpose, to show further down that it is not copied to the added files.
    page.pausesDb = -50;
    // An empty folder argument puts each result beside its own source, not beside the page's
    // recording.
    const QList<QueueItem> beside = noiseQueueItems(page, {"/rec/a.mp3", "/rec/b.mov"}, {});
    QCOMPARE(beside.at(0).noise.destination, platform::onCurrentDrive(proposeNoiseDestination("/rec/a.mp3", true)));
    QCOMPARE(beside.at(1).noise.destination, platform::onCurrentDrive(proposeNoiseDestination("/rec/b.mov", false)));
    // Whether an item is sound only is decided per file: the page's source is a .wav, yet the .mov
    // is not marked as audio.
    QVERIFY(beside.at(0).noise.audio && !beside.at(1).noise.audio);
    QCOMPARE(beside.at(0).noise.removalValue, QStringLiteral("0.3"));
    QVERIFY(!beside.at(0).noise.pausesDb); // the page's recording's level is not this one's
    QVERIFY(beside.at(0).needsReading());
    // With a folder given, the proposed file name stays the same and only its folder is replaced
    // by /out.
    const QList<QueueItem> inFolder = noiseQueueItems(page, {"/rec/a.mp3"}, "/out");
    QCOMPARE(inFolder.at(0).noise.destination,
             QDir(platform::onCurrentDrive("/out")).filePath(QFileInfo(proposeNoiseDestination("/rec/a.mp3", true)).fileName()));
    const QList<QueueItem> marked =
        watermarkQueueItems({"/v/x.mp4", "/p/logo.png", "/v/x_w.mp4", {}, {}}, {"/v/y.mkv"}, "/out");
    QCOMPARE(marked.at(0).watermark.destination,
             QDir(platform::onCurrentDrive("/out")).filePath(QFileInfo(proposeWatermarkDestination("/v/y.mkv")).fileName()));
    QCOMPARE(marked.at(0).watermark.image, QStringLiteral("/p/logo.png"));
    // The page's own recording keeps the stretch its fields hold.
    page.noiseStart = "00:00:02";
    page.noiseEnd = "00:00:03.5";
    // The two typed times become numbers, 2.0 and 3.5, and the item is flagged as marked by hand,
    // unlike the added files, which still need reading.
    const QueueItem own = noiseQueueItem(page);
    QVERIFY(own.reading.markedByHand);
    QCOMPARE(own.reading.stretch->start, 2.0);
    QCOMPARE(own.reading.stretch->end, 3.5);
}

void TestQueue::timeLeftOnKnownLengths()
{
    qint64 now = 1000;
    // The estimate asks this function for the time in milliseconds. It refers to the local
    // variable, so adding to now moves the clock with no real waiting.
    QueueEstimate estimate([&now] { return now; });
    QList<QueueItem> items;
    // The lengths add up to 100 s, so media seconds can be read directly as percent.
    for (const double seconds : {10.0, 20.0, 30.0, 40.0}) {
        QueueItem item = watermarkItem("/v/a.mp4", "/v/a_w.mp4", seconds);
        item.id = quint64(items.size() + 1);
        item.state = QueueState::Ready;
        items << item;
    }
    // Expected figures go through the same describe() as the real ones, so these comparisons test
    // the numbers and not the wording.
    const auto text = [](int count, int total, int percent, std::optional<int> left) {
        return QueueEstimate::describe({count, total, percent, left});
    };
    // Nothing run yet: no pace, no time.
    QCOMPARE(QueueEstimate::describe(estimate.figures(items)), text(0, 4, 0, std::nullopt));

    // The first item runs; a quarter of it in 1 s: until an item is done its own pace stands in.
    estimate.started(1);
    items[0].state = QueueState::Running;
    items[0].progress = 0.25;
    // The running item already counts as the first of four, and 2.5 % is shown as 2.
    now += 1000;
    // 2.5 of 100 media seconds; 97.5 left at 2.5 a second.
    QCOMPARE(QueueEstimate::describe(estimate.figures(items)), text(1, 4, 2, 39));

    // Done after 5 s: 10 media seconds in 5, two a second from now on.
    now += 4000;
    // The clock has moved 1 s and then 4 s since started(1), so ended() returns 5 seconds, not
    // milliseconds.
    items[0].spentSeconds = estimate.ended(1);
    QCOMPARE(items[0].spentSeconds, 5.0);
    items[0].state = QueueState::Done;
    estimate.started(2);
    items[1].state = QueueState::Running;
    items[1].progress = 0.5;
    // Half of the second item's 20 s was done in 5 s, which is again two a second, so the 80 s
    // ahead take 40.
    now += 5000;
    // 10 + 10 of 100 behind; 10 + 30 + 40 ahead at 2 a second.
    QCOMPARE(QueueEstimate::describe(estimate.figures(items)), text(2, 4, 20, 40));
    // The wording itself is checked once, with the arguments in the order count, total, percent
    // and time left.
    QCOMPARE(QueueEstimate::describe(estimate.figures(items)),
             texts::tr("qor::Queue", "%1 of %2 \u00b7 %3 % \u00b7 %4 left")
                 .arg(2)
                 .arg(4)
                 .arg(20)
                 .arg(QStringLiteral("0:40")));

    // A failed item counts as run, and its time says nothing of the pace; an item whose length is
    // unknown weighs as the others on average (30 s here).
    items[1].state = QueueState::Failed;
    // A length of 0 means unknown. The known ones, 10, 20 and 40, average 23.3, so the whole is
    // 93.3: 30 behind is 32.1 %, and 63.3 ahead at two a second is 31.7 s, given as 32. The pace
    // still comes from the first item alone.
    items[2].mediaSeconds = 0;
    const QueueEstimate::Figures figures = estimate.figures(items);
    QCOMPARE(figures.count, 2);
    // Behind: 10 + 20 of 10 + 20 + 23.3 + 40; ahead: 23.3 + 40 at 2 a second.
    QCOMPARE(figures.percent, 32);
    QCOMPARE(*figures.secondsLeft, 32);
}

// Only a QCoreApplication is created, so this test runs without a display.
QTEST_GUILESS_MAIN(TestQueue)
#include "tst_queue.moc"
