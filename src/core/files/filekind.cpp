#include "core/files/filekind.h"

#include "core/files/reservednames.h"
#include "core/files/samefile.h"
#include "core/process/backgroundcall.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

namespace qor {

namespace {

enum class Kind { Missing, File, Folder, Device, Fifo, Socket, NameLosesItsEnding, Other };

// What a name leads to, links followed.
Kind kindOf(const QString &path)
{
    BackgroundCall::noteAskedFile(path);
#ifdef Q_OS_WIN
    // CON, aux.mp4 and the like are devices whatever the folder; "clip.mp4." is another file.
    switch (windowsNameKind(path)) {
    case WindowsName::Device:
        return Kind::Device;
    case WindowsName::LosesItsEnding:
        return Kind::NameLosesItsEnding;
    case WindowsName::Plain:
        break;
    }
    const QFileInfo info(path);
    if (!info.exists())
        return Kind::Missing;
    return info.isDir() ? Kind::Folder : info.isFile() ? Kind::File : Kind::Other;
#else
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return Kind::Missing;
    if (S_ISREG(status.st_mode))
        return Kind::File;
    if (S_ISDIR(status.st_mode))
        return Kind::Folder;
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
        return Kind::Device;
    if (S_ISFIFO(status.st_mode))
        return Kind::Fifo;
    if (S_ISSOCK(status.st_mode))
        return Kind::Socket;
    return Kind::Other;
#endif
}

// "concat:", "http:", "pipe:", ... as ffmpeg would read them; a drive letter ("C:") is none.
bool hasProtocolPrefix(const QString &name)
{
    static const QRegularExpression prefix(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return prefix.match(name).hasMatch();
}

bool isFileAddress(const QString &name)
{
    return name.startsWith(QLatin1String("file:"), Qt::CaseInsensitive);
}

// The local path of a "file:" address; the name itself otherwise, or when it names no local file.
QString localPathOf(const QString &name)
{
    if (!isFileAddress(name))
        return name;
    const QString path = QUrl(name).toLocalFile();
    return path.isEmpty() ? name : path;
}

QString quotedName(const QString &path)
{
    return QLatin1Char('"') + QDir::toNativeSeparators(path) + QLatin1Char('"');
}

} // namespace

QString inputPath(const QString &name)
{
    if (name.isEmpty())
        return name;
    const QString local = localPathOf(name);
    if (local == name && isFileAddress(name))
        return name; // an address of another machine: refused as not a file
    // Kept as typed, without asking the disk here: the job's check, off this thread, refuses it
    // unless it names a file, which the tools then get as one (toolPath() marks it "file:").
    if (local == name && hasProtocolPrefix(name))
        return name;
    return QFileInfo(local).absoluteFilePath();
}

// "\rec\a.mp4" on Windows: from the root, but of no drive of its own.
static bool rootedWithoutDrive(const QString &path)
{
#ifdef Q_OS_WIN
    const QString slashed = QDir::fromNativeSeparators(path);
    return slashed.startsWith(QLatin1Char('/')) && !slashed.startsWith(QLatin1String("//"));
#else
    Q_UNUSED(path)
    return false;
#endif
}

QString destinationPath(const QString &name, const QString &source)
{
    if (name.isEmpty())
        return name;
    const QString local = localPathOf(name);
    // A name without a drive is on its source's drive (QDir::filePath gives it that drive), as
    // inputPath gives a source one: else "\rec\a.mp4" and "a.mp4" beside "Z:\rec\b.mp4" would
    // be two files to the checks, and one on the disk.
    if (QFileInfo(local).isAbsolute() && !rootedWithoutDrive(local))
        return local;
    const QString folder = source.isEmpty() ? QDir::currentPath() : QFileInfo(source).absolutePath();
    return QDir(folder).filePath(local);
}

QString inputProblem(const QString &path)
{
    switch (kindOf(path)) {
    case Kind::File:
        return {};
    case Kind::Missing:
        if (hasProtocolPrefix(path) || !QFileInfo(path).isAbsolute())
            return QCoreApplication::translate("qor::Jobs", "%1 is not a file.").arg(quotedName(path));
        return QCoreApplication::translate("qor::Jobs", "%1 does not exist.").arg(quotedName(path));
    case Kind::Folder:
        return QCoreApplication::translate("qor::Jobs", "%1 is a folder, not a file.").arg(quotedName(path));
    case Kind::Device:
        return QCoreApplication::translate("qor::Jobs", "%1 is a device, not a file.").arg(quotedName(path));
    case Kind::Fifo:
        return QCoreApplication::translate("qor::Jobs", "%1 is a pipe (FIFO), not a file.").arg(quotedName(path));
    case Kind::Socket:
        return QCoreApplication::translate("qor::Jobs", "%1 is a socket, not a file.").arg(quotedName(path));
    case Kind::NameLosesItsEnding:
        return QCoreApplication::translate("qor::Jobs",
                                           "%1 ends in a dot or a blank, which Windows drops from file names. "
                                           "Rename the file.")
            .arg(quotedName(path));
    case Kind::Other:
        break;
    }
    return QCoreApplication::translate("qor::Jobs", "%1 is not a file.").arg(quotedName(path));
}

QString destinationNodeProblem(const QString &path)
{
    const char *sentence = nullptr;
    switch (kindOf(path)) {
    case Kind::Missing:
    case Kind::File:
        return {};
    case Kind::Folder:
        sentence = QT_TRANSLATE_NOOP("qor::Jobs", "The destination %1 is a folder. Choose a file as the destination.");
        break;
    case Kind::Device:
        sentence = QT_TRANSLATE_NOOP("qor::Jobs", "The destination %1 is a device. Choose a file as the destination.");
        break;
    case Kind::Fifo:
        sentence =
            QT_TRANSLATE_NOOP("qor::Jobs", "The destination %1 is a pipe (FIFO). Choose a file as the destination.");
        break;
    case Kind::Socket:
        sentence = QT_TRANSLATE_NOOP("qor::Jobs", "The destination %1 is a socket. Choose a file as the destination.");
        break;
    case Kind::NameLosesItsEnding:
        sentence = QT_TRANSLATE_NOOP("qor::Jobs", "The destination %1 ends in a dot or a blank, which Windows drops "
                                                  "from file names. Choose another name.");
        break;
    case Kind::Other:
        sentence =
            QT_TRANSLATE_NOOP("qor::Jobs", "The destination %1 is no plain file. Choose a file as the destination.");
        break;
    }
    return QCoreApplication::translate("qor::Jobs", sentence).arg(quotedName(path));
}

QString jobFilesProblem(const QStringList &inputs, const QString &destination, const QString &workFolder)
{
    for (const QString &input : inputs) {
        if (const QString problem = inputProblem(input); !problem.isEmpty())
            return problem;
    }
    if (const QString problem = destinationNodeProblem(destination); !problem.isEmpty())
        return problem;
    return destinationProblem(destination, inputs, workFolder);
}

} // namespace qor
