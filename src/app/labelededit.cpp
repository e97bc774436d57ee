/*
 * Ties a line edit to two sibling labels, its caption and a problem text. showProblem fills the
 * second, and any change of the text clears it; sayWhatIsMissing applies this to several fields in
 * turn.
 */
#include "app/labelededit.h"

#include "app/pagewidgets.h"
#include "app/wrappinglabel.h"

#include <QVBoxLayout>

namespace qor {

// Both labels are children of parent, not of the field, so hiding the field leaves them showing.
LabeledEdit::LabeledEdit(const QString &name, const QString &caption, QWidget *parent)
    : QLineEdit(parent), m_label(new WrappingLabel(caption, parent)),
      m_problem(makeLabel(parent, name + QStringLiteral("Problem"), QString(), TextStyle::Warning))
{
    setObjectName(name);
    m_label->setObjectName(name + QStringLiteral("Label"));
    m_label->setBuddy(this);
    // A long caption wraps rather than being cut or widening the page (a WrappingLabel).
    m_problem->setWordWrap(false);
    m_problem->hide();
    setAccessibleName(caption);
    connect(this, &QLineEdit::textChanged, m_problem, [this] {
        m_problem->clear();
        m_problem->hide();
    });
}

// Makes a new layout around the same two labels at each call, so use either this or withCaption,
// once.
QBoxLayout *LabeledEdit::captionRow()
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(m_label, 1);
    row->addWidget(m_problem, 0, Qt::AlignBottom);
    return row;
}

QBoxLayout *LabeledEdit::withCaption()
{
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addLayout(captionRow());
    column->addWidget(this);
    return column;
}

void LabeledEdit::showProblem(const QString &problem)
{
    m_problem->setText(problem);
    m_problem->show();
    setFocus(Qt::OtherFocusReason);
}

QString LabeledEdit::problem() const
{
    // isHidden, unlike isVisible, gives the right answer even while the page itself isn't shown.
    return m_problem->isHidden() ? QString() : m_problem->text();
}

bool sayWhatIsMissing(const QList<std::pair<LabeledEdit *, QString>> &fields)
{
    for (const auto &[field, problem] : fields) {
        // Spaces alone count as empty. Fields after the first empty one aren't looked at.
        if (field->text().trimmed().isEmpty()) {
            field->showProblem(problem);
            return true;
        }
    }
    return false;
}

} // namespace qor
