#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// Small real media files for the tests, made and measured with the real ffmpeg and sox.
namespace media {

// Runs a program to its end; false (and a warning with its output) when it fails. The output's
// lines end with "\n" on every system.
bool run(const QString &program, const QStringList &arguments, QString *output = nullptr);

// Spoken words in a WAV, from a recipe: "say:Hello", "say/de:Hallo" in a language's voice,
// "say/en+whisper@250:..." in a voice variant and at a speed (words a minute; 175 unless said).
// On Linux espeak-ng speaks them; there is no Windows build of it, so under Windows the recipe's
// WAV is taken from the folder QOR_TEST_SPEECH, which scripts/test-windows.sh fills beforehand
// with Linux espeak-ng from every "say..." literal of the tests' sources (see speechFileName).
bool speak(const QString &recipe, const QString &output);
bool canSpeak(); // espeak-ng, or on Windows the folder of spoken recipes
// The spoken recipe's file name in QOR_TEST_SPEECH: the first 16 hex digits of the recipe's SHA-1.
QString speechFileName(const QString &recipe);

// What the tools here were built with, as they list it: an ffmpeg filter or encoder ("zscale",
// "libx265"), a sox file format ("amr-nb"). The Windows bundle leaves some out (docs/windows.md).
bool ffmpegHas(const QString &list, const QString &name); // list: "-filters" or "-encoders"
bool soxHasFormat(const QString &format);

// A video of testsrc2 with a sine sound, H.264 and AAC in MP4.
bool makeVideo(const QString &path, const QString &size = QStringLiteral("320x240"), double seconds = 2.0,
               int toneHz = 440);
// A PNG of the given size, transparent except for an opaque square.
bool makeWatermark(const QString &path, int width, int height, const QRect &square, const QColor &colour);

double duration(const QString &path);          // seconds, from ffprobe; -1 when unknown
QStringList streamTypes(const QString &path);  // "video", "audio", ...
int sampleRate(const QString &path);
QImage frameAt(const QString &path, double seconds); // one decoded frame
// Mean loudness in dB (RMS) of a stretch of the file's sound, measured by sox.
double rmsDb(const QString &path, double start, double length);

// Mean absolute difference of the colour channels inside a rectangle of two frames.
double meanDifference(const QImage &a, const QImage &b, const QRect &area);
QColor meanColour(const QImage &image, const QRect &area);
// Every channel within the tolerance.
bool near(const QColor &a, const QColor &b, int tolerance);

// A path between double quotes, as the command log shows file names.
QString quoted(const QString &path);
// SHA-256 of a file's bytes, to prove a file untouched; empty when it cannot be read.
QByteArray fileHash(const QString &path);

} // namespace media
