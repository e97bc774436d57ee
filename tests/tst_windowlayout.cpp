// The window's layout at the size it opens with, at its minimum size and at whatever scale the
// test runs under (ctest runs it again with QT_SCALE_FACTOR set): every visible control inside
// the window and unclipped, no two overlapping, the window fitting the screens it is meant for,
// and a long status that leaves its width alone.
#include "app/jobprogressview.h"
#include "app/noisestrip.h"
#include "app/resultbar.h"
#include "app/windowlayout.h"
#include "core/noise/noisefinder.h"
#include "core/process/stepprogress.h"
#include "core/program/statusline.h"
#include "support/layoutcheck.h"
#include "support/testwindow.h"
#include "support/texts.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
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

// The application's font for a test's span: a desktop whose system font is larger.
class AppFont
{
public:
    explicit AppFont(int points) : m_before(QApplication::font())
    {
        if (points <= 0)
            return;
        QFont font = m_before;
        font.setPointSize(points);
        QApplication::setFont(font);
    }
    ~AppFont() { QApplication::setFont(m_before); }

private:
    QFont m_before;
};

// The longest things the window's value-carrying texts say while a job runs.
void showRunningJob(TestWindow &w)
{
    // The longer of the suggestion's two sentences: a recording best left alone.
    auto *strip = w.window->findChild<NoiseStrip *>();
    emit strip->speechToNoiseMeasured(23.0);
    QMetaObject::invokeMethod(w.child<QLabel>("noiseStripMessage"), "setText",
                              Q_ARG(QString, describeFoundNoise(FoundNoise{{12.25, 14.75}, -52.0, -20.0})));
    auto *readout = w.child<QLabel>("jobProgressText");
    readout->show();
    QMetaObject::invokeMethod(readout, "setText",
                              Q_ARG(QString, describeJob({5, 6, 100, 3600 + 7 * 60 + 7}, 36000 - 1)));
    w.window->statusLine().showStatus(
        QCoreApplication::translate("qor::Jobs", "Joining videos...") + QStringLiteral(" (")
            + QCoreApplication::translate("qor::Jobs", "no lossless join: %1")
                  .arg(QCoreApplication::translate("qor::Jobs", "a watermark is asked for"))
            + QLatin1Char(')'),
        false);
}

// ... and once it has ended: "Done!" and the file it made.
void showEndedJob(TestWindow &w)
{
    emit w.window->findChild<NoiseStrip *>()->speechToNoiseMeasured(-3.0);
    w.child<QLabel>("jobProgressText")->hide();
    w.window->statusLine().showStatus(texts::done(), true);
    w.window->findChild<ResultBar *>()->showResult(w.temp.filePath("Family holiday, summer 2024_QorNR.mp4"));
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
    void wholeAtOpeningSize_data();
    void wholeAtOpeningSize();
};

void TestWindowLayout::defaultSize()
{
    TestWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
    qInfo("scale %.2f: default %dx%d, minimum %dx%d", scaleFactor(), w.window->width(), w.window->height(),
          w.window->minimumWidth(), w.window->minimumHeight());
    // A comfortable size for its screen, never below the smallest that shows everything.
    QVERIFY(w.window->minimumWidth() >= 985);
    QCOMPARE(w.window->size(),
             layout::openingSize(w.window->screen()->availableSize(), w.window->minimumSize()));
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

void TestWindowLayout::wholeAtOpeningSize_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<int>("points"); // the system font; 0: the platform's own
    for (int points : {0, 11}) {
        const QByteArray font = points ? QByteArray(" at 11 pt") : QByteArray();
        QTest::newRow("1366x768" + font) << 1.0 << QSize(1366, 768) << points;
        QTest::newRow("1920x1080" + font) << 1.0 << QSize(1920, 1080) << points;
        QTest::newRow("2560x1440 at 2" + font) << 2.0 << QSize(2560, 1440) << points;
    }
}

void TestWindowLayout::wholeAtOpeningSize()
{
    // Every text that carries a value whole, every field a line high, at the size the window opens
    // with on each screen, in the language the test runs in, while a job runs and once it has ended.
    QFETCH(double, scale);
    QFETCH(QSize, screen);
    QFETCH(int, points);
    if (!qFuzzyCompare(scale, scaleFactor()))
        QSKIP("measured in the run at that scale");
    const AppFont font(points);
    TestWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
    // The screen less a desktop panel, in the window's own pixels.
    const QSize available = QSize(screen.width(), screen.height() - int(40 * scale)) / scale;
    w.window->resize(layout::openingSize(available, w.window->minimumSize()));
    qInfo("opens at %dx%d (minimum %dx%d)", w.window->width(), w.window->height(), w.window->minimumWidth(),
          w.window->minimumHeight());
    auto *pages = w.child<QTabWidget>("abas");
    for (const auto &[when, show] : {std::pair{"running", &showRunningJob}, std::pair{"ended", &showEndedJob}}) {
        show(w);
        for (int i = 0; i < pages->count(); ++i) {
            pages->setCurrentIndex(i);
            QCoreApplication::processEvents();
            const QStringList problems = shortenedTexts(w.window.get()) + layoutProblems(w.window.get());
            QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("job %1, page %2 at %3x%4:\n")
                                                        .arg(QString::fromLatin1(when), pages->widget(i)->objectName())
                                                        .arg(w.window->width())
                                                        .arg(w.window->height())
                                                    + problems.join(QLatin1Char('\n'))));
        }
    }
}

QTEST_MAIN(TestWindowLayout)
#include "tst_windowlayout.moc"
