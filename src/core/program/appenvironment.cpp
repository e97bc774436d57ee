#include "core/program/appenvironment.h"

#include "core/program/ownedfolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>

#ifndef Q_OS_WIN
#include <sys/stat.h>

#include <cerrno>
#endif

namespace qor {

QString folderSeparator()
{
    return QString(QDir::separator());
}

static QString unquoted(QString path)
{
    if (path.size() >= 2 && path.startsWith(QLatin1Char('"')) && path.endsWith(QLatin1Char('"')))
        path = path.mid(1, path.size() - 2);
    return path;
}

QString AppEnvironment::ffmpegProgram() const
{
    return unquoted(ffmpegPath);
}

QString AppEnvironment::soxProgram() const
{
    return unquoted(soxPath);
}

QString userTempFolder(const QProcessEnvironment &environment, HostSystem system)
{
    QString folder;
    for (const char *name : {"TEMP", "TMP", "TMPDIR"}) {
        folder = environment.value(QString::fromLatin1(name));
        if (!folder.isEmpty())
            break;
    }
    if (folder.isEmpty())
        folder = QDir::toNativeSeparators(QDir::tempPath());
    // Windows takes "/" too, but the work files' names must not mix both.
    if (system == HostSystem::Windows)
        folder.replace(QLatin1Char('/'), QLatin1Char('\\'));
    if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
        folder += system == HostSystem::Windows ? QStringLiteral("\\") : QStringLiteral("/");
    return folder;
}

QString workFolderName(const QDateTime &localTime)
{
    return QStringLiteral("QorVideoTools_") + localTime.toString(QStringLiteral("yyyyMMddHHmmss"));
}

namespace {

enum class FolderMade { Made, NameTaken, Failed };

// Creates one folder with owner-only rights, and only when nothing at all bears its name yet,
// not even a dangling link: mkdir neither reuses nor follows what is there. *reason says why
// it failed otherwise.
FolderMade makeOwnFolder(const QString &path, QString *reason)
{
#ifdef Q_OS_WIN
    if (QDir().mkdir(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        return FolderMade::Made;
    const QString error = qt_error_string();
    const QFileInfo there(path);
    if (there.exists() || there.isSymLink())
        return FolderMade::NameTaken;
    *reason = error;
    return FolderMade::Failed;
#else
    // mkdir(2) itself rather than QDir::mkdir: its errno tells a taken name from a refusal.
    if (::mkdir(QFile::encodeName(path).constData(), S_IRWXU) == 0)
        return FolderMade::Made;
    const int error = errno;
    if (error == EEXIST)
        return FolderMade::NameTaken;
    *reason = qt_error_string(error);
    return FolderMade::Failed;
#endif
}

QString randomSuffix()
{
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString suffix;
    for (int i = 0; i < 6; ++i)
        suffix += QLatin1Char(Letters[QRandomGenerator::system()->bounded(int(sizeof Letters - 1))]);
    return suffix;
}

} // namespace

QString createWorkFolder(const QString &tempFolder, const QDateTime &localTime, QString *error)
{
    const QString base = tempFolder + workFolderName(localTime);
    QString reason;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate = attempt == 0 ? base : base + QLatin1Char('_') + randomSuffix();
        switch (makeOwnFolder(candidate, &reason)) {
        case FolderMade::Made:
            if (error)
                error->clear();
            return candidate + folderSeparator();
        case FolderMade::NameTaken:
            continue;
        case FolderMade::Failed:
            break;
        }
        break;
    }
    if (reason.isEmpty())
        reason = QCoreApplication::translate("qor::AppEnvironment", "every name tried is taken");
    if (error)
        *error = QCoreApplication::translate("qor::AppEnvironment", "Cannot create a work folder in %1: %2")
                     .arg(tempFolder, reason);
    return {};
}

QString locateTool(const QString &programFolder, const QString &relativePath, const QString &name)
{
    // In the system's own separators either way: the command log shows the path as it is.
    const QString beside = QDir::toNativeSeparators(programFolder + relativePath);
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
    // At a normal end the folder is no longer this run's to clean: the files the user chose to
    // keep stay, and no later start removes them.
    unmarkOwn(workFolderOwnerFile(tempDir));
    // rmdir refuses a folder that still holds files, which is what we want.
    return QDir().rmdir(tempDir);
}

AppEnvironment computeAppEnvironment(const QString &programFolder,
                                     const QProcessEnvironment &environment,
                                     const QDateTime &localTime)
{
    AppEnvironment env = locateTools(programFolder);
    // What a killed run left in TEMP goes first; this run's folder is marked as its own.
    const QString tempFolder = userTempFolder(environment);
    removeAbandonedWorkFolders(tempFolder);
    env.tempDir = createWorkFolder(tempFolder, localTime, &env.workFolderError);
    if (!env.tempDir.isEmpty())
        markAsOwn(workFolderOwnerFile(env.tempDir));
    return env;
}

AppEnvironment locateTools(const QString &programFolder)
{
#ifdef Q_OS_WIN
    const QString ffmpegRelative = QStringLiteral("ffmpeg\\bin\\ffmpeg.exe");
    const QString soxRelative = QStringLiteral("sox\\sox.exe");
#else
    const QString ffmpegRelative = QStringLiteral("ffmpeg/bin/ffmpeg");
    const QString soxRelative = QStringLiteral("sox/sox");
#endif
    AppEnvironment env;
    env.ffmpegPath = quotedPath(locateTool(programFolder, ffmpegRelative, QStringLiteral("ffmpeg")));
    env.soxPath = quotedPath(locateTool(programFolder, soxRelative, QStringLiteral("sox")));
    return env;
}

} // namespace qor
