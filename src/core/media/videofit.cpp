#include "core/media/videofit.h"

#include <QRegularExpression>

#include <algorithm>

namespace qor {

std::optional<QSize> parseVideoSize(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*(\\d{1,5})\\s*[xX]\\s*(\\d{1,5})\\s*$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QSize size(match.captured(1).toInt(), match.captured(2).toInt());
    if (size.width() < 2 || size.height() < 2)
        return std::nullopt;
    return size;
}

QSize fitInside(const QSize &source, const QSize &box)
{
    if (source.isEmpty() || box.isEmpty())
        return {};
    // As ffmpeg's scale filter does it: each side from the other, rounded to the nearest
    // pixel, the smaller of that and the box, then down to an even number.
    const auto rescale = [](qint64 a, qint64 b, qint64 c) { return (a * b + c / 2) / c; };
    const qint64 width = std::min<qint64>(rescale(box.height(), source.width(), source.height()), box.width());
    const qint64 height = std::min<qint64>(rescale(box.width(), source.height(), source.width()), box.height());
    return {int(std::max<qint64>(2, width / 2 * 2)), int(std::max<qint64>(2, height / 2 * 2))};
}

QString fitInsideFilter(int maxWidth, int maxHeight)
{
    return QStringLiteral("scale=trunc(iw*sar/2)*2:ih,setsar=1,"
                          "scale=%1:%2:force_original_aspect_ratio=decrease:force_divisible_by=2,setsar=1")
        .arg(maxWidth)
        .arg(maxHeight);
}

} // namespace qor
