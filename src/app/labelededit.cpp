#include "app/labelededit.h"

namespace qor {

static constexpr int FieldHeight = 25;

LabeledEdit::LabeledEdit(const QString &name, const QString &caption, QWidget *parent)
    : QLineEdit(parent), m_label(new QLabel(caption, parent))
{
    setObjectName(name);
    m_label->setObjectName(name + QStringLiteral("Label"));
    m_label->setBuddy(this);
    setAccessibleName(caption);
}

void LabeledEdit::place(int x, int y, int width)
{
    setGeometry(x, y, width, FieldHeight);
    const QSize captionSize = m_label->sizeHint();
    // A long caption may reach past the field; it must never be cut.
    m_label->setGeometry(x, y - captionSize.height() - 2, qMax(width, captionSize.width()),
                         captionSize.height());
}

} // namespace qor
