#pragma once

#include <QLabel>

namespace qor {

// A one-line label that never asks for more room than it has: a text too long for it is shown
// with its middle left out, and the whole text is its tooltip. The status line and the step
// readout use it, so a long message cannot widen the window.
class ElidedLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget *parent = nullptr);

    // The text shown shortened, and whole in the tooltip.
    Q_SLOT void setText(const QString &text);
    // The text as it is drawn now.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace qor
