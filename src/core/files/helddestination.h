#pragma once

#include <QByteArray>
#include <QString>

namespace qor {

// The file a job's result is to replace, opened once before the job writes anything and from
// then on reached only through what was opened: its folder is held open, and the file itself
// (when there is one) is held open without following a link. A symbolic link the user named is
// followed here, once, to the file it leads to; a link that appears later is never followed.
// So another user who can write in the folder cannot redirect the result to a file of their
// choosing by swapping names while the job runs. On Windows both are held by handles (see
// helddestination_win.cpp): the folder so that its name cannot be moved meanwhile, the file
// without following a reparse point.
class HeldDestination
{
public:
    HeldDestination() = default;
    ~HeldDestination();
    HeldDestination(const HeldDestination &) = delete;
    HeldDestination &operator=(const HeldDestination &) = delete;

    // Opens the folder of the file that destination names (the end of its links, when it is
    // one) and that file, if it exists. False with the reason in words.
    bool open(const QString &destination, QString *error);

    // The file that is replaced, as a path for messages, and its folder's.
    QString targetPath() const { return m_targetPath; }
    QString folderPath() const { return m_folderPath; }
    // -1 on Windows, where the folder is held by a handle instead.
    int folderDescriptor() const { return m_folderFd; }
    // The file's name in its folder.
    QByteArray entryName() const { return m_entry; }
    bool existed() const;
#ifdef Q_OS_WIN
    // A handle open for writing on the opened file itself (nullptr with the reason in words);
    // the caller closes it.
    void *openForWriting(QString *error) const;
    // Lets go of the opened file: Windows moves no other file to a name that is open.
    void releaseFile();
#else
    // The file as it was opened; -1 when there was none.
    int fileDescriptor() const { return m_fileFd; }
#endif
    // How many names (hard links) the opened file has now.
    int linkCount() const;

    // Whether the folder's entry still is the file that was opened (or still nothing, when
    // there was none); the reason in words when not.
    bool unchanged(QString *error) const;
#ifndef Q_OS_WIN
    // A descriptor open for writing on the opened file itself, whatever its name leads to now;
    // -1 with the reason in words.
    int openForWriting(QString *error) const;
#endif

private:
    void close();

    QString m_targetPath;
    QString m_folderPath;
    QByteArray m_entry;
    int m_folderFd = -1;
    int m_fileFd = -1;
    unsigned long long m_device = 0;
    unsigned long long m_inode = 0;
#ifdef Q_OS_WIN
    void *m_folderHandle = nullptr; // HANDLEs; nullptr when none
    void *m_fileHandle = nullptr;
    bool m_existed = false;
#endif
};

} // namespace qor
