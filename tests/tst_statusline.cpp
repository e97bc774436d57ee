// The status line: the hint after a step's message, the clearing of a completion message,
// and outcomes that stay.
#include "core/program/statusline.h"
#include "support/texts.h"

#include <QtTest>

using namespace qor;

namespace {

// What follows a step's message while it runs.
QString hint()
{
    // The text starts with a space because the tests append it straight to the message, as in
    // "Joining videos..." + hint().
    return texts::tr("qor::StatusLine", " Please DO NOT CLOSE this window! Press Q in the black screen to cancel.");
}

} // namespace

// Every test builds its own StatusLine, so no text or running timer carries over. Where a text has
// to survive, the timer is cut to 10 ms and the test waits 50 ms, long enough for a stray clearing
// to show.
class TestStatusLine : public QObject
{
    Q_OBJECT
private slots:
    void progressCarriesTheHint();
    void completionIsClearedByTheTimer();
    void progressRightAfterCompletionStays();
    void startUpTextIsNeverWiped();
    void outcomeStaysUntilTheNextJob();
};

void TestStatusLine::progressCarriesTheHint()
{
    StatusLine line;
    line.showStatus("Joining videos...", false);
    QCOMPARE(line.text(), "Joining videos..." + hint());
    // Progress must not arm the timer, or the message would vanish while its step still runs.
    QVERIFY(!line.clearTimer()->isActive());
    line.showStatus("Done!", true);
    QCOMPARE(line.text(), QStringLiteral("Done!"));
}

void TestStatusLine::completionIsClearedByTheTimer()
{
    StatusLine line;
    QSignalSpy changes(&line, &StatusLine::textChanged);
    line.showStatus("Done!", true);
    QVERIFY(line.clearTimer()->isActive());
    QCOMPARE(line.clearTimer()->interval(), 7000); // long enough to be read
    // Shortened only after the real interval was checked: QTRY_COMPARE gives up after 5 seconds by
    // default, before 7000 ms are over.
    line.clearTimer()->setInterval(10);
    line.clearTimer()->start();
    QTRY_COMPARE(line.text(), QString());
    QVERIFY(!line.clearTimer()->isActive());
    // Listeners must be told of the clearing too, so the last signal carries the empty text.
    QCOMPARE(changes.last().first().toString(), QString());
}

void TestStatusLine::progressRightAfterCompletionStays()
{
    StatusLine line;
    line.clearTimer()->setInterval(10);
    line.showStatus("Adding watermark...", true);
    // The completion before it has armed the timer; this call has to disarm it, or the wait below
    // would end with an empty line.
    line.showStatus("Generating video...", false);
    QTest::qWait(50);
    QCOMPARE(line.text(), "Generating video..." + hint());
}

void TestStatusLine::startUpTextIsNeverWiped()
{
    StatusLine line;
    line.clearTimer()->setInterval(10);
    line.setInitialText("Using temp dir: /tmp/QorVideoTools_20260101000000/");
    QTest::qWait(50);
    QCOMPARE(line.text(), QStringLiteral("Using temp dir: /tmp/QorVideoTools_20260101000000/"));
}

void TestStatusLine::outcomeStaysUntilTheNextJob()
{
    StatusLine line;
    line.clearTimer()->setInterval(10);
    line.showStatus("Done!", true);
    // Shown while the timer of "Done!" is pending, so the outcome has to outlive a clearing meant
    // for the text before it.
    line.showOutcome("Cancelled.");
    QTest::qWait(50);
    QCOMPARE(line.text(), QStringLiteral("Cancelled."));
    line.showStatus("Generating video...", false);
    QVERIFY(line.text().startsWith("Generating video..."));
}

QTEST_GUILESS_MAIN(TestStatusLine)
#include "tst_statusline.moc"
