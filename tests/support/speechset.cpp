/*
 * Builds a set of noisy speech recordings in which the place of each voice, pause and silent
 * stretch is known to the sample. A fixed table of recipes drives it: makeSet takes one recipe at
 * a time, makes its parts as separate files, notes where each starts and ends, joins them and lays
 * the noises over the whole length. The sound work is done by sox, ffmpeg and espeak-ng, started
 * through the media helpers. The functions that list names read the same table in the same order,
 * and missingVoices lets a caller find absent sample files before makeSet fails on them.
 */
#include "support/speechset.h"

#include "support/media.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace speechset {

namespace {

const QString AlsaVoices = QStringLiteral("/usr/share/sounds/alsa/");
// A file name prefix, not a folder: "0870" completes it to "...64kb-0870.wav". The two other
// constants end in a slash and take a bare file name.
const QString BookReadings = QStringLiteral("/usr/share/pocketsphinx/test/data/librivox/sense_and_sensibility_01_austen_64kb-");
const QString CardCalls = QStringLiteral("/usr/share/pocketsphinx/test/data/cards/");
// Parts, noises and the mix share this rate because sox joins and mixes only files of equal rate;
// a recipe's own rate is applied as the last step. Several noise expressions draw a chance for
// each sample, so another value here would also change how many drops or pops fall in a second.
constexpr int Rate = 16000;

// One recording's recipe. Parts, in order: "alsa:Front_Center", "book:0870" and "cards:005"
// are voice files; "say:..." is spoken by espeak-ng, "say/de:..." in a language's voice;
// "say/en+whisper@250:..." in a voice variant and at a speed (words a minute);
// "pause:2.0" is a known noise-only pause; "gap:0.3" is a breath between words, too short to be
// one; "breath:0.4" an audible breath (part of the voice, neither speech nor noise);
// "zeros:1.0" and "mute:1.0" are digital zeros and a muted stretch at -83 dBFS.
struct Recipe
{
    // Becomes the work folder's name and the WAV file's name in makeSet, so two recipes with the
    // same name would overwrite each other's files.
    const char *name;
    QStringList parts;
    // Needs at least one entry: makeSet divides the level by the number of noises, and sox mixes
    // no fewer than two files. A name must have its branch in noiseSource and describeNoise,
    // otherwise it comes out as white noise described as hiss.
    QStringList noises; // "hum50", "hum60", "fan", "pink", "hiss", "tape", "street", "clicks", "music"
    // RMS level in dB of the noises taken together, measured over the whole recording, not the
    // level of each one.
    double noiseDb;
    bool heldBack = false;
    int rate = Rate; // the recording's own rate; its parts are made at 16 kHz
    bool secondHeldBack = false; // held back, in the part added after the first was reported
};

// The table is built on the first call and shared by reference afterwards. Its order matters:
// makeSet numbers the noise seeds through it, so a recipe inserted in the middle gives later
// recordings other noise, while one added at the end leaves the earlier ones as they were.
const QList<Recipe> &recipes()
{
    // Entries are filled by position, so a recipe that sets the last flag must also spell out
    // heldBack and the rate, as in "true, Rate, true". No recipe has both a zeros or mute part and
    // a rate of its own, and makeSet relies on that: each of these has its own final step that
    // writes the finished file.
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
        // Rain, a car, babble, a tone, a music bed, noise that cycles, motors, crackle, wind, a fan
        // that ramps up, HVAC rumble; whispers, breaths, fast speech, two speakers, 8 and 48 kHz.
        {"book-rain", {"book:0890", "pause:1.7", "book:0920", "pause:1.5", "book:0870"}, {"rain"}, -24},
        {"cards-car-8k", {"cards:004", "gap:0.3", "cards:001", "pause:1.6", "cards:002"}, {"car"}, -22, false, 8000},
        {"espeak-babble", {"say:The room behind me is full of people talking", "pause:1.6",
                           "say:but you can still follow what I say"}, {"babble"}, -30},
        {"alsa-tone-10db", {"alsa:Front_Left", "gap:0.3", "alsa:Front_Right", "pause:1.5", "alsa:Rear_Left"},
         {"tone"}, -23},
        {"espeak-hiss-0db", {"say:Hiss as loud as the voice", "pause:1.2", "say:yes", "pause:1.3",
                             "say:and the words go on after it"}, {"hiss"}, -17},
        {"book-pad", {"book:0880", "pause:1.4", "book:0930"}, {"pad"}, -30},
        {"espeak-fridge", {"pause:1.0", "say:The fridge in the kitchen switches on and off", "pause:1.6",
                           "say:every few seconds while we talk", "pause:1.8", "say:and then it stops again",
                           "pause:1.6", "say:before it starts once more"}, {"fridge"}, -32},
        {"cards-motor", {"pause:1.2", "cards:003", "pause:1.8", "cards:005", "pause:1.6", "cards:001"}, {"motor"}, -34},
        {"espeak-crackle", {"say:An old cable crackles under this voice", "pause:1.7",
                            "say:now and then and all the time"}, {"crackle"}, -36},
        {"espeak-whisper-wind", {"say/en+whisper:Whispering outside in the wind", "pause:1.8",
                                 "say/en+whisper:so that nobody hears us"}, {"wind"}, -34},
        {"espeak-fast-breaths", {"say@260:This sentence is spoken very fast", "breath:0.4",
                                 "say@260:with a breath between the words", "pause:1.6",
                                 "say@260:and another breath", "breath:0.35", "say@260:before the end"},
         {"fanramp"}, -32},
        {"espeak-two-speakers", {"pause:1.1", "say/en+m3:Hello there, how are you today", "pause:1.5",
                                 "say/en+f4:I am fine thank you, and you", "pause:1.4",
                                 "say/en+m3:very well"}, {"hvac"}, -28},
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
        {"cards-rain-48k", {"cards:005", "pause:1.6", "cards:002"}, {"rain"}, -28, true, 48000},
        {"book-car", {"book:0930", "pause:1.6", "book:0890"}, {"car"}, -26, true},
        {"cards-babble", {"cards:004", "gap:0.3", "cards:001", "pause:1.7", "cards:003"}, {"babble"}, -32, true},
        {"espeak-tone-5db", {"say:A test tone sits under this sentence", "pause:1.5", "say:from start to end"},
         {"tone"}, -20, true},
        {"alsa-pad", {"alsa:Front_Center", "pause:1.6", "alsa:Side_Right", "pause:1.2", "alsa:Rear_Center"},
         {"pad"}, -32, true},
        {"book-fridge", {"pause:1.2", "book:0920", "pause:1.7", "book:0870", "pause:1.7", "book:0880"},
         {"fridge"}, -30, true},
        {"espeak-de-motor", {"say/de:Das Objektiv zoomt waehrend wir sprechen", "pause:1.8",
                             "say/de:und stellt dann scharf"}, {"motor"}, -32, true},
        {"cards-crackle", {"cards:002", "pause:1.6", "cards:001"}, {"crackle"}, -34, true},
        {"espeak-whisper-hiss", {"say/en+whisper:A whisper close to the microphone", "pause:1.6",
                                 "say/en+whisper:with hiss behind it"}, {"hiss"}, -42, true},
        {"alsa-wind", {"alsa:Side_Left", "pause:1.7", "alsa:Rear_Right", "gap:0.3", "alsa:Front_Left"}, {"wind"},
         -30, true},
        // The second held-back part: other noises of the same kinds (drizzle, a van, a 440 Hz tone,
        // an organ, an air conditioner cycling, a servo, a breeze), other voices and languages,
        // other levels and rates; looked at only once, to report it.
        {"cards-drizzle-22k", {"cards:003", "pause:1.5", "cards:004", "gap:0.3", "cards:002"}, {"drizzle"}, -27,
         true, 22050, true},
        {"espeak-nl-van", {"say/nl:We rijden over de snelweg naar het zuiden", "pause:1.7",
                           "say/nl:en de motor bromt onder ons"}, {"van"}, -23, true, Rate, true},
        {"pause-book-tone440", {"pause:1.3", "book:0890", "pause:1.6", "book:0880"}, {"tone440"}, -24, true, Rate,
         true},
        {"espeak-organ", {"say:An organ plays softly behind this voice", "pause:1.5",
                          "say:and it holds each chord for a while"}, {"organ"}, -30, true, Rate, true},
        {"pause-espeak-aircon", {"pause:1.4", "say:The air conditioner starts and stops on its own", "pause:1.6",
                                 "say:so the room is never quite quiet", "pause:1.7", "say:and then it starts again"},
         {"aircon"}, -31, true, Rate, true},
        {"cards-servo", {"cards:001", "gap:0.3", "cards:005", "pause:1.9", "cards:002"}, {"servo"}, -33, true, Rate,
         true},
        {"espeak-pt-breeze-44k", {"say/pt:O vento sopra forte na praia hoje", "pause:1.8",
                                  "say/pt:e as ondas chegam devagar"}, {"breeze"}, -31, true, 44100, true},
        {"espeak-whisperf-pink", {"say/en+whisperf@150:Whispering softly so the baby sleeps", "pause:1.6",
                                  "say/en+whisperf@150:and nobody wakes up"}, {"pink"}, -44, true, Rate, true},
        {"espeak-breaths-hiss-32k", {"say@240:Speaking quickly with a breath", "breath:0.45",
                                     "say@240:taken between the phrases", "pause:1.5", "say@240:then one more",
                                     "breath:0.4", "say@240:and the end"}, {"hiss"}, -37, true, 32000, true},
        {"espeak-two-voices-van", {"pause:1.2", "say/en+f2:Are we nearly there yet", "pause:1.4",
                                   "say/en+m7:Not yet, another hour or so", "pause:1.3", "say/en+f2:All right"},
         {"van"}, -27, true, 8000, true},
    };
    return list;
}

