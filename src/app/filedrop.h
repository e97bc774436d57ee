#pragma once

#include <QObject>
#include <QStringList>

class QMimeData;

namespace qor {

// The local files a drag carries, in the order they were dragged; empty for anything else.
QStringList droppedFiles(const QMimeData *mime);

// Lets a text field take a file dropped on it: it reports the file instead of pasting its URL.
class FileDropFilter : public QObject
{
    Q_OBJECT
public:
    explicit FileDropFilter(QWidget *field);

signals:
    void fileDropped(const QString &path);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace qor
