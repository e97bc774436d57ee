// "Find the noise": the finder on envelopes built to shape (pauses long and short, speech
// without a pause, silence), the text the page shows, and on a set of real noisy spoken
// recordings, whose stretch must lie inside a pause placed in them.
#include "core/noise/missingnoise.h"
#include "core/noise/noisefinder.h"
#include "core/noise/waveformreader.h"

#include "support/media.h"
#include "support/texts.h"
#include "support/speechset.h"

#include <QHash>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>

using namespace qor;

namespace {

// An envelope drawn from a plan: each piece a length in seconds and a level in dBFS, with
// "speech" pieces varying strongly from bucket to bucket and "noise" ones by about 1.5 dB.
struct Piece
{
    double seconds;
    double levelDb;
    bool speech;
    // A noise piece: "clicks" every 0.15 s, 25 dB above it; "music", notes of changing pitch
    // and level; "swell", a level that rises and falls by 6 dB every 3 s; "masked", a voice whose
    // syllables rise 5 dB out of the noise; "tone", a noise that does not waver; "held", music
    // whose notes are each held 0.6 s; "swaying", a chord at one pitch that swells and fades by
    // 12 dB, too slowly to rise like a voice; "chords", chords each held 0.8 s at one level;
    // "tinted", a voice's tail no louder than the noise, that only lowers the crossings.
    QString kind = {};
};

SoundEnvelope envelopeOf(const QList<Piece> &plan)
{
    QRandomGenerator random(7);
    SoundEnvelope envelope;
    for (const Piece &piece : plan) {
        const int buckets = int(std::lround(piece.seconds / envelope.bucketSeconds));
        for (int i = 0; i < buckets; ++i) {
            double db = piece.levelDb;
            int crossings = 40 + int(random.bounded(6));
            if (piece.speech)
                db += i % 25 < 8 || i % 25 >= 16 ? random.bounded(6.0) : -25.0; // syllables 80 ms apart
            else if (piece.levelDb > -120)
                db += random.bounded(3.0) - 1.5;
            if (piece.kind == QLatin1String("clicks") && i % 15 == 7)
                db += 25;
            if (piece.kind == QLatin1String("music")) {
                db -= 0.5 * (i % 33); // plucked: dies away 16 dB until the next note
                crossings = 5 + 3 * ((i / 33) % 4);
            }
            if (piece.kind == QLatin1String("swell"))
                db += 3.0 * std::sin(2 * M_PI * (envelope.duration + i * envelope.bucketSeconds) / 3.0);
            if (piece.kind == QLatin1String("spoken")) // a voice over the noise, which goes on under it
                db = piece.levelDb + (i % 25 < 8 || i % 25 >= 16 ? 15 + random.bounded(6.0) : random.bounded(1.5));
            if (piece.kind == QLatin1String("masked")) // a voice hardly above the noise: syllables 5 dB up
                db = piece.levelDb + (i % 25 < 8 || i % 25 >= 16 ? 4.5 + random.bounded(1.0) : random.bounded(1.0));
            if (piece.kind == QLatin1String("tone")) // a steady tone: no jitter
                db = piece.levelDb + random.bounded(0.1);
            if (piece.kind == QLatin1String("tinted")) // a voice's tail as loud as the noise, lower in pitch
                crossings = 20 + int(random.bounded(12));
            if (piece.kind == QLatin1String("chords")) { // chords held 0.8 s, as steady as a tone
                db = piece.levelDb + random.bounded(0.1);
                crossings = 12 + 3 * ((i / 80) % 2);
            }
            if (piece.kind == QLatin1String("swaying")) // swells and fades by 12 dB every 5 s, at one pitch
                db += 6.0 * std::cos(2 * M_PI * i * envelope.bucketSeconds / 5.0);
            if (piece.kind == QLatin1String("held")) { // a note held 0.6 s, then the next, elsewhere
                db = piece.levelDb - (i % 60 < 55 ? 0.0 : 8.0);
                crossings = 20 + 7 * ((i / 60) % 3);
            }
            const float rms = db <= -120 ? 0.0f : float(std::pow(10.0, db / 20.0));
            envelope.rms.append(rms);
            envelope.peaks.append(rms * 1.5f);
            envelope.crossings.append(quint16(crossings));
            envelope.bandRms.append(rms); // no bass: the share under 250 Hz stays 0 dB
        }
        envelope.duration += buckets * envelope.bucketSeconds;
    }
    return envelope;
}

// What the finder still gets wrong on the set, measured (docs/benchmarks-noise.md): each a
// failure a measurement named, kept as a row that fails as expected until it is mended.
const char *knownFailure(const QString &name, const char *check)
{
    static const QHash<QString, const char *> failures{
        {"espeak-babble/found", "babble of five voices is never steady enough to pass for a noise"},
        {"cards-babble/found", "babble of five voices is never steady enough to pass for a noise"},
        {"espeak-whisper-wind/found", "gusting wind is never steady enough to pass for a noise"},
        {"alsa-wind/found", "gusting wind is never steady enough to pass for a noise"},
        {"alsa-pad/music", "a held chord passes for a steady noise"},
        {"espeak-hiss-0db/pause", "at 0 dB the short word between the pauses does not rise 4 dB out of the hiss"},
        {"espeak-hiss-0db/ratio", "the stretch holds the word, so the noise reads as loud as the voice"},
        {"espeak-tone-5db/pause", "the voice's end under a 5 dB tone rises less than 4 dB out of it"},
        {"espeak-tone-5db/ratio", "the stretch holds the voice's end"},
        {"book-fridge/steadiness", "the compressor's off time keeps a room tone within 12 dB of its noise"},
        // The second held-back part, measured once, after the finder's figures were chosen.
        {"cards-drizzle-22k/found", "no pause under drizzle passes as one steady noise"},
        {"espeak-organ/music", "an organ chord held 2.4 s passes for a steady noise"},
        {"pause-espeak-aircon/found", "no pause passes as steady under an air conditioner that cycles"},
        {"cards-servo/steadiness", "the servo's quiet time between its bursts is judged steady"},
        {"cards-servo/ratio", "measured against the servo's quiet time between bursts"},
        {"espeak-pt-breeze-44k/found", "a gusting breeze is never steady enough to pass for a noise"},
    };
    return failures.value(name + QLatin1Char('/') + QLatin1String(check), nullptr);
}

SoundEnvelope readEnvelope(const QString &path)
{
    WaveformReader reader(QStandardPaths::findExecutable(QStringLiteral("ffmpeg")));
    QSignalSpy finished(&reader, &WaveformReader::finished);
    reader.read(path);
    if (!finished.wait(60000))
        return {};
    return finished.at(0).at(0).value<SoundEnvelope>();
}

} // namespace

