#include "core/queue/queuekeeper.h"

#include "core/queue/queuefile.h"
#include "core/queue/queuemodel.h"

#include <QTimer>

namespace qor {

QueueKeeper::QueueKeeper(QueueModel &model, QString path, QObject *parent)
    : QObject(parent), m_model(model), m_path(std::move(path))
{
    connect(&m_model, &QueueModel::changed, this, [this] {
        if (std::exchange(m_pending, true))
            return;
        QTimer::singleShot(0, this, &QueueKeeper::flush);
    });
}

QueueKeeper::~QueueKeeper()
{
    flush();
}

void QueueKeeper::flush()
{
    if (!std::exchange(m_pending, false))
        return;
    saveQueue(m_path, {m_model.items(), m_model.noiseValue()});
    ++m_writes;
}

} // namespace qor
