// The window's layout at the size it opens with, at its minimum size and at whatever scale the
// test runs under (ctest runs it again with QT_SCALE_FACTOR set): every visible control inside
// the window and unclipped, no two overlapping, the window fitting the screens it is meant for,
// and a long status that leaves its width alone.
#include "app/jobprogressview.h"
#include "app/noisestrip.h"
#include "support/layoutcheck.h"
#include "support/testwindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QtTest>

using namespace qor;

namespace {

double scaleFactor()
{
    bool ok = false;
    const double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok && factor > 0 ? factor : 1.0;
}

} // namespace

class TestWindowLayout : public QObject
{
    Q_OBJECT
private slots:
    void defaultSize();
    void minimumSize();
    void fitsTheScreen_data();
    void fitsTheScreen();
    void noisePageKeepsTheSize();
    void growsWithTheWindow();
    void longTextsLeaveTheWidth_data();
    void longTextsLeaveTheWidth();
    void checkSeesFaults();
};

void TestWindowLayout::defaultSize()
{
    TestWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
    qInfo("scale %.2f: default %dx%d, minimum %dx%d", scaleFactor(), w.window->width(), w.window->height(),
          w.window->minimumWidth(), w.window->minimumHeight());
    if (scaleFactor() == 1.0) {
        // The size the window has always opened with, as long as everything fits in it.
        QCOMPARE(w.window->width(), qMax(985, w.window->minimumWidth()));
        QCOMPARE(w.window->height(), qMax(613, w.window->minimumHeight()));
    }
    checkEveryPage(w, "default size");
}

void TestWindowLayout::minimumSize()
{
    TestWindow w;
    checkEveryPageAtMinimumSize(w);
}

void TestWindowLayout::fitsTheScreen_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<QSize>("screen");
    // A laptop's screen at 100%, a full-HD one at 150%, a QHD one at 200%.
    QTest::newRow("1366x768 at 1") << 1.0 << QSize(1366, 768);
    QTest::newRow("1920x1080 at 1.5") << 1.5 << QSize(1920, 1080);
    QTest::newRow("2560x1440 at 2") << 2.0 << QSize(2560, 1440);
}

void TestWindowLayout::fitsTheScreen()
{
    QFETCH(double, scale);
    QFETCH(QSize, screen);
    if (!qFuzzyCompare(scale, scaleFactor()))
        QSKIP("measured in the run at that scale");
    TestWindow w;
    // A title bar and a desktop panel take about 80 pixels of the screen's height, scaled too.
    const QSize room(screen.width(), screen.height() - int(80 * scale));
    const QSize smallest = w.window->minimumSize() * scale;
    QVERIFY2(smallest.width() <= room.width() && smallest.height() <= room.height(),
             qPrintable(QStringLiteral("minimum %1x%2 on a %3x%4 screen")
                            .arg(smallest.width())
                            .arg(smallest.height())
                            .arg(screen.width())
                            .arg(screen.height())));
}

void TestWindowLayout::noisePageKeepsTheSize()
{
    TestWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
    const QRect before = w.window->geometry();
    auto *pages = w.child<QTabWidget>("abas");
    pages->setCurrentIndex(2);
    QCoreApplication::processEvents();
    QVERIFY(w.window->findChild<NoiseStrip *>()->isVisible());
    QCOMPARE(w.window->geometry(), before);
    pages->setCurrentIndex(0);
    QCoreApplication::processEvents();
    QVERIFY(!w.window->findChild<NoiseStrip *>()->isVisible());
    QCOMPARE(w.window->geometry(), before);
}

void TestWindowLayout::growsWithTheWindow()
{
    TestWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
    w.child<QTabWidget>("abas")->setCurrentIndex(2);
    QCoreApplication::processEvents();
    const int fieldWidth = w.child<QLineEdit>("videoSrc")->width();
    const int waveWidth = w.child<QWidget>("noiseWaveform")->width();
    w.window->resize(w.window->width() + 300, w.window->height() + 200);
    QCoreApplication::processEvents();
    QCOMPARE(w.child<QLineEdit>("videoSrc")->width(), fieldWidth + 300);
    QCOMPARE(w.child<QWidget>("noiseWaveform")->width(), waveWidth + 300);
    checkEveryPage(w, "larger");
}

void TestWindowLayout::longTextsLeaveTheWidth_data()
{
    QTest::addColumn<QString>("label");
    QTest::newRow("status line") << "statusPanel";
    QTest::newRow("step readout") << "jobProgressText";
    QTest::newRow("preview message") << "noiseStripMessage";
}

void TestWindowLayout::longTextsLeaveTheWidth()
{
    QFETCH(QString, label);
    TestWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
    w.child<QTabWidget>("abas")->setCurrentIndex(2);
    QCoreApplication::processEvents();
    const QSize before = w.window->size();
    const QString text = "Joining videos... (1 of 4 clips brought to 720x1280, " + QString(400, QLatin1Char('x'))
        + ") and the end";
    auto *shown = w.window->findChild<QLabel *>(label);
    QVERIFY(shown);
    shown->show();
    if (label == QLatin1String("statusPanel"))
        w.window->statusLine().showOutcome(text);
    else
        QMetaObject::invokeMethod(shown, "setText", Q_ARG(QString, text));
    QCoreApplication::processEvents();
    QCOMPARE(w.window->size(), before);
    QCOMPARE(shown->toolTip(), text);
    QVERIFY(shown->width() < w.window->width());
}

void TestWindowLayout::checkSeesFaults()
{
    // The faults the old pixel-placed window had: controls drawn over each other, one off the
    // window, a text cut short.
    QWidget window;
    window.resize(300, 200);
    auto *credit = new QLabel("User interface: the Qor Video Tools team", &window);
    credit->setObjectName("credit");
    credit->setGeometry(0, 0, 280, 20);
    auto *banner = new QLabel(&window);
    banner->setObjectName("banner");
    banner->setGeometry(0, 0, 100, 90);
    auto *outside = new QPushButton("Progress", &window);
    outside->setObjectName("outside");
    outside->setGeometry(250, 150, 100, 30);
    auto *cut = new QPushButton("Create watermarked video!", &window);
    cut->setObjectName("cut");
    cut->setGeometry(120, 100, 40, 30);
    window.show();
    const QString problems = layoutProblems(&window).join('\n');
    QVERIFY2(problems.contains(QRegularExpression("overlap: credit.* and banner")), qPrintable(problems));
    QVERIFY2(problems.contains(QRegularExpression("outside .*: outside")), qPrintable(problems));
    QVERIFY2(problems.contains(QRegularExpression("text cut: cut")), qPrintable(problems));
    QVERIFY2(!problems.contains(QRegularExpression("cut: credit")), qPrintable(problems));
}

QTEST_MAIN(TestWindowLayout)
#include "tst_windowlayout.moc"
