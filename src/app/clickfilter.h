#pragma once

#include <QObject>

namespace qor {

// Reports a left click on a widget that has no clicked signal of its own (a picture, a group box).
class ClickFilter : public QObject
{
    Q_OBJECT
public:
    explicit ClickFilter(QObject *watched);

signals:
    void clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace qor
