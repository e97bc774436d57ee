// The waveform strip of the noise page on the offscreen platform: a drag chooses a stretch,
// setStretch moves the mark that is drawn, and a source's sound is read and shown, or the
// view says the file has none.
#include "app/waveformview.h"

#include "support/media.h"
#include "support/texts.h"

#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace qor;

namespace {

// Ten seconds of a low steady sound with one loud bucket at 0.5 s, which sets the drawing's
// scale: the rest stays near the middle line and leaves the top rows to the mark.
SoundEnvelope tenSeconds()
{
    SoundEnvelope envelope;
    // A thousand values over ten seconds make a hundred to the second, so index 50 below is the
    // moment 0.5 s.
    envelope.peaks = QList<float>(1000, 0.02f);
    envelope.rms = QList<float>(1000, 0.01f);
    envelope.peaks[50] = 0.8f;
    envelope.rms[50] = 0.5f;
    envelope.duration = 10.0;
    return envelope;
}

// The pixel near the top edge at a point of time: tinted inside the mark, plain outside.
QColor topPixelAt(const QImage &image, double seconds, double duration)
{
    // The share of the duration becomes the same share of the width: 4.0 of 10.0 s in a 690 pixel
    // image is x = 276. The clamp keeps two columns clear of either edge and needs an image at
    // least 5 pixels wide, as std::clamp is undefined when its lower bound exceeds its upper one.
    const int x = std::clamp(int(seconds / duration * image.width()), 2, image.width() - 3);
    return image.pixelColor(x, 2);
}

} // namespace

// Drives a WaveformView from three sides: mouse events sent to the widget, direct calls checked
// against grabbed pixels, and media files made on the spot and read through ffmpeg. The functions
// ending in _data fill the table of rows that the test of the same name fetches. Each test builds
// its own view, so what they share is the temporary folder.
class TestWaveformView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void drag_data();
    void drag();
    void setStretchMovesTheMark_data();
    void setStretchMovesTheMark();
    void sources_data();
    void sources();
    void newSourceClearsTheMark();

private:
    // Holds the media files the tests make and is removed with the test object. The file names
    // differ from one another, so no test finds another's file.
    QTemporaryDir m_dir;
};

void TestWaveformView::initTestCase()
{
    // A failure here makes Qt Test skip the remaining tests, which could not write their files.
    QVERIFY(m_dir.isValid());
}

void TestWaveformView::drag_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("fromX");
    QTest::addColumn<int>("toX");
    QTest::addColumn<double>("start"); // -1: no stretch chosen
    QTest::addColumn<double>("end");

    QTest::newRow("left to right") << 690 << 69 << 138 << 1.0 << 2.0;
    QTest::newRow("right to left") << 690 << 138 << 69 << 1.0 << 2.0;
    // At 690 pixels for 10 s, x = 100 is 1.4493 s and x = 200 is 2.8986 s, so the row expects 1.45
    // and 2.9.
    QTest::newRow("to the hundredth") << 690 << 100 << 200 << 1.45 << 2.9;
    QTest::newRow("past the right edge") << 690 << 621 << 900 << 9.0 << 10.0;
    QTest::newRow("past the left edge") << 690 << 138 << -40 << 0.0 << 2.0;
    // One pixel of travel is about 0.014 s here. The row expects it to count as a click, not as a
    // very short stretch.
    QTest::newRow("a click chooses nothing") << 690 << 300 << 301 << -1.0 << -1.0;
    QTest::newRow("a narrow strip") << 120 << 12 << 24 << 1.0 << 2.0;
    QTest::newRow("a wide one") << 2000 << 1000 << 1500 << 5.0 << 7.5;
}

