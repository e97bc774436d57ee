#include "core/files/fullfilesystem.h"

#include <QFileInfo>
#include <QStorageInfo>

namespace qor {

// Less than this is no room for any result: a disk that filled up while a tool wrote to it.
static constexpr qint64 NoRoomBytes = 1024 * 1024;

bool fileSystemIsFull(const QString &path)
{
    const QStorageInfo storage(QFileInfo(path).absolutePath());
    return storage.isValid() && storage.isReady() && storage.bytesAvailable() >= 0
        && storage.bytesAvailable() < NoRoomBytes;
}

} // namespace qor
