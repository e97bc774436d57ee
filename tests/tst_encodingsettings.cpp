// The encoding options text built from the common options, in both of its forms.
#include "core/encodingsettings.h"

#include <QtTest>

using namespace qor;

class TestEncodingSettings : public QObject
{
    Q_OBJECT
private slots:
    void forms_data();
    void forms();
};

void TestEncodingSettings::forms_data()
{
    QTest::addColumn<EncodingSettings>("settings");
    QTest::addColumn<QString>("full");
    QTest::addColumn<QString>("watermark");

    const EncodingSettings defaults{true, "medium", false, "1280x720", "23"};
    QTest::newRow("defaults") << defaults << " -c:v libx264  -crf 23  -preset medium" << " -crf 23 ";

    EncodingSettings s = defaults;
    s.Resize = true;
    QTest::newRow("resize") << s << " -c:v libx264  -s 1280x720 -crf 23  -preset medium" << " -s 1280x720 -crf 23 ";

    s = defaults;
    s.ForceLibx264 = false;
    QTest::newRow("libx264 cleared") << s << " -crf 23  -preset medium" << " -crf 23 ";

    s = defaults;
    s.Preset = "";
    QTest::newRow("empty preset") << s << " -c:v libx264  -crf 23  -preset " << " -crf 23 ";

    s = defaults;
    s.Preset = "slow ";
    QTest::newRow("preset with its blank") << s << " -c:v libx264  -crf 23  -preset slow " << " -crf 23 ";

    s = defaults;
    s.Quality = "0";
    QTest::newRow("quality 0") << s << " -c:v libx264  -crf 0  -preset medium" << " -crf 0 ";

    s = defaults;
    s.Quality = "51";
    s.Resolution = "";
    QTest::newRow("quality 51, resolution unused without resize")
        << s << " -c:v libx264  -crf 51  -preset medium" << " -crf 51 ";

    s = defaults;
    s.Resize = true;
    s.Resolution = "";
    QTest::newRow("resize with an empty resolution") << s << " -c:v libx264  -s  -crf 23  -preset medium"
                                                     << " -s  -crf 23 ";
}

void TestEncodingSettings::forms()
{
    QFETCH(EncodingSettings, settings);
    QFETCH(QString, full);
    QFETCH(QString, watermark);
    QCOMPARE(BuildVideoOptions(settings), full);
    QCOMPARE(BuildWatermarkVideoOptions(settings), watermark);
}

QTEST_GUILESS_MAIN(TestEncodingSettings)
#include "tst_encodingsettings.moc"
