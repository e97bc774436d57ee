// The window under a dark theme: every text it shows stands out from what is behind it by the
// 4.5:1 that text needs, the warnings' red included, and the waveform's noise stretch, drawn, by
// the 3:1 a mark needs.
#include "app/readablecolour.h"
#include "app/waveformview.h"
#include "support/testwindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QStyleFactory>
#include <QTabWidget>
#include <QtTest>

using namespace qor;

namespace {

// A dark palette as desktops give it (Breeze Dark's main colours).
QPalette darkPalette()
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x31, 0x36, 0x3b));
    dark.setColor(QPalette::WindowText, QColor(0xef, 0xf0, 0xf1));
    dark.setColor(QPalette::Base, QColor(0x23, 0x26, 0x29));
    dark.setColor(QPalette::AlternateBase, QColor(0x31, 0x36, 0x3b));
    dark.setColor(QPalette::Text, QColor(0xef, 0xf0, 0xf1));
    dark.setColor(QPalette::Button, QColor(0x31, 0x36, 0x3b));
    dark.setColor(QPalette::ButtonText, QColor(0xef, 0xf0, 0xf1));
    dark.setColor(QPalette::Highlight, QColor(0x3d, 0xae, 0xe9));
    dark.setColor(QPalette::HighlightedText, QColor(0xef, 0xf0, 0xf1));
    dark.setColor(QPalette::PlaceholderText, QColor(0xa0, 0xa4, 0xa8));
    dark.setColor(QPalette::ToolTipBase, QColor(0x31, 0x36, 0x3b));
    dark.setColor(QPalette::ToolTipText, QColor(0xef, 0xf0, 0xf1));
    dark.setColor(QPalette::Mid, QColor(0x4d, 0x53, 0x59));
    return dark;
}

// The colour a text is drawn in and the colour behind it, as the widget's palette gives them.
QString badContrast(const QWidget *widget)
{
    const QPalette colours = widget->palette();
    const QColor text = colours.color(QPalette::Active, widget->foregroundRole());
    const QColor behind = colours.color(QPalette::Active, widget->backgroundRole());
    const double ratio = contrastRatio(text, behind);
    if (ratio >= 4.5)
        return QString();
    return QStringLiteral("%1: %2 on %3, %4:1").arg(widget->objectName(), text.name(), behind.name()).arg(ratio, 0, 'f', 1);
}

} // namespace

class TestDarkTheme : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void textsReadable();
    void stretchMarkStandsOut();
    void contrastOfKnownColours();
};

void TestDarkTheme::initTestCase()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(darkPalette());
}

void TestDarkTheme::textsReadable()
{
    TestWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
    // A field's problem and the warnings shown, as a user meets them.
    w.click("btWatermarka");
    QVERIFY(w.child<QLabel>("watVideoProblem")->isVisible());
    QStringList problems;
    auto *pages = w.child<QTabWidget>("abas");
    for (int i = 0; i < pages->count(); ++i) {
        pages->setCurrentIndex(i);
        QCoreApplication::processEvents();
        for (QWidget *widget : w.window->findChildren<QWidget *>()) {
            if (!widget->isVisible() || !widget->isEnabled())
                continue;
            const auto *label = qobject_cast<const QLabel *>(widget);
            const auto *button = qobject_cast<const QAbstractButton *>(widget);
            if ((label && !label->text().isEmpty()) || (button && !button->text().isEmpty()))
                if (const QString bad = badContrast(widget); !bad.isEmpty() && !problems.contains(bad))
                    problems << bad;
        }
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

void TestDarkTheme::stretchMarkStandsOut()
{
    WaveformView view;
    view.resize(400, 60);
    SoundEnvelope envelope;
    envelope.duration = 4.0;
    for (int i = 0; i < 400; ++i) {
        envelope.peaks.append(i % 50 < 25 ? 0.5f : 0.01f);
        envelope.rms.append(i % 50 < 25 ? 0.2f : 0.005f);
    }
    view.setEnvelope(envelope);
    view.setStretch(1.0, 2.0);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QImage picture = view.grab().toImage();
    // The stretch's left edge, and the background left of it where the waveform is quiet.
    const QColor edge = picture.pixelColor(101, 5);
    const QColor background = picture.pixelColor(95, 5);
    QVERIFY2(contrastRatio(edge, background) >= 3.0,
             qPrintable(QStringLiteral("%1 on %2").arg(edge.name(), background.name())));
}

void TestDarkTheme::contrastOfKnownColours()
{
    QCOMPARE(qRound(contrastRatio(Qt::black, Qt::white)), 21);
    QCOMPARE(contrastRatio(Qt::red, Qt::red), 1.0);
    // Pure red on a light grey, the warnings' old colour, is too faint for text; the readable
    // form of it is not, on light and dark alike.
    QVERIFY(contrastRatio(Qt::red, QColor(0xef, 0xef, 0xef)) < 4.5);
    for (const QColor &background : {QColor(0xef, 0xef, 0xef), QColor(0x31, 0x36, 0x3b), QColor(Qt::white)})
        QVERIFY(contrastRatio(readableColour(Qt::red, background), background) >= 4.5);
}

QTEST_MAIN(TestDarkTheme)
#include "tst_darktheme.moc"
