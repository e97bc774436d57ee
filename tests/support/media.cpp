/*
 * Makes small test media and measures them, mostly by running command line tools through run() and
 * parsing the text they print; the colour comparisons and the hash are computed in process. The
 * makers report success as a bool, while the measuring functions turn a failed tool into a
 * fallback such as -1, 0 or an empty image. Calls block until the tool ends or a time limit
 * passes, and they share no state.
 */
#include "support/media.h"

#include <QColor>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtMath>
#include <QtTest>

namespace media {

bool run(const QString &program, const QStringList &arguments, QString *output)
{
    QProcess process;
    // Some results arrive on standard error, such as those of sox's stat, so both channels are
    // read as one text.
    process.setProcessChannelMode(QProcess::MergedChannels);
    // A missing program fails at once; under Wine on a loaded machine a start alone can take 10 s,
    // and now and then one fails outright, so a program that is there is given a second start.
    for (int attempt = 1;; ++attempt) {
        process.start(program, arguments);
        if (process.waitForStarted(60000))
            break;
        qWarning() << "could not start" << program << process.errorString();
        // A bare name is looked up in PATH and anything else as a file; if neither finds it, a
        // second start is pointless.
        if (attempt == 2 || (QStandardPaths::findExecutable(program).isEmpty() && !QFileInfo(program).isFile()))
            return false;
        QTest::qSleep(500);
    }
    // A tool that reads standard input then meets its end instead of waiting for more.
    process.closeWriteChannel();
    process.waitForFinished(120000);
    // Lines as "\n" whatever ended them: the Windows builds of the tools end theirs with "\r\n".
    const QString text = QString::fromUtf8(process.readAll()).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // Handed over before the exit code is judged, because soxHasFormat needs the text of a run
    // that fails.
    if (output)
        *output = text;
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning().noquote() << program << arguments.join(QLatin1Char(' ')) << "failed:\n" << text.right(2000);
        return false;
    }
    return true;
}

QString speechFileName(const QString &recipe)
{
    // The whole recipe is hashed, voice and speed included, so changing any character calls for
    // another WAV.
    return QString::fromLatin1(QCryptographicHash::hash(recipe.toUtf8(), QCryptographicHash::Sha1).toHex().left(16))
        + QStringLiteral(".wav");
}

bool canSpeak()
{
#ifdef Q_OS_WIN
    // Only the folder is looked for; speak() still fails for a recipe that has no WAV in it.
    return QFileInfo(qEnvironmentVariable("QOR_TEST_SPEECH")).isDir();
#else
    return !QStandardPaths::findExecutable(QStringLiteral("espeak-ng")).isEmpty();
#endif
}

bool speak(const QString &recipe, const QString &output)
{
#ifdef Q_OS_WIN
    const QString made = qEnvironmentVariable("QOR_TEST_SPEECH") + QLatin1Char('/') + speechFileName(recipe);
    // QFile::copy refuses to overwrite, so an earlier output has to go first.
    QFile::remove(output);
    if (!QFile::copy(made, output)) {
        qWarning().noquote() << "no spoken" << recipe << "in QOR_TEST_SPEECH (" + made + "): scripts/test-windows.sh "
                                "makes one for every \"say...:\" literal of the tests";
        return false;
    }
    return true;
#else
    // "say/en+whisper@250:At 10:30" gives speed 250, voice "en+whisper" and text "At 10:30": only
    // the first colon separates. The speed is cut off before the voice is read, or "@250" would
    // end up in the voice's name.
    QString kind = recipe.section(QLatin1Char(':'), 0, 0);
    const QString speed = kind.contains(QLatin1Char('@')) ? kind.section(QLatin1Char('@'), 1) : QStringLiteral("175");
    kind = kind.section(QLatin1Char('@'), 0, 0);
    const QString voice = kind.contains(QLatin1Char('/')) ? kind.section(QLatin1Char('/'), 1) : QStringLiteral("en");
    return run(QStringLiteral("espeak-ng"), {"-v", voice, "-s", speed, "-w", output, recipe.section(QLatin1Char(':'), 1)});
#endif
}

bool ffmpegHas(const QString &list, const QString &name)
{
    QString output;
    if (!run(QStringLiteral("ffmpeg"), {QStringLiteral("-hide_banner"), list}, &output))
        return false;
    // Whitespace is required on both sides, so "scale" is not found in "zscale".
    return output.contains(QRegularExpression(QStringLiteral("\\s%1\\s").arg(QRegularExpression::escape(name))));
}

