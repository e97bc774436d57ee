#pragma once

#include <QString>
#include <QStringList>
#include <QList>

namespace qor {

enum class Tool { Ffmpeg, Sox };

QString toolName(Tool tool);

// One tool run, described once from its pieces and rendered two ways:
// display() is the text the command log shows, blanks and quotes exactly as written;
// arguments() is what the tool really receives. The run never goes through a shell
// and never re-parses the text, so nothing inside a file name can add or change arguments.
class CommandLine
{
public:
    CommandLine(Tool tool, QString program);

    // Fixed text of the command line; its blanks separate arguments.
    CommandLine &literal(const QString &text);
    // A value typed by the user or built from the options (preset, times, ...):
    // inserted bare and split at blanks as a command line would split it.
    CommandLine &value(const QString &text);
    // A file name or another value shown between double quotes: whatever it holds
    // (blanks, quotes, '$', backslashes), it stays inside one argument.
    CommandLine &quoted(const QString &text);

    Tool tool() const { return m_tool; }
    QString toolName() const { return qor::toolName(m_tool); }
    QString program() const { return m_program; }

    QString display() const;
    QStringList arguments() const;

    bool operator==(const CommandLine &other) const = default;

private:
    struct Piece
    {
        QString text;
        bool quoted = false;
        bool operator==(const Piece &) const = default;
    };

    Tool m_tool;
    QString m_program;
    QList<Piece> m_pieces;
};

} // namespace qor
