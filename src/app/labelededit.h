#pragma once

#include <QLabel>
#include <QLineEdit>

namespace qor {

// A one-line text field with its caption above it. The caption is a sibling label, the
// field's buddy, and names the field for screen readers.
class LabeledEdit : public QLineEdit
{
    Q_OBJECT
public:
    LabeledEdit(const QString &name, const QString &caption, QWidget *parent);

    QLabel *caption() const { return m_label; }
    // Puts the field at (x, y) with the given width and its caption just above it.
    void place(int x, int y, int width);

private:
    QLabel *m_label;
};

} // namespace qor
