#pragma once

// The small facts about clips that the join plan's methods share; what a kind of file holds is
// read from the one table of containers (outputcontainer.h). Internal to the join plan
// (joinplan.cpp and the files of its methods); everyone else uses joinplan.h.

#include "core/join/joinplan.h"
#include "core/media/mediaprobe.h"

#include <QList>
#include <QSize>
#include <QString>

#include <cmath>
#include <optional>

namespace qor::joining {

// Seconds as ffmpeg reads them, without needless zeros: "3.5", "12.021".
// A number to at most the given decimals, without trailing zeros: "3.5", "12", "29.97".
QString trimmedDecimal(double value, int decimals);
QString ffmpegSeconds(double value);

// The file's name alone between double quotes, for messages: "\"clip 1.mp4\"".
QString quotedName(const QString &path);

// The clip's length: the container's, else its longest stream's; -1 when unknown.
double clipLength(const MediaInfo &info);

// The clips' lengths added up; -1 when one of them is unknown.
double totalLength(const QList<JoinClip> &clips);
// The same counted by the pictures: a join that lays each clip's sound under its picture is as
// long as the pictures together, whatever sound starts before or ends after them.
double totalPictureLength(const QList<JoinClip> &clips);

// ---- Chapters ----

// The chapters of every clip, each placed at its clip's start in the joined video, as an ffmpeg
// metadata file for "-f ffmetadata -i": without it ffmpeg takes the first clip's that has any and
// puts them at the start. A clip that starts without a chapter gets one, named after the clip.
// byPicture: clips follow one another by their pictures' lengths (the
// join that lays each clip's sound under its picture); else by the clips' lengths.
QByteArray joinedChapters(const QList<JoinClip> &clips, bool byPicture);

// The clips' chapters for the plan: written into a work file when the destination holds
// chapters (its path returned: the joining run reads it after the clips), else named as left out.
// Empty when no clip has chapters, so the command stays as it was.
QString planChapters(JoinPlan &plan, const JoinPlanRequest &request, bool byPicture);
// " -f ffmetadata -i <file>": the chapters as the joining run's last input.
CommandLine chaptersInput(const QString &chaptersFile);

// ---- Picture ----

// The width of a pixel against its height; 1 when unknown ("", "0:1").
double pixelShape(const QString &sampleAspect);

bool sameRate(double a, double b);

// The clip's moving picture; nothing for sound alone or a cover picture.
std::optional<StreamInfo> firstVideo(const MediaInfo &info);

// How the picture looks once ffmpeg has turned it: size in square pixels and the pixel shape.
struct Picture
{
    QSize stored;      // after the turn, in the clip's own pixels
    double pixelShape; // after the turn
    QSize square;      // after the turn, in square pixels, as ffmpeg's "trunc(iw*sar/2)*2" makes it

    bool squarePixels() const { return std::abs(pixelShape - 1.0) < 1e-9; }
};

Picture pictureOf(const StreamInfo &video);

// ---- Sound ----

struct AudioFormat
{
    int sampleRate = 48000;
    QString layout = QStringLiteral("stereo");

    bool operator==(const AudioFormat &) const = default;
    QString inWords() const; // "44.1 kHz stereo"
};

// The channel layout ffprobe named, else the usual one for the number of channels.
QString layoutOf(const StreamInfo &audio);

AudioFormat audioFormatOf(const StreamInfo &audio);

} // namespace qor::joining
