#pragma once

#include <QList>
#include <QRect>
#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;
class QWidget;

namespace qor {

// The few kinds of control the window is made of, placed at fixed positions.
enum class TextStyle { Heading, Tagline, Warning, Plain };

QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text, TextStyle style, int x, int y,
                  int width);
// A label placed just below another one.
QLabel *makeLabelBelow(const QLabel *above, int gap, const QString &name, const QString &text, TextStyle style);
QPushButton *makeButton(QWidget *parent, const QString &name, const QString &caption, const QRect &geometry,
                        bool bold = false);
QCheckBox *makeCheckBox(QWidget *parent, const QString &name, const QString &caption, int x, int y, bool ticked);
void chainFocus(const QList<QWidget *> &order);

// The head of a job page: its heading, a tagline below it and the two help buttons (English
// and Portuguese) at the right.
struct PageHeader
{
    QPushButton *help = nullptr;
    QPushButton *helpInPortuguese = nullptr;
};

struct PageHeaderTexts
{
    QString headingName;
    QString heading;
    int headingTop;
    QString taglineName;
    QString tagline;
    int taglineTop;
    QString helpName;
    QString helpInPortugueseName;
};

PageHeader makePageHeader(QWidget *page, const PageHeaderTexts &texts);

} // namespace qor
