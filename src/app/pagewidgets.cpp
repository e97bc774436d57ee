#include "app/pagewidgets.h"

#include "app/windowlayout.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace qor {

QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text, TextStyle style, int x, int y,
                  int width)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    QFont font = label->font();
    switch (style) {
    case TextStyle::Heading:
    case TextStyle::Tagline:
        font.setFamily(QStringLiteral("Sans"));
        font.setPixelSize(13);
        font.setBold(style == TextStyle::Heading);
        break;
    case TextStyle::Warning: {
        font.setBold(true);
        QPalette colours = label->palette();
        colours.setColor(QPalette::WindowText, Qt::red);
        label->setPalette(colours);
        break;
    }
    case TextStyle::Plain:
        break;
    }
    label->setFont(font);
    label->setGeometry(x, y, width, label->heightForWidth(width));
    return label;
}

QLabel *makeLabelBelow(const QLabel *above, int gap, const QString &name, const QString &text, TextStyle style)
{
    const QRect place = above->geometry();
    return makeLabel(above->parentWidget(), name, text, style, place.left(), place.bottom() + gap, place.width());
}

QPushButton *makeButton(QWidget *parent, const QString &name, const QString &caption, const QRect &geometry, bool bold)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    if (bold) {
        QFont font = button->font();
        font.setBold(true);
        button->setFont(font);
    }
    return button;
}

QCheckBox *makeCheckBox(QWidget *parent, const QString &name, const QString &caption, int x, int y, bool ticked)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setChecked(ticked);
    box->move(x, y);
    box->resize(box->sizeHint());
    return box;
}

void chainFocus(const QList<QWidget *> &order)
{
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
}

PageHeader makePageHeader(QWidget *page, const PageHeaderTexts &texts)
{
    using namespace layout;
    makeLabel(page, texts.headingName, texts.heading, TextStyle::Heading, FieldLeft, texts.headingTop, HeadingWidth);
    makeLabel(page, texts.taglineName, texts.tagline, TextStyle::Tagline, FieldLeft, texts.taglineTop, HeadingWidth);
    PageHeader header;
    header.help = makeButton(page, texts.helpName, QStringLiteral("Help: How to use?"),
                             {RightColumnLeft, HeadingTop, RightColumnWidth, ButtonHeight});
    header.helpInPortuguese = makeButton(page, texts.helpInPortugueseName, QStringLiteral("Ajuda: Como usar?"),
                                         {RightColumnLeft, SecondHelpTop, RightColumnWidth, ButtonHeight});
    return header;
}

} // namespace qor
