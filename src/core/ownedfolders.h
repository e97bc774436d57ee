#pragma once

#include <QString>

namespace qor {

// The folders the program makes (its work folder in TEMP, the hidden folder beside a destination
// where a result is written) are marked as its own by an owner file that holds the process id.
// A program run that was killed (SIGKILL, a power cut) cannot clean up; the next one removes
// what it left, and only that: a folder is removed only when it bears the expected name, its
// owner file names a process that is gone, and it belongs to this user.

// Writes the owner file, with this process's id. False when it cannot be written.
bool markAsOwn(const QString &ownerFile);
// Removes the owner file (at a normal end, when the folder itself may stay).
void unmarkOwn(const QString &ownerFile);

// The owner file of a work folder: beside it, "<folder>.owner", so that the folder holds only
// the jobs' files.
QString workFolderOwnerFile(const QString &workFolder);
// The owner file inside a folder that is removed as a whole.
QString ownerFileInside(const QString &folder);

// Removes, in parent, the work folders ("QorVideoTools_*") whose owner has gone, with their
// owner files. Returns how many it removed.
int removeAbandonedWorkFolders(const QString &parent);
// Removes, in parent, the hidden result folders (namePrefix + "*") whose owner has gone.
int removeAbandonedResultFolders(const QString &parent, const QString &namePrefix);

} // namespace qor
