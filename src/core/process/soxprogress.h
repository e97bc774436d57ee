#pragma once

#include <QByteArray>

#include <optional>

namespace qor {

// Reads how far sox has got from what its -S option prints: lines, ended by a carriage return,
// such as "In:42.7% 00:00:25.63 [00:00:34.37] Out:1.13M ...". The per cent is sox's own; the time
// left is measured on the wall clock, as the bracket holds the sound's time, not the work's.
class SoxProgress
{
public:
    // elapsedMs: wall time since the tool started.
    void feed(const QByteArray &bytes, qint64 elapsedMs);

    std::optional<int> percent() const;
    // Shown once the rate is steady: a second of work and a few per cent.
    std::optional<int> secondsLeft() const;

private:
    void readLine(const QByteArray &line, qint64 elapsedMs);

    QByteArray m_partial;
    std::optional<double> m_percent;
    qint64 m_elapsedAtPercent = 0;
};

} // namespace qor