void TestWaveformView::drag()
{
    QFETCH(int, width);
    QFETCH(int, fromX);
    QFETCH(int, toX);
    QFETCH(double, start);
    QFETCH(double, end);

    WaveformView view;
    view.resize(width, 60);
    view.setEnvelope(tenSeconds());
    // A mark set beforehand lets the click row tell a mark left alone from one that was cleared or
    // replaced.
    view.setStretch(4.0, 4.5);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    QSignalSpy chosen(&view, &WaveformView::stretchChosen);
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(fromX, 30));
    // A stop halfway makes the drag arrive as several moves, and the one announcement expected
    // below shows that moves on the way are not reported.
    QTest::mouseMove(&view, QPoint((fromX + toX) / 2, 30));
    QTest::mouseMove(&view, QPoint(toX, 30));
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(toX, 30));

    if (start < 0) {
        QCOMPARE(chosen.size(), 0);
        QCOMPARE(view.stretch(), (NoiseStretch{4.0, 4.5})); // a click leaves the mark
        return;
    }
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.at(0).at(0).toDouble(), start);
    QCOMPARE(chosen.at(0).at(1).toDouble(), end);
    QCOMPARE(view.stretch(), (NoiseStretch{start, end}));
}

void TestWaveformView::setStretchMovesTheMark_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("the page's strip") << QSize(690, 60);
    QTest::newRow("small") << QSize(100, 16);
    QTest::newRow("large") << QSize(1600, 300);
}

void TestWaveformView::setStretchMovesTheMark()
{
    QFETCH(QSize, size);
    WaveformView view;
    view.resize(size);
    view.setEnvelope(tenSeconds());
    // Watching from before the first setStretch lets the count at the end cover both calls of it
    // and clearStretch as well.
    QSignalSpy chosen(&view, &WaveformView::stretchChosen);

    // grab() renders the widget without showing it, so this test needs no exposed window.
    const QImage unmarked = view.grab().toImage();
    const QColor plain = topPixelAt(unmarked, 4.0, 10.0);
    // Two distant points of equal colour show that the wave does not reach this row at either, so
    // one reference colour serves all the comparisons below.
    QCOMPARE(topPixelAt(unmarked, 7.0, 10.0), plain);

    view.setStretch(3.0, 5.0);
    QImage image = view.grab().toImage();
    // With the mark at 3 to 5 s, 4.0 lies inside it, while 1.5 and 7.0 lie one on either side.
    QVERIFY(topPixelAt(image, 4.0, 10.0) != plain);
    QCOMPARE(topPixelAt(image, 7.0, 10.0), plain);
    QCOMPARE(topPixelAt(image, 1.5, 10.0), plain);

    view.setStretch(8.0, 6.0); // either order
    QCOMPARE(view.stretch(), (NoiseStretch{6.0, 8.0}));
    image = view.grab().toImage();
    // The mark is now at 6 to 8 s: 4.0 has to be plain again, which shows that the old mark was
    // removed and not merely joined by a new one.
    QCOMPARE(topPixelAt(image, 4.0, 10.0), plain);
    QVERIFY(topPixelAt(image, 7.0, 10.0) != plain);

    view.clearStretch();
    // Comparing whole images also catches traces of a mark outside the sampled points.
    QCOMPARE(view.grab().toImage(), unmarked);
    QCOMPARE(chosen.size(), 0); // only the user's drags are announced
}

void TestWaveformView::sources_data()
{
    QTest::addColumn<QString>("name");
    // The state travels as an int, hence the casts in the rows and in the comparisons.
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("message");

    QTest::newRow("speech") << "speech.wav" << int(WaveformView::State::Ready) << "";
    QTest::newRow("video without sound") << "mute.mp4" << int(WaveformView::State::NoSound)
                                         << texts::tr("qor::WaveformView", "This file has no sound.");
    QTest::newRow("silent recording") << "silent.wav" << int(WaveformView::State::NoSound)
                                      << texts::tr("qor::WaveformView", "This file has no sound.");
    QTest::newRow("no such file") << "missing.wav" << int(WaveformView::State::Failed)
                                  << texts::tr("qor::WaveformReader", "ffmpeg could not read the sound of this file: %1")
                                         .arg(QString()); // followed by ffmpeg's own words
}

