#pragma once

#include <QDateTime>
#include <QProcessEnvironment>
#include <QString>

namespace qor {

// Where the tools and the work folder of this program run are. Computed once at start-up.
struct AppEnvironment
{
    QString TempDir;    // this run's work folder, ending with the folder separator
    QString FfmpegPath; // the tool's path between its own double quotes
    QString SoxPath;

    QString ffmpegProgram() const; // the same paths without the quotes
    QString soxProgram() const;
};

QString folderSeparator();

// The user's temporary folder, ending with exactly one separator: TEMP, else TMP,
// else TMPDIR, else the system's.
QString userTempFolder(const QProcessEnvironment &environment);

// "QorVideoTools_" + yyyyMMddHHmmss of the given local time.
QString workFolderName(const QDateTime &localTime);

// Creates the work folder inside tempFolder with owner-only rights and returns its path
// with a final separator. An existing folder is never reused, since someone else may have
// put it in a shared temporary folder: the first free "_2", "_3", ... is taken instead.
// When no folder can be created, the first name is returned all the same.
QString createWorkFolder(const QString &tempFolder, const QDateTime &localTime);

// The tool beside the program ("ffmpeg/bin/ffmpeg", "sox/sox") when it is there,
// else the one of that name on PATH, else the path beside the program.
QString locateTool(const QString &programFolder, const QString &relativePath, const QString &name);

QString quotedPath(const QString &path);

// Removes the work folder at exit, but only when it is empty.
bool removeWorkFolderIfEmpty(const QString &tempDir);

AppEnvironment computeAppEnvironment(const QString &programFolder,
                                     const QProcessEnvironment &environment,
                                     const QDateTime &localTime);

} // namespace qor
