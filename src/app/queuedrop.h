#pragma once

#include <QObject>
#include <QStringList>

class QWidget;

namespace qor {

// Lets a page take files dropped on it (not on one of its fields): they go into the queue, one
// item each.
class FilesDropFilter : public QObject
{
    Q_OBJECT
public:
    explicit FilesDropFilter(QWidget *page);

signals:
    void filesDropped(const QStringList &paths);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace qor
