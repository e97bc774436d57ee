#pragma once

#include "core/process/commandline.h"

#include <QString>

namespace qor {

// A copy of the common options panel, taken when a job starts; later changes to the
// panel do not reach a job that is already running.
struct EncodingSettings
{
    bool forceLibx264 = false;
    QString preset;
    bool resize = false;
    QString resolution;
    QString quality;
};

// The filter that fits the picture inside the typed size without stretching it (square pixels,
// even sides); empty when "Resize video" is off or the size is not written as "<width>x<height>".
QString resizeFilter(const EncodingSettings &settings);

// The pieces of the picture encoder's options, each written here alone, so that every job names
// the encoder, its preset and its quality the same way. Each form gives the text it always gave:
// the command log shows it.
enum class PictureEncoderForm {
    Encoder,              // " -c:v libx264 " when "Force libx264" is set: videoOptions() begins so
    EncoderAndPreset,     // " -c:v libx264 -preset P" (" -preset P" when not forced): the watermark's
    Quality,              // " -crf Q "
    Preset,               // " -preset P"
    LosslessIntermediate, // " -c:v libx264 -preset ultrafast -qp 0": a work file encoded again later
};
CommandLine pictureEncoderOptions(PictureEncoderForm form, const EncodingSettings &settings = {});

// The encoding options for the noise removal and join command lines:
// [" -c:v libx264 "] [resize] " -crf " Quality " " " -preset " Preset, where resize is
// " -vf " and the fit-inside filter, or " -s " Resolution for a size that is not "<w>x<h>"
// (ffmpeg's own names, "hd720"), left to ffmpeg to read or refuse.
// The typed size and preset are one argument each. firstFilter (a deinterlacer) goes before the
// fit, in the same " -vf ".
CommandLine videoOptions(const EncodingSettings &settings, const QString &firstFilter = QString());
QString buildVideoOptions(const EncodingSettings &settings); // the same as text

// The watermark command line carries codec, preset and the fit-inside filter (after the
// overlay, in its filter graph) itself, so its options hold only the quality, and a size
// that is not "<w>x<h>": [" -s " Resolution] " -crf " Quality " ".
CommandLine watermarkVideoOptions(const EncodingSettings &settings);
QString buildWatermarkVideoOptions(const EncodingSettings &settings);

// Whether the picture written into the destination is H.264: forced, or the codec ffmpeg
// chooses for the destination's kind of file.
bool encodesH264(const EncodingSettings &settings, const QString &destination);

// Options for a re-encoded picture, after the others: " -pix_fmt yuv420p" for H.264, which
// libx264 would otherwise write in a 10-bit or 4:4:4 source's format that most players cannot
// show; and, where the container keeps every frame's time, " -fps_mode:v vfr
// -enc_time_base:v 1:90000" so the frames keep their times: with the default time base of one
// frame, a picture that starts between two frames is moved to the next, out of step with its sound.
CommandLine pictureOutputOptions(const EncodingSettings &settings, const QString &destination);

} // namespace qor
