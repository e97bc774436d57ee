// The values typed on the noise page (the noise start and end times, the removal value) are
// checked before anything runs, by one check that the job, its preview and the page share; what
// is wrong is said beside the field, in the program's words. Where the language writes a decimal
// comma, "0,15" is read as 0.15. The real window, the real ffmpeg and sox.
#include "app/noisestrip.h"
#include "app/waveformview.h"
#include "core/jobs/noiseremovaljob.h"
#include "core/noise/noisefields.h"
#include "core/noise/soundplayer.h"
#include "support/layoutcheck.h"
#include "support/media.h"
#include "support/testwindow.h"
#include "support/texts.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

using namespace qor;

namespace {

QString notANumber(const QString &typed)
{
    return texts::tr("qor::NoiseFields",
                     "The removal value \u201c%1\u201d is not a number: type a number from 0 to 1, as 0.21.")
        .arg(typed);
}

QString tooLarge(const QString &typed)
{
    return texts::tr("qor::NoiseFields", "The removal value %1 is too large: type a number from 0 to 1.").arg(typed);
}

QString notATime(const QString &typed)
{
    return texts::tr("qor::NoiseStretch", "The noise start time \u201c%1\u201d is not a time: type it as 00:01:05.5 "
                                          "or in seconds, as 65.5.")
        .arg(typed);
}

bool writesDecimalComma()
{
    return QLocale().decimalPoint() == QLatin1String(",");
}

// A player that plays nothing.
struct SilentPlayer : SoundPlayer
{
    void play(const QString &) override {}
    void stop() override {}
};

} // namespace

class TestTypedValues : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void wrongValuesAreRefusedFirst_data();
    void wrongValuesAreRefusedFirst();
    void decimalCommaWhereTheLanguageWritesOne_data();
    void decimalCommaWhereTheLanguageWritesOne();
    void portugueseDecimalCommaCleans();

private:
    QTemporaryDir m_media;
    QString m_recording; // 6 s of a tone in hiss
};

void TestTypedValues::initTestCase()
{
    QVERIFY(m_media.isValid());
    m_recording = m_media.filePath("talk.wav");
    QVERIFY(media::run("sox", {"-n", "-r", "16000", "-c", "1", m_recording, "synth", "6", "whitenoise", "vol", "0.05",
                               "synth", "6", "sine", "mix", "440", "vol", "0.5"}));
}

void TestTypedValues::wrongValuesAreRefusedFirst_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");

    // Before: "Done!" with sox's default of 0.5, the same output as 0.5.
    QTest::newRow("removal value \":\"") << "valorReducao" << ":" << notANumber(":");
    // Before: "Done!".
    QTest::newRow("removal value \"NaN\"") << "valorReducao" << "NaN" << notANumber("NaN");
    QTest::newRow("removal value \"inf\"") << "valorReducao" << "inf" << notANumber("inf");
    // Before: "Cleaning audio... failed" at step 4 of 4, in sox's words: "parameter `threshold'
    // must be between 0 and 1".
    QTest::newRow("removal value \"2\"") << "valorReducao" << "2" << tooLarge("2");
    QTest::newRow("removal value \"1,5\"") << "valorReducao" << "1,5"
                                           << (writesDecimalComma() ? tooLarge("1,5") : notANumber("1,5"));
    QTest::newRow("removal value with a command after it")
        << "valorReducao" << "0.5;rm x" << notANumber("0.5;rm x");
    QTest::newRow("removal value negative")
        << "valorReducao" << "-0.2"
        << texts::tr("qor::NoiseFields", "The removal value cannot be negative: type a number from 0 to 1.");
    QTest::newRow("removal value empty")
        << "valorReducao" << "" << texts::tr("qor::NoiseFields", "Type the removal value, a number from 0 to 1.");
    // Before: "The noise end time (00:00:01) must come after the noise start time
    // (-2562047788015:-12:-55.-808)."
    QTest::newRow("start time of 20 digits") << "tempoStartRuido" << "99999999999999999999"
                                             << notATime("99999999999999999999");
    QTest::newRow("end before start")
        << "tempoEndRuido" << "00:00:00.5"
        << texts::tr("qor::NoiseStretch", "The noise end time (%1) must come after the noise start time (%2).")
               .arg("00:00:00.5", "00:00:01");
}

