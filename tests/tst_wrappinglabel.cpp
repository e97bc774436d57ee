// A wrapping label keeps its heights at the widths the layouts asked for: after any change that
// moves its lines (the text, the font, the margins, the frame, wrapping itself), it answers as a
// plain label in its place would, never with a height kept from before.
#include "app/wrappinglabel.h"

#include <QApplication>
#include <QtTest>

#include <functional>

using namespace qor;

namespace {

const QString Short = QStringLiteral("Choose the video first.");
const QString Long = QStringLiteral("The image is larger than the video: it is made smaller to fit, and it keeps "
                                    "its proportions, so that nothing of it is cut off at the edges.");

// The change, made alike to the label under test and to a plain one.
using Change = std::function<void(QLabel &)>;

} // namespace

Q_DECLARE_METATYPE(Change)

class TestWrappingLabel : public QObject
{
    Q_OBJECT
private slots:
    void followsEveryChange_data();
    void followsEveryChange();
};

void TestWrappingLabel::followsEveryChange_data()
{
    QTest::addColumn<Change>("change");
    QTest::newRow("longer text") << Change([](QLabel &l) { l.setText(Long + QLatin1Char(' ') + Long); });
    QTest::newRow("shorter text") << Change([](QLabel &l) { l.setText(Short); });
    QTest::newRow("larger font") << Change([](QLabel &l) {
        QFont font = l.font();
        font.setPointSize(font.pointSize() * 2);
        l.setFont(font);
    });
    QTest::newRow("application font") << Change([](QLabel &) {
        QFont font = QApplication::font();
        font.setPointSize(font.pointSize() + 5);
        QApplication::setFont(font);
    });
    QTest::newRow("contents margins") << Change([](QLabel &l) { l.setContentsMargins(40, 10, 40, 10); });
    QTest::newRow("margin") << Change([](QLabel &l) { l.setMargin(30); });
    QTest::newRow("indent") << Change([](QLabel &l) { l.setIndent(120); });
    QTest::newRow("frame") << Change([](QLabel &l) {
        l.setFrameStyle(QFrame::Box);
        l.setLineWidth(12);
    });
    QTest::newRow("no wrapping") << Change([](QLabel &l) { l.setWordWrap(false); });
    QTest::newRow("rich text") << Change([](QLabel &l) {
        l.setTextFormat(Qt::RichText);
        l.setText(QStringLiteral("<h1>%1</h1>").arg(Long));
    });
}

void TestWrappingLabel::followsEveryChange()
{
    QFETCH(Change, change);
    const QFont before = QApplication::font();
    WrappingLabel label(Long);
    QLabel plain(Long);
    plain.setWordWrap(true);
    const QList<int> widths{120, 200, 360};
    for (int width : widths)
        QCOMPARE(label.heightForWidth(width), plain.heightForWidth(width));
    change(label);
    change(plain);
    for (int width : widths) {
        QCOMPARE(label.heightForWidth(width), plain.heightForWidth(width));
        QCOMPARE(label.heightForWidth(width), plain.heightForWidth(width)); // kept, and still right
    }
    QApplication::setFont(before);
}

QTEST_MAIN(TestWrappingLabel)
#include "tst_wrappinglabel.moc"
