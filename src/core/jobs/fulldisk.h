#pragma once

#include <QString>

namespace qor {

// Why a result that did not come out whole was not written, when the file system says that its
// disk is full (ffmpeg ends with 0 when the disk fills while it finishes an .mp4, which then reads
// as damaged): the disk is too full for it, beside the old file it is to replace while that one
// is kept, and about how much more room it needs. toolOutput is the end of what the tool that
// wrote it said (ffmpeg's closing "video:..kB audio:..kB" gives the whole result's size, written
// or not), fractionWritten how far it had got (0 to 1; 0 when unknown). Empty when the disk has
// room, so the result's own fault stands.
QString fullDiskReason(const QString &resultPath, const QString &destination, const QByteArray &toolOutput,
                       double fractionWritten);

// The bytes of all streams that ffmpeg's closing line reports as made, or 0 without one.
qint64 reportedStreamBytes(const QByteArray &toolOutput);

} // namespace qor