// The path of a recorded voice, "cards:005" giving CardCalls + "005.wav". Spoken and made parts
// give an empty string, which missingVoices takes as "no file needed" and makeVoice replaces with
// the file espeak-ng writes.
QString voiceFile(const QString &part)
{
    // Only the first colon divides the part; the rest is kept whole, even if it holds another
    // colon.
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

// Words for a report, in the recipe's order: {"fan", "hum60"} becomes "brown fan noise + 60 Hz hum
// with harmonics". The last branch takes "hiss" and every name not listed above it, just as
// noiseSource falls back to white noise.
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
        else if (noise == QLatin1String("pad"))
            words << QStringLiteral("a music bed of held chords");
        else if (noise == QLatin1String("rain"))
            words << QStringLiteral("heavy rain");
        else if (noise == QLatin1String("car"))
            words << QStringLiteral("a car interior");
        else if (noise == QLatin1String("babble"))
            words << QStringLiteral("babble of voices");
        else if (noise == QLatin1String("tone"))
            words << QStringLiteral("a steady 1 kHz tone");
        else if (noise == QLatin1String("fridge"))
            words << QStringLiteral("a fridge cycling on and off");
        else if (noise == QLatin1String("motor"))
            words << QStringLiteral("zoom and autofocus motors");
        else if (noise == QLatin1String("crackle"))
            words << QStringLiteral("electrical crackle");
        else if (noise == QLatin1String("wind"))
            words << QStringLiteral("wind");
        else if (noise == QLatin1String("fanramp"))
            words << QStringLiteral("a fan that ramps up");
        else if (noise == QLatin1String("hvac"))
            words << QStringLiteral("HVAC rumble");
        else if (noise == QLatin1String("drizzle"))
            words << QStringLiteral("drizzle");
        else if (noise == QLatin1String("van"))
            words << QStringLiteral("a van on a motorway");
        else if (noise == QLatin1String("tone440"))
            words << QStringLiteral("a steady 440 Hz tone");
        else if (noise == QLatin1String("organ"))
            words << QStringLiteral("a music bed of organ chords");
        else if (noise == QLatin1String("aircon"))
            words << QStringLiteral("an air conditioner cycling on and off");
        else if (noise == QLatin1String("servo"))
            words << QStringLiteral("a servo motor in bursts");
        else if (noise == QLatin1String("breeze"))
            words << QStringLiteral("a breeze that gusts");
        else
            words << QStringLiteral("hiss");
    }
    return words.join(QStringLiteral(" + "));
}

