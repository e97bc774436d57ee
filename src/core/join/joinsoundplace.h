#pragma once

// How each clip's sound is laid under its picture before the concat filter. Internal to the
// join plan's re-encoding method.

#include "core/join/joinclipfacts.h"

#include <QString>

namespace qor::joining {

// Where the sound lies against the picture and how long the picture lasts: a clip's sound may
// start before or after its picture and end early or late, and the concat filter would carry
// that into every clip after it.
struct SoundPlace
{
    double offset = 0;  // seconds the sound starts after the picture; below zero, before it
    double length = -1; // the picture's length; -1 when unknown
};

SoundPlace soundPlaceOf(const MediaInfo &info, const StreamInfo &sound);

// Whether the sound starts with the picture and lasts as long, within a few milliseconds, so
// that the concat filter can take it as it is.
bool soundInStep(const MediaInfo &info, const StreamInfo &sound);

// The filters that bring one sound track to the target format and lay it under the clip's
// picture: silence before a sound that starts late, the part before the picture cut from one
// that starts early, and silence after it or a cut at the picture's end.
QString soundPlacement(const MediaInfo &info, const StreamInfo &sound, const AudioFormat &format);

} // namespace qor::joining
