#include "core/process/soxprogress.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace qor {

static constexpr qint64 SteadyAfterMs = 1000;
static constexpr double SteadyAfterPercent = 1.0;
// sox rewrites its line a few times a second; anything longer is not its progress.
static constexpr qsizetype MaxLineBytes = 1024;

void SoxProgress::feed(const QByteArray &bytes, qint64 elapsedMs)
{
    for (const char c : bytes) {
        if (c == '\r' || c == '\n') {
            readLine(m_partial, elapsedMs);
            m_partial.truncate(0);
        } else if (m_partial.size() < MaxLineBytes) {
            m_partial.append(c);
        }
    }
    // sox ends a line with the carriage return before the next one: what is held may be whole.
    if (m_partial.contains('%'))
        readLine(m_partial, elapsedMs);
}

void SoxProgress::readLine(const QByteArray &line, qint64 elapsedMs)
{
    static const QRegularExpression in(QStringLiteral("^\\s*In:\\s*([0-9]+(?:\\.[0-9]+)?)%"));
    const auto match = in.match(QString::fromLatin1(line));
    if (!match.hasMatch())
        return;
    const double value = std::clamp(match.captured(1).toDouble(), 0.0, 100.0);
    if (m_percent && value == *m_percent)
        return;
    m_percent = value;
    m_elapsedAtPercent = elapsedMs;
}

std::optional<int> SoxProgress::percent() const
{
    if (!m_percent)
        return std::nullopt;
    return int(std::floor(*m_percent));
}

std::optional<int> SoxProgress::secondsLeft() const
{
    if (!m_percent || *m_percent < SteadyAfterPercent || m_elapsedAtPercent < SteadyAfterMs)
        return std::nullopt;
    const double seconds = double(m_elapsedAtPercent) / 1000.0 * (100.0 - *m_percent) / *m_percent;
    return int(std::ceil(seconds));
}

} // namespace qor
