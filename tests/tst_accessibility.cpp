// The window as a screen reader reads it: walking the accessibility tree of every page, each
// control says what it is (a name and a description), and none is named by the value it holds.
#include "support/testwindow.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAccessibleValueInterface>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <QTabWidget>
#include <QtTest>

namespace {

// The roles of what a person works with, and of what shows them the job.
bool isControl(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::List:
    case QAccessible::ProgressBar:
        return true;
    default:
        return false;
    }
}

QString nameOf(QAccessibleInterface *item)
{
    QObject *object = item->object();
    return object && !object->objectName().isEmpty() ? object->objectName()
                                                      : QString::number(int(item->role()), 16);
}

// The value the control holds as the reader would say it (a list's or a table's is its items).
QString valueOf(QAccessibleInterface *item)
{
    if (item->role() == QAccessible::List || item->role() == QAccessible::Table)
        return QString();
    if (QAccessibleValueInterface *value = item->valueInterface())
        return value->currentValue().toString();
    return item->text(QAccessible::Value);
}

void walk(QAccessibleInterface *item, QStringList &problems, int &controls)
{
    if (!item || item->state().invisible)
        return;
    QObject *object = item->object();
    // An editable combo box's field is the box's own part, named with it.
    if (object && qobject_cast<QComboBox *>(object->parent()))
        return;
    // A widget that takes the keyboard is a control whatever its role (the waveform, the preview).
    auto *widget = qobject_cast<QWidget *>(object);
    const bool focusable = widget && (widget->focusPolicy() & Qt::TabFocus) && !widget->isWindow()
        && !qobject_cast<QTabWidget *>(widget) && !object->objectName().startsWith(QLatin1String("qt_"));
    if (isControl(item->role()) || focusable) {
        ++controls;
        QString name = item->text(QAccessible::Name).trimmed();
        const QString value = valueOf(item).trimmed();
        // On Linux a combo box's name is its text; the reader names it by the label it is labelled by.
        if (item->role() == QAccessible::ComboBox && name == value) {
            const auto labels = item->relations(QAccessible::Label);
            name = labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name).trimmed();
        }
        if (name.isEmpty())
            problems << QStringLiteral("no name: %1").arg(nameOf(item));
        else if (!value.isEmpty() && name == value)
            problems << QStringLiteral("named by its value: %1 \"%2\"").arg(nameOf(item), name);
        if (item->text(QAccessible::Description).trimmed().isEmpty())
            problems << QStringLiteral("no description: %1 \"%2\"").arg(nameOf(item), name);
    }
    for (int i = 0; i < item->childCount(); ++i)
        walk(item->child(i), problems, controls);
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT
private slots:
    void everyControlSaysWhatItIs();
    void walkSeesFaults();
};

void TestAccessibility::walkSeesFaults()
{
    // What the window had: a list with no name, a combo box named by its value, a slider named
    // by its group's title with nothing said of what it sets.
    QWidget window;
    auto *list = new QListWidget(&window);
    list->setObjectName("list");
    auto *combo = new QComboBox(&window);
    combo->setObjectName("combo");
    combo->addItem("medium");
    auto *button = new QPushButton("Open", &window);
    button->setObjectName("button");
    button->setAccessibleDescription("Opens the file");
    auto *layout = new QVBoxLayout(&window);
    for (QWidget *part : {static_cast<QWidget *>(list), static_cast<QWidget *>(combo), static_cast<QWidget *>(button)})
        layout->addWidget(part);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QStringList problems;
    int controls = 0;
    walk(QAccessible::queryAccessibleInterface(&window), problems, controls);
    const QString said = problems.join('\n');
    QVERIFY2(said.contains("no name: list"), qPrintable(said));
    QVERIFY2(said.contains("no name: combo") || said.contains("named by its value: combo"), qPrintable(said));
    QVERIFY2(!said.contains("button"), qPrintable(said));
}

void TestAccessibility::everyControlSaysWhatItIs()
{
    TestWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
    // Fields that hold something, so that a name taken from the value shows.
    for (QLineEdit *field : w.window->findChildren<QLineEdit *>())
        if (field->text().isEmpty())
            field->setText(QStringLiteral("/home/ana/Videos/talk.mp4"));
    auto *pages = w.child<QTabWidget>("abas");
    QStringList problems;
    for (int i = 0; i < pages->count(); ++i) {
        pages->setCurrentIndex(i);
        QCoreApplication::processEvents();
        QStringList onPage;
        int controls = 0;
        walk(QAccessible::queryAccessibleInterface(w.window.get()), onPage, controls);
        QVERIFY2(controls > 5, qPrintable(QString::number(controls)));
        for (const QString &problem : onPage)
            if (!problems.contains(problem))
                problems << problem;
    }
    for (const QString &problem : problems)
        qWarning("%s", qPrintable(problem));
    QVERIFY2(problems.isEmpty(),
             qPrintable(QStringLiteral("%1 problems, the first: %2").arg(problems.size()).arg(problems.value(0))));
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
