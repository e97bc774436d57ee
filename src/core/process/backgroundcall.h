#pragma once

#include <QMutex>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

namespace qor {

// Runs work that may wait on the file system (stat() on a stalled network share never returns)
// on a thread of its own, and says through a queued signal, on the thread that started it, that
// it has answered. The starting thread never waits: a call that gives no answer in time is given
// up, its thread left to end whenever the system answers, and its answer dropped; or, for work
// that must not be given up (a commit that may replace a file at any moment), it is said to be
// late, once, and its answer still awaited. So the work must hold copies of what it reads, never
// the caller's objects.
class BackgroundCall : public QObject
{
    Q_OBJECT
public:
    explicit BackgroundCall(QObject *parent = nullptr);
    // Gives up a call still running.
    ~BackgroundCall() override;

    enum class WhenLate { GiveUp, KeepWaiting };

    // One call at a time; a start() while one runs is ignored. answered() or timedOut() comes
    // after start() has returned, exactly once, unless the call is abandoned first. With
    // KeepWaiting, late() comes instead of timedOut(), and answered() whenever the work ends.
    void start(std::function<void()> work, int timeoutMs, WhenLate whenLate = WhenLate::GiveUp);
    // Drops the running call: neither signal comes for it.
    void abandon();
    bool isRunning() const { return m_shared != nullptr; }

    // Said by the work, on its own thread, just before it asks the file system about path: a
    // call given up names the file it was waiting on.
    static void noteAskedFile(const QString &path);

signals:
    void answered();
    // The work gave no answer in time; askedFile is the file it asked about last (or empty).
    void timedOut(const QString &askedFile);
    // The work has not answered in time and is still awaited; askedFile as for timedOut().
    void late(const QString &askedFile);

private:
    struct Shared
    {
        QMutex mutex;
        BackgroundCall *owner = nullptr; // none once the call is given up
        QString askedFile;
    };
    static Shared *&current();
    void workEnded(quint64 generation);

    std::shared_ptr<Shared> m_shared;
    QTimer m_limit;
    WhenLate m_whenLate = WhenLate::GiveUp;
    quint64 m_generation = 0; // an answer of a call since given up is dropped
};

} // namespace qor