// A voice at 16 kHz mono, its silent edges trimmed and its peak at -3 dBFS.
bool makeVoice(const QString &part, const QString &output)
{
    // Empty for a spoken part until the next block sets it. The test there is on "say" without a
    // colon, so that "say/de:" and "say@260:" match too, and the whole part goes to media::speak,
    // which needs the language, voice and speed in it.
    QString input = voiceFile(part);
    if (part.startsWith(QLatin1String("say"))) {
        input = output + QStringLiteral(".espeak.wav");
        if (!media::speak(part, input))
            return false;
    }
    // sox's silence effect trims only the start here, so the sound is reversed, trimmed again and
    // turned back to lose its tail; silences inside the voice stay. Without the trim, the span
    // noted as speech would begin and end with stretches of noise alone, and the speech level
    // measured over it would come out too low. The gain comes last, so the -36 dB threshold
    // applies to the voice's original level.
    return media::run(QStringLiteral("sox"), {input, "-r", QString::number(Rate), "-c", "1", "-b", "16", output,
                                              "silence", "1", "0.02", "-36d", "reverse", "silence", "1", "0.02", "-36d",
                                              "reverse", "gain", "-n", "-3"});
}

// An audible breath: a short swell of band-limited noise, 30 dB under the voice's peak.
bool makeBreath(double seconds, const QString &output)
{
    // The gain follows half a sine: for 0.4 s it is 0 at the start, 1 at 0.2 s and 0 again at the
    // end. The first arg fills the rate and the second fills both places marked %2, the length and
    // the sine's period. eval=frame makes ffmpeg work the gain out again for each frame instead of
    // once, and the fixed seed gives the same breath on every run.
    return media::run(QStringLiteral("ffmpeg"),
                      {"-nostdin", "-y", "-loglevel", "error", "-f", "lavfi", "-i",
                       QStringLiteral("anoisesrc=c=pink:a=0.1:r=%1:d=%2:s=99,highpass=f=400,lowpass=f=3000,"
                                      "volume='sin(PI*t/%2)':eval=frame")
                           .arg(Rate).arg(seconds),
                       "-c:a", "pcm_s16le", output});
}

