#include "core/process/backgroundcall.h"

#include <QMetaObject>
#include <QThread>

namespace qor {

#ifdef Q_OS_WIN
// Qt Core keeps PCRE2's JIT stack in a thread_local with a destructor. Once a regular expression
// has been matched on one of these threads, MinGW's libstdc++ hangs as the program exits (every
// program that had checked a job's files hung there under Wine). The interpreter is quick enough
// for the short texts matched here. Set before main(), so before the first expression is compiled.
static void matchWithoutJit()
{
    if (!qEnvironmentVariableIsSet("QT_ENABLE_REGEXP_JIT"))
        qputenv("QT_ENABLE_REGEXP_JIT", "0");
}
Q_CONSTRUCTOR_FUNCTION(matchWithoutJit)
#endif

BackgroundCall::BackgroundCall(QObject *parent) : QObject(parent)
{
    m_limit.setSingleShot(true);
    connect(&m_limit, &QTimer::timeout, this, [this] {
        QString asked;
        {
            QMutexLocker lock(&m_shared->mutex);
            asked = m_shared->askedFile;
        }
        if (m_whenLate == WhenLate::KeepWaiting) {
            emit late(asked);
            return;
        }
        abandon();
        emit timedOut(asked);
    });
}

BackgroundCall::~BackgroundCall()
{
    abandon();
}

BackgroundCall::Shared *&BackgroundCall::current()
{
    static thread_local Shared *call = nullptr;
    return call;
}

void BackgroundCall::noteAskedFile(const QString &path)
{
    Shared *call = current();
    if (!call)
        return; // not on a background call's thread
    QMutexLocker lock(&call->mutex);
    call->askedFile = path;
}

void BackgroundCall::start(std::function<void()> work, int timeoutMs, WhenLate whenLate)
{
    if (m_shared)
        return;
    m_whenLate = whenLate;
    auto shared = std::make_shared<Shared>();
    shared->owner = this;
    m_shared = shared;
    // Not joined, ever: a thread stuck in the kernel cannot be. Its object is deleted once it
    // has ended; one that never ends is left to the system at exit.
    const quint64 generation = ++m_generation;
    QThread *thread = QThread::create([shared, generation, work = std::move(work)] {
        current() = shared.get();
        work();
        current() = nullptr;
        QMutexLocker lock(&shared->mutex);
        // Posted while the owner is known to live: it gives itself up under the same lock.
        if (BackgroundCall *owner = shared->owner)
            QMetaObject::invokeMethod(owner, [owner, generation] { owner->workEnded(generation); },
                                      Qt::QueuedConnection);
    });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    m_limit.start(timeoutMs);
    thread->start();
}

void BackgroundCall::workEnded(quint64 generation)
{
    if (!m_shared || generation != m_generation)
        return;
    m_limit.stop();
    m_shared.reset();
    emit answered();
}

void BackgroundCall::abandon()
{
    m_limit.stop();
    if (!m_shared)
        return;
    {
        QMutexLocker lock(&m_shared->mutex);
        m_shared->owner = nullptr;
    }
    m_shared.reset();
}

} // namespace qor
