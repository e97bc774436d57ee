/*
 * Walks the visible child widgets below a window, measures them, and adds one line per problem to
 * a list that the recursion passes down by reference. checkChildren compares geometry with the
 * parent, the siblings and the needs of the text, while checkWhole looks for texts not shown in
 * full. Both leave out hidden widgets, child windows and inner parts of Qt controls, with
 * everything below them. The page checks switch tabs, let Qt settle the layout and turn a list
 * that is not empty into a test failure.
 */
#include "support/layoutcheck.h"
#include "support/testwindow.h"

#include "app/elidedlabel.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTest>
#include <QWidget>

namespace {

QString nameOf(const QWidget *widget)
{
    // The position is relative to the parent: a label without an object name may read "QLabel
    // (10,20 80x16)".
    const QString name = widget->objectName();
    return (name.isEmpty() ? QString::fromLatin1(widget->metaObject()->className()) : name)
        + QStringLiteral(" (%1,%2 %3x%4)")
              .arg(widget->x())
              .arg(widget->y())
              .arg(widget->width())
              .arg(widget->height());
}

// The parts a Qt control is built of (a scroll area's viewport and bars, a combo box's field,
// a tab widget's stack) are the control's own affair.
bool isInnerPart(const QWidget *widget)
{
    // The search starts at the parent, so a scroll area or combo box is itself checked, while a
    // widget at any depth inside one counts as its part.
    for (const QWidget *up = widget->parentWidget(); up; up = up->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea *>(up) || qobject_cast<const QComboBox *>(up))
            return true;
    }
    return widget->objectName().startsWith(QLatin1String("qt_"));
}

void checkText(const QWidget *widget, QStringList &problems)
{
    // A field or a box squeezed below the height it needs shows its text cut or not at all.
    if (!qobject_cast<const QLabel *>(widget) && widget->height() < widget->minimumSizeHint().height())
        problems << QStringLiteral("squeezed: %1, needs %2 high").arg(nameOf(widget)).arg(widget->minimumSizeHint().height());
    // A field with less than a line of its own text's height shows the text cut or not at all.
    const bool field = qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QComboBox *>(widget)
        || qobject_cast<const QAbstractSpinBox *>(widget);
    // With a font 17 high, a field 18 high is reported and one 19 high passes.
    if (field && widget->height() < widget->fontMetrics().height() + 2)
        problems << QStringLiteral("lower than a line: %1, its text %2 high")
                        .arg(nameOf(widget))
                        .arg(widget->fontMetrics().height());
    if (auto *label = qobject_cast<const QLabel *>(widget)) {
        if (label->text().isEmpty() || label->sizePolicy().horizontalPolicy() == QSizePolicy::Ignored)
            return; // empty, or shortened on purpose with the whole text in a tooltip
        const QRect room = label->contentsRect();
        // A wrapping label is judged by height at its present width, any other by width. One pixel
        // of slack is allowed: lines that need 48 pass in a room 47 high and are reported at 46.
        const bool cut = label->wordWrap() ? room.height() < label->heightForWidth(label->width()) - 1
                                           : room.width() < label->sizeHint().width() - 1;
        if (cut)
            problems << QStringLiteral("text cut: %1 \"%2\"").arg(nameOf(label), label->text().left(40));
    } else if (auto *button = qobject_cast<const QAbstractButton *>(widget)) {
        // The mnemonic's mark is drawn as an underline, not as a character.
        QString shown = button->text();
        // A doubled ampersand stands for a real one, so it is parked as a control character while
        // the single marks go: "Cut && &Join" becomes "Cut & Join".
        shown.replace(QLatin1String("&&"), QStringLiteral("\x1f")).remove(QLatin1Char('&')).replace(QLatin1Char('\x1f'), QLatin1Char('&'));
        const int textWidth = button->fontMetrics().horizontalAdvance(shown);
        // The text, and beside it a check box's box or a button's frame.
        const int beside = qobject_cast<const QPushButton *>(button)
            ? 8
            : button->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, button);
        const int needed = textWidth + beside;
        // A push button whose text is 60 wide needs 68, so at 67 it is reported.
        if (button->width() < needed)
            problems << QStringLiteral("text cut: %1 \"%2\"").arg(nameOf(button), button->text());
    }
}

