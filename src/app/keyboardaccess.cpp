#include "app/keyboardaccess.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qor {

// A letter a person can type without a dead key on the usual layouts.
static bool typable(QChar c)
{
    return c.isLetterOrNumber() && c.unicode() < 128;
}

// The text with a mnemonic mark before a free letter, or unchanged when none is free.
static QString withMnemonic(const QString &text, QSet<QChar> &taken)
{
    if (text.isEmpty() || text.contains(QLatin1Char('&')))
        return text;
    const auto take = [&](qsizetype at) {
        taken.insert(text.at(at).toLower());
        return text.left(at) + QLatin1Char('&') + text.mid(at);
    };
    // First letters of words, then any letter.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool wordStart = i == 0 || !text.at(i - 1).isLetterOrNumber();
        if (wordStart && typable(text.at(i)) && !taken.contains(text.at(i).toLower()))
            return take(i);
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (typable(text.at(i)) && !taken.contains(text.at(i).toLower()))
            return take(i);
    }
    return text;
}

void giveMnemonics(QWidget *root, QSet<QChar> &taken)
{
    // Letters already marked under root stay theirs.
    for (auto *button : root->findChildren<QAbstractButton *>()) {
        const qsizetype mark = button->text().indexOf(QLatin1Char('&'));
        if (mark >= 0 && mark + 1 < button->text().size())
            taken.insert(button->text().at(mark + 1).toLower());
    }
    // The start buttons first: they get the first letter of their words.
    QList<QAbstractButton *> buttons = root->findChildren<QAbstractButton *>();
    std::stable_sort(buttons.begin(), buttons.end(), [](const QAbstractButton *a, const QAbstractButton *b) {
        return a->font().bold() && !b->font().bold();
    });
    for (QAbstractButton *button : buttons) {
        if (!button->objectName().startsWith(QLatin1String("qt_")))
            button->setText(withMnemonic(button->text(), taken));
    }
    for (auto *label : root->findChildren<QLabel *>()) {
        if (label->buddy() && label->textFormat() != Qt::RichText)
            label->setText(withMnemonic(label->text(), taken));
    }
}

void giveMnemonics(const QList<QWidget *> &beside, const QList<QList<QWidget *>> &pages)
{
    const QSet<QChar> shared = giveSharedMnemonics(beside);
    for (const QList<QWidget *> &page : pages)
        givePageMnemonics(page, shared);
}

QSet<QChar> giveSharedMnemonics(const QList<QWidget *> &beside)
{
    QSet<QChar> shared;
    for (QWidget *part : beside)
        giveMnemonics(part, shared);
    return shared;
}

void givePageMnemonics(const QList<QWidget *> &page, QSet<QChar> taken)
{
    for (QWidget *part : page)
        giveMnemonics(part, taken);
}

void makeDefaultButton(QWidget *page, QPushButton *button)
{
    button->setDefault(true);
    for (auto *field : page->findChildren<QLineEdit *>()) {
        // The combo boxes' and spin boxes' own fields answer Enter themselves.
        QWidget *holder = field->parentWidget();
        if (!qobject_cast<QComboBox *>(holder) && !qobject_cast<QAbstractSpinBox *>(holder))
            QObject::connect(field, &QLineEdit::returnPressed, button, &QPushButton::click);
    }
}

} // namespace qor
