#include "app/labelededit.h"

#include <QVBoxLayout>

namespace qor {

LabeledEdit::LabeledEdit(const QString &name, const QString &caption, QWidget *parent)
    : QLineEdit(parent), m_label(new QLabel(caption, parent))
{
    setObjectName(name);
    m_label->setObjectName(name + QStringLiteral("Label"));
    m_label->setBuddy(this);
    // A long caption wraps rather than being cut or widening the page.
    m_label->setWordWrap(true);
    setAccessibleName(caption);
}

QBoxLayout *LabeledEdit::withCaption()
{
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(m_label);
    column->addWidget(this);
    return column;
}

} // namespace qor
