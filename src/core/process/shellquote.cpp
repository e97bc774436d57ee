/*
 * Quotes words one by one for a POSIX shell and joins them with blanks, the program first.
 */
#include "core/process/shellquote.h"

#include <algorithm>

namespace qor {

static bool isPlainCharacter(QChar c)
{
    if (c.unicode() >= 128)
        return false; // left to the quotes: a locale may read bytes of it as blanks
    return c.isLetterOrNumber() || QStringLiteral("@%+=:,./_-").contains(c);
}

QString shellQuoted(const QString &argument)
{
    // An empty argument needs its quotes: bare, it would vanish from the command line.
    if (!argument.isEmpty() && std::all_of(argument.begin(), argument.end(), isPlainCharacter))
        return argument;
    QString quoted = argument;
    // A single quote cannot be escaped between single quotes, so it closes them, adds \' and
    // reopens them: it's becomes 'it'\''s'.
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString shellCommand(const QString &program, const QStringList &arguments)
{
    QStringList words{shellQuoted(program)};
    for (const QString &argument : arguments)
        words << shellQuoted(argument);
    return words.join(QLatin1Char(' '));
}

QString shellCommand(const CommandLine &command)
{
    return shellCommand(command.program(), command.arguments());
}

} // namespace qor
