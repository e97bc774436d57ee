#pragma once

#include <QFont>
#include <QLabel>
#include <QMargins>

#include <map>

namespace qor {

// A label whose text wraps. The layouts ask a wrapping label for its height at a width many
// times over while the window is laid out (a page's columns at their minimum, their hint and
// their place), and each answer lays the whole text out anew: this one keeps its answers while
// its text, font and margins stay as they were.
class WrappingLabel : public QLabel
{
public:
    explicit WrappingLabel(const QString &text, QWidget *parent = nullptr);

    int heightForWidth(int width) const override;

protected:
    bool event(QEvent *event) override;

private:
    struct Inputs
    {
        QString text;
        QFont font;
        QMargins margins;
        int margin = 0;
        int frame = 0;
        bool picture = false;
        int indent = -1;
        bool wrap = true;
        Qt::TextFormat format = Qt::AutoText;
        bool operator==(const Inputs &) const = default;
    };
    Inputs inputs() const;

    mutable Inputs m_inputs;
    mutable std::map<int, int> m_heights;
};

} // namespace qor
