#include "support/speechset.h"

#include "support/media.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace speechset {

namespace {

const QString AlsaVoices = QStringLiteral("/usr/share/sounds/alsa/");
const QString BookReadings = QStringLiteral("/usr/share/pocketsphinx/test/data/librivox/sense_and_sensibility_01_austen_64kb-");
const QString CardCalls = QStringLiteral("/usr/share/pocketsphinx/test/data/cards/");
constexpr int Rate = 16000;

// One recording's recipe. Parts, in order: "alsa:Front_Center", "book:0870" and "cards:005"
// are voice files; "say:..." is spoken by espeak-ng, "say/de:..." in a language's voice;
// "pause:2.0" is a known noise-only pause; "gap:0.3" is a breath between words, too short to be
// one; "zeros:1.0" and "mute:1.0" are digital zeros and a muted stretch at -83 dBFS.
struct Recipe
{
    const char *name;
    QStringList parts;
    QStringList noises; // "hum50", "hum60", "fan", "pink", "hiss", "tape", "street", "clicks", "music"
    double noiseDb;
    bool heldBack = false;
};

const QList<Recipe> &recipes()
{
    static const QList<Recipe> list{
        {"alsa-hum50", {"alsa:Front_Center", "gap:0.3", "alsa:Front_Left", "pause:2.0", "alsa:Front_Right", "gap:0.3",
                        "alsa:Rear_Center"}, {"hum50"}, -34},
        {"pause-alsa-hum60", {"pause:1.5", "alsa:Rear_Left", "gap:0.3", "alsa:Rear_Right", "pause:1.8",
                              "alsa:Side_Left", "gap:0.3", "alsa:Side_Right"}, {"hum60"}, -36},
        {"book-fan", {"book:0870", "pause:2.2", "book:0880"}, {"fan"}, -30},
        {"pause-book-pink", {"pause:1.2", "book:0890", "pause:2.0", "book:0930"}, {"pink"}, -38},
        {"cards-hiss", {"cards:005", "pause:1.8", "cards:002"}, {"hiss"}, -40},
        {"pause-cards-hiss", {"pause:1.4", "cards:001", "gap:0.25", "cards:003", "pause:2.0", "cards:004"}, {"hiss"},
         -34},
        {"espeak-hum50-hiss", {"say:The noise in this room comes from a fan that never stops", "pause:1.6",
                               "say:We will take it away with a profile of the noise alone"}, {"hum50", "hiss"}, -35},
        {"pause-espeak-pink", {"pause:1.0", "say:Recording number eight begins after a short pause",
                               "pause:2.5", "say:and it ends with a few more words"}, {"pink"}, -32},
        {"pause-alsa-fan", {"pause:2.0", "alsa:Side_Right", "gap:0.3", "alsa:Front_Center", "gap:0.3",
                            "alsa:Side_Left"}, {"fan"}, -33},
        {"book-pink", {"book:0920", "pause:1.5", "book:0870"}, {"pink"}, -36},
        {"espeak-hum60", {"say:Mains hum sits under every word of this sentence", "pause:1.8",
                          "say:Sixty cycles and their harmonics", "gap:0.3", "say:all the way to the end"},
         {"hum60"}, -30},
        {"pause-book-hum50-fan", {"pause:1.6", "book:0880", "pause:1.6", "book:0930"}, {"hum50", "fan"}, -34},
        {"cards-fan-loud", {"cards:004", "gap:0.3", "cards:005", "pause:2.0", "cards:003"}, {"fan"}, -28},
        {"pause-alsa-hiss-quiet", {"pause:1.3", "alsa:Front_Left", "gap:0.3", "alsa:Front_Right", "pause:1.7",
                                   "alsa:Rear_Center"}, {"hiss"}, -45},
        // Bass-heavy noise at 0 to 5 dB speech-to-noise, clicks in the pauses, short pauses,
        // street noise, music, zeros, a muted stretch, other languages.
        {"book-fan-0db", {"book:0880", "pause:1.8", "book:0930"}, {"fan"}, -21},
        {"espeak-hum60-5db", {"say:Every word of this sentence sits on a loud buzz", "pause:1.6",
                              "say:and the buzz goes on to the end"}, {"hum60"}, -25},
        {"cards-clicks", {"cards:005", "pause:1.8", "cards:002", "pause:1.5", "cards:001"}, {"hiss", "clicks"}, -38},
        {"alsa-short-pause", {"alsa:Front_Left", "gap:0.3", "alsa:Front_Center", "pause:0.7", "alsa:Front_Right", "gap:0.3", "alsa:Rear_Left"},
         {"pink"}, -36},
        {"espeak-de-street", {"say/de:Der Verkehr vor dem Fenster wird lauter und wieder leiser", "gap:0.3",
                              "say/de:und wir sprechen einfach weiter", "pause:1.95", "say/de:bis zum Ende"},
         {"street"}, -32},
        {"alsa-music", {"alsa:Side_Left", "pause:1.6", "alsa:Side_Right", "pause:1.4", "alsa:Rear_Right"},
         {"music"}, -30},
        {"zeros-alsa-hiss", {"zeros:1.2", "alsa:Front_Center", "pause:1.5", "alsa:Rear_Center"}, {"hiss"}, -38},
        {"alsa-muted-hum50", {"alsa:Rear_Left", "mute:2.5", "alsa:Front_Right", "pause:1.2", "alsa:Side_Left"},
         {"hum50"}, -36},
        {"espeak-fr-tape", {"say/fr:Le souffle de la bande magnetique reste sous la voix", "pause:1.5",
                            "say/fr:du debut jusqu'a la fin"}, {"tape"}, -42},
        // The held-back part: never used to choose the finder's figures.
        {"book-hum50-5db", {"book:0930", "pause:1.7", "book:0880"}, {"hum50"}, -26, true},
        {"espeak-es-clicks", {"say/es:El teclado suena mientras hablamos de otras cosas", "pause:1.4",
                              "say/es:y seguimos hablando"}, {"pink", "clicks"}, -36, true},
        {"pause-cards-street", {"pause:1.2", "cards:001", "pause:1.9", "cards:004", "gap:0.3", "cards:003"},
         {"street"}, -30, true},
        {"espeak-it-short-pause", {"say/it:Una pausa breve tra due frasi", "pause:0.75",
                                   "say/it:e poi la voce continua"}, {"fan"}, -33, true},
        {"cards-music", {"cards:002", "pause:1.5", "cards:005"}, {"music"}, -32, true},
        {"cards-zeros-tape", {"cards:004", "zeros:1.5", "cards:001", "pause:1.4", "cards:003"}, {"tape"}, -40,
         true},
        {"espeak-pl-aircon", {"say/pl:Klimatyzacja szumi przez caly czas nagrania", "pause:1.6",
                              "say/pl:az do samego konca"}, {"fan", "hum60"}, -28, true},
        {"cards-muted-pink", {"cards:002", "mute:2.0", "cards:005", "pause:1.3", "cards:003"}, {"pink"}, -38,
         true},
    };
    return list;
}

QString voiceFile(const QString &part)
{
    const QString kind = part.section(QLatin1Char(':'), 0, 0);
    const QString name = part.section(QLatin1Char(':'), 1);
    if (kind == QLatin1String("alsa"))
        return AlsaVoices + name + QStringLiteral(".wav");
    if (kind == QLatin1String("book"))
        return BookReadings + name + QStringLiteral(".wav");
    if (kind == QLatin1String("cards"))
        return CardCalls + name + QStringLiteral(".wav");
    return {};
}

QString describeNoise(const QStringList &noises)
{
    QStringList words;
    for (const QString &noise : noises) {
        if (noise == QLatin1String("hum50"))
            words << QStringLiteral("50 Hz hum with harmonics");
        else if (noise == QLatin1String("hum60"))
            words << QStringLiteral("60 Hz hum with harmonics");
        else if (noise == QLatin1String("fan"))
            words << QStringLiteral("brown fan noise");
        else if (noise == QLatin1String("pink"))
            words << QStringLiteral("pink noise");
        else if (noise == QLatin1String("tape"))
            words << QStringLiteral("tape hiss");
        else if (noise == QLatin1String("street"))
            words << QStringLiteral("street noise");
        else if (noise == QLatin1String("clicks"))
            words << QStringLiteral("keyboard clicks");
        else if (noise == QLatin1String("music"))
            words << QStringLiteral("a music bed");
        else
            words << QStringLiteral("hiss");
    }
    return words.join(QStringLiteral(" + "));
}

// A voice at 16 kHz mono, its silent edges trimmed and its peak at -3 dBFS.
bool makeVoice(const QString &part, const QString &output)
{
    QString input = voiceFile(part);
    if (part.startsWith(QLatin1String("say"))) {
        input = output + QStringLiteral(".espeak.wav");
        const QString kind = part.section(QLatin1Char(':'), 0, 0);
        const QString voice = kind.contains(QLatin1Char('/')) ? kind.section(QLatin1Char('/'), 1) : QStringLiteral("en");
        if (!media::run(QStringLiteral("espeak-ng"), {"-v", voice, "-w", input, part.section(QLatin1Char(':'), 1)}))
            return false;
    }
    return media::run(QStringLiteral("sox"), {input, "-r", QString::number(Rate), "-c", "1", "-b", "16", output,
                                              "silence", "1", "0.02", "-36d", "reverse", "silence", "1", "0.02", "-36d",
                                              "reverse", "gain", "-n", "-3"});
}

bool makeQuiet(double seconds, const QString &output)
{
    return media::run(QStringLiteral("sox"), {"-n", "-r", QString::number(Rate), "-c", "1", "-b", "16", output, "trim",
                                              "0", QString::number(seconds)});
}

QString noiseSource(const QString &noise, double seconds, int seed)
{
    const QString length = QString::number(seconds);
    if (noise.startsWith(QLatin1String("hum"))) {
        const int f = noise.mid(3).toInt();
        return QStringLiteral("aevalsrc=exprs='sin(2*PI*%1*t)+0.5*sin(2*PI*%2*t)+0.35*sin(2*PI*%3*t)"
                              "+0.2*sin(2*PI*%4*t)+0.1*sin(2*PI*%5*t)':s=%6:d=%7")
            .arg(f).arg(2 * f).arg(3 * f).arg(5 * f).arg(7 * f).arg(Rate).arg(length);
    }
    if (noise == QLatin1String("street")) // swells and fades by about 6 dB every few seconds
        return QStringLiteral("anoisesrc=c=pink:a=0.5:r=%1:d=%2:s=%3,volume='1+0.35*sin(2*PI*0.3*t)':eval=frame")
            .arg(Rate).arg(length).arg(seed);
    if (noise == QLatin1String("clicks")) // about six keys a second, 5 ms each
        return QStringLiteral("aevalsrc=exprs='(random(0)*2-1)*lt(mod(t*6.3+0.6*sin(2*PI*0.7*t),1),0.03)':s=%1:d=%2")
            .arg(Rate).arg(length);
    if (noise == QLatin1String("music")) // plucked notes, three a second, and their fifth
        return QStringLiteral("aevalsrc=exprs='exp(-5*mod(t,1/3))*(sin(2*PI*220*pow(2,mod(floor(t*3)*5,12)/12)*t)"
                              "+0.5*sin(2*PI*330*pow(2,mod(floor(t*3)*5,12)/12)*t))':s=%1:d=%2")
            .arg(Rate).arg(length);
    if (noise == QLatin1String("tape"))
        return QStringLiteral("anoisesrc=c=blue:a=0.5:r=%1:d=%2:s=%3").arg(Rate).arg(length).arg(seed);
    const QString colour = noise == QLatin1String("fan") ? QStringLiteral("brown")
                         : noise == QLatin1String("pink") ? QStringLiteral("pink")
                                                          : QStringLiteral("white");
    return QStringLiteral("anoisesrc=c=%1:a=0.5:r=%2:d=%3:s=%4").arg(colour).arg(Rate).arg(length).arg(seed);
}

// One steady noise at an RMS level, as long as the recording.
bool makeNoise(const QString &noise, double seconds, double levelDb, int seed, const QString &output)
{
    const QString raw = output + QStringLiteral(".raw.wav");
    if (!media::run(QStringLiteral("ffmpeg"), {"-nostdin", "-y", "-loglevel", "error", "-f", "lavfi", "-i",
                                               noiseSource(noise, seconds, seed), "-c:a", "pcm_f32le", raw}))
        return false;
    const double measured = media::rmsDb(raw, 0, seconds);
    return media::run(QStringLiteral("sox"), {raw, output, "vol", QString::number(levelDb - measured) + "dB"});
}

// Digital zeros and muted stretches put into the mix; ffmpeg writes 16-bit samples without
// dither, so zeros stay zeros.
bool silence(const Recipe &recipe, const Recording &recording, const QString &mixed)
{
    QStringList filters;
    qsizetype silentIndex = 0;
    for (const QString &part : recipe.parts) {
        const bool zeros = part.startsWith(QLatin1String("zeros:"));
        if (!zeros && !part.startsWith(QLatin1String("mute:")))
            continue;
        const Span span = recording.silent.value(silentIndex++);
        filters << QStringLiteral("volume=enable='between(t,%1,%2)':volume=%3")
                       .arg(span.start).arg(span.end)
                       .arg(zeros ? QStringLiteral("0") : QStringLiteral("%1dB").arg(-83.0 - recipe.noiseDb));
    }
    return media::run(QStringLiteral("ffmpeg"), {"-nostdin", "-y", "-loglevel", "error", "-i", mixed, "-af",
                                                 filters.join(QLatin1Char(',')), "-c:a", "pcm_s16le", recording.path});
}

} // namespace

