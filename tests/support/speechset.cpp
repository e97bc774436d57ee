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
// are voice files; "say:..." is spoken by espeak-ng; "pause:2.0" is a known noise-only pause;
// "gap:0.3" is a breath between words, too short to be one.
struct Recipe
{
    const char *name;
    QStringList parts;
    QStringList noises; // "hum50", "hum60", "fan", "pink", "hiss"; several are mixed
    double noiseDb;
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
        else
            words << QStringLiteral("hiss");
    }
    return words.join(QStringLiteral(" + "));
}

// A voice at 16 kHz mono, its silent edges trimmed and its peak at -3 dBFS.
bool makeVoice(const QString &part, const QString &output)
{
    QString input = voiceFile(part);
    if (part.startsWith(QLatin1String("say:"))) {
        input = output + QStringLiteral(".espeak.wav");
        if (!media::run(QStringLiteral("espeak-ng"), {"-w", input, part.mid(4)}))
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
            const bool quiet = part.startsWith(QLatin1String("pause:")) || part.startsWith(QLatin1String("gap:"));
            if (quiet ? !makeQuiet(part.section(QLatin1Char(':'), 1).toDouble(), piece) : !makeVoice(part, piece)) {
                qWarning() << "could not make" << part << "of" << recording.name;
                return {};
            }
            const double length = media::duration(piece);
            if (part.startsWith(QLatin1String("pause:")))
                recording.pauses.append({at, at + length});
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
        if (!media::run(QStringLiteral("sox"), mix + QStringList{"-b", "16", recording.path}))
            return {};
        set.append(recording);
    }
    return set;
}

} // namespace speechset
