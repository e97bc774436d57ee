#pragma once

#include <QString>

namespace qor {

// The private folder beside a destination in which a job writes its result. It is held by
// folder descriptors, not by its name: it is removed wherever it has gone (the user renamed the
// destination's folder meanwhile), and a result whose path would be too long once the folder's
// name is added (a destination near the system's path limit) is reached through a short path
// to the descriptor instead.
class ResultFolder
{
public:
    ResultFolder();
    ~ResultFolder();
    ResultFolder(const ResultFolder &) = delete;
    ResultFolder &operator=(const ResultFolder &) = delete;

    // Creates "<prefix>XXXXXX" in parent, hidden, unpredictable, created exclusively, for the
    // user only. False with the reason when it cannot. parentFd, where given, is the parent held
    // open already (it is duplicated), so that the folder is made where the caller checked.
    bool create(const QString &parent, const QString &prefix, QString *error, int parentFd = -1);
    // A path to a file in it that the system and the tools accept, however long the folder's own is.
    QString filePath(const QString &name) const;
    // Removes the folder and what is in it.
    void remove();
#ifndef Q_OS_WIN
    // The folder itself, wherever its name leads now; -1 when there is none.
    int descriptor() const { return m_fd; }
#endif

private:
#ifdef Q_OS_WIN
    QString m_path;
    void *m_held = nullptr; // the folder's HANDLE, which keeps it from being moved
#else
    int m_parentFd = -1;
    int m_fd = -1;
    QByteArray m_name;
    QString m_path;
#endif
};

} // namespace qor
