/*
 * Marks folders with the process id of the program that uses them, and removes those whose process
 * has ended. A work folder has its owner file beside it, a result folder has it inside. Both
 * clean-ups go through ownerHasGone, so a folder without a readable owner file is left alone.
 */
#include "core/program/ownedfolders.h"

#include "core/program/processliveness.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace qor {

static const QString OwnerSuffix = QStringLiteral(".owner");

bool markAsOwn(const QString &ownerFile)
{
    QFile file(ownerFile);
    // NewOnly makes the open fail when the name already exists, so another run's mark is not
    // overwritten.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    const QByteArray pid = QByteArray::number(QCoreApplication::applicationPid()) + '\n';
    return file.write(pid) == pid.size();
}

void unmarkOwn(const QString &ownerFile)
{
    QFile::remove(ownerFile);
}

QString workFolderOwnerFile(const QString &workFolder)
{
    // cleanPath drops the final separator, so "/tmp/a/" gives "/tmp/a.owner" beside the folder and
    // not a file inside it.
    QString folder = QDir::cleanPath(QDir::fromNativeSeparators(workFolder));
    return QDir::toNativeSeparators(folder + OwnerSuffix);
}

QString ownerFileName()
{
    return QStringLiteral("owner");
}

QString ownerFileInside(const QString &folder)
{
    return QDir(folder).filePath(ownerFileName());
}

namespace {

// True when the owner file is this user's and names a process that no longer runs.
bool ownerHasGone(const QString &ownerFile)
{
    QFile file(ownerFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bool ok = false;
    // Reading at most 32 bytes bounds the cost whatever the file holds; text that is not a
    // positive number counts as no owner.
    const qint64 pid = file.read(32).trimmed().toLongLong(&ok);
    if (!ok || pid <= 0)
        return false;
#ifdef Q_OS_UNIX
    struct stat status;
    if (::stat(QFile::encodeName(ownerFile).constData(), &status) != 0 || status.st_uid != ::geteuid())
        return false;
#endif
    // On Windows TEMP is the user's own: the owner file is too.
    return processHasEnded(pid);
}

bool isPlainFolder(const QString &path)
{
    const QFileInfo info(path);
    // isDir follows links, so a link to a folder has to be ruled out separately.
    return info.isDir() && !info.isSymLink();
}

} // namespace

int removeAbandonedWorkFolders(const QString &parent)
{
    int removed = 0;
    const QDir dir(parent);
    const QStringList owners = dir.entryList({QStringLiteral("QorVideoTools_*") + OwnerSuffix},
                                             QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &owner : owners) {
        const QString ownerFile = dir.filePath(owner);
        const QString folder = dir.filePath(owner.chopped(OwnerSuffix.size()));
        if (!ownerHasGone(ownerFile))
            continue;
        // When removal fails the owner file stays, so a later call can try again. A folder that is
        // already gone still has its owner file removed and counted.
        if (isPlainFolder(folder) && !QDir(folder).removeRecursively())
            continue;
        QFile::remove(ownerFile);
        ++removed;
    }
    return removed;
}

int removeAbandonedResultFolders(const QString &parent, const QString &namePrefix)
{
    int removed = 0;
    const QDir dir(parent);
    const QStringList folders = dir.entryList({namePrefix + QLatin1Char('*')},
                                              QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &name : folders) {
        const QString folder = dir.filePath(name);
        if (isPlainFolder(folder) && ownerHasGone(ownerFileInside(folder)) && QDir(folder).removeRecursively())
            ++removed;
    }
    return removed;
}

} // namespace qor
