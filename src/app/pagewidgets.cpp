/*
 * Builds the small controls and layouts that pages are put together from, so that they share
 * fonts, margins and spacing. The label, button and check box makers set an object name and return
 * a pointer to a control its parent owns. makePageHeader calls those makers and returns the pieces
 * with their grid. That grid and the one from makeFieldGrid are made without a parent, so the
 * caller has to put them into a layout or on a widget. In both, column 0 takes the spare width.
 */
#include "app/pagewidgets.h"

#include "app/labelededit.h"
#include "app/readablecolour.h"
#include "app/wrappinglabel.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qor {

QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text, TextStyle style)
{
    auto *label = new WrappingLabel(text, parent);
    label->setObjectName(name);
    QFont font = label->font();
    switch (style) {
    case TextStyle::Heading:
    case TextStyle::Tagline:
        // Heading and Tagline share family and size; the bold set below is all that tells them
        // apart.
        font.setFamily(QStringLiteral("Sans"));
        font.setPixelSize(13);
        font.setBold(style == TextStyle::Heading);
        break;
    case TextStyle::Warning: {
        font.setBold(true);
        // Red that reads on the theme's background, light or dark.
        QPalette colours = label->palette();
        // The shade is worked out once, against the Window colour the label has at this moment.
        // Just the WindowText role is replaced, so the rest of the palette stays as it was.
        colours.setColor(QPalette::WindowText, readableColour(Qt::red, colours.color(QPalette::Window)));
        label->setPalette(colours);
        break;
    }
    case TextStyle::Plain:
        break;
    }
    // font() gave a copy, so the changes above take effect only here.
    label->setFont(font);
    return label;
}

QPushButton *makeButton(QWidget *parent, const QString &name, const QString &caption, bool bold)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    if (bold) {
        QFont font = button->font();
        font.setBold(true);
        button->setFont(font);
    }
    return button;
}

QCheckBox *makeCheckBox(QWidget *parent, const QString &name, const QString &caption, bool ticked)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setChecked(ticked);
    return box;
}

void chainFocus(const QList<QWidget *> &order)
{
    // Starts at 1 because each step ties a control to the one before it: three controls give the
    // pairs (0, 1) and (1, 2). A list of one or none makes no pair.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
}

void describe(QWidget *control, const QString &description, const QString &name)
{
    control->setAccessibleDescription(description);
    if (!name.isEmpty())
        control->setAccessibleName(name);
}

PageHeader makePageHeader(QWidget *page, const PageHeaderTexts &texts)
{
    PageHeader header;
    header.heading = makeLabel(page, texts.headingName, texts.heading, TextStyle::Heading);
    header.tagline = makeLabel(page, texts.taglineName, texts.tagline, TextStyle::Tagline);
    // Both captions stay in their own language whatever translation is loaded; the descriptions
    // below are translated.
    header.help = makeButton(page, texts.helpName, QStringLiteral("Help: How to use?"));
    header.helpInPortuguese = makeButton(page, texts.helpInPortugueseName, QStringLiteral("Ajuda: Como usar?"));
    describe(header.help, QCoreApplication::translate("qor::PageWidgets", "Opens this tool's help on the web, in English"));
    describe(header.helpInPortuguese,
             QCoreApplication::translate("qor::PageWidgets", "Opens this tool's help on the web, in Portuguese"));
    header.help->setFixedWidth(RightColumnWidth);
    header.helpInPortuguese->setFixedWidth(RightColumnWidth);

    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(4);
    grid->addWidget(header.heading, 0, 0);
    grid->addWidget(header.tagline, 1, 0);
    // Aligned to the top, a button keeps its place when the label beside it makes the row taller.
    grid->addWidget(header.help, 0, 1, Qt::AlignTop);
    grid->addWidget(header.helpInPortuguese, 1, 1, Qt::AlignTop);
    grid->setColumnStretch(0, 1);
    header.layout = grid;
    return header;
}

// Each call fills two grid rows, so fields are stacked at rows 0, 2, 4 and so on. A null button
// leaves column 1 empty beside the field.
void addFieldRows(QGridLayout *grid, int row, LabeledEdit *field, QPushButton *button)
{
    // The gap between one field and the next caption is wider than the caption's own gap.
    if (row > 0)
        field->caption()->setContentsMargins(0, 8, 0, 0);
    grid->addLayout(field->captionRow(), row, 0, 1, 2);
    grid->addWidget(field, row + 1, 0);
    if (button) {
        button->setFixedWidth(FieldButtonWidth);
        grid->addWidget(button, row + 1, 1);
    }
}

QGridLayout *makeFieldGrid()
{
    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(2);
    grid->setColumnStretch(0, 1);
    return grid;
}

// Passing the page to the constructor installs the layout on it, so call this once, on a page that
// has no layout yet.
QBoxLayout *makePageColumn(QWidget *page)
{
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(20, 8, 14, 2);
    column->setSpacing(6);
    return column;
}

} // namespace qor
