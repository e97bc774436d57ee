#include "core/process/consolescreen.h"

#include <algorithm>

namespace qor {

ConsoleScreen::ConsoleScreen(int scrollBackLines, int lineLimit)
    : m_limit(scrollBackLines), m_lineLimit(std::max(1, lineLimit))
{
}

QString ConsoleScreen::cutMarker()
{
    return QStringLiteral("\u2026");
}

void ConsoleScreen::feed(const QByteArray &bytes)
{
    const QString text = m_decoder.decode(bytes);
    const QChar *p = text.constData();
    const QChar *const end = p + text.size();
    // Text between line ends goes in as whole runs, not a character at a time.
    while (p != end) {
        const QChar *const run = p;
        while (p != end && *p != QLatin1Char('\n') && *p != QLatin1Char('\r'))
            ++p;
        if (p != run) {
            if (m_returnPending) {
                m_current.clear();
                m_cut = false;
                m_returnPending = false;
            }
            appendToCurrent(run, p - run);
        }
        if (p == end)
            break;
        if (*p == QLatin1Char('\n'))
            commitLine();
        else
            m_returnPending = true;
        ++p;
    }
    if (!text.isEmpty())
        m_changed = true;
}

void ConsoleScreen::appendLine(const QString &line)
{
    if (!m_current.isEmpty())
        commitLine();
    appendToCurrent(line.constData(), line.size());
    commitLine();
    m_changed = true;
}

void ConsoleScreen::appendToCurrent(const QChar *text, qsizetype size)
{
    // The line may grow to twice the limit before its start is dropped, so that a line
    // arriving a few bytes at a time is not moved at every read.
    if (size > m_lineLimit) {
        m_current = QString(text + size - m_lineLimit, m_lineLimit);
        m_cut = true;
        return;
    }
    m_current.append(text, size);
    if (m_current.size() > 2 * m_lineLimit) {
        m_current.remove(0, m_current.size() - m_lineLimit);
        m_cut = true;
    }
}

QString ConsoleScreen::currentLine() const
{
    if (!m_cut && m_current.size() <= m_lineLimit)
        return m_current;
    QStringView tail = QStringView(m_current).right(m_lineLimit);
    if (!tail.isEmpty() && tail.front().isLowSurrogate())
        tail = tail.mid(1); // never half a character
    return cutMarker().append(tail);
}

void ConsoleScreen::commitLine()
{
    m_newLines.append(currentLine());
    if (m_newLines.size() > m_limit)
        m_newLines.remove(0, m_newLines.size() - m_limit);
    m_current.clear();
    m_cut = false;
    m_returnPending = false;
}

QStringList ConsoleScreen::takeNewLines()
{
    return std::exchange(m_newLines, {});
}

} // namespace qor
