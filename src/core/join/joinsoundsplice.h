#pragma once

// The lossless join's AAC sound, copied as it is and still in step at every joint. Internal to
// the join plan's stream copy.
//
// Every AAC clip starts with its encoder's priming (1024 samples from ffmpeg's encoder, 2112 from
// Apple's), which a player skips only at the start of a file, and ends with a part of a frame of
// padding. Copied one after another, each joint would carry both: about 43 ms later per joint.
// Instead each clip keeps only the sound frames up to where the next clip's priming begins, and
// the next clip is placed so that its priming lies over the end of the one before: every clip's
// first sample then falls exactly on its first picture. Sound frames are 1024 samples, so a
// joint lies within about half a frame of where the clips' lengths put it, and that never adds
// up; the picture's last frame before the joint is shown that much longer or shorter.

#include "core/join/joinclipfacts.h"
#include "core/join/joinplan.h"
#include "core/media/outputcontainer.h"
#include "core/process/commandline.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace qor::joining {

// Whether the clips' sound could be copied this way, once the priming of each is known: one
// picture and one AAC-LC track that starts with it and lasts as long, nothing else but a cover or
// a timecode, each clip starting at 0, into a kind of file that keeps each frame's time. The clips
// already match for the stream copy.
bool soundCanBeSpliced(const JoinPlanRequest &request, const OutputContainer &container);

// The work file that soundStartsCommand reads: every clip, each a long way after the one before,
// read for its first tenth of a second only.
PlannedFile soundStartsList(const JoinPlanRequest &request);
// ffprobe giving the time of each of the first sound packets of every clip in the list.
CommandLine soundStartsCommand(const QString &ffprobeProgram, const QString &listPath);
// The priming of each clip's sound in samples, from soundStartsCommand's output; empty when a
// clip's first packet is missing or its priming is not one an encoder puts.
QList<int> soundPrimingFrom(const QByteArray &output, const JoinPlanRequest &request);

// Where each clip is laid: its concat list entry after the "file" line ("duration" and, but for
// the last clip, "outpoint").
struct SplicedSound
{
    QStringList entries;      // one per clip
    double totalSeconds = 0;  // the joined length
    int largestShiftSamples = 0; // how far a joint lies from where the clips' lengths put it
};

// The placement of every clip, or nothing when one cannot be placed within a sound frame of its
// place (a picture of more than 47 frames a second at 48 kHz, whose last frame would be cut) or
// its sound holds too few frames.
std::optional<SplicedSound> splicedSound(const QList<JoinClip> &clips, const QList<int> &priming);

} // namespace qor::joining
