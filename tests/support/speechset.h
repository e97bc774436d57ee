#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A set of noisy spoken recordings with noise-only pauses at known places, for the noise
// finder's tests and its benchmark. Real voices come from Debian packages (alsa-utils'
// channel announcements, pocketsphinx-testdata's book readings and card calls) and from
// espeak-ng; steady noises are mixed under the whole recording: mains hum at 50 and 60 Hz
// with harmonics, brown fan noise, pink noise and hiss. Half the recordings begin with
// speech, with no pause in their first second.
namespace speechset {

struct Span
{
    double start = 0;
    double end = 0;
    double length() const { return end - start; }
    bool holds(double from, double to) const { return from >= start - 1e-6 && to <= end + 1e-6; }
};

struct Recording
{
    QString name;       // "alsa-hum50": voices and noise
    QString noise;      // "50 Hz hum with harmonics"
    QString path;       // 16 kHz mono WAV
    double duration = 0;
    double noiseDb = 0; // RMS level of the noise mixed in, dBFS
    QList<Span> pauses; // only noise there
    QList<Span> speech; // the voice clips, their own silent edges trimmed
    bool startsWithSpeech() const { return !speech.isEmpty() && speech.first().start == 0; }
    // The pause that wholly holds a stretch; nullptr when none does.
    const Span *pauseHolding(double from, double to) const;
};

// The voice files the set needs that are missing on this machine (their packages are
// installed by scripts/setup-deps.sh).
QStringList missingVoices();

// The names of the set's recordings, in order, before any is made.
QStringList names();

// Makes the set's recordings in a folder; an empty list (and a warning saying why) when a
// tool fails. About a second of work per recording.
QList<Recording> makeSet(const QString &folder);

} // namespace speechset
