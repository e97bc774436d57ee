/*
 * Joins the queue's model, runner, reader and keeper to the window. Requests enter through add()
 * and replace(), where the model may refuse them with a reason that is shown to the user. The
 * runner hands each job to the job host and asks its questions through callbacks set in the
 * constructor. Its progress and end come back as signals, which are turned into text, a
 * notification and this class's own signals. setQueueFile() has to come before offerRestore(),
 * which reads whatever path is set by then.
 */
#include "app/queuehost.h"

#include "app/applicationtitle.h"
#include "app/jobhost.h"
#include "core/program/filedialog.h"
#include "core/queue/queuefile.h"
#include "core/queue/queuekeeper.h"
#include "core/queue/queuereader.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTimer>

namespace qor {

// The model is declared before the runner, reader and keeper, so it exists when their constructors
// receive it. Keep that order of the members.
QueueHost::QueueHost(QWidget *window, JobHost &jobs)
    : QObject(window), m_window(window), m_jobs(jobs), m_runner(new QueueRunner(m_model, jobs.tools(), this)),
      m_reader(new QueueReader(m_model, jobs.tools().ffmpeg, jobs.tools().ffprobe, this)),
      m_keeper(new QueueKeeper(m_model, defaultQueueFilePath(), this))
{
    // Each item's job goes through the window's host, as its page starts it; the queue has asked
    // about its destination already.
    m_runner->setJobStarter([this](std::unique_ptr<Job> job, const QString &destination) {
        // Hands over the job host's present tools at each start, so a change made since the
        // constructor ran reaches the runner.
        m_runner->setTools(m_jobs.tools());
        // This dialog is not shown. It is filled in as though the user had picked the destination
        // and agreed to replace it.
        FileDialog answered(QStringLiteral("queue"), FileDialog::Kind::Save);
        answered.fileName = destination;
        answered.replaceConfirmed = true;
        return m_jobs.start(std::move(job), destination, answered, CommandLogStart::Afresh);
    });
    m_runner->setReplaceQuestion([this](const QString &destination) {
        return m_jobs.confirm(tr("%1 already exists. Replace it?").arg(destination));
    });
    // An empty function selects the window's own question, askAboutExisting().
    setExistingQuestion({});
    connect(m_runner, &QueueRunner::progressChanged, this, [this] { emit progressTextChanged(progressText()); });
    // Also sent when the run stops: progressText() is empty by then, which lets a listener clear
    // its display.
    connect(m_runner, &QueueRunner::runningChanged, this, [this] { emit progressTextChanged(progressText()); });
    connect(m_runner, &QueueRunner::finished, this, &QueueHost::notifyEnd);
    m_notify = [this](const QString &title, const QString &text) {
        if (QSystemTrayIcon::isSystemTrayAvailable()) {
            auto *tray = new QSystemTrayIcon(QApplication::windowIcon(), this);
            tray->show();
            tray->showMessage(title, text);
            // The icon has to outlive the call for its message to be seen, so it goes after 15
            // seconds. With the tray as the timer's context, nothing fires if the host has deleted
            // it sooner.
            QTimer::singleShot(15000, tray, &QObject::deleteLater);
        } else {
            // No tray to speak from: the window asks for attention; the status bar says it (ended()).
            QApplication::alert(m_window);
        }
    };
}

// The three helpers are children of this object, but QObject deletes children only after the
// members, the model among them, are destroyed. Deleting them here also takes them off the list of
// children, so they are not deleted twice.
QueueHost::~QueueHost()
{
    // Before the model they use goes: the last change is written, nothing more is read or run.
    delete m_keeper;
    delete m_reader;
    delete m_runner;
}

void QueueHost::setExistingQuestion(QueueRunner::ExistingQuestion question)
{
    if (question) {
        m_runner->setExistingQuestion(std::move(question));
        return;
    }
    m_runner->setExistingQuestion([this](const QStringList &existing) { return askAboutExisting(existing); });
}

std::optional<ExistingDestinations> QueueHost::askAboutExisting(const QStringList &existing)
{
    QMessageBox box(QMessageBox::Question, ApplicationTitle,
                    tr("%n of the queue's destinations already exist:", nullptr, int(existing.size())),
                    QMessageBox::Cancel, m_window);
    box.setObjectName(QStringLiteral("queueExistingQuestion"));
    // Names at most five: with eight existing files the question says 8 and lists the first five.
    box.setInformativeText(existing.mid(0, 5).join(QLatin1Char('\n')));
    QPushButton *replace = box.addButton(tr("Replace all"), QMessageBox::AcceptRole);
    QPushButton *skip = box.addButton(tr("Skip those"), QMessageBox::AcceptRole);
    QPushButton *ask = box.addButton(tr("Ask each time"), QMessageBox::AcceptRole);
    // Enter picks the choice that replaces nothing.
    box.setDefaultButton(skip);
    box.exec();
    // The three added buttons share one role, so the clicked button itself is compared. Cancel or
    // closing the box matches none of them and returns no answer.
    if (box.clickedButton() == replace)
        return ExistingDestinations::ReplaceAll;
    if (box.clickedButton() == skip)
        return ExistingDestinations::Skip;
    if (box.clickedButton() == ask)
        return ExistingDestinations::AskEach;
    return std::nullopt;
}

// The model answers each item with a reason, empty when it was taken. Of five items with two
// refused, this returns 3 and shows one message with two lines. Items go in one by one, so a later
// one is checked against a queue that already holds the earlier ones.
int QueueHost::add(const QList<QueueItem> &items)
{
    QStringList refused;
    int added = 0;
    for (const QueueItem &item : items) {
        if (const QString reason = m_model.add(item); reason.isEmpty())
            ++added;
        else
            refused << reason;
    }
    refuse(refused);
    return added;
}

bool QueueHost::replace(quint64 id, const QueueItem &item)
{
    const QString reason = m_model.replace(id, item);
    refuse(reason.isEmpty() ? QStringList() : QStringList{reason});
    return reason.isEmpty();
}

void QueueHost::refuse(const QStringList &reasons)
{
    if (reasons.isEmpty())
        return;
    // open() returns at once, unlike exec(), so the box lives on the heap and deletes itself when
    // closed.
    auto *box = new QMessageBox(QMessageBox::Warning, ApplicationTitle, reasons.join(QLatin1Char('\n')),
                                QMessageBox::Ok, m_window);
    box->setObjectName(QStringLiteral("queueRefusal"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void QueueHost::setQueueFile(const QString &path)
{
    m_keeper->setPath(path);
}

QString QueueHost::queueFile() const
{
    return m_keeper->path();
}

// Returns false both when the file holds no items and when the user declines; the model is touched
// only after a yes.
bool QueueHost::offerRestore()
{
    const StoredQueue stored = loadQueue(queueFile());
    if (stored.items.isEmpty())
        return false;
    // Counts what is left to do: of 12 items with 5 finished, 7 are reported.
    int unfinished = 0;
    for (const QueueItem &item : stored.items)
        unfinished += isFinished(item.state) ? 0 : 1;
    if (!m_jobs.confirm(tr("The queue of the last session has %n items, %1 of them not finished. Take it up again?",
                           nullptr, int(stored.items.size()))
                            .arg(unfinished))) {
        // Declining empties the stored queue, so the next start finds nothing to ask about.
        saveQueue(queueFile(), {});
        return false;
    }
    // The question counts the states as they were stored; the model receives them as
    // takeUpStoredQueue() returns them.
    const StoredQueue takenUp = takeUpStoredQueue(stored);
    m_model.restore(takenUp.items, takenUp.noiseValue);
    return true;
}

QString QueueHost::progressText() const
{
    if (!m_runner->isRunning())
        return {};
    return QueueEstimate::describe(m_runner->figures());
}

void QueueHost::notifyEnd(const QueueRunSummary &summary)
{
    const QString text = tr("Done: %1. Failed: %2. Cancelled or passed over: %3.")
                             .arg(summary.done)
                             .arg(summary.failed)
                             .arg(summary.cancelled);
    const QString title = summary.stopped ? tr("The queue was stopped") : tr("The queue has ended");
    // The constructor sets a notifier and this call does not test it, so setNotifier() must be
    // given a callable function. The signal carries the same words, whichever notifier is in
    // place.
    m_notify(title, text);
    emit ended(title, text);
}

} // namespace qor
