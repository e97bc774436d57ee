#pragma once

#include <QTimer>
#include <QWidget>

class QLabel;
class QMainWindow;
class QPushButton;

namespace qor {

class QueueHost;
class StatusArea;

// In the status area while the queue runs: "3 of 12 · 41 % · 0:18 left" with "Pause" and "Stop",
// which stay within reach while a job's console keeps the window's pages disabled. The window's
// title carries the same progress. When the queue ends, how it went stays there for a while.
class QueueStatusView : public QWidget
{
    Q_OBJECT
public:
    QueueStatusView(QueueHost &queue, QMainWindow *window, StatusArea &area);

    QString text() const;

private:
    void show(const QString &progress);

    QMainWindow *m_window;
    QString m_title;
    QLabel *m_label;
    QPushButton *m_pause;
    QPushButton *m_stop;
    QTimer m_hide;
    bool m_running = false;
};

} // namespace qor
