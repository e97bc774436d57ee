#pragma once

#include <QString>
#include <QStringDecoder>
#include <QStringList>

namespace qor {

// What a terminal would show of a tool's output: "\n" ends a line, a lone "\r" sends
// the cursor back so the next text replaces the line (ffmpeg's progress line updates in
// place). Lines not yet shown are kept only up to the scroll-back limit, so a chatty
// tool never makes the console fall behind. A line keeps only its last characters, up to
// the line limit, after cutMarker(): a tool that prints megabytes without a line end
// costs the console no more than the same bytes as lines.
inline constexpr int ConsoleScrollBackLines = 2000;
inline constexpr int ConsoleLineLimit = 4096;

class ConsoleScreen
{
public:
    explicit ConsoleScreen(int scrollBackLines = ConsoleScrollBackLines, int lineLimit = ConsoleLineLimit);

    // Begins a line whose start was dropped.
    static QString cutMarker();

    void feed(const QByteArray &bytes);
    void appendLine(const QString &line);

    // Lines completed since the last call, oldest first (at most the scroll-back limit).
    QStringList takeNewLines();
    // The line being written, which the next output may still change.
    QString currentLine() const;
    bool hasChanges() const { return m_changed; }
    void markShown() { m_changed = false; }
    int scrollBackLines() const { return m_limit; }
    int lineLimit() const { return m_lineLimit; }

private:
    void appendToCurrent(const QChar *text, qsizetype size);
    void commitLine();

    int m_limit;
    int m_lineLimit;
    QStringDecoder m_decoder{QStringDecoder::Utf8};
    QStringList m_newLines;
    QString m_current;  // the end of the line being written, up to twice the line limit
    bool m_cut = false; // its start was dropped
    bool m_returnPending = false;
    bool m_changed = false;
};

} // namespace qor
