#pragma once

#include "core/queue/queuemodel.h"
#include "core/queue/queuerunner.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace qor {

class JobHost;
class QueueKeeper;
class QueueReader;

// The window's queue: the items, their reading beside the window, their run through the job host
// (each job as its page would start it, with its console), the file the queue is kept in, and
// the word at the end. The pages add to it; the queue page shows it.
class QueueHost : public QObject
{
    Q_OBJECT
public:
    QueueHost(QWidget *window, JobHost &jobs);
    ~QueueHost() override;

    QueueModel &model() { return m_model; }
    QueueRunner &runner() { return *m_runner; }
    QueueReader &reader() { return *m_reader; }

    // Where the queue is kept: <AppDataLocation>/queue.json unless set (tests keep theirs apart).
    void setQueueFile(const QString &path);
    QString queueFile() const;
    // Seam: the word at the queue's end (a tray message, or the window asking for attention).
    void setNotifier(std::function<void(const QString &title, const QString &text)> notify)
    {
        m_notify = std::move(notify);
    }
    // Seams: the window's questions about existing destinations (tests answer them).
    void setExistingQuestion(QueueRunner::ExistingQuestion question);

    // Adds the items that do not clash with the queue; the others are named in one message.
    // Returns how many were added.
    int add(const QList<QueueItem> &items);
    // Puts a request in a waiting item's place (the stretch the user marked on the noise page).
    bool replace(quint64 id, const QueueItem &item);
    // The folder "Add files..." puts the results in; empty: beside each source.
    QString outputFolder() const { return m_outputFolder ? m_outputFolder() : QString(); }
    void setOutputFolder(std::function<QString()> folder) { m_outputFolder = std::move(folder); }

    // At the start: when a queue was kept, asks whether to take it up. True when it was.
    bool offerRestore();
    // "3 of 12 · 41 % · 0:18 left" while the queue runs, else empty.
    QString progressText() const;

signals:
    void progressTextChanged(const QString &text);
    // The queue has ended: how it went, as the notification says it.
    void ended(const QString &title, const QString &text);

private:
    void refuse(const QStringList &reasons);
    void notifyEnd(const QueueRunSummary &summary);
    std::optional<ExistingDestinations> askAboutExisting(const QStringList &existing);

    QWidget *m_window;
    JobHost &m_jobs;
    QueueModel m_model;
    QueueRunner *m_runner;
    QueueReader *m_reader;
    QueueKeeper *m_keeper;
    std::function<void(const QString &, const QString &)> m_notify;
    std::function<QString()> m_outputFolder;
};

} // namespace qor
