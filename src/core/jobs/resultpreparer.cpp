#include "core/jobs/resultpreparer.h"

#include "core/jobs/pendingresult.h"

#include <QMutex>
#include <QMutexLocker>

#include <optional>

namespace qor {

struct ResultPreparer::Preparing
{
    QMutex mutex;
    // The work's alone until it has ended; then, under the lock, the caller's to take back.
    std::optional<PendingResult> result;
    bool prepared = false;
    QString error;
    bool ended = false;
    bool wanted = true; // false once given up: the work then lets go of the result itself
};

ResultPreparer::ResultPreparer(QObject *parent) : QObject(parent)
{
    connect(&m_call, &BackgroundCall::answered, this, [this] {
        bool prepared = false;
        QString error;
        {
            QMutexLocker lock(&m_preparing->mutex);
            prepared = m_preparing->prepared;
            error = m_preparing->error;
        }
        emit answered(prepared, error);
    });
    connect(&m_call, &BackgroundCall::timedOut, this, [this](const QString &askedFile) {
        giveUp();
        emit timedOut(askedFile);
    });
}

ResultPreparer::~ResultPreparer()
{
    m_call.abandon();
    giveUp();
}

void ResultPreparer::start(PendingResult &&result, const QString &folder, std::function<void()> before,
                           int timeoutMs)
{
    if (m_call.isRunning())
        return;
    auto preparing = std::make_shared<Preparing>();
    preparing->result.emplace(std::move(result));
    m_preparing = preparing;
    m_call.start([preparing, folder, before = std::move(before)] {
        if (before)
            before();
        BackgroundCall::noteAskedFile(folder);
        // Nobody else touches the result until ended is set.
        QString error;
        const bool prepared = preparing->result->prepare(&error);
        QMutexLocker lock(&preparing->mutex);
        preparing->ended = true;
        preparing->prepared = prepared;
        preparing->error = error;
        // Given up meanwhile: its hidden folder goes now, here, rather than on the caller's thread.
        if (!preparing->wanted)
            preparing->result->discard();
    }, timeoutMs);
}

void ResultPreparer::giveUp()
{
    if (!m_preparing)
        return;
    QMutexLocker lock(&m_preparing->mutex);
    m_preparing->wanted = false;
}

void ResultPreparer::handBack(PendingResult &result)
{
    if (!m_preparing)
        return;
    const std::shared_ptr<Preparing> preparing = std::exchange(m_preparing, nullptr);
    QMutexLocker lock(&preparing->mutex);
    preparing->wanted = false;
    // Ended, though perhaps too late to be heard: what it made is the job's to let go of.
    if (preparing->ended && preparing->result) {
        result = std::move(*preparing->result);
        preparing->result.reset();
    }
}

} // namespace qor
