/*
 * Turns a tool's raw output into finished lines and one line still being written. feed and
 * appendLine both end lines through commitLine, and the caller collects them with takeNewLines.
 */
#include "core/consolescreen.h"

namespace qor {

ConsoleScreen::ConsoleScreen(int scrollBackLines) : m_limit(scrollBackLines)
{
}

void ConsoleScreen::feed(const QByteArray &bytes)
{
    // The decoder keeps the first bytes of a character split between two calls.
    const QString text = m_decoder.decode(bytes);
    const QChar *p = text.constData();
    const QChar *const end = p + text.size();
    // Text between line ends goes in as whole runs, not a character at a time.
    while (p != end) {
        const QChar *const run = p;
        while (p != end && *p != QLatin1Char('\n') && *p != QLatin1Char('\r'))
            ++p;
        if (p != run) {
            // The line is cleared only when new text follows the return, so "\r\n" ends a line
            // with its text intact, even when split across two calls.
            if (m_returnPending) {
                m_current.clear();
                m_returnPending = false;
            }
            m_current.append(run, p - run);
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
    m_current = line;
    commitLine();
    m_changed = true;
}

void ConsoleScreen::commitLine()
{
    m_newLines.append(m_current);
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
