#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QUrl;
class QWidget;

namespace qor {

class JobProgressView;
class ResultBar;

// The foot of the window: what the job says (its step, its notes, how it ended) on a line that
// wraps onto a second one rather than being cut, and below it either the running step's readout
// with its bar or the result with "Show in folder" and "Open". Its height does not change with
// what it shows, so the window keeps its size.
class StatusArea : public QWidget
{
    Q_OBJECT
public:
    // open: hands an address to the desktop; false when nothing could open it.
    StatusArea(std::function<bool(const QUrl &)> open, QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const;
    // Puts a part at the end of the readout's row (the queue's progress), shown beside either.
    void addToRow(QWidget *part);
    JobProgressView *progress() const { return m_progress; }
    ResultBar *result() const { return m_result; }

private:
    QLabel *m_text;
    JobProgressView *m_progress;
    ResultBar *m_result;
    QWidget *m_row;
};

} // namespace qor