// Through the window: "Remove noise!" and "Preview" both run nothing and say what is wrong beside
// the field, which takes the focus; the job itself refuses the same values in the same words.
void TestTypedValues::wrongValuesAreRefusedFirst()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, message);

    TestWindow w;
    const QString source = w.temp.filePath("talk.wav");
    QVERIFY(QFile::copy(m_recording, source));
    const QString destination = w.temp.filePath("talk_QorNR.wav");
    w.child<QTabWidget>("abas")->setCurrentIndex(2);
    QApplication::setActiveWindow(w.window.get());
    QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
    w.setText("videoSrc", source);
    w.setText("videoDest", destination);
    w.child<QRadioButton>("noiseEhAudio")->setChecked(true);
    w.setText("tempoStartRuido", "00:00:01");
    w.setText("tempoEndRuido", "00:00:02");
    w.setText("valorReducao", "0.21");
    w.setText(field.toLatin1().constData(), typed);
    auto *beside = w.child<QLabel>("lblNoiseFieldProblem");
    QVERIFY(beside);

    w.click("Button3");
    QCOMPARE(beside->text(), message);
    QVERIFY(beside->isVisibleTo(w.window.get()));
    QCOMPARE(QApplication::focusWidget(), w.child<QLineEdit>(field.toLatin1().constData()));
    QCOMPARE(w.commandLog(), QStringList{});
    QCOMPARE(w.watcher.consolesSeen, 0);
    QVERIFY(!QFile::exists(destination));
    // The message has its room, at the window's size and at its smallest.
    QVERIFY2(layoutProblems(w.window.get()).isEmpty(), qPrintable(layoutProblems(w.window.get()).join('\n')));
    const QSize size = w.window->size();
    w.window->resize(w.window->minimumSizeHint());
    QApplication::processEvents();
    QVERIFY2(layoutProblems(w.window.get()).isEmpty(), qPrintable(layoutProblems(w.window.get()).join('\n')));
    w.window->resize(size);

    // The preview, on the recording's waveform, says the same.
    auto *strip = w.window->findChild<NoiseStrip *>();
    strip->setPlayerFactory([] { return std::unique_ptr<SoundPlayer>(new SilentPlayer); });
    strip->setSource(source);
    QVERIFY(QTest::qWaitFor([strip] { return strip->waveform()->state() == WaveformView::State::Ready; }, 30000));
    w.setText(field.toLatin1().constData(), "00:00:01"); // the message goes when the field changes
    QVERIFY(!beside->isVisibleTo(w.window.get()));
    w.setText(field.toLatin1().constData(), typed);
    w.click("btPreview");
    QCOMPARE(beside->text(), message);
    strip->preview(w.text("tempoStartRuido"), w.text("tempoEndRuido"), w.text("valorReducao"));
    QCOMPARE(strip->message(), message);
    QCOMPARE(QDir(w.window->environment().tempDir).entryList({"preview*"}, QDir::Files), QStringList{});

    // And the job, as the queue or the command line would start it.
    NoiseRemovalJob job(w.window->jobs().tools(),
                        {true, source, destination, w.text("tempoStartRuido"), w.text("tempoEndRuido"),
                         w.text("valorReducao"), {}});
    QCOMPARE(job.refusal(), message);
}

void TestTypedValues::decimalCommaWhereTheLanguageWritesOne_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("removal");
    QTest::addColumn<QString>("arguments"); // what ffmpeg and sox get; empty: refused

    // Before: accepted by the field, then sox failed in English.
    QTest::newRow("Portuguese 0,15") << "pt_BR" << "0" << "1" << "0,15" << "00:00:00 00:00:01 0.15";
    QTest::newRow("Portuguese times with commas") << "pt_BR" << "1,5" << "00:00:02,25" << "0,2"
                                                  << "00:00:01.5 00:00:02.25 0.2";
    QTest::newRow("Portuguese point too") << "pt_BR" << "0.5" << "1" << "0.15" << "00:00:00.5 00:00:01 0.15";
    QTest::newRow("Portuguese 1,5 too large") << "pt_BR" << "0" << "1" << "1,5" << "";
    QTest::newRow("Portuguese two commas") << "pt_BR" << "0" << "1" << "0,1,5" << "";
    QTest::newRow("English 0,15 is no number") << "en_US" << "0" << "1" << "0,15" << "";
    QTest::newRow("English 1,5 s is no time") << "en_US" << "1,5" << "2" << "0.15" << "";
    QTest::newRow("English point") << "en_US" << "1.5" << "2" << "0.15" << "00:00:01.5 00:00:02 0.15";
}

void TestTypedValues::decimalCommaWhereTheLanguageWritesOne()
{
    QFETCH(QString, language);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, removal);
    QFETCH(QString, arguments);

    const NoiseFieldsCheck typed = checkNoiseFields(start, end, removal, 0, QLocale(language));
    QCOMPARE(typed.ok(), !arguments.isEmpty());
    if (typed.ok())
        QCOMPARE(QStringList({typed.startArgument(), typed.endArgument(), typed.removalArgument()}).join(' '),
                 arguments);
    else
        QVERIFY(!typed.message.isEmpty());
}

// In Portuguese "0,15" cleans the recording, and sox gets 0.15.
void TestTypedValues::portugueseDecimalCommaCleans()
{
    if (!writesDecimalComma())
        QSKIP("the decimal comma is read where the language writes one; this run's does not (see the _pt_BR run)");
    TestWindow w;
    const QString source = w.temp.filePath("talk.wav");
    QVERIFY(QFile::copy(m_recording, source));
    const QString destination = w.temp.filePath("talk_QorNR.wav");
    w.child<QTabWidget>("abas")->setCurrentIndex(2);
    w.setText("videoSrc", source);
    w.setText("videoDest", destination);
    w.child<QRadioButton>("noiseEhAudio")->setChecked(true);
    w.setText("tempoStartRuido", "0");
    w.setText("tempoEndRuido", "0,5");
    w.setText("valorReducao", "0,15");
    w.click("Button3");
    QCOMPARE(w.status(), texts::done());
    const QStringList cleaning = w.commandLog().filter("noisered");
    QCOMPARE(cleaning.size(), 1);
    QVERIFY2(cleaning.first().contains(" 0.15 ") && !cleaning.first().contains("0,15"), qPrintable(cleaning.first()));
    QVERIFY(QFile::exists(destination));
}

QTEST_MAIN(TestTypedValues)
#include "tst_typedvalues.moc"