// A piece without voice, for pauses and gaps as well as zeros and mute. Its noise arrives later,
// when makeSet lays the noises over the joined parts.
bool makeQuiet(double seconds, const QString &output)
{
    // "-n" as input is an endless silence; trim is what ends it at the wanted length.
    return media::run(QStringLiteral("sox"), {"-n", "-r", QString::number(Rate), "-c", "1", "-b", "16", output, "trim",
                                              "0", QString::number(seconds)});
}

// Returns the ffmpeg lavfi graph that generates one noise. Its loudness is of no account, since
// makeNoise measures the result and scales it; only the proportions inside one graph count. The
// seed reaches the anoisesrc generators alone, so a noise made purely by an expression ignores it.
// Expressions stand in single quotes because a bare comma would end the filter.
QString noiseSource(const QString &noise, double seconds, int seed)
{
    const QString length = QString::number(seconds);
    if (noise.startsWith(QLatin1String("hum"))) {
        // The mains frequency is read from the name, so "hum50" gives partials at 50, 100, 150,
        // 250 and 350 Hz, and "hum60" at 60, 120, 180, 300 and 420 Hz.
        const int f = noise.mid(3).toInt();
        return QStringLiteral("aevalsrc=exprs='sin(2*PI*%1*t)+0.5*sin(2*PI*%2*t)+0.35*sin(2*PI*%3*t)"
                              "+0.2*sin(2*PI*%4*t)+0.1*sin(2*PI*%5*t)':s=%6:d=%7")
            .arg(f).arg(2 * f).arg(3 * f).arg(5 * f).arg(7 * f).arg(Rate).arg(length);
    }
    // The gain moves between 0.65 and 1.35, a ratio of 2.08 or 6.3 dB, and one swell takes 1 / 0.3
    // = 3.3 s.
    if (noise == QLatin1String("street")) // swells and fades by about 6 dB every few seconds
        return QStringLiteral("anoisesrc=c=pink:a=0.5:r=%1:d=%2:s=%3,volume='1+0.35*sin(2*PI*0.3*t)':eval=frame")
            .arg(Rate).arg(length).arg(seed);
    // A click lasts while the phase is under 0.03 of a turn, 0.03 / 6.3 = 4.8 ms on average. The
    // slow sine inside the phase speeds the typing up and down between about 3.7 and 8.9 keys a
    // second, so the clicks do not come at even steps.
    if (noise == QLatin1String("clicks")) // about six keys a second, 5 ms each
        return QStringLiteral("aevalsrc=exprs='(random(0)*2-1)*lt(mod(t*6.3+0.6*sin(2*PI*0.7*t),1),0.03)':s=%1:d=%2")
            .arg(Rate).arg(length);
    // Each third of a second starts a note at full level, which has fallen to exp(-5/3) = 0.19
    // when the next one begins. The pitch goes up 5 semitones a note, wrapped at the octave: 0, 5,
    // 10, 3, 8 and so on, so the second note is 220 * 2^(5/12) = 294 Hz.
    if (noise == QLatin1String("music")) // plucked notes, three a second, and their fifth
        return QStringLiteral("aevalsrc=exprs='exp(-5*mod(t,1/3))*(sin(2*PI*220*pow(2,mod(floor(t*3)*5,12)/12)*t)"
                              "+0.5*sin(2*PI*330*pow(2,mod(floor(t*3)*5,12)/12)*t))':s=%1:d=%2")
            .arg(Rate).arg(length);
    const QString rate = QString::number(Rate);
    // Coloured noise as an unfinished filter chain: a caller may append ",lowpass=..." and the
    // like to it.
    const auto noiseOf = [&](const char *colour) {
        return QStringLiteral("anoisesrc=c=%1:a=0.5:r=%2:d=%3:s=%4").arg(QLatin1String(colour), rate, length).arg(seed);
    };
    const auto wave = [&](const QString &expression) {
        return QStringLiteral("aevalsrc=exprs='%1':s=%2:d=%3").arg(expression, rate, length);
    };
    // Labels the two chains and adds them up. Filters appended to one chain act on that one alone,
    // before the sum. normalize=0 keeps amix from scaling its inputs down. The labels are fixed,
    // so a result of mix cannot be passed to mix again.
    const auto mix = [](const QString &a, const QString &b) {
        return a + QStringLiteral("[a];") + b + QStringLiteral("[b];[a][b]amix=inputs=2:normalize=0");
    };
    // A drop is a single sample, let through with a chance of 0.0015: at 16000 samples a second,
    // about 24 drops a second.
    if (noise == QLatin1String("rain")) // broadband hiss with a patter of drops
        return mix(noiseOf("pink") + QStringLiteral(",highpass=f=400"),
                   wave(QStringLiteral("(random(0)*2-1)*gt(random(1),0.9985)*3")));
    if (noise == QLatin1String("car")) // road rumble and the engine's low note
        return mix(noiseOf("brown") + QStringLiteral(",lowpass=f=250"),
                   wave(QStringLiteral("0.05*sin(2*PI*38*t)+0.03*sin(2*PI*76*t)")));
    if (noise == QLatin1String("tone"))
        return QStringLiteral("sine=f=1000:r=%1:d=%2").arg(rate, length);
    // All three tones are multiplied by the same factor, so the chord moves as a whole: up 0, 5,
    // 10, then 3 semitones, each held 1.6 s.
    if (noise == QLatin1String("pad")) // held chords, a new one every 1.6 s, with a slow tremolo
        return wave(QStringLiteral("(1+0.1*sin(2*PI*4*t))*(sin(2*PI*196*pow(2,mod(floor(t/1.6)*5,12)/12)*t)"
                                   "+0.6*sin(2*PI*247*pow(2,mod(floor(t/1.6)*5,12)/12)*t)"
                                   "+0.5*sin(2*PI*294*pow(2,mod(floor(t/1.6)*5,12)/12)*t))"));
    // The compressor's noise and its 100 Hz note use the same test, on while mod(t,7) is under 4,
    // so they switch together; the faint hiss goes on through the off spells. makeSet works out
    // noiseOff from the same 4 and 3 seconds, so a change here must be made there as well.
    if (noise == QLatin1String("fridge")) // a compressor on for 4 s, off for 3 s, over a faint room tone
        return mix(noiseOf("brown") + QStringLiteral(",lowpass=f=400,volume='if(lt(mod(t,7),4),1,0)':eval=frame"),
                   wave(QStringLiteral("0.02*(random(0)*2-1)+if(lt(mod(t,7),4),0.05*sin(2*PI*100*t),0)")));
    // The first factor is 1 only in the first 0.6 s of each 2.3 s: bursts at 0 to 0.6 s, 2.3 to
    // 2.9 s, and so on. The hiss is added outside it and never stops.
    if (noise == QLatin1String("motor")) // whining bursts of 0.6 s every 2.3 s over a faint hiss
        return wave(QStringLiteral("0.02*(random(0)*2-1)+lt(mod(t,2.3),0.6)*(0.3*sin(2*PI*(1800+200*mod(t,2.3))*t)"
                                   "+0.15*sin(2*PI*3700*t)+0.1*(random(1)*2-1))"));
    // About one sample in a thousand passes, 16 a second at this rate, each with a random height
    // and sign. The three random() calls use separate generators, so a pop's size does not depend
    // on the draw that let it through.
    if (noise == QLatin1String("crackle")) // sparse pops of any size over a faint hiss
        return wave(QStringLiteral("0.01*(random(0)*2-1)+(random(1)*2-1)*gt(random(2),0.999)"));
    // The two sines have periods of 4.3 s and 1.6 s and drift against each other, which keeps the
    // gusts from repeating at a steady beat.
    if (noise == QLatin1String("wind")) // low rushing that gusts
        return noiseOf("brown") + QStringLiteral(",lowpass=f=500,volume='0.6+0.4*sin(2*PI*0.23*t)+0.3*sin(2*PI*0.61*t)':"
                                                "eval=frame");
    // The gain starts at 0.25 and gains 0.06 a second, so it reaches 1 after 12.5 s and stays
    // there; a shorter recording ends while the fan is still speeding up.
    if (noise == QLatin1String("fanramp")) // a fan that speeds up over the recording
        return noiseOf("brown") + QStringLiteral(",highpass=f=60,volume='min(1,0.25+0.06*t)':eval=frame");
    if (noise == QLatin1String("hvac")) // air handling: deep rumble and a 120 Hz drone
        return mix(noiseOf("brown") + QStringLiteral(",lowpass=f=150"),
                   wave(QStringLiteral("0.05*sin(2*PI*120*t)+0.02*sin(2*PI*240*t)")));
    // Here 0.004 of the samples are drops, about 64 a second against the rain's 24, and each is
    // weaker. The band's upper edge of 7000 Hz stays below 8000 Hz, half the sampling rate.
    if (noise == QLatin1String("drizzle")) // light, bright hiss with many small drops
        return mix(noiseOf("pink") + QStringLiteral(",highpass=f=1200,lowpass=f=7000"),
                   wave(QStringLiteral("(random(0)*2-1)*gt(random(1),0.996)*1.2")));
    if (noise == QLatin1String("van")) // a deeper road roar and a diesel's three low notes
        return mix(noiseOf("brown") + QStringLiteral(",lowpass=f=320"),
                   wave(QStringLiteral("0.04*sin(2*PI*45*t)+0.03*sin(2*PI*90*t)+0.015*sin(2*PI*135*t)")));
    if (noise == QLatin1String("tone440"))
        return wave(QStringLiteral("0.8*sin(2*PI*440*t)+0.2*sin(2*PI*880*t)"));
    // The first factor climbs from 0 to 1 in 1/8 s, so a chord does not start with a click. Roots
    // move up 7 semitones at a time, wrapped at the octave: 0, 7, 2, 9. The 87.5 Hz bass is the
    // root an octave lower.
    if (noise == QLatin1String("organ")) // chords held 2.4 s with a bass note, each swelling in
        return wave(QStringLiteral("min(1,mod(t,2.4)*8)*(sin(2*PI*175*pow(2,mod(floor(t/2.4)*7,12)/12)*t)"
                                   "+0.6*sin(2*PI*220*pow(2,mod(floor(t/2.4)*7,12)/12)*t)"
                                   "+0.5*sin(2*PI*262*pow(2,mod(floor(t/2.4)*7,12)/12)*t)"
                                   "+0.7*sin(2*PI*87.5*pow(2,mod(floor(t/2.4)*7,12)/12)*t))"));
    // Built like the fridge, with its own cycle of 7.5 s: on from 0 to 5 s, off from 5 to 7.5 s.
    // makeSet repeats these figures for noiseOff.
    if (noise == QLatin1String("aircon")) // a compressor on for 5 s, off for 2.5 s, over a room tone
        return mix(noiseOf("brown") + QStringLiteral(",lowpass=f=600,volume='if(lt(mod(t,7.5),5),1,0)':eval=frame"),
                   wave(QStringLiteral("0.015*(random(0)*2-1)+if(lt(mod(t,7.5),5),0.04*sin(2*PI*150*t),0)")));
    if (noise == QLatin1String("servo")) // bursts of 0.4 s every 1.7 s, rising in pitch, over a faint hiss
        return wave(QStringLiteral("0.015*(random(0)*2-1)+lt(mod(t,1.7),0.4)*(0.3*sin(2*PI*(900+300*mod(t,1.7))*t)"
                                   "+0.1*(random(1)*2-1))"));
    if (noise == QLatin1String("breeze")) // a brighter rush than the wind, gusting more slowly
        return noiseOf("pink") + QStringLiteral(",lowpass=f=800,volume='0.65+0.35*sin(2*PI*0.17*t)+0.2*sin(2*PI*0.43*t+1)'"
                                               ":eval=frame");
    if (noise == QLatin1String("tape"))
        return QStringLiteral("anoisesrc=c=blue:a=0.5:r=%1:d=%2:s=%3").arg(Rate).arg(length).arg(seed);
    // "hiss" has no branch of its own; it arrives here and becomes white noise.
    const QString colour = noise == QLatin1String("fan") ? QStringLiteral("brown")
                         : noise == QLatin1String("pink") ? QStringLiteral("pink")
                                                          : QStringLiteral("white");
    return QStringLiteral("anoisesrc=c=%1:a=0.5:r=%2:d=%3:s=%4").arg(colour).arg(Rate).arg(length).arg(seed);
}

