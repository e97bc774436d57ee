#pragma once

#include "core/process/commandline.h"
#include "core/media/mediaprobe.h"

#include <QString>

namespace qor {

// HDR pictures (PQ, as HDR10 phones and cameras record them, and HLG, as broadcasters and some
// phones do) are mapped to SDR wherever a job encodes the picture again: the result is 8-bit
// BT.709, labelled as such, and looks right on every screen, where an 8-bit picture that kept its
// HDR labels showed washed out or too dark. A copied picture keeps its HDR as it is.

// Whether the picture's transfer is PQ or HLG.
bool isHdrPicture(const StreamInfo &picture);

// The filters that map such a picture's tones to 8-bit BT.709 (zscale to linear light, the
// Hable curve, zscale back); empty for any other picture.
QString sdrToneMap(const StreamInfo &picture);

// The output options that label the mapped picture as SDR BT.709; empty for any other picture.
CommandLine sdrLabels(const StreamInfo &picture);

} // namespace qor
