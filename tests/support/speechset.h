#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A set of noisy spoken recordings with noise-only pauses at known places, for the noise
// finder's tests and its benchmark. Real voices come from Debian packages (alsa-utils'
// channel announcements, pocketsphinx-testdata's book readings and card calls) and from
// espeak-ng (in several languages); noises are mixed under the whole recording: mains hum at
// 50 and 60 Hz with harmonics, brown fan noise, pink noise, hiss, tape hiss, street noise that
// swells and fades, keyboard clicks, music beds (plucked notes, held chords), heavy rain, a car
// interior, babble (five readings at once), a 1 kHz tone, a fridge cycling on and off, zoom
// motors, crackle, wind, a fan that ramps up and HVAC rumble; voices whispered, fast, with
// breaths, two speakers; at 8, 16 and 48 kHz. Some recordings hold a stretch of digital
// zeros or a muted stretch (-83 dBFS), which is no noise; some have only short pauses, some
// bass-heavy noise at 0 to 5 dB speech-to-noise.
//
// The set has three parts: the first is the one the finder's figures were chosen on; the second
// (heldBack) was never looked at while choosing them, and is reported apart; the third
// (secondHeldBack, also heldBack) was added after the second had been reported, with other
// noises of the same kinds, other voices and settings, and is reported apart from both.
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
    QList<Span> silent; // digital zeros or a muted stretch: neither noise nor voice
    QString cleanPath;  // the voice alone, as mixed in (for measuring a cleaning)
    bool heldBack = false;       // in either held-back part
    bool secondHeldBack = false; // in the second one
    // A music bed lies under the whole recording: no stretch holds the noise alone.
    bool noNoiseOnly = false;
    // The noise holds its level and colour (motors, crackle and a cycling fridge do not).
    bool steadyNoise = true;
    QList<Span> noiseOff; // a cycling noise switched off: only a faint room tone there
    int rate = 16000;     // the recording's sample rate (the clean voice stays at 16 kHz)
    // The true speech-to-noise ratio: the clean voice's level over its speech against the noise's
    // level as mixed in, dB.
    double snrDb = 0;
    bool startsWithSpeech() const { return !speech.isEmpty() && speech.first().start == 0; }
    // The pause that wholly holds a stretch; nullptr when none does.
    const Span *pauseHolding(double from, double to) const;
};

// The voice files the set needs that are missing on this machine (their packages are
// installed by scripts/setup-deps.sh).
QStringList missingVoices();

// The names of the set's recordings, in order, before any is made.
QStringList names();

// The names of the held-back parts (both).
QStringList heldBackNames();

// The names of the second held-back part.
QStringList secondHeldBackNames();

// Makes the set's recordings in a folder; an empty list (and a warning saying why) when a
// tool fails. About a second of work per recording.
QList<Recording> makeSet(const QString &folder);

} // namespace speechset