// Babble: five readings at once, each looped and started at another place.
bool makeBabble(double seconds, const QString &raw)
{
    // The voices are files rather than a generator, so this has its own command instead of a
    // branch in noiseSource. It takes no seed: every babble starts from the same places in the
    // same readings.
    QStringList arguments{"-nostdin", "-y", "-loglevel", "error"};
    const QStringList voices{BookReadings + "0870.wav", BookReadings + "0890.wav", BookReadings + "0920.wav",
                             CardCalls + "002.wav", CardCalls + "004.wav"};
    QString graph;
    for (int i = 0; i < voices.size(); ++i) {
        // These are input options and must stand before the "-i" they belong to. The start moves
        // on by 0.7 s a voice: 0, 0.7, 1.4, 2.1 and 2.8 s.
        arguments << "-stream_loop" << "-1" << "-ss" << QString::number(0.7 * i) << "-i" << voices[i];
        // Brings each voice to one rate and one channel and names it, [0:a] becoming [v0]; the
        // loop below then lists the names as the inputs of amix.
        graph += QStringLiteral("[%1:a]aresample=%2,aformat=channel_layouts=mono[v%1];").arg(i).arg(Rate);
    }
    for (int i = 0; i < voices.size(); ++i)
        graph += QStringLiteral("[v%1]").arg(i);
    graph += QStringLiteral("amix=inputs=%1:normalize=0").arg(voices.size());
    // Since the inputs loop forever, "-t" alone ends the command. Float samples keep peaks of the
    // five added voices that would not fit 16 bits.
    return media::run(QStringLiteral("ffmpeg"), arguments + QStringList{"-filter_complex", graph, "-t",
                                                                        QString::number(seconds), "-c:a", "pcm_f32le", raw});
}

