#pragma once

#include "core/process/backgroundcall.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace qor {

// What a job checks before it starts (why it refuses, whether its destination exists), worked out
// on a thread of its own so that the caller never waits on a file system: a stalled disk or share
// holds up the check, not the window. One that gives no answer in time refuses, naming the file
// it waited on. The refusal must hold copies of what it looks at: it may outlive the job.
class JobCheck : public QObject
{
    Q_OBJECT
public:
    explicit JobCheck(QObject *parent = nullptr);

    // destination, when not empty, is asked about once the job does not refuse.
    void start(std::function<QString()> refusal, const QString &destination, int timeoutMs);
    // Drops the running check: answered() does not come for it.
    void abandon() { m_call.abandon(); }
    bool isRunning() const { return m_call.isRunning(); }

signals:
    void answered(const QString &refusal, bool destinationExists);

private:
    BackgroundCall m_call;
    QString m_destination;
    int m_timeoutMs = 0;
};

// Said of a file whose disk or share gave no answer within timeoutMs: a check, a prepare or a
// look at a written file that was given up.
QString noAnswerMessage(const QString &file, int timeoutMs);

} // namespace qor
