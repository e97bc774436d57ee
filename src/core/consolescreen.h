#pragma once

#include <QString>
#include <QStringDecoder>
#include <QStringList>

namespace qor {

// What a terminal would show of a tool's output: "\n" ends a line, a lone "\r" sends
// the cursor back so the next text replaces the line (ffmpeg's progress line updates in
// place). Lines not yet shown are kept only up to the scroll-back limit, so a chatty
// tool never makes the console fall behind.
inline constexpr int ConsoleScrollBackLines = 2000;

class ConsoleScreen
{
public:
    explicit ConsoleScreen(int scrollBackLines = ConsoleScrollBackLines);

    void feed(const QByteArray &bytes);
    void appendLine(const QString &line);

    // Lines completed since the last call, oldest first (at most the scroll-back limit).
    QStringList takeNewLines();
    // The line being written, which the next output may still change.
    QString currentLine() const { return m_current; }
    bool hasChanges() const { return m_changed; }
    void markShown() { m_changed = false; }
    int scrollBackLines() const { return m_limit; }

private:
    void commitLine();

    int m_limit;
    QStringDecoder m_decoder{QStringDecoder::Utf8};
    QStringList m_newLines;
    QString m_current;
    bool m_returnPending = false;
    bool m_changed = false;
};

} // namespace qor
