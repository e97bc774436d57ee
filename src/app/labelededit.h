#pragma once

#include <QLabel>
#include <QLineEdit>

class QBoxLayout;

namespace qor {

// A one-line text field with its caption above it. The caption is a sibling label, the
// field's buddy, and names the field for screen readers. Beside the caption the field can say
// what is wrong with it ("Choose the video first."); that goes once its text changes.
class LabeledEdit : public QLineEdit
{
    Q_OBJECT
public:
    LabeledEdit(const QString &name, const QString &caption, QWidget *parent);

    QLabel *caption() const { return m_label; }
    QLabel *problemLabel() const { return m_problem; }
    // The caption and the problem beside it, as one piece of a page's layout.
    QBoxLayout *captionRow();
    // The caption row above the field, as one piece of a page's layout.
    QBoxLayout *withCaption();
    // Says what is missing or wrong beside the caption, and takes the focus.
    void showProblem(const QString &problem);
    QString problem() const;

private:
    QLabel *m_label;
    QLabel *m_problem;
};

// The first empty field says what it misses, beside its caption; true when one was empty.
bool sayWhatIsMissing(const QList<std::pair<LabeledEdit *, QString>> &fields);

} // namespace qor
