/*
 * Builds a tool's command as a list of pieces and renders that one list twice: as text for the log
 * and as the arguments the tool receives. Each builder method adds to the end of the list and
 * returns the command, so calls chain and their order is the order of the output. Nothing puts
 * blanks between pieces by itself: literal text has to carry them, or neighbouring pieces may join
 * into one argument.
 */
#include "core/process/commandline.h"

#include <QFileInfo>

namespace qor {

QString toolName(Tool tool)
{
    switch (tool) {
    case Tool::Ffmpeg:
        return QStringLiteral("ffmpeg");
    case Tool::Sox:
        return QStringLiteral("sox");
    case Tool::Ffprobe:
        return QStringLiteral("ffprobe");
    case Tool::Ffplay:
        return QStringLiteral("ffplay");
    }
    return {};
}

CommandLine::CommandLine(Tool tool, QString program)
    : m_tool(tool), m_program(std::move(program))
{
}

CommandLine CommandLine::ofArguments(Tool tool, QString program, const QStringList &arguments)
{
    CommandLine command(tool, std::move(program));
    // The blank ends the argument before it. Without it the quoted pieces "a" and "b" would touch
    // and arrive as the single argument "ab".
    for (const QString &argument : arguments)
        command.literal(QStringLiteral(" ")).quoted(argument);
    return command;
}

CommandLine &CommandLine::literal(const QString &text)
{
    m_pieces.append({text, Piece::Kind::Literal});
    return *this;
}

CommandLine &CommandLine::value(const QString &text)
{
    m_pieces.append({text, Piece::Kind::Value});
    return *this;
}

CommandLine &CommandLine::quoted(const QString &text)
{
    // The quotes are not stored: piecesText() adds them for display, and arguments() never sees
    // them.
    m_pieces.append({text, Piece::Kind::Quoted});
    return *this;
}

CommandLine &CommandLine::input(const QString &path)
{
    const QStringList options = literalInputOptions(path);
    // No blank goes in front, so the text before must end with one. "/v/m%d.png" gives -f image2
    // -pattern_type none -i "/v/m%d.png".
    literal((options.isEmpty() ? QString() : options.join(QLatin1Char(' ')) + QLatin1Char(' ')) + QStringLiteral("-i "));
    return quoted(path);
}

CommandLine &CommandLine::append(const CommandLine &other)
{
    m_pieces.append(other.m_pieces);
    return *this;
}

QString CommandLine::piecesText() const
{
    QString text;
    for (const Piece &piece : m_pieces) {
        if (piece.kind == Piece::Kind::Quoted)
            text += QLatin1Char('"') + piece.text + QLatin1Char('"');
        else
            text += piece.text;
    }
    return text;
}

QString CommandLine::display() const
{
    // The program path carries its own quotes, so it stays one word even with blanks in it.
    return QLatin1Char('"') + m_program + QLatin1Char('"') + piecesText();
}

QStringList CommandLine::arguments() const
{
    // Bare text is split at blanks; a quoted piece joins whatever touches it,
    // exactly as the displayed text would be read by a command line.
    QStringList args;
    QString current;
    // Tells an empty argument from none: a quoted empty text still becomes an argument, while
    // several blanks in a row add nothing.
    bool inArgument = false;
    const auto finish = [&] {
        if (inArgument)
            args.append(current);
        current.clear();
        inArgument = false;
    };
    for (const Piece &piece : m_pieces) {
        // A value stands alone even when it touches its neighbours: literal "-ss" and value "5"
        // give two arguments, though they are displayed as "-ss5".
        if (piece.kind == Piece::Kind::Value) {
            finish();
            args.append(piece.text.trimmed());
            continue;
        }
        // Does not end the argument: literal "file=" followed by quoted "a b.mp4" gives the one
        // argument "file=a b.mp4".
        if (piece.kind == Piece::Kind::Quoted) {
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
    // The last argument has no blank behind it to end it.
    finish();
    return args;
}

QStringList literalInputOptions(const QString &path)
{
    // The names ffmpeg's image-sequence reader (image2) takes by their extension.
    static const QStringList images = {
        "bmp", "dds", "dpx", "exr", "gif", "hdr", "j2c", "j2k", "jls", "jp2", "jpeg", "jpg", "jps", "jxl",
        "ljpg", "mpo", "pam", "pbm", "pcx", "pfm", "pgm", "pgmyuv", "phm", "pic", "pix", "png", "pnm", "ppm",
        "psd", "qoi", "ras", "rs", "sgi", "sun", "sunras", "svg", "svgz", "tga", "tif", "tiff", "vbn",
        "webp", "xbm", "xpm", "xwd", "y", "yuv", "im1", "im8", "im24", "im32"};
    const QString name = QFileInfo(path).fileName();
    if (!name.contains(QLatin1Char('%')) || !images.contains(QFileInfo(name).suffix().toLower()))
        return {};
    // The reader named, so that its option applies; "none": the name is the file's own.
    return {QStringLiteral("-f"), QStringLiteral("image2"), QStringLiteral("-pattern_type"), QStringLiteral("none")};
}

QString toolPath(const QString &path)
{
    // An empty path stays empty, so that a missing name does not turn into the name "file:".
    if (path.isEmpty() || QFileInfo(path).isAbsolute())
        return path;
    return QStringLiteral("file:") + path;
}

} // namespace qor