class TestNoiseFinder : public QObject
{
    Q_OBJECT
private slots:
    void shapes_data();
    void shapes();
    void describe_data();
    void describe();
    void missingNoise_data();
    void missingNoise();
    void theSetOfRecordings();
    void spokenRecordings_data();
    void spokenRecordings();
    void speechToNoiseFigure();

private:
    const QList<speechset::Recording> &set();

    QTemporaryDir m_dir;
    QList<speechset::Recording> m_set;
};

void TestNoiseFinder::shapes_data()
{
    QTest::addColumn<QList<Piece>>("plan");
    QTest::addColumn<double>("from"); // the stretch must lie within [from, to]; -1: none found
    QTest::addColumn<double>("to");
    QTest::addColumn<double>("length"); // -1: any length
    QTest::addColumn<int>("steadiness"); // NoiseSteadiness of the noise found

    // The stretch must lie in the pause; its length shows the margins kept from the voice: up to
    // 0.3 s after it and 0.15 s before it, less in a short pause (a share of its length).
    const Piece talk{3.0, -20, true};
    QTest::newRow("a pause between sentences")
        << QList<Piece>{talk, {2.5, -50, false}, talk} << 3.0 << 5.5 << 2.0 << 0;
    QTest::newRow("a pause at the start needs no margin there")
        << QList<Piece>{{1.2, -50, false}, talk} << 0.0 << 1.2 << 1.12 << 0;
    QTest::newRow("a pause at the end") << QList<Piece>{talk, {1.0, -50, false}} << 3.0 << 4.0 << 0.8 << 0;
    QTest::newRow("the longer of two pauses")
        << QList<Piece>{talk, {1.0, -50, false}, talk, {1.6, -50, false}, talk} << 7.0 << 8.6 << 1.19 << 0;
    QTest::newRow("of a long pause, its quieter end")
        << QList<Piece>{talk, {1.5, -48.5, false}, {1.5, -51, false}, talk} << 3.8 << 6.0 << 2.0 << 0;
    QTest::newRow("of two long pauses, the quieter")
        << QList<Piece>{talk, {3.0, -46, false}, talk, {3.0, -50, false}, talk} << 9.0 << 12.0 << 2.0 << 0;
    QTest::newRow("only noise") << QList<Piece>{{6.0, -40, false}} << 0.0 << 6.0 << 2.0 << 0;
    QTest::newRow("a short pause keeps most of itself")
        << QList<Piece>{talk, {0.7, -50, false}, talk} << 3.0 << 3.7 << 0.52 << 0;
    QTest::newRow("a pause too short") << QList<Piece>{talk, {0.5, -50, false}, talk} << -1.0 << -1.0 << 0.0 << 0;
    QTest::newRow("speech without a pause") << QList<Piece>{talk, talk, talk} << -1.0 << -1.0 << 0.0 << 0;
    QTest::newRow("digital silence") << QList<Piece>{{5.0, -200, false}} << -1.0 << -1.0 << 0.0 << 0;
    QTest::newRow("digital silence is no noise")
        << QList<Piece>{talk, {3.0, -200, false}, talk, {1.2, -55, false}, talk} << 9.0 << 10.2 << 0.88 << 0;
    QTest::newRow("near-silence is no noise")
        << QList<Piece>{talk, {3.0, -84, false}, talk, {1.2, -55, false}, talk} << 9.0 << 10.2 << 0.88 << 0;
    QTest::newRow("shorter than half a second") << QList<Piece>{{0.4, -50, false}} << -1.0 << -1.0 << 0.0 << 0;
    QTest::newRow("clicks in the pauses")
        << QList<Piece>{talk, {2.0, -50, false, "clicks"}, talk, {1.5, -50, false, "clicks"}, talk}
        << 3.0 << 5.0 << 1.56 << 0;
    // Quieter than the noise, and steady in pitch, but its level swings: not the noise.
    QTest::newRow("music that swells and fades slowly, under the noise's level")
        << QList<Piece>{talk, {20.0, -60, false}, talk, {3.0, -64, false, "swaying"}, talk} << 3.0 << 23.0 << 2.0
        << 0;
    QTest::newRow("music in the pauses")
        << QList<Piece>{talk, {2.0, -35, false, "music"}, talk, {1.5, -35, false, "music"}, talk}
        << -1.0 << -1.0 << 0.0 << 0;
    // The voice after the pause rises out of the swell a bucket before it rises over the ceiling.
    QTest::newRow("a swelling noise: the pause, not a lull")
        << QList<Piece>{{0.8, -45, false, "swell"}, talk, {2.0, -45, false, "swell"}, talk}
        << 3.8 << 5.8 << 1.55 << 0;
    // The last round's failures: a word as loud as the hiss merged two pauses; a voice's end
    // under a steady tone, or under rain, counted as noise; a note of music held 0.6 s passed as
    // noise; a fridge's off time was taken for its noise.
    const Piece over{3.0, -30, false, "spoken"};
    QTest::newRow("hiss as loud as the voice: a short word between two pauses")
        << QList<Piece>{over, {1.2, -30, false}, {0.3, -30, false, "masked"}, {1.4, -30, false}, over} << 4.5 << 5.9
        << -1.0 << 0;
    QTest::newRow("a voice's end hardly above a steady tone")
        << QList<Piece>{{3.0, -30, false, "spoken"}, {0.6, -30, false, "masked"}, {1.5, -30, false, "tone"},
                        {3.0, -30, false, "spoken"}}
        << 3.6 << 5.1 << -1.0 << 0;
    QTest::newRow("rain over a voice's quiet end")
        << QList<Piece>{over, {0.8, -30, false, "masked"}, {1.6, -30, false}, over} << 3.8 << 5.4 << -1.0 << 0;
    QTest::newRow("rain over a voice's tail that changes only its colour")
        << QList<Piece>{over, {0.6, -30, false, "tinted"}, {1.6, -30, false}, over} << 3.6 << 5.2 << -1.0 << 0;
    QTest::newRow("music with notes held for 0.6 s")
        << QList<Piece>{talk, {2.4, -35, false, "held"}, talk, {1.8, -35, false, "held"}, talk} << -1.0 << -1.0
        << 0.0 << 0;
    QTest::newRow("held chords, each as steady as a tone")
        << QList<Piece>{talk, {2.4, -48, false, "chords"}, talk, {1.6, -48, false, "chords"}, talk} << -1.0 << -1.0
        << 0.0 << 0;
    QTest::newRow("a noise that cycles: said, wherever the stretch is")
        << QList<Piece>{{1.5, -40, false}, talk, {3.0, -65, false}, talk, {1.5, -40, false}, talk} << 0.0 << 13.5
        << -1.0 << int(NoiseSteadiness::Cycling);
}

