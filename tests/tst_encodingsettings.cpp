// The encoding options text built from the common options, in both of its forms.
#include "core/media/encodingsettings.h"

#include <QtTest>

using namespace qor;

// Table-driven tests: Qt Test calls each _data() slot first, then the slot of the same name once
// per row. The pairing is by name alone, so both must be renamed together.
class TestEncodingSettings : public QObject
{
    Q_OBJECT
private slots:
    void forms_data();
    void forms();
    void pictureOutput_data();
    void pictureOutput();
};

void TestEncodingSettings::forms_data()
{
    // The column names and types here must match the QFETCH lines in forms().
    QTest::addColumn<EncodingSettings>("settings");
    QTest::addColumn<QString>("full");
    QTest::addColumn<QString>("watermark");

    // Resize is off here, so the 1280x720 shows up in neither form. The rows below start from a
    // copy of this and change one or two fields.
    const EncodingSettings defaults{true, "medium", false, "1280x720", "23"};
    // The texts are compared exactly, double blanks included. The watermark form carries neither
    // the codec nor the preset.
    QTest::newRow("defaults") << defaults << " -c:v libx264  -crf 23  -preset medium" << " -crf 23 ";

    EncodingSettings s = defaults;
    s.resize = true;
    // Fitted inside, never stretched; the watermark fits its picture in its own filter graph.
    QTest::newRow("resize") << s
                            << " -c:v libx264  -vf \"scale=trunc(iw*sar/2)*2:ih,setsar=1,scale=1280:720:"
                               "force_original_aspect_ratio=decrease:force_divisible_by=2,setsar=1\" -crf 23  -preset medium"
                            << " -crf 23 ";
    // A name instead of width x height goes to -s unchanged, and then the watermark form gets it
    // as well.
    s.resolution = "hd720";
    QTest::newRow("resize to a size ffmpeg names") << s << " -c:v libx264  -s hd720 -crf 23  -preset medium"
                                                   << " -s hd720 -crf 23 ";

    s = defaults;
    // Only the codec option goes; the preset is still written.
    s.forceLibx264 = false;
    QTest::newRow("libx264 cleared") << s << " -crf 23  -preset medium" << " -crf 23 ";

    s = defaults;
    s.preset = "";
    QTest::newRow("empty preset") << s << " -c:v libx264  -crf 23  -preset " << " -crf 23 ";

    s = defaults;
    // The preset is passed on untrimmed, so its trailing blank ends the full form.
    s.preset = "slow ";
    QTest::newRow("preset with its blank") << s << " -c:v libx264  -crf 23  -preset slow " << " -crf 23 ";

    s = defaults;
    s.quality = "0";
    QTest::newRow("quality 0") << s << " -c:v libx264  -crf 0  -preset medium" << " -crf 0 ";

    s = defaults;
    s.quality = "51";
    s.resolution = "";
    QTest::newRow("quality 51, resolution unused without resize")
        << s << " -c:v libx264  -crf 51  -preset medium" << " -crf 51 ";

    s = defaults;
    s.resize = true;
    s.resolution = "";
    QTest::newRow("resize with an empty resolution") << s << " -c:v libx264  -s  -crf 23  -preset medium"
                                                     << " -s  -crf 23 ";
}

void TestEncodingSettings::forms()
{
    QFETCH(EncodingSettings, settings);
    QFETCH(QString, full);
    QFETCH(QString, watermark);
    QCOMPARE(buildVideoOptions(settings), full);
    QCOMPARE(buildWatermarkVideoOptions(settings), watermark);
}

void TestEncodingSettings::pictureOutput_data()
{
    QTest::addColumn<bool>("forceLibx264");
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QString>("options");

    // Expected only where the container keeps frame times: the .mp4, .MKV, .mov and .webm rows,
    // not .avi.
    const QString timing = QStringLiteral(" -fps_mode:v vfr -enc_time_base:v 1:90000");
    QTest::newRow("forced H.264 in .mp4") << true << "/v/a.mp4" << " -pix_fmt yuv420p" + timing;
    // The upper-case extension must be recognised like a lower-case one.
    QTest::newRow("ffmpeg's H.264 in .MKV") << false << "/v/a.MKV" << " -pix_fmt yuv420p" + timing;
    QTest::newRow("ffmpeg's H.264 in .mov") << false << "/v/a.mov" << " -pix_fmt yuv420p" + timing;
    // The two parts are independent: forced H.264 in .avi gets the pixel format without the
    // timing, and VP9 in .webm gets the timing without the pixel format.
    QTest::newRow("forced H.264 in .avi") << true << "/v/a.avi" << " -pix_fmt yuv420p";
    QTest::newRow("ffmpeg's MPEG-4 in .avi") << false << "/v/a.avi" << "";
    QTest::newRow("ffmpeg's VP9 in .webm") << false << "/v/a.webm" << timing;
    QTest::newRow("no extension") << false << "/v/a" << "";
}

// H.264 comes out 8-bit 4:2:0, and frames keep their times where the container keeps them.
void TestEncodingSettings::pictureOutput()
{
    QFETCH(bool, forceLibx264);
    QFETCH(QString, destination);
    QFETCH(QString, options);
    // Only the codec choice and the destination vary; the other settings stay fixed.
    EncodingSettings settings{forceLibx264, "medium", false, "1280x720", "23"};
    QCOMPARE(pictureOutputOptions(settings, destination).piecesText(), options);
}

QTEST_GUILESS_MAIN(TestEncodingSettings)
#include "tst_encodingsettings.moc"
