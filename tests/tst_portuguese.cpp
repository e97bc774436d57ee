// The window and its messages in Brazilian Portuguese, as a user whose system speaks it sees
// them (ctest runs this with LANG=pt_BR.UTF-8): the texts are translated, the window still lays
// every translated text out whole at its default and minimum size, and the values in messages
// (file names, step numbers, times) land where the Portuguese sentence wants them.
#include "core/process/ffmpegprogress.h"
#include "core/jobs/job.h"
#include "core/jobs/keptstreams.h"
#include "core/files/samefile.h"
#include "core/noise/noisestretch.h"
#include "core/process/plainmessages.h"
#include "core/noise/removalsuggestion.h"
#include "core/program/statusline.h"
#include "core/program/uilanguage.h"
#include "support/layoutcheck.h"
#include "support/texts.h"
#include "support/testwindow.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include <cerrno>
#include <cstring>

using namespace qor;

// Drives the message functions and real windows after the Brazilian Portuguese texts are
// installed, and compares what comes out with literal sentences. QtTest calls initTestCase first,
// and the other slots lean on the language it leaves in the application. The window slots build a
// fresh TestWindow each, while the message slots take their rows from the _data slot of the same
// name. ToolFailure is declared as a metatype because a table column stores its values in a
// QVariant.
Q_DECLARE_METATYPE(qor::ToolFailure)

class TestPortuguese : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void windowSpeaksPortuguese();
    void defaultSize();
    void minimumSize();
    void valuesLandInPlace_data();
    void valuesLandInPlace();
    void failuresAreStillRecognised_data();
    void failuresAreStillRecognised();
};

void TestPortuguese::initTestCase()
{
    // The locale is given outright instead of being read from the system. If the install fails,
    // QtTest skips the remaining slots, which would otherwise compare against untranslated text.
    QVERIFY(UiLanguage::install(*QCoreApplication::instance(), QLocale(QStringLiteral("pt_BR"))));
}

void TestPortuguese::windowSpeaksPortuguese()
{
    TestWindow w;
    // Widgets are found by object name and pages by index, so renaming a widget or reordering the
    // tabs breaks these checks even when the translation is right.
    auto *pages = w.child<QTabWidget>("abas");
    QCOMPARE(pages->tabText(0), QStringLiteral("Marca d'água"));
    QCOMPARE(texts::shown(w.child<QPushButton>("Button3")->text()), QStringLiteral("Remover ruído!"));
    QCOMPARE(texts::shown(w.child<QCheckBox>("chkJoinWatermarka")->text()),
             QStringLiteral("Colocar marca d'água no vídeo unido (isso é feito automaticamente, em uma etapa "
                            "separada)"));
    // The bilingual lines stay as they are.
    QCOMPARE(pages->tabText(4), QStringLiteral("Planned features / O que terá"));
    // Each help button keeps its one language whatever the locale: Button12 stays English and
    // Button13 stays Portuguese.
    QCOMPARE(texts::shown(w.child<QPushButton>("Button12")->text()), QStringLiteral("Help: How to use?"));
    QCOMPARE(texts::shown(w.child<QPushButton>("Button13")->text()), QStringLiteral("Ajuda: Como usar?"));
    // The note that speaks to readers of the other language now speaks English.
    QVERIFY(w.child<QLabel>("Label31")->text().startsWith(QStringLiteral("EN: ")));
    // Qt's own texts come in Portuguese too.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Sim"));
}

void TestPortuguese::defaultSize()
{
    TestWindow w;
    // Sizes and layouts are settled only once the window is really shown, so the wait comes before
    // anything is measured. It returns false on a timeout.
    QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
    // Only information for the test log; nothing here compares these numbers.
    qInfo("pt_BR: default %dx%d, minimum %dx%d", w.window->width(), w.window->height(), w.window->minimumWidth(),
          w.window->minimumHeight());
    checkEveryPage(w, "default size");
}

void TestPortuguese::minimumSize()
{
    TestWindow w;
    checkEveryPageAtMinimumSize(w);
}