void TestNoiseFinder::shapes()
{
    QFETCH(QList<Piece>, plan);
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(double, length);
    QFETCH(int, steadiness);

    const auto found = findNoiseStretch(envelopeOf(plan));
    if (from < 0) {
        QVERIFY2(!found, found ? qPrintable(describeFoundNoise(found)) : "");
        return;
    }
    QVERIFY(found);
    QVERIFY2(found->stretch.start >= from - 1e-9 && found->stretch.end <= to + 1e-9,
             qPrintable(describeFoundNoise(found)));
    if (length >= 0)
        QCOMPARE(qRound(found->stretch.length() * 100), qRound(length * 100));
    QCOMPARE(int(found->steadiness), steadiness);
}

void TestNoiseFinder::describe_data()
{
    QTest::addColumn<double>("start"); // -1: nothing found
    QTest::addColumn<double>("end");
    QTest::addColumn<double>("levelDb");
    QTest::addColumn<QString>("text");

    const QString found = texts::tr("qor::NoiseFinder", "Noise-only stretch found: %1\u2013%2 (%3 dB)");
    QTest::newRow("found") << 7.2 << 9.4 << -48.3 << found.arg("0:07.2", "0:09.4", "\u221248");
    QTest::newRow("an hour in") << 3725.04 << 3727.0 << -61.6
                                << found.arg("1:02:05.0", "1:02:07.0", "\u221262");
    QTest::newRow("none") << -1.0 << 0.0 << 0.0
                          << texts::tr("qor::NoiseFinder", "No steady noise-only stretch found.");
}