// One noise at an RMS level, as long as the recording.
bool makeNoise(const QString &noise, double seconds, double levelDb, int seed, const QString &output)
{
    // Kept as float until it is scaled, because some sources go above full scale, such as the
    // rain's drops at 3.
    const QString raw = output + QStringLiteral(".raw.wav");
    if (noise == QLatin1String("babble") ? !makeBabble(seconds, raw)
                                         : !media::run(QStringLiteral("ffmpeg"),
                                                       {"-nostdin", "-y", "-loglevel", "error", "-f", "lavfi", "-i",
                                                        noiseSource(noise, seconds, seed), "-c:a", "pcm_f32le", raw}))
        return false;
    // The level is reached by measuring and correcting: a raw noise at -12 dB wanted at -34 dB
    // gets a gain of -22 dB. The measure covers the whole length, so a noise that is off part of
    // the time is louder than the level while it is on; a fridge running 4 s in 7 lies about 2.4
    // dB above it.
    const double measured = media::rmsDb(raw, 0, seconds);
    return media::run(QStringLiteral("sox"), {raw, output, "vol", QString::number(levelDb - measured) + "dB"});
}

// Digital zeros and muted stretches put into the mix; ffmpeg writes 16-bit samples without
// dither, so zeros stay zeros.
bool silence(const Recipe &recipe, const Recording &recording, const QString &mixed)
{
    // One filter for each stretch, chained with commas. Each leaves the samples outside its own
    // stretch as they are, so their order does not matter.
    QStringList filters;
    qsizetype silentIndex = 0;
    for (const QString &part : recipe.parts) {
        const bool zeros = part.startsWith(QLatin1String("zeros:"));
        if (!zeros && !part.startsWith(QLatin1String("mute:")))
            continue;
        // makeSet noted the silent spans while walking the same parts in the same order, so the
        // n-th zeros or mute part belongs to the n-th span. Skipping other parts must not move the
        // index.
        const Span span = recording.silent.value(silentIndex++);
        // aeval judges each sample's time (volume's enable judges whole frames, and took the
        // first syllable after the stretch too).
        const double gain = zeros ? 0.0 : std::pow(10.0, (-83.0 - recipe.noiseDb) / 20.0);
        filters << QStringLiteral("aeval='val(0)*if(between(t,%1,%2),%3,1)'")
                       .arg(span.start, 0, 'f', 6).arg(span.end, 0, 'f', 6).arg(gain, 0, 'g', 8);
    }
    return media::run(QStringLiteral("ffmpeg"), {"-nostdin", "-y", "-loglevel", "error", "-i", mixed, "-af",
                                                 filters.join(QLatin1Char(',')), "-c:a", "pcm_s16le", recording.path});
}

} // namespace

