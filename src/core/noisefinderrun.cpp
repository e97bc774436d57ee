/*
 * Searches for a noise stretch on a thread of its own; a counter raised by each search and by the
 * destructor lets only the latest result through.
 */
#include "core/noisefinderrun.h"

#include <QThread>

#include <memory>

namespace qor {

NoiseFinderRun::NoiseFinderRun(QObject *parent) : QObject(parent)
{
}

NoiseFinderRun::~NoiseFinderRun()
{
    ++m_generation;
    if (m_thread) {
        m_thread->disconnect(this);
        m_thread->wait();
    }
}

void NoiseFinderRun::find(const SoundEnvelope &envelope, const NoiseFinderSettings &settings)
{
    const int generation = ++m_generation;
    // Shared by the worker and the handler below, which reads it only after the thread has
    // finished, so no lock is needed.
    auto result = std::make_shared<std::optional<FoundNoise>>();
    QThread *thread = QThread::create([envelope, settings, result] { *result = findNoiseStretch(envelope, settings); });
    // The thread deletes itself when done; an abandoned search runs out unheard.
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    connect(thread, &QThread::finished, this, [this, generation, result] {
        if (generation != m_generation)
            return;
        emit finished(result->has_value(), result->value_or(FoundNoise{}));
    });
    m_thread = thread;
    thread->start(QThread::LowPriority);
}

} // namespace qor
