/*
 * Builds the option parts of ffmpeg command lines from one settings value, as blocks to be joined
 * to a larger command. One shared helper gives size and quality the same form and order in both
 * kinds, and the text forms are read from those same blocks.
 */
#include "core/encodingsettings.h"

namespace qor {

// Option blocks are pieces of a command line with no program of their own.
static CommandLine optionBlock()
{
    return CommandLine(Tool::Ffmpeg, QString());
}

static CommandLine sizeAndQuality(const EncodingSettings &settings)
{
    CommandLine options = optionBlock();
    // Without Resize a Resolution that is still filled in has no effect.
    if (settings.Resize)
        options.literal(QStringLiteral(" -s ")).value(settings.Resolution);
    options.literal(QStringLiteral(" -crf ")).value(settings.Quality).literal(QStringLiteral(" "));
    return options;
}

CommandLine videoOptions(const EncodingSettings &settings)
{
    CommandLine options = optionBlock();
    if (settings.ForceLibx264)
        options.literal(QStringLiteral(" -c:v libx264 "));
    options.append(sizeAndQuality(settings));
    // The quality already ends in a blank, so two blanks precede -preset.
    options.literal(QStringLiteral(" -preset ")).value(settings.Preset);
    return options;
}

QString BuildVideoOptions(const EncodingSettings &settings)
{
    return videoOptions(settings).piecesText();
}

CommandLine watermarkVideoOptions(const EncodingSettings &settings)
{
    return sizeAndQuality(settings);
}

QString BuildWatermarkVideoOptions(const EncodingSettings &settings)
{
    return watermarkVideoOptions(settings).piecesText();
}

} // namespace qor
