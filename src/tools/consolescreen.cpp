/*
 * Turns a tool's raw output into finished lines and one line still being written. feed() splits
 * the bytes, commitLine() queues a finished line, and takeNewLines() hands the queue over and
 * leaves it empty.
 */
#include "tools/consolescreen.h"

namespace qor {

ConsoleScreen::ConsoleScreen(int scrollBackLines) : m_limit(scrollBackLines)
{
}

void ConsoleScreen::feed(const QByteArray &bytes)
{
    const QString text = m_decoder.decode(bytes);
    for (const QChar c : text) {
        if (c == QLatin1Char('\n')) {
            commitLine();
        } else if (c == QLatin1Char('\r')) {
            // Clearing waits for the next character, so "50%\r" stays visible and "a\r\n" commits
            // "a", not an empty line.
            m_returnPending = true;
        } else {
            if (m_returnPending) {
                m_current.clear();
                m_returnPending = false;
            }
            m_current += c;
        }
    }
    if (!text.isEmpty())
        m_changed = true;
}

void ConsoleScreen::appendLine(const QString &line)
{
    if (!m_current.isEmpty())
        commitLine();
    m_current = line;
    commitLine();
    m_changed = true;
}

void ConsoleScreen::commitLine()
{
    m_newLines.append(m_current);
    // Drops the oldest lines when nobody takes them in time.
    if (m_newLines.size() > m_limit)
        m_newLines.remove(0, m_newLines.size() - m_limit);
    m_current.clear();
    m_returnPending = false;
}

QStringList ConsoleScreen::takeNewLines()
{
    return std::exchange(m_newLines, {});
}

} // namespace qor
