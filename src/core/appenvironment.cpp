/*
 * Works out where one program run keeps its temporary files and which ffmpeg and sox it uses.
 * computeAppEnvironment picks the temporary folder, makes a dated folder in it, finds each tool
 * and stores its path in double quotes; the two program getters take the quotes off again. Folder
 * paths here are joined by plain appending, so each must end with its separator.
 */
#include "core/appenvironment.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace qor {

QString folderSeparator()
{
    return QString(QDir::separator());
}

// Takes off one outer pair only, so a quote inside the path survives. The size check keeps a lone
// quote mark from counting as both ends.
static QString unquoted(QString path)
{
    if (path.size() >= 2 && path.startsWith(QLatin1Char('"')) && path.endsWith(QLatin1Char('"')))
        path = path.mid(1, path.size() - 2);
    return path;
}

QString AppEnvironment::ffmpegProgram() const
{
    return unquoted(FfmpegPath);
}

QString AppEnvironment::soxProgram() const
{
    return unquoted(SoxPath);
}

QString userTempFolder(const QProcessEnvironment &environment)
{
    QString folder;
    // A variable set to nothing counts as unset: with TEMP empty and TMP=/scratch the result is
    // /scratch/.
    for (const char *name : {"TEMP", "TMP", "TMPDIR"}) {
        folder = environment.value(QString::fromLatin1(name));
        if (!folder.isEmpty())
            break;
    }
    if (folder.isEmpty())
        folder = QDir::toNativeSeparators(QDir::tempPath());
    if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
        folder += folderSeparator();
    return folder;
}

// Two runs started in the same second get the same name; createWorkFolder tells them apart.
QString workFolderName(const QDateTime &localTime)
{
    return QStringLiteral("QorVideoTools_") + localTime.toString(QStringLiteral("yyyyMMddHHmmss"));
}

QString createWorkFolder(const QString &tempFolder, const QDateTime &localTime)
{
    const QString base = tempFolder + workFolderName(localTime);
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    QDir parent(tempFolder);
    for (int attempt = 1; attempt <= 1000; ++attempt) {
        const QString candidate = attempt == 1 ? base : base + QStringLiteral("_%1").arg(attempt);
        // mkdir is both the test and the claim: it fails on a folder that exists, so two runs
        // cannot take the same one, and the rights are given as the folder is made.
        if (parent.mkdir(candidate, ownerOnly))
            return candidate + folderSeparator();
        if (!QFileInfo::exists(candidate))
            break; // not a name clash: the temporary folder itself refuses
    }
    return base + folderSeparator();
}

QString locateTool(const QString &programFolder, const QString &relativePath, const QString &name)
{
    const QString beside = programFolder + relativePath;
    if (QFileInfo(beside).isFile())
        return beside;
    const QString onPath = QStandardPaths::findExecutable(name);
    if (!onPath.isEmpty())
        return QDir::toNativeSeparators(onPath);
    return beside;
}

QString quotedPath(const QString &path)
{
    return QLatin1Char('"') + path + QLatin1Char('"');
}

bool removeWorkFolderIfEmpty(const QString &tempDir)
{
    // rmdir refuses a folder that still holds files, which is what we want.
    return QDir().rmdir(tempDir);
}

// Makes a folder on disk as a side effect, so a second call in one run would leave a second one.
AppEnvironment computeAppEnvironment(const QString &programFolder,
                                     const QProcessEnvironment &environment,
                                     const QDateTime &localTime)
{
#ifdef Q_OS_WIN
    const QString ffmpegRelative = QStringLiteral("ffmpeg\\bin\\ffmpeg.exe");
    const QString soxRelative = QStringLiteral("sox\\sox.exe");
#else
    const QString ffmpegRelative = QStringLiteral("ffmpeg/bin/ffmpeg");
    const QString soxRelative = QStringLiteral("sox/sox");
#endif
    AppEnvironment env;
    env.TempDir = createWorkFolder(userTempFolder(environment), localTime);
    env.FfmpegPath = quotedPath(locateTool(programFolder, ffmpegRelative, QStringLiteral("ffmpeg")));
    env.SoxPath = quotedPath(locateTool(programFolder, soxRelative, QStringLiteral("sox")));
    return env;
}

} // namespace qor
