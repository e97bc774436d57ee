/*
 * Turns a typed picture size into pixels and works out how large a picture comes out inside a box.
 * readVideoSize() tries a fixed table of names first, then digits, and parseVideoSize() narrows
 * its answer to a size or nothing. fitInside() does the fitting here in whole numbers, while
 * fitInsideFilter() writes it as a filter string for ffmpeg to carry out.
 */
#include "core/media/videofit.h"

#include <QRegularExpression>

#include <algorithm>

namespace qor {

namespace {

// Names are compared exactly, so a new entry needs lower case and no blanks.
struct SizeName
{
    const char *name;
    int width;
    int height;
};

// ffmpeg's names for sizes, as its "-s" reads them (libavutil's table, ffmpeg 5.1 and later).
constexpr SizeName SizeNames[] = {
    {"ntsc", 720, 480},     {"pal", 720, 576},       {"qntsc", 352, 240},     {"qpal", 352, 288},
    {"sntsc", 640, 480},    {"spal", 768, 576},      {"film", 352, 240},      {"ntsc-film", 352, 240},
    {"sqcif", 128, 96},     {"qcif", 176, 144},      {"cif", 352, 288},       {"4cif", 704, 576},
    {"16cif", 1408, 1152},  {"qqvga", 160, 120},     {"qvga", 320, 240},      {"vga", 640, 480},
    {"svga", 800, 600},     {"xga", 1024, 768},      {"uxga", 1600, 1200},    {"qxga", 2048, 1536},
    {"sxga", 1280, 1024},   {"qsxga", 2560, 2048},   {"hsxga", 5120, 4096},   {"wvga", 852, 480},
    {"wxga", 1366, 768},    {"wsxga", 1600, 1024},   {"wuxga", 1920, 1200},   {"woxga", 2560, 1600},
    {"wqhd", 2560, 1440},   {"wqsxga", 3200, 2048},  {"wquxga", 3840, 2400},  {"whsxga", 6400, 4096},
    {"whuxga", 7680, 4800}, {"cga", 320, 200},       {"ega", 640, 350},       {"hd480", 852, 480},
    {"hd720", 1280, 720},   {"hd1080", 1920, 1080},  {"quadhd", 2560, 1440},  {"2k", 2048, 1080},
    {"2kdci", 2048, 1080},  {"2kflat", 1998, 1080},  {"2kscope", 2048, 858},  {"4k", 4096, 2160},
    {"4kdci", 4096, 2160},  {"4kflat", 3996, 2160},  {"4kscope", 4096, 1716}, {"nhd", 640, 360},
    {"hqvga", 240, 160},    {"wqvga", 400, 240},     {"fwqvga", 432, 240},    {"hvga", 480, 320},
    {"qhd", 960, 540},      {"uhd2160", 3840, 2160}, {"uhd4320", 7680, 4320},
};

} // namespace

TypedVideoSize readVideoSize(const QString &text)
{
    // ffmpeg matches a name exactly, in lower case and without blanks.
    for (const SizeName &known : SizeNames) {
        if (text == QLatin1String(known.name))
            return {QSize(known.width, known.height), true};
    }
    // At most five digits a side keeps toInt() from overflowing.
    static const QRegularExpression pattern(QStringLiteral("^\\s*(\\d{1,5})\\s*[xX]\\s*(\\d{1,5})\\s*$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return {};
    const QSize size(match.captured(1).toInt(), match.captured(2).toInt());
    if (size.width() < 2 || size.height() < 2)
        return {};
    return {size, false};
}

std::optional<QSize> parseVideoSize(const QString &text)
{
    const TypedVideoSize typed = readVideoSize(text);
    // A default QSize is -1 by -1, which counts as empty, so refused text becomes nullopt.
    return typed.size.isEmpty() ? std::nullopt : std::optional<QSize>(typed.size);
}

QSize fitInside(const QSize &source, const QSize &box)
{
    // A side of zero would end up as a divisor in rescale().
    if (source.isEmpty() || box.isEmpty())
        return {};
    // As ffmpeg's scale filter does it: each side from the other, rounded to the nearest
    // pixel, the smaller of that and the box, then down to an even number.
    const auto rescale = [](qint64 a, qint64 b, qint64 c) { return (a * b + c / 2) / c; };
    // For 1920x1080 in 1000x1000 the width comes to 1778 and is cut to 1000; the height, 562.5,
    // rounds to 563 and then drops to 562.
    const qint64 width = std::min<qint64>(rescale(box.height(), source.width(), source.height()), box.width());
    const qint64 height = std::min<qint64>(rescale(box.width(), source.height(), source.width()), box.height());
    // The floor of 2 keeps a very flat picture from vanishing: 10000x1 in 100x100 has a height of
    // 0 before it.
    return {int(std::max<qint64>(2, width / 2 * 2)), int(std::max<qint64>(2, height / 2 * 2))};
}

QString fitInsideFilter(int maxWidth, int maxHeight)
{
    // The first setsar=1 lets the second scale judge the shape by pixels alone; the last clears
    // the slight aspect left by rounding to even sides.
    return QStringLiteral("scale=trunc(iw*sar/2)*2:ih,setsar=1,"
                          "scale=%1:%2:force_original_aspect_ratio=decrease:force_divisible_by=2,setsar=1")
        .arg(maxWidth)
        .arg(maxHeight);
}

} // namespace qor
