#include "core/jobs/fulldisk.h"

#include "core/files/diskroom.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cmath>
#include <cstring>

namespace qor {

qint64 reportedStreamBytes(const QByteArray &toolOutput)
{
    // "video:417kB audio:161kB subtitle:0kB other streams:0kB global headers:0kB muxing overhead: ..."
    static const QRegularExpression sizes(QStringLiteral(
        "video:(\\d+)kB audio:(\\d+)kB subtitle:(\\d+)kB other streams:(\\d+)kB global headers:(\\d+)kB"));
    qint64 bytes = 0;
    for (const QRegularExpressionMatch &line : sizes.globalMatch(QString::fromLatin1(toolOutput))) {
        bytes = 0;
        for (int part = 1; part <= 5; ++part)
            bytes += line.captured(part).toLongLong() * 1024;
    }
    return bytes;
}

QString fullDiskReason(const QString &resultPath, const QString &destination, const QByteArray &toolOutput,
                       double fractionWritten)
{
    const QFileInfo result(resultPath);
    const QString folder = QFileInfo(destination).absolutePath();
    const qint64 free = freeRoom(result.absolutePath());
    if (free < 0 || free >= FullDiskMargin)
        return {};
    // What the whole result will take, with a tenth more for what the estimate cannot know; the
    // old file keeps its room meanwhile.
    const qint64 written = result.exists() ? result.size() : 0;
    const QFileInfo old(destination);
    // ffmpeg may go on to the end when its writes fail, and then says what it made; else what
    // was written is scaled by how far the tool got. The old file, most often an earlier result
    // of the same work, is as big as the new one will be.
    double whole = 2.0 * written;
    if (const qint64 reported = reportedStreamBytes(toolOutput); reported > 0)
        whole = std::max<double>(reported, written);
    else if (fractionWritten > 0.05)
        whole = written / std::min(fractionWritten, 1.0);
    if (old.exists())
        whole = std::max(whole, double(old.size()));
    const qint64 needed = std::max<qint64>(qint64(std::ceil(whole * 1.1)) - written - free, 64 * 1024);
    const QString reason = QString::fromLocal8Bit(std::strerror(ENOSPC));
    if (old.exists())
        return QCoreApplication::translate("qor::Jobs",
                                           "the disk of %1 is too full to hold the new %2 beside the old one, which "
                                           "is kept until the new one is complete: about %3 more room is needed (%4).")
            .arg(QDir::toNativeSeparators(folder), old.fileName(), sizeInWords(needed), reason);
    return QCoreApplication::translate("qor::Jobs", "the disk of %1 is too full for %2: about %3 more room is needed (%4).")
        .arg(QDir::toNativeSeparators(folder), QFileInfo(destination).fileName(), sizeInWords(needed), reason);
}

} // namespace qor
