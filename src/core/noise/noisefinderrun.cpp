/*
 * Runs each noise search on a worker thread of its own and hands back the answer by signal,
 * dropping one whose generation number is no longer the latest.
 */
#include "core/noise/noisefinderrun.h"

#include "core/noise/missingnoise.h"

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
    // Shared with the worker, which fills both before its finished() goes out; held by the
    // lambdas, they outlive an abandoned search.
    auto result = std::make_shared<std::optional<FoundNoise>>();
    auto missing = std::make_shared<QString>();
    QThread *thread = QThread::create([envelope, settings, result, missing] {
        *result = findNoiseStretch(envelope, settings);
        if (!*result)
            *missing = describeMissingNoise(envelope, settings);
    });
    // The thread deletes itself when done; an abandoned search runs out unheard.
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    connect(thread, &QThread::finished, this, [this, generation, result, missing] {
        if (generation != m_generation)
            return;
        // Set before the signal, so that a slot can read missingNoise() at once; empty when a
        // stretch was found.
        m_missingNoise = *missing;
        emit finished(result->has_value(), result->value_or(FoundNoise{}));
    });
    m_thread = thread;
    thread->start(QThread::LowPriority);
}

} // namespace qor