const Span *Recording::pauseHolding(double from, double to) const
{
    for (const Span &pause : pauses) {
        if (pause.holds(from, to))
            return &pause;
    }
    return nullptr;
}

QStringList missingVoices()
{
    QStringList missing;
    for (const Recipe &recipe : recipes()) {
        for (const QString &part : recipe.parts) {
            const QString file = voiceFile(part);
            if (!file.isEmpty() && !QFileInfo::exists(file) && !missing.contains(file))
                missing << file;
        }
    }
    return missing;
}

QStringList names()
{
    QStringList list;
    for (const Recipe &recipe : recipes())
        list << QString::fromLatin1(recipe.name);
    return list;
}

QStringList heldBackNames()
{
    QStringList list;
    for (const Recipe &recipe : recipes()) {
        if (recipe.heldBack)
            list << QString::fromLatin1(recipe.name);
    }
    return list;
}

QList<Recording> makeSet(const QString &folder)
{
    QList<Recording> set;
    int seed = 1;
    for (const Recipe &recipe : recipes()) {
        Recording recording;
        recording.name = QString::fromLatin1(recipe.name);
        recording.noise = describeNoise(recipe.noises);
        recording.noiseDb = recipe.noiseDb;
        const QDir work(QDir(folder).filePath(recording.name));
        if (!work.mkpath(QStringLiteral(".")))
            return {};

        QStringList pieces;
        double at = 0;
        for (const QString &part : recipe.parts) {
            const QString piece = work.filePath(QStringLiteral("part%1.wav").arg(pieces.size()));
            const bool silent = part.startsWith(QLatin1String("zeros:")) || part.startsWith(QLatin1String("mute:"));
            const bool quiet = silent || part.startsWith(QLatin1String("pause:")) || part.startsWith(QLatin1String("gap:"));
            if (quiet ? !makeQuiet(part.section(QLatin1Char(':'), 1).toDouble(), piece) : !makeVoice(part, piece)) {
                qWarning() << "could not make" << part << "of" << recording.name;
                return {};
            }
            const double length = media::duration(piece);
            if (part.startsWith(QLatin1String("pause:")))
                recording.pauses.append({at, at + length});
            else if (silent)
                recording.silent.append({at, at + length});
            else if (!quiet)
                recording.speech.append({at, at + length});
            at += length;
            pieces << piece;
        }
        recording.duration = at;

        const QString speech = work.filePath(QStringLiteral("speech.wav"));
        if (!media::run(QStringLiteral("sox"), pieces + QStringList{speech}))
            return {};
        QStringList mix{"-m", "-v", "1", speech};
        // Several noises share the level between them.
        const double eachDb = recipe.noiseDb - 10.0 * std::log10(double(recipe.noises.size()));
        for (const QString &noise : recipe.noises) {
            const QString file = work.filePath(noise + QStringLiteral(".wav"));
            if (!makeNoise(noise, recording.duration, eachDb, seed++, file))
                return {};
            mix << "-v" << "1" << file;
        }
        recording.path = QDir(folder).filePath(recording.name + QStringLiteral(".wav"));
        recording.cleanPath = speech;
        recording.heldBack = recipe.heldBack;
        recording.noNoiseOnly = recipe.noises.contains(QStringLiteral("music"));
        const QString mixed = recording.silent.isEmpty() ? recording.path : work.filePath(QStringLiteral("mixed.wav"));
        if (!media::run(QStringLiteral("sox"), mix + QStringList{"-b", "16", mixed}))
            return {};
        if (!recording.silent.isEmpty() && !silence(recipe, recording, mixed))
            return {};
        set.append(recording);
    }
    return set;
}

} // namespace speechset
