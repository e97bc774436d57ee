#pragma once

#include <QList>
#include <QString>

class QBoxLayout;
class QCheckBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace qor {

class LabeledEdit;

// The few kinds of control the window is made of. Layouts place them: nothing here has a
// position of its own, so the window can be resized and follows the font.
enum class TextStyle { Heading, Tagline, Warning, Plain };

QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text, TextStyle style);
QPushButton *makeButton(QWidget *parent, const QString &name, const QString &caption, bool bold = false);
QCheckBox *makeCheckBox(QWidget *parent, const QString &name, const QString &caption, bool ticked);
void chainFocus(const QList<QWidget *> &order);
// What a screen reader says of a control: its description (what it is for), and its name where
// the control's own text does not name it (a list, a combo box, a slider).
void describe(QWidget *control, const QString &description, const QString &name = QString());

// The widths of the page's right-hand column (help and action buttons) and of the buttons
// beside the file fields; the fields take the rest.
inline constexpr int RightColumnWidth = 160;
inline constexpr int FieldButtonWidth = 104;

// The head of a job page: its heading, a tagline below it and the two help buttons (English
// and Portuguese) at the right.
struct PageHeader
{
    QPushButton *help = nullptr;
    QPushButton *helpInPortuguese = nullptr;
    QLabel *heading = nullptr;
    QLabel *tagline = nullptr;
    // Heading and tagline on the left, room below them for a line more (column 0); the help
    // buttons on the right.
    QGridLayout *layout = nullptr;
};

struct PageHeaderTexts
{
    QString headingName;
    QString heading;
    QString taglineName;
    QString tagline;
    QString helpName;
    QString helpInPortugueseName;
};

PageHeader makePageHeader(QWidget *page, const PageHeaderTexts &texts);
// A file field with its caption above it and its button ("Open file...") on the field's row,
// as rows row and row + 1 of a grid whose column 0 stretches.
void addFieldRows(QGridLayout *grid, int row, LabeledEdit *field, QPushButton *button);
QGridLayout *makeFieldGrid();

// The column every job page is laid out in, with the page's margins.
QBoxLayout *makePageColumn(QWidget *page);

} // namespace qor