void checkChildren(QWidget *parent, QStringList &problems)
{
    QList<QWidget *> shown;
    for (QObject *object : parent->children()) {
        auto *child = qobject_cast<QWidget *>(object);
        if (!child || child->isWindow() || !child->isVisible() || isInnerPart(child))
            continue;
        shown << child;
        if (!parent->rect().contains(child->geometry()))
            problems << QStringLiteral("outside %1: %2").arg(nameOf(parent), nameOf(child));
        checkText(child, problems);
        checkChildren(child, problems);
    }
    // Starting j after i reports a pair once. Controls that merely touch do not intersect: one at
    // x 0 and 50 wide covers 0 to 49, so a neighbour may start at 50.
    for (qsizetype i = 0; i < shown.size(); ++i) {
        for (qsizetype j = i + 1; j < shown.size(); ++j) {
            if (shown[i]->geometry().intersects(shown[j]->geometry()))
                problems << QStringLiteral("overlap: %1 and %2").arg(nameOf(shown[i]), nameOf(shown[j]));
        }
    }
}

// Unlike checkText, this also measures wrapping labels whose horizontal policy is Ignored. An
// ElidedLabel is judged by its shown text alone, not by its height.
void checkWhole(QWidget *parent, QStringList &problems)
{
    for (QObject *object : parent->children()) {
        auto *child = qobject_cast<QWidget *>(object);
        if (!child || child->isWindow() || !child->isVisible() || isInnerPart(child))
            continue;
        if (auto *elided = qobject_cast<const qor::ElidedLabel *>(child)) {
            if (elided->shownText() != elided->text())
                problems << QStringLiteral("shortened: %1 \"%2\" shows \"%3\"")
                                .arg(nameOf(child), elided->text(), elided->shownText());
        } else if (auto *label = qobject_cast<const QLabel *>(child)) {
            // A wrapping text that is kept from widening the window still needs the room for its lines.
            if (label->wordWrap() && !label->text().isEmpty()
                && label->contentsRect().height() < label->heightForWidth(label->width()) - 1)
                problems << QStringLiteral("cut: %1 \"%2\", needs %3 high")
                                .arg(nameOf(child), label->text().left(60))
                                .arg(label->heightForWidth(label->width()));
        }
        checkWhole(child, problems);
    }
}

} // namespace

QStringList shortenedTexts(QWidget *window)
{
    QStringList problems;
    checkWhole(window, problems);
    return problems;
}

QStringList layoutProblems(QWidget *window)
{
    QStringList problems;
    checkChildren(window, problems);
    return problems;
}

void checkEveryPage(TestWindow &w, const char *where)
{
    auto *pages = w.child<QTabWidget>("abas");
    for (int i = 0; i < pages->count(); ++i) {
        pages->setCurrentIndex(i);
        // Layout requests posted by the tab switch must be handled before geometry is read, or
        // stale sizes would be measured.
        QCoreApplication::processEvents();
        const QStringList problems = layoutProblems(w.window.get());
        // A failure ends this function, so the pages after it stay unchecked.
        QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("%1, page %2 (%3x%4):\n")
                                                    .arg(QString::fromLatin1(where), pages->widget(i)->objectName())
                                                    .arg(w.window->width())
                                                    .arg(w.window->height())
                                                + problems.join(QLatin1Char('\n'))));
    }
}

void checkEveryPageAtMinimumSize(TestWindow &w)
{
    QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
    w.window->resize(w.window->minimumSize());
    QCoreApplication::processEvents();
    // A resize is a request that may not be met exactly, so the size is confirmed before pages are
    // judged under the "minimum size" label.
    QCOMPARE(w.window->size(), w.window->minimumSize());
    checkEveryPage(w, "minimum size");
}
