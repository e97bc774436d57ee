// A name is the file it names, whatever it holds: "%d", "%03d", "%%" or "%s" that ffmpeg's
// readers and writers know as patterns, or the look of a protocol or an option. Each job reads
// the source and the image named and writes the destination named, and no file beside them is
// read or written. The real window, the real ffmpeg and sox, files made here with look-alikes
// beside them ("mark1.png" beside "mark%d.png").
#include "support/media.h"
#include "support/testwindow.h"
#include "support/texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The file that ffmpeg reads or writes when it takes a name for a pattern.
QString lookAlike(const QString &name)
{
    QString other = name;
    other.replace(QLatin1String("%03d"), QLatin1String("001")).replace(QLatin1String("%d"), QLatin1String("1"));
    other.replace(QLatin1String("%%"), QLatin1String("%"));
    return other;
}

QMap<QString, QByteArray> hashesIn(const QString &folder)
{
    QMap<QString, QByteArray> hashes;
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        hashes.insert(name, media::fileHash(folder + '/' + name));
    return hashes;
}

} // namespace

class TestPatternNames : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void namesAreTheirFiles_data();
    void namesAreTheirFiles();

private:
    QTemporaryDir m_media;
};

void TestPatternNames::initTestCase()
{
    QVERIFY(m_media.isValid());
    QVERIFY(media::makeVideo(m_media.filePath("two.mp4"), "320x240", 2.0));
    QVERIFY(media::makeVideo(m_media.filePath("four.mp4"), "320x240", 4.0));
    QVERIFY(media::makeWatermark(m_media.filePath("orange.png"), 320, 240, QRect(40, 40, 60, 60), QColor(255, 140, 0)));
    QVERIFY(media::makeWatermark(m_media.filePath("blue.png"), 320, 240, QRect(40, 40, 60, 60), QColor(0, 60, 255)));
    QVERIFY(media::run("sox", {"-n", "-r", "44100", "-c", "1", "-b", "16", m_media.filePath("two.wav"), "synth", "2",
                               "whitenoise", "vol", "0.05", "synth", "2", "sine", "mix", "440", "vol", "0.5"}));
    QVERIFY(media::run("sox", {"-n", "-r", "44100", "-c", "1", "-b", "16", m_media.filePath("four.wav"), "synth", "4",
                               "whitenoise", "vol", "0.05"}));
}

void TestPatternNames::namesAreTheirFiles_data()
{
    QTest::addColumn<QString>("job");
    QTest::addColumn<QString>("name"); // of the source, the image and the destination

    // Before: the watermark read mark1.png and said "Done!" with that other picture burnt in;
    // "logo%03d.png" alone was refused as "does not exist".
    for (const char *job : {"watermark", "noise sound"}) {
        for (const char *name : {"mark%d", "logo%03d", "mark%%", "mark%s", "100%", "-y", "concat:a|b", "file:x",
                                 "pipe:1", "-i x"}) {
            QTest::addRow("%s, %s", job, name) << job << name;
        }
    }
}

void TestPatternNames::namesAreTheirFiles()
{
    QFETCH(QString, job);
    QFETCH(QString, name);
#ifdef Q_OS_WIN
    if (name.contains(QLatin1Char(':')) || name.contains(QLatin1Char('|')))
        QSKIP("Windows forbids ':' and '|' in file names (\"file:x.mp4\" names a stream of the file \"file\")");
#endif

    TestWindow w;
    const QString folder = w.temp.filePath("names");
    QVERIFY(QDir().mkpath(folder));
    const bool sound = job == QLatin1String("noise sound");
    const QString extension = sound ? ".wav" : ".mp4";
    const QString source = folder + '/' + name + extension;
    const QString image = folder + '/' + name + ".png";
    const QString destination = folder + '/' + name + " out" + extension;
    // The files named, and look-alikes of another length and colour where a pattern would lead.
    QVERIFY(QFile::copy(m_media.filePath(sound ? "two.wav" : "two.mp4"), source));
    const QString otherSource = folder + '/' + lookAlike(name) + extension;
    if (otherSource != source)
        QVERIFY(QFile::copy(m_media.filePath(sound ? "four.wav" : "four.mp4"), otherSource));
    if (!sound) {
        QVERIFY(QFile::copy(m_media.filePath("orange.png"), image));
        if (lookAlike(name) != name)
            QVERIFY(QFile::copy(m_media.filePath("blue.png"), folder + '/' + lookAlike(name) + ".png"));
    }
    const auto before = hashesIn(folder);

    if (sound) {
        w.setText("videoSrc", source);
        w.setText("videoDest", destination);
        w.child<QRadioButton>("noiseEhAudio")->setChecked(true);
        w.click("Button3");
    } else {
        w.setText("watVideo", source);
        w.setText("watVideoSalvar", destination);
        w.setText("watWatermark", image);
        w.click("btWatermarka");
    }

    QCOMPARE(w.status(), texts::done());
    // The destination named holds the result of the source named; nothing else was written.
    auto after = hashesIn(folder);
    QVERIFY(after.remove(QFileInfo(destination).fileName()));
    QCOMPARE(after, before);
    QVERIFY2(qAbs(media::duration(destination) - 2.0) < 0.25, qPrintable(QString::number(media::duration(destination))));
    if (!sound) {
        const QColor mark = media::meanColour(media::frameAt(destination, 1.0), QRect(50, 50, 40, 40));
        QVERIFY2(media::near(mark, QColor(255, 140, 0), 40), qPrintable(mark.name()));
    }
}

QTEST_MAIN(TestPatternNames)
#include "tst_patternnames.moc"
