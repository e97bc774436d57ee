#pragma once

#include <QLabel>
#include <QLineEdit>

class QBoxLayout;

namespace qor {

// A one-line text field with its caption above it. The caption is a sibling label, the
// field's buddy, and names the field for screen readers.
class LabeledEdit : public QLineEdit
{
    Q_OBJECT
public:
    LabeledEdit(const QString &name, const QString &caption, QWidget *parent);

    QLabel *caption() const { return m_label; }
    // The caption above the field, as one piece of a page's layout.
    QBoxLayout *withCaption();

private:
    QLabel *m_label;
};

} // namespace qor