bool soxHasFormat(const QString &format)
{
    QString output;
    run(QStringLiteral("sox"), {QStringLiteral("-h")}, &output); // exits 1 when asked for help
    // Takes the rest of the heading's line and compares whole names, so "amr" does not match
    // "amr-nb". Without the heading the list is empty and the answer false.
    const QString formats = output.section(QStringLiteral("AUDIO FILE FORMATS:"), 1).section(QLatin1Char('\n'), 0, 0);
    return formats.split(QLatin1Char(' '), Qt::SkipEmptyParts).contains(format);
}

// Width and height must be even, as libx264 requires for yuv420p.
bool makeVideo(const QString &path, const QString &size, double seconds, int toneHz)
{
    const QString length = QString::number(seconds);
    return run(QStringLiteral("ffmpeg"),
               {"-nostdin", "-y", "-loglevel", "error",
                "-f", "lavfi", "-i", QStringLiteral("testsrc2=size=%1:rate=25:duration=%2").arg(size, length),
                "-f", "lavfi", "-i", QStringLiteral("sine=frequency=%1:sample_rate=44100:duration=%2").arg(toneHz).arg(length),
                "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest", path});
}

bool makeWatermark(const QString &path, int width, int height, const QRect &square, const QColor &colour)
{
    QImage image(width, height, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels; this fill makes all but the square transparent.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.fillRect(square, colour);
    painter.end();
    return image.save(path, "PNG");
}

// Returns an empty string on failure, which the callers turn into -1, 0 or an empty list. "-v
// error" keeps ffprobe's banner out of the merged output.
static QString probe(const QString &path, const QStringList &arguments)
{
    QString output;
    if (!run(QStringLiteral("ffprobe"), QStringList{"-v", "error"} + arguments + QStringList{path}, &output))
        return {};
    return output.trimmed();
}

double duration(const QString &path)
{
    bool ok = false;
    const double value =
        probe(path, {"-show_entries", "format=duration", "-of", "default=noprint_wrappers=1:nokey=1"}).toDouble(&ok);
    // A duration printed as "N/A" does not parse and so gives -1 too.
    return ok ? value : -1.0;
}

QStringList streamTypes(const QString &path)
{
    return probe(path, {"-show_entries", "stream=codec_type", "-of", "default=noprint_wrappers=1:nokey=1"})
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

int sampleRate(const QString &path)
{
    return probe(path, {"-select_streams", "a:0", "-show_entries", "stream=sample_rate", "-of",
                        "default=noprint_wrappers=1:nokey=1"})
        .toInt();
}

QImage frameAt(const QString &path, double seconds)
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("frame.png"));
    if (!run(QStringLiteral("ffmpeg"), {"-nostdin", "-y", "-loglevel", "error", "-ss", QString::number(seconds), "-i",
                                        path, "-frames:v", "1", png}))
        return {};
    // The image is loaded before the temporary folder goes with its PNG. If none was written, the
    // result is a null image.
    return QImage(png).convertToFormat(QImage::Format_RGB32);
}

double rmsDb(const QString &path, double start, double length)
{
    QString output;
    if (!run(QStringLiteral("sox"), {path, "-n", "trim", QString::number(start), QString::number(length), "stat"},
             &output))
        return 0.0;
    for (const QString &line : output.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("RMS     amplitude:"))) {
            const double amplitude = line.section(QLatin1Char(':'), 1).trimmed().toDouble();
            // An amplitude of 0.5 gives about -6 dB and 0.1 gives -20. Silence has no finite
            // logarithm and is set to -200.
            return amplitude > 0 ? 20.0 * std::log10(amplitude) : -200.0;
        }
    }
    return 0.0;
}

// The area must lie inside both images. Pixels (10,20,30) and (13,20,24) differ by 3, 0 and 6, a
// mean of 3; an empty area gives 0.
double meanDifference(const QImage &a, const QImage &b, const QRect &area)
{
    double sum = 0;
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
            count += 3;
        }
    }
    return count ? sum / count : 0.0;
}

QColor meanColour(const QImage &image, const QRect &area)
{
    qint64 r = 0, g = 0, b = 0, count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            r += qRed(p);
            g += qGreen(p);
            b += qBlue(p);
            ++count;
        }
    }
    // Integer division drops the fraction: reds of 10 and 11 average to 10. An empty area gives an
    // invalid colour.
    return count ? QColor(int(r / count), int(g / count), int(b / count)) : QColor();
}

bool near(const QColor &a, const QColor &b, int tolerance)
{
    // The limit is inclusive: with a tolerance of 10, 200 matches 210 but not 211.
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}

QString quoted(const QString &path)
{
    return QLatin1Char('"') + path + QLatin1Char('"');
}

QByteArray fileHash(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // An empty file still has a 32-byte hash, which sets it apart from one that cannot be opened.
    // The whole file is read into memory.
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

} // namespace media
