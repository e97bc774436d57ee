// The window opened at the smallest size remembered from the last start, with only the page in
// front built and the others built after its first frame: whatever was remembered (right, too
// small, too large, from other circumstances), the window ends at the smallest size every page
// really needs and keeps that for the next start; its first frame is the window as it stays; a
// page reached before its turn is there, whole, by keyboard or mouse.
#include "app/rememberedsize.h"
#include "app/windowlayout.h"
#include "support/layoutcheck.h"
#include "support/testwindow.h"

#include <QImage>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

using namespace qor;

namespace {

// What a window that builds every page at once measures: the size every later start must reach.
QSize realSmallestSize()
{
    TestWindow eager;
    return eager.window->minimumSize();
}

QString currentCircumstances()
{
    const QWidget window;
    return RememberedSize::circumstances(window);
}

} // namespace

class TestPagesBehind : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void endsAtTheRealSmallestSize_data();
    void endsAtTheRealSmallestSize();
    void firstFrameIsTheWindowAsItStays();
    void pageReachedBeforeItsTurn_data();
    void pageReachedBeforeItsTurn();

private:
    QSize m_real;
};

void TestPagesBehind::initTestCase()
{
    m_real = realSmallestSize();
    QVERIFY(m_real.width() >= 985);
}

void TestPagesBehind::endsAtTheRealSmallestSize_data()
{
    QTest::addColumn<bool>("kept");
    QTest::addColumn<QSize>("off"); // what the kept size has more than the real smallest size
    QTest::addColumn<bool>("sameCircumstances");
    QTest::addColumn<bool>("deferred"); // whether the window opens with the page in front alone
    QTest::newRow("nothing kept") << false << QSize() << true << false;
    QTest::newRow("right") << true << QSize(0, 0) << true << true;
    QTest::newRow("too small") << true << QSize(-120, -90) << true << true;
    QTest::newRow("too large") << true << QSize(150, 80) << true << true;
    QTest::newRow("other circumstances") << true << QSize(-120, -90) << false << false;
}

void TestPagesBehind::endsAtTheRealSmallestSize()
{
    QFETCH(bool, kept);
    QFETCH(QSize, off);
    QFETCH(bool, sameCircumstances);
    QFETCH(bool, deferred);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("window.ini"));
    const QString circumstances = currentCircumstances();
    if (kept)
        RememberedSize(file).keep(sameCircumstances ? circumstances : QStringLiteral("0.0.1|") + circumstances,
                                  m_real + off);

    TestWindow w(QString(), QString(), file);
    QCOMPARE(w.window->pagesBuilt(), !deferred);
    QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
    QTRY_VERIFY(w.window->pagesBuilt());
    QCoreApplication::processEvents();
    QCOMPARE(w.window->minimumSize(), m_real);
    QVERIFY2(w.window->width() >= m_real.width() && w.window->height() >= m_real.height(),
             qPrintable(QStringLiteral("%1x%2").arg(w.window->width()).arg(w.window->height())));
    QCOMPARE(RememberedSize(file).recall(circumstances), std::optional<QSize>(m_real));
    checkEveryPage(w, "after the pages behind were built");
}

void TestPagesBehind::firstFrameIsTheWindowAsItStays()
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("window.ini"));
    RememberedSize(file).keep(currentCircumstances(), m_real);
    TestWindow w(QString(), QString(), file);
    QVERIFY(!w.window->pagesBuilt());
    // The window as its first frame paints it, and once the pages behind are in place: the same
    // size and the same pixels.
    const QSize opened = w.window->size();
    const QImage first = w.window->grab().toImage();
    w.window->buildPagesBehind();
    QCoreApplication::processEvents();
    QCOMPARE(w.window->size(), opened);
    QCOMPARE(w.window->size(), layout::openingSize(w.window->screen()->availableSize(), m_real));
    const QImage after = w.window->grab().toImage();
    QCOMPARE(after.size(), first.size());
    QVERIFY(after == first);
}

void TestPagesBehind::pageReachedBeforeItsTurn_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("name");
    QTest::newRow("Ctrl+Tab") << "keyboard" << 1 << "abaJoin";
    QTest::newRow("click on Noise Removal") << "mouse" << 2 << "abaNoiseRemoval";
    QTest::newRow("click on Queue") << "mouse" << 3 << "abaQueue";
}

void TestPagesBehind::pageReachedBeforeItsTurn()
{
    QFETCH(QString, how);
    QFETCH(int, page);
    QFETCH(QString, name);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("window.ini"));
    RememberedSize(file).keep(currentCircumstances(), m_real);
    TestWindow w(QString(), QString(), file);
    // Before the first frame, so before the pages behind are built.
    QVERIFY(!w.window->pagesBuilt());
    auto *pages = w.child<QTabWidget>("abas");
    QSignalSpy changes(pages, &QTabWidget::currentChanged);
    if (how == QLatin1String("keyboard")) {
        QTest::keyClick(pages, Qt::Key_Tab, Qt::ControlModifier);
    } else {
        QTabBar *tabs = pages->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
    }
    QVERIFY(w.window->pagesBuilt());
    QCOMPARE(pages->currentIndex(), page);
    QCOMPARE(pages->currentWidget()->objectName(), name);
    QCOMPARE(changes.count(), 1);
    QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
    QCoreApplication::processEvents();
    QVERIFY(pages->currentWidget()->isVisible());
    QCOMPARE(w.window->minimumSize(), m_real);
    const QStringList problems = layoutProblems(w.window.get()) + shortenedTexts(w.window.get());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestPagesBehind)
#include "tst_pagesbehind.moc"
