#pragma once

#include <QString>
#include <QStringList>
#include <QList>

namespace qor {

enum class Tool { Ffmpeg, Sox, Ffprobe, Ffplay };

QString toolName(Tool tool);

// A file name ffmpeg and ffprobe cannot take for a protocol: an absolute path as it is, any other
// name with "file:" in front ("concat:a.mp4|b.mp4" then names a file of that name, as it should).
QString toolPath(const QString &path);

// What ffmpeg and ffprobe need before "-i" to read path as the one file it names: an image whose
// name holds '%' ("mark%d.png", "logo%03d.png") is otherwise taken by ffmpeg's image-sequence
// reader for a pattern, and another file is read (mark1.png) or none. Empty for any other name,
// so that ordinary command lines stay as they are.
QStringList literalInputOptions(const QString &path);

// One tool run, described once from its pieces and rendered two ways:
// display() is the text the command log shows, blanks and quotes exactly as written;
// arguments() is what the tool really receives. The run never goes through a shell
// and never re-parses the text, so nothing inside a file name can add or change arguments.
class CommandLine
{
public:
    CommandLine() = default;
    CommandLine(Tool tool, QString program);
    // A command made of whole arguments, each shown quoted: a run no console shows.
    static CommandLine ofArguments(Tool tool, QString program, const QStringList &arguments);

    // Fixed text of the command line; its blanks separate arguments.
    CommandLine &literal(const QString &text);
    // A value typed by the user (preset, times, removal value, size): shown bare, exactly as
    // typed, and passed as one argument with its outer blanks trimmed, so "slow " still works
    // and "medium -y out.mp4" cannot add arguments of its own.
    CommandLine &value(const QString &text);
    // The pieces of another command line (a block of options built elsewhere), in order.
    CommandLine &append(const CommandLine &other);
    // A file name or another value shown between double quotes: whatever it holds
    // (blanks, quotes, '$', backslashes), it stays inside one argument.
    CommandLine &quoted(const QString &text);
    // An input file of ffmpeg: "-i" and the file's name (the jobs' names are whole paths, which
    // ffmpeg takes for no protocol or option), quoted, after what keeps ffmpeg from reading the
    // name as a pattern (literalInputOptions()).
    CommandLine &input(const QString &path);

    Tool tool() const { return m_tool; }
    QString toolName() const { return qor::toolName(m_tool); }
    QString program() const { return m_program; }

    QString display() const;
    // The pieces alone, without the program: the text an option block adds to a command.
    QString piecesText() const;
    QStringList arguments() const;

    bool operator==(const CommandLine &other) const = default;

private:
    struct Piece
    {
        enum class Kind { Literal, Value, Quoted };
        QString text;
        Kind kind = Kind::Literal;
        bool operator==(const Piece &) const = default;
    };

    Tool m_tool = Tool::Ffmpeg;
    QString m_program;
    QList<Piece> m_pieces;
};

} // namespace qor
