/*
 * Decides from a stream's transfer label whether its picture is HDR, and builds the ffmpeg filters
 * and output labels that turn it into SDR. Both builders ask isHdrPicture() first and come back
 * empty for other pictures, so they apply together or not at all.
 */
#include "core/media/hdrpicture.h"

namespace qor {

namespace {

bool isPq(const StreamInfo &picture)
{
    return picture.colorTransfer == QLatin1String("smpte2084");
}

bool isHlg(const StreamInfo &picture)
{
    return picture.colorTransfer == QLatin1String("arib-std-b67");
}

} // namespace

bool isHdrPicture(const StreamInfo &picture)
{
    return isPq(picture) || isHlg(picture);
}

QString sdrToneMap(const StreamInfo &picture)
{
    if (!isHdrPicture(picture))
        return {};
    // The source's own labels are named, so zscale never stops at a picture that leaves one out.
    const QString matrix = picture.colorSpace == QLatin1String("bt2020c") ? QStringLiteral("bt2020c")
                                                                          : QStringLiteral("bt2020nc");
    // An HLG picture without a colour space gives "zscale=tin=arib-std-b67:min=bt2020nc:...". The
    // float RGB format has to come before tonemap, which works on linear light in floating point.
    return QStringLiteral("zscale=tin=%1:min=%2:pin=bt2020:rin=tv:t=linear:npl=100,format=gbrpf32le,"
                          "zscale=p=bt709,tonemap=tonemap=hable:desat=0,zscale=t=bt709:m=bt709:r=tv,format=yuv420p")
        .arg(isPq(picture) ? QStringLiteral("smpte2084") : QStringLiteral("arib-std-b67"), matrix);
}

CommandLine sdrLabels(const StreamInfo &picture)
{
    CommandLine options(Tool::Ffmpeg, QString());
    if (isHdrPicture(picture))
        options.literal(QStringLiteral(" -color_primaries bt709 -color_trc bt709 -colorspace bt709"));
    return options;
}

} // namespace qor