void TestWaveformView::sources()
{
    QFETCH(QString, name);
    QFETCH(int, state);
    QFETCH(QString, message);

    const QString path = m_dir.filePath(name);
    // "missing.wav" matches no branch, so its path stays without a file, which is what that row
    // needs.
    if (name == "speech.wav") {
        QVERIFY(media::speak("say:Where is the noise?", path));
    } else if (name == "mute.mp4") {
        // The one input is a generated picture, so the video has no audio stream at all, unlike
        // silent.wav, which has one that holds silence.
        QVERIFY(media::run("ffmpeg", {"-nostdin", "-y", "-loglevel", "error", "-f", "lavfi", "-i",
                                      "testsrc2=size=160x120:duration=1", "-c:v", "libx264", "-preset", "ultrafast",
                                      path}));
    } else if (name == "silent.wav") {
        QVERIFY(media::run("sox", {"-n", "-r", "22050", path, "trim", "0", "2"}));
    }

    WaveformView view;
    view.resize(690, 60);
    view.setFfmpegProgram(QStandardPaths::findExecutable("ffmpeg"));
    // The spies are attached before setSource so that no signal can come too early to be counted.
    QSignalSpy ready(&view, &WaveformView::envelopeReady);
    QSignalSpy noSound(&view, &WaveformView::noSound);
    QSignalSpy failed(&view, &WaveformView::readFailed);
    view.setSource(path);
    // Checked before the event loop runs again: the view has to report Reading as soon as
    // setSource returns.
    QCOMPARE(view.state(), WaveformView::State::Reading);
    QVERIFY2(view.message().startsWith(texts::tr("qor::WaveformView", "Reading the sound\u2026")),
             qPrintable(view.message()));
    QVERIFY(QTest::qWaitFor([&] { return view.state() != WaveformView::State::Reading; }, 60000));

    QCOMPARE(int(view.state()), state);
    // An empty expectation needs its own check, because startsWith is true of any text when the
    // prefix is empty.
    if (message.isEmpty())
        QVERIFY2(view.message().isEmpty(), qPrintable(view.message()));
    else
        QVERIFY2(view.message().startsWith(message), qPrintable(view.message()));
    // Exactly one of the three signals is expected, once, and it has to agree with the final
    // state.
    QCOMPARE(ready.size(), state == int(WaveformView::State::Ready) ? 1 : 0);
    QCOMPARE(noSound.size(), state == int(WaveformView::State::NoSound) ? 1 : 0);
    QCOMPARE(failed.size(), state == int(WaveformView::State::Failed) ? 1 : 0);
    if (state == int(WaveformView::State::Ready))
        QVERIFY(qAbs(view.envelope().duration - media::duration(path)) < 0.02);
}

void TestWaveformView::newSourceClearsTheMark()
{
    const QString path = m_dir.filePath(QStringLiteral("tone.wav"));
    QVERIFY(media::run("sox", {"-n", path, "synth", "1", "sine", "300"}));
    WaveformView view;
    view.setFfmpegProgram(QStandardPaths::findExecutable("ffmpeg"));
    view.setEnvelope(tenSeconds());
    view.setStretch(1.0, 2.0);
    view.setSource(path);
    // The mark has to be gone at once, before the new sound has been read.
    QVERIFY(!view.stretch());
    QVERIFY(QTest::qWaitFor([&] { return view.state() == WaveformView::State::Ready; }, 60000));
    // The envelope set above lasted 10 s, so a duration near 1 s proves that it was replaced by
    // the tone's.
    QVERIFY(qAbs(view.envelope().duration - 1.0) < 0.02);
    // An empty path takes the view back to Empty, with no message.
    view.setSource(QString());
    QCOMPARE(view.state(), WaveformView::State::Empty);
    QCOMPARE(view.message(), QString());
}

// Widgets need a QApplication, which this main creates.
QTEST_MAIN(TestWaveformView)
#include "tst_waveformview.moc"
