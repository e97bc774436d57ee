// Start-up work put off until the window's first frame (the window icon's theme lookup): it must
// wait for that frame, and then run once, or the window would open without its icon.
#include "app/afterfirstframe.h"

#include <QtTest>
#include <QWidget>

using namespace qor;

class TestAfterFirstFrame : public QObject
{
    Q_OBJECT
private slots:
    void waitsForTheFirstFrameThenRunsOnce();
    void aWindowNeverShownRunsNothing();
};

void TestAfterFirstFrame::waitsForTheFirstFrameThenRunsOnce()
{
    QWidget window;
    window.resize(200, 100);
    bool paintedBefore = false;
    int runs = 0;
    struct PaintSeen : QObject
    {
        bool painted = false;
        bool eventFilter(QObject *, QEvent *event) override
        {
            painted = painted || event->type() == QEvent::Paint;
            return false;
        }
    } seen;
    window.installEventFilter(&seen);
    runAfterFirstFrame(window, [&] {
        paintedBefore = seen.painted;
        ++runs;
    });
    QCoreApplication::processEvents();
    QCOMPARE(runs, 0);

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(runs, 1);
    QVERIFY(paintedBefore);
    window.update();
    window.repaint();
    QTest::qWait(20);
    QCOMPARE(runs, 1);
}

void TestAfterFirstFrame::aWindowNeverShownRunsNothing()
{
    int runs = 0;
    {
        QWidget window;
        runAfterFirstFrame(window, [&] { ++runs; });
        QTest::qWait(20);
    }
    QTest::qWait(20);
    QCOMPARE(runs, 0);
}

QTEST_MAIN(TestAfterFirstFrame)
#include "tst_afterfirstframe.moc"
