#include "core/commandline.h"

namespace qor {

QString toolName(Tool tool)
{
    return tool == Tool::Ffmpeg ? QStringLiteral("ffmpeg") : QStringLiteral("sox");
}

CommandLine::CommandLine(Tool tool, QString program)
    : m_tool(tool), m_program(std::move(program))
{
}

CommandLine &CommandLine::literal(const QString &text)
{
    m_pieces.append({text, false});
    return *this;
}

CommandLine &CommandLine::value(const QString &text)
{
    return literal(text);
}

CommandLine &CommandLine::quoted(const QString &text)
{
    m_pieces.append({text, true});
    return *this;
}

QString CommandLine::display() const
{
    // The program path carries its own quotes, so it stays one word even with blanks in it.
    QString text = QLatin1Char('"') + m_program + QLatin1Char('"');
    for (const Piece &piece : m_pieces) {
        if (piece.quoted)
            text += QLatin1Char('"') + piece.text + QLatin1Char('"');
        else
            text += piece.text;
    }
    return text;
}

QStringList CommandLine::arguments() const
{
    // Bare text is split at blanks; a quoted piece joins whatever touches it,
    // exactly as the displayed text would be read by a command line.
    QStringList args;
    QString current;
    bool inArgument = false;
    const auto finish = [&] {
        if (inArgument)
            args.append(current);
        current.clear();
        inArgument = false;
    };
    for (const Piece &piece : m_pieces) {
        if (piece.quoted) {
            current += piece.text;
            inArgument = true;
            continue;
        }
        for (const QChar c : piece.text) {
            if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
                finish();
            } else {
                current += c;
                inArgument = true;
            }
        }
    }
    finish();
    return args;
}

} // namespace qor
