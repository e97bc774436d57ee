// A batch's destinations: each source's named as the page proposes it, in its own folder or an
// output folder, and the clashes refused before anything runs (two items writing one file, an
// item writing over another's source), whatever way the names are written.
#include "core/batch/batchdestinations.h"
#include "core/jobs/noiseremovaljob.h"
#include "core/jobs/watermarkjob.h"
#include "support/platform.h"

#include <QDir>
#include <QtTest>

using namespace qor;

class TestBatchDestinations : public QObject
{
    Q_OBJECT
private slots:
    void named_data();
    void named();
    void typedDestinations();
};

// Clashes written as "item=other" (same destination) or "item>other" (over other's source).
static QStringList clashCodes(const QList<BatchClash> &clashes)
{
    QStringList codes;
    for (const BatchClash &clash : clashes) {
        const QChar mark = clash.kind == BatchClash::Kind::SameDestination ? QLatin1Char('=') : QLatin1Char('>');
        codes << QString::number(clash.item) + mark + QString::number(clash.other);
    }
    return codes;
}

void TestBatchDestinations::named_data()
{
    QTest::addColumn<QString>("job");
    QTest::addColumn<QStringList>("sources");
    QTest::addColumn<QString>("outputFolder");
    QTest::addColumn<QStringList>("destinations");
    QTest::addColumn<QStringList>("clashes");

    const QString here = QDir::currentPath();
    QTest::newRow("each beside its source") << "noise" << QStringList{"/rec/a.mp4", "/talks/a.mp4", "/rec/b.wav"}
                                            << ""
                                            << QStringList{"/rec/a_QorNR.mp4", "/talks/a_QorNR.mp4",
                                                           "/rec/b_QorNR.wav"}
                                            << QStringList{};
    QTest::newRow("one output folder for two folders' namesakes")
        << "noise" << QStringList{"/rec/a.mp4", "/talks/a.mp4"} << "/out"
        << QStringList{"/out/a_QorNR.mp4", "/out/a_QorNR.mp4"} << QStringList{"1=0"};
    QTest::newRow("two kinds of one name") << "noise" << QStringList{"/rec/a.mkv", "/rec/a.avi", "/rec/a.mp4"} << ""
                                           << QStringList{"/rec/a_QorNR.mp4", "/rec/a_QorNR.mp4", "/rec/a_QorNR.mp4"}
                                           << QStringList{"1=0", "2=0"};
    QTest::newRow("a source listed twice") << "watermark" << QStringList{"/rec/a.mp4", "/rec/./a.mp4"} << ""
                                           << QStringList{"/rec/a_watermark.mp4", "/rec/a_watermark.mp4"}
                                           << QStringList{"1=0"};
    QTest::newRow("the result of an earlier run among the sources")
        << "noise" << QStringList{"/rec/a.mp4", "/rec/a_QorNR.mp4"} << ""
        << QStringList{"/rec/a_QorNR.mp4", "/rec/a_QorNR_QorNR.mp4"} << QStringList{"0>1"};
    QTest::newRow("another's source through dot-dot")
        << "watermark" << QStringList{"/rec/sub/../a_watermark.mp4", "/rec/a.mov"} << ""
        << QStringList{"/rec/a_watermark_watermark.mp4", "/rec/a_watermark.mp4"} << QStringList{"1>0"};
    QTest::newRow("watermark: every kind gives .mp4") << "watermark" << QStringList{"/v/a.mov", "/v/a.mkv"} << ""
                                                      << QStringList{"/v/a_watermark.mp4", "/v/a_watermark.mp4"}
                                                      << QStringList{"1=0"};
    QTest::newRow("relative names and output folder")
        << "noise" << QStringList{"clip.mp4", "sub/clip.wav"} << "out"
        << QStringList{here + "/out/clip_QorNR.mp4", here + "/out/clip_QorNR.wav"} << QStringList{};
    QTest::newRow("output folder written with a separator at the end")
        << "watermark" << QStringList{"/v/a.mov"} << "/out/"
        << QStringList{"/out/a_watermark.mp4"} << QStringList{};
    QTest::newRow("none") << "noise" << QStringList{} << "" << QStringList{} << QStringList{};
}

void TestBatchDestinations::named()
{
    QFETCH(QString, job);
    QFETCH(QStringList, sources);
    QFETCH(QString, outputFolder);
    QFETCH(QStringList, destinations);
    QFETCH(QStringList, clashes);
    sources = platform::onCurrentDrive(sources);
    outputFolder = platform::onCurrentDrive(outputFolder);
    destinations = platform::onCurrentDrive(destinations);

    const DestinationProposer propose = job == QLatin1String("noise")
        ? DestinationProposer([](const QString &source) { return proposeNoiseDestination(source); })
        : DestinationProposer(proposeWatermarkDestination);
    const BatchDestinations named = nameBatchDestinations(sources, propose, outputFolder);
    QStringList written;
    for (const BatchItem &item : named.items)
        written << QDir::cleanPath(item.destination);
    QCOMPARE(written, destinations);
    QCOMPARE(clashCodes(named.clashes), clashes);
    QCOMPARE(named.ok(), clashes.isEmpty());
    // The sentence names the file that would be written twice or over.
    for (const BatchClash &clash : named.clashes)
        QVERIFY2(clash.message.contains(QDir::toNativeSeparators(destinations.at(clash.item))),
                 qPrintable(clash.message));
    QCOMPARE(named.problem(), named.clashes.isEmpty() ? QString() : named.clashes.first().message);
}

void TestBatchDestinations::typedDestinations()
{
    // Destinations chosen by hand (a queue's edited items): a relative one lies in its source's
    // folder, as the job reads it.
    // On Windows "\rec\done.mp4" names no drive: it is on its source's drive, and clashes all the same.
    const QList<BatchItem> items = {{"/rec/a.mp4", "done.mp4"}, {"/rec/b.mp4", "/rec/done.mp4"},
                                    {"/rec/c.mp4", "/rec/a.mp4"}, {"/rec/d.mp4", "/rec/d.mp4"}};
    // The last one writes over its own source: the job refuses that itself, in the window's words.
    QCOMPARE(clashCodes(batchClashes(items)), (QStringList{"1=0", "2>0"}));
}

QTEST_GUILESS_MAIN(TestBatchDestinations)
#include "tst_batchdestinations.moc"
