#pragma once

#include "core/program/hostsystem.h"

#include <QDateTime>
#include <QProcessEnvironment>
#include <QString>

namespace qor {

// Where the tools and the work folder of this program run are. Computed once at start-up.
struct AppEnvironment
{
    QString tempDir;    // this run's work folder, ending with the folder separator; empty when none
    QString ffmpegPath; // the tool's path between its own double quotes
    QString soxPath;
    // Why there is no work folder ("Cannot create a work folder in <temp>: <reason>"), for the
    // window to show at start-up and to refuse jobs with. Empty when tempDir was made.
    QString workFolderError;

    QString ffmpegProgram() const; // the same paths without the quotes
    QString soxProgram() const;
};

QString folderSeparator();

// The user's temporary folder, ending with exactly one separator: TEMP, else TMP,
// else TMPDIR, else the system's. On Windows every separator is a backslash, however TEMP is written.
QString userTempFolder(const QProcessEnvironment &environment, HostSystem system = runningSystem());

// "QorVideoTools_" + yyyyMMddHHmmss of the given local time.
QString workFolderName(const QDateTime &localTime);

// Creates the work folder inside tempFolder, as mkdtemp does, and returns its path with a
// final separator. The folder is new and owner-only (0700): whatever already bears the name
// (a folder, a file, a link, dangling or not) is neither reused nor followed, since someone
// else may have planted it in a shared temporary folder. The first choice is
// workFolderName(localTime); when that is taken, the same with "_" and six random letters and
// digits. When no folder can be made, returns an empty string and sets *error to
// "Cannot create a work folder in <tempFolder>: <reason>" (cleared on success).
QString createWorkFolder(const QString &tempFolder, const QDateTime &localTime, QString *error = nullptr);

// The tool beside the program ("ffmpeg/bin/ffmpeg", "sox/sox") when it is there,
// else the one of that name on PATH, else the path beside the program. In the system's separators.
QString locateTool(const QString &programFolder, const QString &relativePath, const QString &name);
// ffmpeg and sox, each beside the program ("ffmpeg\bin\ffmpeg.exe" on Windows) or on PATH: the
// tool paths of an AppEnvironment without a work folder.
AppEnvironment locateTools(const QString &programFolder);

QString quotedPath(const QString &path);

// Removes the work folder at exit, but only when it is empty.
bool removeWorkFolderIfEmpty(const QString &tempDir);

AppEnvironment computeAppEnvironment(const QString &programFolder,
                                     const QProcessEnvironment &environment,
                                     const QDateTime &localTime);

} // namespace qor
