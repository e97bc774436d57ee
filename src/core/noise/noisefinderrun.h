#pragma once

#include "core/noise/noisefinder.h"

#include <QObject>
#include <QPointer>

class QThread;

namespace qor {

// Runs the noise finder on a thread of its own, so that the window stays responsive on an
// hour-long recording; the answer comes back as a signal in this object's thread. A new
// search abandons the one going on: only the latest answers.
class NoiseFinderRun : public QObject
{
    Q_OBJECT
public:
    explicit NoiseFinderRun(QObject *parent = nullptr);
    ~NoiseFinderRun() override; // waits for a search still going on (a fraction of a second)

    void find(const SoundEnvelope &envelope, const NoiseFinderSettings &settings = {});
    bool isBusy() const { return !m_thread.isNull(); }
    // Why the last search found nothing, as the page says it (describeMissingNoise).
    QString missingNoise() const { return m_missingNoise; }

signals:
    // found is false when no steady noise-only stretch was found.
    void finished(bool found, const qor::FoundNoise &noise);

private:
    QPointer<QThread> m_thread;
    int m_generation = 0;
    QString m_missingNoise;
};

} // namespace qor

Q_DECLARE_METATYPE(qor::FoundNoise)
