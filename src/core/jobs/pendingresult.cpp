#include "core/jobs/pendingresult.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <cstdio>
#include <cstring>
#endif

namespace qor {

PendingResult::PendingResult(QString destination) : m_destination(std::move(destination))
{
}

PendingResult::~PendingResult()
{
    discard();
}

bool PendingResult::prepare(QString *error)
{
    const QFileInfo destination(m_destination);
    const QString folder = destination.absolutePath();
    if (!QFileInfo(folder).isDir()) {
        *error = QStringLiteral("the folder %1 does not exist.").arg(QDir::toNativeSeparators(folder));
        return false;
    }
    // Hidden, unpredictable, created exclusively and readable by the user only.
    m_folder = std::make_unique<QTemporaryDir>(QDir(folder).filePath(QStringLiteral(".qorvideotools-XXXXXX")));
    if (!m_folder->isValid()) {
        *error = QStringLiteral("cannot write in %1: %2")
                     .arg(QDir::toNativeSeparators(folder), m_folder->errorString());
        m_folder.reset();
        return false;
    }
    m_path = m_folder->filePath(destination.fileName());
    return true;
}

bool PendingResult::commit(QString *error)
{
    if (!m_folder) {
        *error = QStringLiteral("there is no result to save.");
        return false;
    }
    QString target = m_destination;
    const QFileInfo info(m_destination);
    if (info.isSymLink() && !info.symLinkTarget().isEmpty())
        target = info.symLinkTarget(); // the user's link keeps pointing at the new result
    if (!replaceFile(m_path, target, error))
        return false;
    discard();
    return true;
}

void PendingResult::discard()
{
    m_folder.reset(); // removes the folder and whatever is left in it
}

bool replaceFile(const QString &source, const QString &target, QString *error)
{
#ifdef Q_OS_WIN
    if (MoveFileExW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(source).utf16()),
                    reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(target).utf16()),
                    MOVEFILE_REPLACE_EXISTING))
        return true;
    *error = QStringLiteral("cannot replace %1 (error %2).").arg(target).arg(GetLastError());
    return false;
#else
    if (std::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) == 0)
        return true;
    *error = QStringLiteral("cannot replace %1: %2.").arg(target, QString::fromLocal8Bit(std::strerror(errno)));
    return false;
#endif
}

} // namespace qor
