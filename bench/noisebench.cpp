// How well "Find the noise" does, and what drawing the waveform costs.
//
// Finder: on the set of noisy spoken recordings (tests/support/speechset), side by side for
// each: the stretch found and the pauses placed, whether the stretch lies wholly inside one,
// and the noise and speech levels before cleaning and after cleaning with sox (noisered 0.21,
// as the job does) from a profile of the found stretch and from a profile of the true pause
// (the longest placed, less its very ends, which touch the voice). The found stretch passes when
// its speech-to-noise ratio after cleaning, above 80 Hz, is within 1 dB of the true pause's.
//
// Waveform: the time the reader takes on each recording and on long ones (AAC recordings of
// 10 and 60 minutes, a 10-minute H.264/AAC video), against ffmpeg doing the same decoding
// directly into the null device; medians of alternating rounds.
//
//   qornoisebench [--rounds N] [--minutes 10,60] [--no-video] [--keep DIR]
//
// bench/noisebench.sh builds and runs it; it is not part of the tests.

#include "core/noise/noisefinder.h"
#include "core/noise/waveformreader.h"

#include "support/media.h"
#include "support/speechset.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

QString ffmpegProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
}

struct Read
{
    qor::SoundEnvelope envelope;
    double ms = 0;
};

Read readWithReader(const QString &path)
{
    qor::WaveformReader reader(ffmpegProgram());
    QEventLoop loop;
    Read result;
    QObject::connect(&reader, &qor::WaveformReader::finished, [&](const qor::SoundEnvelope &envelope) {
        result.envelope = envelope;
        loop.quit();
    });
    QObject::connect(&reader, &qor::WaveformReader::failed, &loop, &QEventLoop::quit);
    QObject::connect(&reader, &qor::WaveformReader::noSound, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    clock.start();
    reader.read(path);
    loop.exec();
    result.ms = double(clock.nsecsElapsed()) / 1e6;
    return result;
}

// The same decoding, straight into the null device.
double readDirectly(const QString &path)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    process.start(ffmpegProgram(), qor::WaveformReader::arguments(path));
    process.waitForFinished(-1);
    return double(clock.nsecsElapsed()) / 1e6;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Timing
{
    double readerMs = 0;
    double directMs = 0;
};

Timing timeReads(const QString &path, int rounds)
{
    QList<double> reader, direct;
    for (int round = 0; round < rounds; ++round) {
        reader << readWithReader(path).ms;
        direct << readDirectly(path);
    }
    return {median(reader), median(direct)};
}

// RMS level in dBFS of a stretch of a file, measured by sox; above a frequency when one is given.
double rmsDb(const QString &path, double start, double length, int highPassHz)
{
    QStringList arguments{path, QStringLiteral("-n")};
    if (highPassHz > 0)
        arguments << QStringLiteral("sinc") << QString::number(highPassHz); // the whole file, then the stretch
    arguments << QStringLiteral("trim") << QString::number(start) << QString::number(length) << QStringLiteral("stat");
    QString output;
    if (!media::run(QStringLiteral("sox"), arguments, &output))
        return 0.0;
    for (const QString &line : output.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("RMS     amplitude:"))) {
            const double amplitude = line.section(QLatin1Char(':'), 1).trimmed().toDouble();
            return amplitude > 0 ? 20.0 * std::log10(amplitude) : -200.0;
        }
    }
    return 0.0;
}

// The RMS level over several spans, their powers averaged by length.
double levelOver(const QString &path, const QList<speechset::Span> &spans, int highPassHz)
{
    double power = 0, seconds = 0;
    for (const auto &span : spans) {
        const double db = rmsDb(path, span.start, span.length(), highPassHz);
        power += std::pow(10.0, db / 10.0) * span.length();
        seconds += span.length();
    }
    return seconds > 0 ? 10.0 * std::log10(power / seconds) : -200.0;
}

// Cleans the whole recording as the job does, from a profile of one stretch.
bool clean(const QString &source, double start, double end, const QString &folder, const QString &output)
{
    const QString sample = QDir(folder).filePath(QStringLiteral("sample.wav"));
    const QString profile = QDir(folder).filePath(QStringLiteral("profile.prof"));
    return media::run(QStringLiteral("ffmpeg"), {"-nostdin", "-y", "-loglevel", "error", "-i", source, "-vn", "-ss",
                                                 QString::number(start), "-to", QString::number(end), sample})
        && media::run(QStringLiteral("sox"), {sample, "-n", "noiseprof", profile})
        && media::run(QStringLiteral("sox"), {source, output, "noisered", profile, "0.21"});
}

