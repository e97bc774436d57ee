#pragma once

#include <QString>

namespace qor {

// Why a result that did not come out whole was not written, when the file system says that its
// disk is full (ffmpeg ends with 0 when the disk fills while it finishes an .mp4, which then reads
// as damaged): the disk is too full for it, beside the old file it is to replace while that one
// is kept, and about how much more room it needs. fractionWritten is how far the tool had got
// (0 to 1; 0 when unknown). Empty when the disk has room, so the result's own fault stands.
QString fullDiskReason(const QString &resultPath, const QString &destination, double fractionWritten);

} // namespace qor