void TestNoiseFinder::describe()
{
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(double, levelDb);
    QFETCH(QString, text);
    const auto found = start < 0 ? std::nullopt : std::optional<FoundNoise>(FoundNoise{{start, end}, levelDb});
    QCOMPARE(describeFoundNoise(found), text);
}

// When nothing is proposed, the page says why: no pause at all, or pauses whose sound keeps
// changing.
void TestNoiseFinder::missingNoise_data()
{
    QTest::addColumn<QList<Piece>>("plan");
    QTest::addColumn<bool>("changing");
    const Piece talk{3.0, -20, true};
    QTest::newRow("speech without a pause") << QList<Piece>{talk, talk, talk} << false;
    QTest::newRow("a pause too short") << QList<Piece>{talk, {0.5, -50, false}, talk} << false;
    QTest::newRow("digital silence") << QList<Piece>{{5.0, -200, false}} << false;
    QTest::newRow("music in the pauses")
        << QList<Piece>{talk, {2.0, -35, false, "music"}, talk, {1.5, -35, false, "music"}, talk} << true;
    QTest::newRow("held chords in the pauses")
        << QList<Piece>{talk, {2.4, -48, false, "chords"}, talk, {1.6, -48, false, "chords"}, talk} << true;
}

void TestNoiseFinder::missingNoise()
{
    QFETCH(QList<Piece>, plan);
    QFETCH(bool, changing);
    const SoundEnvelope envelope = envelopeOf(plan);
    QVERIFY(!findNoiseStretch(envelope));
    QCOMPARE(describeMissingNoise(envelope),
             changing ? texts::tr("qor::NoiseFinder", "No steady noise-only stretch found: the sound in the pauses "
                                                      "keeps changing (other voices, wind or music).")
                      : texts::tr("qor::NoiseFinder", "No steady noise-only stretch found."));
}

