#pragma once

#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QPushButton;
class QUrl;

namespace qor {

class MainWindow;
class NoisePage;
class QueueHost;
class QueueView;

// "Queue": the items added from the job pages, in the order they run, with what each will do,
// the buttons that run the queue and the choices that hold for all of it.
class QueuePage : public QWidget
{
    Q_OBJECT
public:
    QueuePage(QueueHost &queue, std::function<void(const QUrl &)> open, QWidget *pages);
    // The page's tab title.
    static QString title();
    // The page for the window, whose page control shows it: a "needs you" item is opened on the
    // noise page. (The queue's progress beside the status line is a QueueStatusView of its own.)
    static QueuePage *makeForWindow(MainWindow &window, QTabWidget &pages, NoisePage &noisePage,
                                    std::function<void(const QUrl &)> open);

    QueueView *view() const { return m_view; }
    // The folder typed for the results of "Add files...", or empty for beside each source.
    QString outputFolder() const;

signals:
    // A "needs you" item is opened: the noise page shows its recording to mark the noise on.
    void openOnNoisePage(quint64 id);

private:
    void selectionChanged();
    void updateButtons();
    void openItem(quint64 id);
    void chooseOutputFolder();

    QueueHost &m_queue;
    std::function<void(const QUrl &)> m_open;
    QueueView *m_view;
    QLabel *m_details;
    QPushButton *m_start;
    QPushButton *m_pause;
    QPushButton *m_stop;
    QPushButton *m_up;
    QPushButton *m_down;
    QPushButton *m_remove;
    QPushButton *m_retry;
    QPushButton *m_markNoise;
    QPushButton *m_showInFolder;
    QPushButton *m_openResult;
    QComboBox *m_noiseValue;
    QLineEdit *m_outputFolder;
};

} // namespace qor