// QtTest runs this after initTestCase, so the messages built while filling the rows are already
// translated. The test slot itself only compares two finished strings.
void TestPortuguese::valuesLandInPlace_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("expected");
    // Two numbers side by side show that step and total are not swapped: 2 comes first, 5 second.
    QTest::newRow("step numbers") << FfmpegProgress().describe(2, 5) << QStringLiteral("Etapa 2 de 5");
    // Both times are valid alone, but the end, 2.5 s, is before the start, 5 s. The sentence names
    // the end first, so the values must follow the translation's placeholders and not the order of
    // the arguments. Plain seconds come back in the long form, 00:00:02.5.
    QTest::newRow("times out of order")
        << checkNoiseStretch(QStringLiteral("00:00:05"), QStringLiteral("2.5"), 60).message
        << QStringLiteral("O fim do ruído (00:00:02.5) precisa vir depois do início do ruído (00:00:05).");
    // The third argument is the recording's length in seconds: 75 is shown as 1:15, while the
    // stretch from 90 to 95 appears as 00:01:30–00:01:35.
    QTest::newRow("stretch past the recording")
        << checkNoiseStretch(QStringLiteral("90"), QStringLiteral("95"), 75).message
        << QStringLiteral("O trecho de ruído 00:01:30–00:01:35 fica fora da gravação (que tem 1:15).");
    // The start, 1, can be read, so the complaint has to name the end and quote it just as typed.
    QTest::newRow("typed time not understood")
        << checkNoiseStretch(QStringLiteral("1"), QStringLiteral("abc"), 60).message
        << QStringLiteral("O fim do ruído “abc” não é um tempo: digite como 00:01:05.5 ou em segundos, "
                          "como 65.5.");
    // The tool's English line holds a full path; the sentence keeps only the file name, accent
    // included.
    QTest::newRow("file name in a tool's line")
        << explainToolLine(QStringLiteral("/home/ana/férias.mp4: Invalid data found when processing input"))
        << QStringLiteral("\"férias.mp4\" não é um arquivo de vídeo nem de som. Escolha um arquivo de mídia.");
    // The step's name goes through its own translation first, then is set into the translated
    // failure sentence together with the reason.
    QTest::newRow("step and reason")
        << stepFailureMessage(QCoreApplication::translate("qor::Jobs", "Joining videos..."),
                              QStringLiteral("o arquivo de saída não foi gravado."))
        << QStringLiteral("Juntando vídeos... falhou: o arquivo de saída não foi gravado.");
    QTest::newRow("what was not kept")
        << doneText({QCoreApplication::translate("qor::Jobs", "the subtitles could not be kept in %1")
                         .arg(QStringLiteral(".avi"))})
        << QStringLiteral("Pronto! (as legendas não puderam ser mantidas em .avi)");
    // The value is rounded and loses its sign: -3.2 becomes 3 dB, and the word "abaixo" carries
    // the minus.
    QTest::newRow("suggestion below the noise")
        << describeSuggestion(-3.2) << QStringLiteral("Sugerido para esta gravação: perfil de ruído, leve (fala "
                                                      "3 dB abaixo do ruído)");
    QTest::newRow("suggestion for a noise that cycles")
        << describeSuggestion(suggestCleaning(27, NoiseSteadiness::Cycling))
        << QStringLiteral("Sugerido para esta gravação: espectral, leve (o ruído liga e desliga, então o perfil de um "
                          "só trecho não serviria para o resto)");
    QTest::newRow("same file") << sameFileMessage(QStringLiteral("/tmp/a.mp4"))
                               << QStringLiteral("O destino é o mesmo arquivo de uma entrada: /tmp/a.mp4. "
                                                 "Escolha outro destino.");
    // The system is an argument, so the Linux and the Windows sentence are both checked wherever
    // the test runs.
    QTest::newRow("missing tool") << missingToolSentence(QStringLiteral("sox"), HostSystem::Linux)
                                  << QStringLiteral("Falta o sox. No Debian ou Ubuntu: sudo apt install sox "
                                                    "libsox-fmt-all. Ou coloque-o ao lado do programa, como sox/sox.");
    QTest::newRow("missing tool on Windows")
        << missingToolSentence(QStringLiteral("ffmpeg"), HostSystem::Windows)
        << QStringLiteral("Falta o ffmpeg. Coloque o ffmpeg.exe na pasta ffmpeg\\bin ao lado do programa.");
    // The status text comes from an object that must first be given a status, so a lambda called
    // on the spot builds it within the row.
    QTest::newRow("step with the hint")
        << [] {
               StatusLine status;
               status.showStatus(QStringLiteral("Limpando o áudio..."), false);
               return status.text();
           }()
        << QStringLiteral("Limpando o áudio... NÃO FECHE esta janela! Aperte Q na tela preta para cancelar.");
}

void TestPortuguese::valuesLandInPlace()
{
    QFETCH(QString, message);
    QFETCH(QString, expected);
    QCOMPARE(message, expected);
}

// The window tells a failure in plain words from what it came from (the tool and its line, kept
// as data by the job), never by reading the status text back: the words come out in Portuguese.
void TestPortuguese::failuresAreStillRecognised_data()
{
    // The type named here must be the one QFETCH asks for in the test slot, or QtTest aborts.
    QTest::addColumn<qor::ToolFailure>("cause");
    QTest::addColumn<QString>("sentence");
    // The bracketed prefix with its address changes from run to run; the failure must be known by
    // the words after it.
    QTest::newRow("tool's line after an exit code")
        << ToolFailure{QStringLiteral("ffmpeg"), QStringLiteral("[mov,mp4,m4a,3gp,3g2,mj2 @ 0x5581] moov atom not found")}
        << QStringLiteral("O arquivo está danificado ou nunca foi terminado (uma gravação interrompida?). Tente "
                          "outra cópia dele.");
    // A tool that never started has no line of its own, so the cause carries the flag and the
    // error number. The expected reason is taken from strerror, because its wording depends on the
    // system and its locale.
    QTest::newRow("tool not started")
        << ToolFailure{QStringLiteral("ffmpeg"), QString(), true, EACCES}
        << QStringLiteral("Não foi possível iniciar o ffmpeg (%1). Verifique se ele pode ser executado.")
               .arg(QString::fromLocal8Bit(std::strerror(EACCES)));
}

void TestPortuguese::failuresAreStillRecognised()
{
    QFETCH(qor::ToolFailure, cause);
    QFETCH(QString, sentence);
    // This text is Portuguese and gives no reason, so a recognised failure can only come from the
    // cause. It must come back unchanged as the details.
    const QString statusText = QStringLiteral("Juntando vídeos... falhou");
    const PlainFailure failure = explainFailure(statusText, cause);
    QVERIFY(failure.recognised());
    QCOMPARE(failure.sentence, sentence);
    QCOMPARE(failure.details, statusText);
}

// The windows need a full QApplication, which this macro creates when the test is built with Qt
// Widgets.
QTEST_MAIN(TestPortuguese)
#include "tst_portuguese.moc"