// The first noise-only pause that holds the whole range, by Span::holds, or null when none does.
// The pointer leads into this recording's own list, so it is good only while the recording lives
// and its pauses are not changed.
const Span *Recording::pauseHolding(double from, double to) const
{
    for (const Span &pause : pauses) {
        if (pause.holds(from, to))
            return &pause;
    }
    return nullptr;
}

// Paths of absent voice files, each named once; empty when the recorded voices are all there.
// makeBabble's five files are also parts of recipes, so they are covered. The programs that
// makeSet starts are not looked for.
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

// Includes the second held-back part, whose recipes set both flags. For the first part alone, take
// away the names from secondHeldBackNames.
QStringList heldBackNames()
{
    QStringList list;
    for (const Recipe &recipe : recipes()) {
        if (recipe.heldBack)
            list << QString::fromLatin1(recipe.name);
    }
    return list;
}

QStringList secondHeldBackNames()
{
    QStringList list;
    for (const Recipe &recipe : recipes()) {
        if (recipe.secondHeldBack)
            list << QString::fromLatin1(recipe.name);
    }
    return list;
}

// Makes every recipe's recording in the folder, with its intermediate files in a subfolder of the
// same name. It is all or nothing for the caller: the first step that fails gives an empty list,
// though files already written stay on disk.
QList<Recording> makeSet(const QString &folder)
{
    QList<Recording> set;
    // Goes up by one for each noise over the whole table, so no two noises share a seed and each
    // run gives the same ones. The first six recipes have one noise each and use 1 to 6; the
    // seventh has two and uses 7 and 8.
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
        // Where the next part starts, in seconds from the beginning of the recording.
        double at = 0;
        for (const QString &part : recipe.parts) {
            const QString piece = work.filePath(QStringLiteral("part%1.wav").arg(pieces.size()));
            // These stretches are made as plain quiet first and treated again by silence() after
            // the mix, because the noise is laid over them too.
            const bool silent = part.startsWith(QLatin1String("zeros:")) || part.startsWith(QLatin1String("mute:"));
            const bool breath = part.startsWith(QLatin1String("breath:"));
            const bool quiet = silent || breath || part.startsWith(QLatin1String("pause:"))
                || part.startsWith(QLatin1String("gap:"));
            // Only meaningful for parts that carry a length. A voice part's text may give 0 or a
            // stray number, "book:0870" reading as 870, but makeVoice does not take it.
            const double seconds = part.section(QLatin1Char(':'), 1).toDouble();
            // Breath is asked first because it also counts as quiet, which keeps it out of the
            // speech spans below.
            if (breath ? !makeBreath(seconds, piece) : quiet ? !makeQuiet(seconds, piece) : !makeVoice(part, piece)) {
                qWarning() << "could not make" << part << "of" << recording.name;
                return {};
            }
            // Measured from the file, not taken from the recipe: a voice's length is known only
            // after its edges are trimmed, and an error here would shift all later spans.
            const double length = media::duration(piece);
            // With "pause:1.2" followed by a voice of 3 s, the pause is noted as 0 to 1.2 and the
            // speech as 1.2 to 4.2. Gaps and breaths move the position on but enter no list.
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
        // Without "-m", sox puts its inputs end to end, in the order of the spans noted above.
        if (!media::run(QStringLiteral("sox"), pieces + QStringList{speech}))
            return {};
        // An explicit volume of 1 for each input stops sox from scaling the inputs by one over
        // their number, which with one noise would lower voice and noise by 6 dB and make noiseDb
        // untrue.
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
        // The joined voices before any noise. This file stays at 16 kHz even when the recording
        // itself has another rate.
        recording.cleanPath = speech;
        recording.heldBack = recipe.heldBack;
        recording.secondHeldBack = recipe.secondHeldBack;
        // Set when the bed consists of notes or chords, so that the pauses hold music and not just
        // noise.
        recording.noNoiseOnly = recipe.noises.contains(QStringLiteral("music"))
            || recipe.noises.contains(QStringLiteral("pad")) || recipe.noises.contains(QStringLiteral("organ"));
        // Noises that switch on and off or come in bursts. One of them is enough to make the
        // recording unsteady; those that only swell, such as street, wind and fanramp, are not in
        // the list.
        static const QStringList unsteady{"fridge", "motor", "crackle", "aircon", "servo"};
        recording.steadyNoise = std::none_of(recipe.noises.cbegin(), recipe.noises.cend(),
                                             [](const QString &noise) { return unsteady.contains(noise); });
        if (recipe.noises.contains(QStringLiteral("fridge"))) {
            // Mirrors the fridge's cycle in noiseSource: off from 4 to 7 s, 11 to 14 s and so on.
            // The last span is cut at the end, so 12.5 s of recording gives 4 to 7 and 11 to 12.5.
            for (double off = 4; off < recording.duration; off += 7)
                recording.noiseOff.append({off, std::min(off + 3, recording.duration)});
        }
        if (recipe.noises.contains(QStringLiteral("aircon"))) {
            // The same for the air conditioner: off from 5 to 7.5 s, then 12.5 to 15 s.
            for (double off = 5; off < recording.duration; off += 7.5)
                recording.noiseOff.append({off, std::min(off + 2.5, recording.duration)});
        }
        recording.rate = recipe.rate;
        // Levels are averaged as power weighted by length, since decibels cannot be averaged
        // directly. Speech of 2 s at -20 dB and 1 s at -23 dB gives (0.01 * 2 + 0.005 * 1) / 3 =
        // 0.0083, or -20.8 dB; over noise at -34 dB that is a ratio of 13.2 dB. A recipe needs at
        // least one voice, or this divides zero by zero.
        double speechPower = 0, speechSeconds = 0;
        for (const Span &span : std::as_const(recording.speech)) {
            speechPower += std::pow(10.0, media::rmsDb(speech, span.start, span.length()) / 10.0) * span.length();
            speechSeconds += span.length();
        }
        recording.snrDb = 10.0 * std::log10(speechPower / speechSeconds) - recipe.noiseDb;
        const bool resampled = recipe.rate != Rate;
        // The mix goes straight to its final place unless another step follows. That step reads
        // one file while writing another, so it needs the mix under a different name.
        const QString mixed = recording.silent.isEmpty() && !resampled ? recording.path
                                                                       : work.filePath(QStringLiteral("mixed.wav"));
        if (!media::run(QStringLiteral("sox"), mix + QStringList{"-b", "16", mixed}))
            return {};
        if (!recording.silent.isEmpty() && !silence(recipe, recording, mixed))
            return {};
        // Changes the rate only. The spans are in seconds and still fit afterwards.
        if (resampled && !media::run(QStringLiteral("sox"), {mixed, "-r", QString::number(recipe.rate), recording.path}))
            return {};
        set.append(recording);
    }
    return set;
}

} // namespace speechset