// The set is made once, by whichever test needs it first.
const QList<speechset::Recording> &TestNoiseFinder::set()
{
    if (m_set.isEmpty() && m_dir.isValid())
        m_set = speechset::makeSet(m_dir.path());
    return m_set;
}

void TestNoiseFinder::theSetOfRecordings()
{
    if (const QStringList missing = speechset::missingVoices(); !missing.isEmpty())
        QSKIP(qPrintable("voices missing (scripts/setup-deps.sh installs them): " + missing.join(' ')));
    QCOMPARE(set().size(), speechset::names().size());
    QVERIFY(m_set.size() >= 12);
    int speechFirst = 0;
    for (const auto &recording : std::as_const(m_set)) {
        QVERIFY2(!recording.pauses.isEmpty() && !recording.speech.isEmpty(), qPrintable(recording.name));
        QVERIFY(qAbs(media::duration(recording.path) - recording.duration) < 0.001);
        if (recording.startsWithSpeech()) {
            ++speechFirst;
            for (const auto &pause : recording.pauses)
                QVERIFY2(pause.start >= 1.0, qPrintable(recording.name)); // no pause in the first second
        }
    }
    // Both kinds well represented: a recording that starts with speech has no noise at 0-1 s.
    QVERIFY(speechFirst >= m_set.size() / 4 && m_set.size() - speechFirst >= m_set.size() / 4);
}

void TestNoiseFinder::spokenRecordings_data()
{
    QTest::addColumn<int>("index");
    const QStringList names = speechset::names();
    const QStringList heldBack = speechset::heldBackNames();
    const QStringList second = speechset::secondHeldBackNames();
    for (int i = 0; i < names.size(); ++i) {
        const char *part = second.contains(names[i]) ? " (held back, second part)"
                         : heldBack.contains(names[i]) ? " (held back)"
                                                       : "";
        QTest::newRow(qPrintable(names[i] + QLatin1String(part))) << i;
    }
}

