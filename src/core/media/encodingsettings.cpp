#include "core/media/encodingsettings.h"

#include "core/media/outputcontainer.h"
#include "core/media/videofit.h"

namespace qor {

// Option blocks are pieces of a command line with no program of their own.
static CommandLine optionBlock()
{
    return CommandLine(Tool::Ffmpeg, QString());
}

QString resizeFilter(const EncodingSettings &settings)
{
    if (!settings.resize)
        return {};
    // A size written as ffmpeg's name goes to its "-s" as typed, where it means the same size.
    const TypedVideoSize typed = readVideoSize(settings.resolution);
    if (typed.size.isEmpty() || typed.named)
        return {};
    return fitInsideFilter(typed.size.width(), typed.size.height());
}

// "-s" stretches the picture to the size; only a size the fit-inside filter cannot take is left to it.
static void addUnreadSize(CommandLine &options, const EncodingSettings &settings)
{
    if (settings.resize && resizeFilter(settings).isEmpty())
        options.literal(QStringLiteral(" -s ")).value(settings.resolution);
}

// H.264 by libx264: what "Force libx264" asks for, and what the lossless work files hold.
static void addEncoder(CommandLine &options)
{
    options.literal(QStringLiteral(" -c:v libx264"));
}

static void addPreset(CommandLine &options, const QString &preset)
{
    options.literal(QStringLiteral(" -preset ")).value(preset);
}

CommandLine pictureEncoderOptions(PictureEncoderForm form, const EncodingSettings &settings)
{
    CommandLine options = optionBlock();
    switch (form) {
    case PictureEncoderForm::Encoder:
        if (settings.forceLibx264) {
            addEncoder(options);
            options.literal(QStringLiteral(" "));
        }
        break;
    case PictureEncoderForm::EncoderAndPreset:
        if (settings.forceLibx264)
            addEncoder(options);
        addPreset(options, settings.preset);
        break;
    case PictureEncoderForm::Quality:
        options.literal(QStringLiteral(" -crf ")).value(settings.quality).literal(QStringLiteral(" "));
        break;
    case PictureEncoderForm::Preset:
        addPreset(options, settings.preset);
        break;
    case PictureEncoderForm::LosslessIntermediate:
        // Fast and lossless: the work file is encoded again with the user's options.
        addEncoder(options);
        options.literal(QStringLiteral(" -preset ultrafast -qp 0"));
        break;
    }
    return options;
}

CommandLine videoOptions(const EncodingSettings &settings, const QString &firstFilter)
{
    CommandLine options = pictureEncoderOptions(PictureEncoderForm::Encoder, settings);
    QStringList filters = {firstFilter, resizeFilter(settings)};
    filters.removeAll(QString());
    if (!filters.isEmpty())
        options.literal(QStringLiteral(" -vf ")).quoted(filters.join(QLatin1Char(',')));
    addUnreadSize(options, settings);
    return options.append(pictureEncoderOptions(PictureEncoderForm::Quality, settings))
        .append(pictureEncoderOptions(PictureEncoderForm::Preset, settings));
}

QString buildVideoOptions(const EncodingSettings &settings)
{
    return videoOptions(settings).piecesText();
}

CommandLine watermarkVideoOptions(const EncodingSettings &settings)
{
    CommandLine options = optionBlock();
    addUnreadSize(options, settings);
    return options.append(pictureEncoderOptions(PictureEncoderForm::Quality, settings));
}

QString buildWatermarkVideoOptions(const EncodingSettings &settings)
{
    return watermarkVideoOptions(settings).piecesText();
}

bool encodesH264(const EncodingSettings &settings, const QString &destination)
{
    return settings.forceLibx264 || outputContainer(destination).defaultVideoCodec == QLatin1String("h264");
}

CommandLine pictureOutputOptions(const EncodingSettings &settings, const QString &destination)
{
    CommandLine options = optionBlock();
    if (encodesH264(settings, destination))
        options.literal(QStringLiteral(" -pix_fmt yuv420p"));
    if (outputContainer(destination).keepsFrameTimes)
        options.literal(QStringLiteral(" -fps_mode:v vfr -enc_time_base:v 1:90000"));
    return options;
}

} // namespace qor
