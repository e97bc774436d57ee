#pragma once

#include "core/process/backgroundcall.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace qor {

class PendingResult;

// Prepares a job's result (PendingResult::prepare(): the destination's folder opened, the hidden
// folder made in it) on a thread of its own, so that a destination's share that stalls right then
// holds up the job, never the caller's thread. The result is handed over for as long as it is
// prepared, and handed back once the work has answered: the two threads never touch it at once.
// A prepare that gives no answer in time is given up; whatever it makes when it answers late is
// removed on its own thread.
class ResultPreparer : public QObject
{
    Q_OBJECT
public:
    explicit ResultPreparer(QObject *parent = nullptr);
    ~ResultPreparer() override;

    // Takes result over and prepares it, after before (the job's own work on that thread, when
    // given); the work names folder as the file it waits on. answered() or timedOut() comes.
    // One at a time: a start() while one runs is ignored.
    void start(PendingResult &&result, const QString &folder, std::function<void()> before, int timeoutMs);
    bool isRunning() const { return m_call.isRunning(); }
    // Once answered() or timedOut() has come: puts the result back into result, prepared when
    // answered() said so. A prepare given up before it ended is not given back: its own thread
    // lets go of what it makes.
    void handBack(PendingResult &result);

    struct Preparing; // shared with the work, under its lock

signals:
    // error: why it could not be prepared, in words.
    void answered(bool prepared, const QString &error);
    // askedFile: the file the work asked about last.
    void timedOut(const QString &askedFile);

private:
    // From now on the work lets go of what it prepares by itself, unless it has ended already.
    void giveUp();

    BackgroundCall m_call;
    std::shared_ptr<Preparing> m_preparing;
};

} // namespace qor
