#include "core/encodingsettings.h"

namespace qor {

static QString sizeAndQuality(const EncodingSettings &settings)
{
    QString text;
    if (settings.Resize)
        text += QStringLiteral(" -s ") + settings.Resolution;
    text += QStringLiteral(" -crf ") + settings.Quality + QStringLiteral(" ");
    return text;
}

QString BuildVideoOptions(const EncodingSettings &settings)
{
    QString options;
    if (settings.ForceLibx264)
        options += QStringLiteral(" -c:v libx264 ");
    options += sizeAndQuality(settings);
    options += QStringLiteral(" -preset ") + settings.Preset;
    return options;
}

QString BuildWatermarkVideoOptions(const EncodingSettings &settings)
{
    return sizeAndQuality(settings);
}

} // namespace qor