void TestNoiseFinder::spokenRecordings()
{
    QFETCH(int, index);
    if (const QStringList missing = speechset::missingVoices(); !missing.isEmpty())
        QSKIP(qPrintable("voices missing (scripts/setup-deps.sh installs them): " + missing.join(' ')));
    QCOMPARE(set().size(), speechset::names().size());
    const speechset::Recording &recording = m_set[index];
    const SoundEnvelope envelope = readEnvelope(recording.path);
    QVERIFY(!envelope.isEmpty());

    const auto found = findNoiseStretch(envelope);
    if (recording.noNoiseOnly) {
        if (const char *why = knownFailure(recording.name, "music"))
            QEXPECT_FAIL("", why, Abort);
        QVERIFY2(!found, qPrintable(describeFoundNoise(found) + " under " + recording.noise));
        return;
    }
    // Where nothing is proposed under a noise, the page says that the pauses' sound keeps changing.
    if (!found) {
        if (const char *why = knownFailure(recording.name, "why"))
            QEXPECT_FAIL("", why, Continue);
        QCOMPARE(describeMissingNoise(envelope),
                 texts::tr("qor::NoiseFinder", "No steady noise-only stretch found: the sound in the pauses keeps "
                                               "changing (other voices, wind or music)."));
    }
    if (const char *why = knownFailure(recording.name, "found"))
        QEXPECT_FAIL("", why, Abort);
    QVERIFY2(found, "no stretch found");
    QStringList pauses;
    for (const auto &pause : recording.pauses)
        pauses << QStringLiteral("%1-%2").arg(pause.start, 0, 'f', 2).arg(pause.end, 0, 'f', 2);
    if (const char *why = knownFailure(recording.name, "pause"))
        QEXPECT_FAIL("", why, Abort);
    QVERIFY2(recording.pauseHolding(found->stretch.start, found->stretch.end),
             qPrintable(QStringLiteral("%1 is in no pause (%2)").arg(describeFoundNoise(found), pauses.join(", "))));
    QVERIFY(found->stretch.length() >= NoiseFinderSettings{}.shortest);
    // A noise that cycles: a stretch where it is on, or the word that it is not steady.
    const bool inOffTime = std::any_of(recording.noiseOff.cbegin(), recording.noiseOff.cend(), [&](const auto &off) {
        return found->stretch.start < off.end && found->stretch.end > off.start;
    });
    QVERIFY2(!inOffTime || found->steadiness != NoiseSteadiness::Steady, qPrintable(describeFoundNoise(found)));
    if (!recording.steadyNoise && knownFailure(recording.name, "steadiness"))
        QEXPECT_FAIL("", knownFailure(recording.name, "steadiness"), Continue);
    QCOMPARE(found->steadiness != NoiseSteadiness::Steady, !recording.steadyNoise);
    // The speech-to-noise figure within 5 dB of the truth.
    if (const char *why = knownFailure(recording.name, "ratio"))
        QEXPECT_FAIL("", why, Continue);
    QVERIFY2(std::abs(found->snrDb() - recording.snrDb) <= 5.0,
             qPrintable(QStringLiteral("%1 dB found, %2 dB true").arg(found->snrDb(), 0, 'f', 1).arg(recording.snrDb, 0,
                                                                                                     'f', 1)));
}

// Over each part of the set, the speech-to-noise figure's median error is within 2 dB.
void TestNoiseFinder::speechToNoiseFigure()
{
    if (const QStringList missing = speechset::missingVoices(); !missing.isEmpty())
        QSKIP(qPrintable("voices missing (scripts/setup-deps.sh installs them): " + missing.join(' ')));
    QCOMPARE(set().size(), speechset::names().size());
    // The tuned part, the held-back part and the second held-back part.
    for (int part : {0, 1, 2}) {
        QList<double> errors;
        for (const auto &recording : std::as_const(m_set)) {
            if (int(recording.heldBack) + int(recording.secondHeldBack) != part || recording.noNoiseOnly)
                continue;
            if (const auto found = findNoiseStretch(readEnvelope(recording.path)))
                errors << found->snrDb() - recording.snrDb;
        }
        QVERIFY2(errors.size() >= (part < 2 ? 10 : 5), qPrintable(QStringLiteral("part %1").arg(part)));
        std::sort(errors.begin(), errors.end());
        const double median = errors[errors.size() / 2];
        QVERIFY2(std::abs(median) <= 2.0, qPrintable(QStringLiteral("median error %1 dB").arg(median)));
    }
}

QTEST_GUILESS_MAIN(TestNoiseFinder)
#include "tst_noisefinder.moc"