struct Levels
{
    double noise = 0;
    double speech = 0;
    double ratio() const { return speech - noise; }
};

Levels levelsOf(const QString &path, const speechset::Recording &recording, int highPassHz)
{
    return {levelOver(path, recording.pauses, highPassHz), levelOver(path, recording.speech, highPassHz)};
}

// Levels are compared above this frequency: below it lie the few lowest bins of noisered's
// analysis, where its gate opens or not on chance, so that the level left there swings by
// 10 dB and more between profiles of neighbouring stretches of one steady noise.
constexpr int HighPassHz = 80;
// Seconds of the true pause left out at each end for its profile.
constexpr double PauseEdge = 0.05;

QString spanText(double start, double end)
{
    return QStringLiteral("%1-%2").arg(start, 0, 'f', 2).arg(end, 0, 'f', 2);
}

void print(const QString &line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

// Runs a tool to its end however long it takes (media::run gives up after two minutes).
bool runToTheEnd(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    process.waitForFinished(-1);
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return true;
    std::fprintf(stderr, "%s failed:\n%s\n", qPrintable(program), process.readAll().right(2000).constData());
    return false;
}

// A long AAC recording made of the set played over and over.
bool makeLongRecording(const QList<speechset::Recording> &set, double minutes, const QString &path)
{
    const QString list = path + QStringLiteral(".txt");
    QFile file(list);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    double total = 0;
    while (total < minutes * 60) {
        for (const auto &recording : set) {
            file.write(QStringLiteral("file '%1'\n").arg(recording.path).toUtf8());
            total += recording.duration;
        }
    }
    file.close();
    return runToTheEnd(QStringLiteral("ffmpeg"), {"-nostdin", "-y", "-loglevel", "error", "-f", "concat", "-safe", "0",
                                                 "-i", list, "-t", QString::number(minutes * 60), "-ar", "44100",
                                                 "-ac", "2", "-c:a", "aac", "-b:a", "128k", path});
}

bool makeLongVideo(const QString &sound, double minutes, const QString &path)
{
    return runToTheEnd(QStringLiteral("ffmpeg"),
                       {"-nostdin", "-y", "-loglevel", "error", "-f", "lavfi", "-i",
                        QStringLiteral("testsrc2=size=640x360:rate=25:duration=%1").arg(minutes * 60), "-i", sound,
                        "-c:v", "libx264", "-preset", "ultrafast", "-c:a", "copy", "-shortest", path});
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int rounds = 3;
    QList<double> minutes{10, 60};
    bool video = true;
    QString keep;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--rounds") && i + 1 < args.size()) {
            rounds = std::max(1, args[++i].toInt());
        } else if (args[i] == QLatin1String("--minutes") && i + 1 < args.size()) {
            minutes.clear();
            for (const QString &value : args[++i].split(QLatin1Char(','), Qt::SkipEmptyParts))
                minutes << value.toDouble();
        } else if (args[i] == QLatin1String("--no-video")) {
            video = false;
        } else if (args[i] == QLatin1String("--keep") && i + 1 < args.size()) {
            keep = args[++i];
        } else {
            std::fprintf(stderr, "usage: qornoisebench [--rounds N] [--minutes 10,60] [--no-video] [--keep DIR]\n");
            return 2;
        }
    }
    if (const QStringList missing = speechset::missingVoices(); !missing.isEmpty()) {
        std::fprintf(stderr, "voices missing (scripts/setup-deps.sh installs them): %s\n",
                     qPrintable(missing.join(QLatin1Char(' '))));
        return 1;
    }

    QTemporaryDir scratch;
    const QString folder = keep.isEmpty() ? scratch.path() : keep;
    QDir().mkpath(folder);
    print(QStringLiteral("Making the %1 recordings in %2 ...").arg(speechset::names().size()).arg(folder));
    const QList<speechset::Recording> set = speechset::makeSet(folder);
    if (set.isEmpty())
        return 1;

    print(QString());
    print(QStringLiteral("== Find the noise: levels in dBFS above %1 Hz (the last column: the S/N difference over the "
                         "whole band); S/N = speech minus noise, noise measured in the placed pauses; cleaned with "
                         "noisered 0.21 from a profile of the found stretch and of the true pause (the longest placed, "
                         "less %2 s at each end where it touches the voice)")
              .arg(HighPassHz)
              .arg(PauseEdge));
    print(QStringLiteral("%1 %2 %3 %4 %5 | %6 | %7 | %8 | %9 | %10")
              .arg(QStringLiteral("recording"), -22)
              .arg(QStringLiteral("found"), -11)
              .arg(QStringLiteral("true pause"), -11)
              .arg(QStringLiteral("in?"), -4)
              .arg(QStringLiteral("level"), 5)
              .arg(QStringLiteral("before: noise speech  S/N"), -25)
              .arg(QStringLiteral("found: noise speech  S/N"), -25)
              .arg(QStringLiteral("true: noise speech  S/N"), -25)
              .arg(QStringLiteral("diff"), 8)
              .arg(QStringLiteral("all band")));
    int inside = 0, withinOneDb = 0, withinOneDbWholeBand = 0, found = 0;
    QList<double> realTimeFactors;
    for (const auto &recording : set) {
        const Read read = readWithReader(recording.path);
        realTimeFactors << recording.duration / (read.ms / 1000.0);
        const auto stretch = qor::findNoiseStretch(read.envelope);
        const speechset::Span truePause = *std::max_element(
            recording.pauses.cbegin(), recording.pauses.cend(),
            [](const auto &a, const auto &b) { return a.length() < b.length(); });

        // The voice clips are cut at their first and last sound, so the pause's very ends touch
        // full voice; a profile taking in those few milliseconds is no longer one of the noise.
        const speechset::Span reference{truePause.start + PauseEdge, truePause.end - PauseEdge};

        const QString work = QDir(folder).filePath(recording.name);
        const QString cleanedFound = QDir(work).filePath(QStringLiteral("cleaned-found.wav"));
        const QString cleanedTrue = QDir(work).filePath(QStringLiteral("cleaned-true.wav"));
        const Levels before = levelsOf(recording.path, recording, HighPassHz);
        clean(recording.path, reference.start, reference.end, work, cleanedTrue);
        const Levels afterTrue = levelsOf(cleanedTrue, recording, HighPassHz);
        Levels afterFound{};
        bool isInside = false;
        double difference = 0, wholeBandDifference = 0;
        if (stretch) {
            ++found;
            isInside = recording.pauseHolding(stretch->stretch.start, stretch->stretch.end) != nullptr;
            inside += isInside ? 1 : 0;
            clean(recording.path, stretch->stretch.start, stretch->stretch.end, work, cleanedFound);
            afterFound = levelsOf(cleanedFound, recording, HighPassHz);
            difference = afterFound.ratio() - afterTrue.ratio();
            withinOneDb += std::abs(difference) <= 1.0 ? 1 : 0;
            wholeBandDifference = levelsOf(cleanedFound, recording, 0).ratio() - levelsOf(cleanedTrue, recording, 0).ratio();
            withinOneDbWholeBand += std::abs(wholeBandDifference) <= 1.0 ? 1 : 0;
        }
        const auto levels = [](const Levels &l) {
            return QStringLiteral("%1 %2 %3").arg(l.noise, 6, 'f', 1).arg(l.speech, 6, 'f', 1).arg(l.ratio(), 5, 'f', 1);
        };
        const auto decibels = [&](double value) {
            return stretch ? QStringLiteral("%1 dB").arg(value, 0, 'f', 2) : QStringLiteral("-");
        };
        print(QStringLiteral("%1 %2 %3 %4 %5 | %6 | %7 | %8 | %9 | %10")
                  .arg(recording.name, -22)
                  .arg(stretch ? spanText(stretch->stretch.start, stretch->stretch.end) : QStringLiteral("none"), -11)
                  .arg(spanText(truePause.start, truePause.end), -11)
                  .arg(isInside ? QStringLiteral("yes") : QStringLiteral("NO"), -4)
                  .arg(stretch ? stretch->levelDb : 0.0, 5, 'f', 1)
                  .arg(levels(before), -25)
                  .arg(stretch ? levels(afterFound) : QString(), -25)
                  .arg(levels(afterTrue), -25)
                  .arg(decibels(difference), 8)
                  .arg(decibels(wholeBandDifference)));
    }
    print(QStringLiteral("Stretch found: %1 of %2; wholly inside a placed pause: %3 of %2; S/N after cleaning within "
                         "1 dB of the true pause's: %4 of %2 above %5 Hz (%6 of %2 over the whole band)")
              .arg(found)
              .arg(set.size())
              .arg(inside)
              .arg(withinOneDb)
              .arg(HighPassHz)
              .arg(withinOneDbWholeBand));
    print(QStringLiteral("Noises: ") + [&] {
        QStringList kinds;
        for (const auto &recording : set)
            kinds << recording.name + QStringLiteral(" = ") + recording.noise;
        return kinds.join(QStringLiteral("; "));
    }());

    print(QString());
    print(QStringLiteral("== Drawing the waveform: reader (ffmpeg + envelope, in the background) against the same ffmpeg "
                         "decoding into the null device; medians of %1 rounds, %2 cores")
              .arg(rounds)
              .arg(QThread::idealThreadCount()));
    print(QStringLiteral("%1 %2 %3 %4 %5 %6")
              .arg(QStringLiteral("recording"), -28)
              .arg(QStringLiteral("length"), 9)
              .arg(QStringLiteral("reader"), 10)
              .arg(QStringLiteral("direct"), 10)
              .arg(QStringLiteral("ratio"), 6)
              .arg(QStringLiteral("x real time"), 12));
    const auto timingRow = [&](const QString &name, const QString &path, double seconds) {
        const Timing timing = timeReads(path, rounds);
        print(QStringLiteral("%1 %2 %3 %4 %5 %6")
                  .arg(name, -28)
                  .arg(QStringLiteral("%1 s").arg(seconds, 0, 'f', 1), 9)
                  .arg(QStringLiteral("%1 ms").arg(timing.readerMs, 0, 'f', 0), 10)
                  .arg(QStringLiteral("%1 ms").arg(timing.directMs, 0, 'f', 0), 10)
                  .arg(timing.readerMs / timing.directMs, 6, 'f', 2)
                  .arg(seconds / (timing.readerMs / 1000.0), 12, 'f', 0));
    };
    timingRow(set.first().name + QStringLiteral(" (WAV)"), set.first().path, set.first().duration);
    QString tenMinuteSound;
    for (double length : minutes) {
        const QString path = QDir(folder).filePath(QStringLiteral("long-%1min.m4a").arg(length));
        print(QStringLiteral("(making a %1-minute AAC recording ...)").arg(length));
        if (!makeLongRecording(set, length, path))
            return 1;
        if (length == 10)
            tenMinuteSound = path;
        timingRow(QStringLiteral("%1 min AAC (M4A)").arg(length), path, media::duration(path));
    }
    if (video) {
        if (tenMinuteSound.isEmpty()) {
            tenMinuteSound = QDir(folder).filePath(QStringLiteral("long-10min.m4a"));
            if (!makeLongRecording(set, 10, tenMinuteSound))
                return 1;
        }
        const QString path = QDir(folder).filePath(QStringLiteral("long-10min.mp4"));
        print(QStringLiteral("(making a 10-minute video ...)"));
        if (!makeLongVideo(tenMinuteSound, 10, path))
            return 1;
        timingRow(QStringLiteral("10 min H.264 640x360 + AAC"), path, media::duration(path));
    }
    std::sort(realTimeFactors.begin(), realTimeFactors.end());
    print(QStringLiteral("The set's recordings (%1 to %2 s) each read at %3 to %4 x real time, process start included.")
              .arg(std::min_element(set.cbegin(), set.cend(), [](auto &a, auto &b) { return a.duration < b.duration; })
                       ->duration, 0, 'f', 1)
              .arg(std::max_element(set.cbegin(), set.cend(), [](auto &a, auto &b) { return a.duration < b.duration; })
                       ->duration, 0, 'f', 1)
              .arg(realTimeFactors.first(), 0, 'f', 0)
              .arg(realTimeFactors.last(), 0, 'f', 0));
    return 0;
}
