/*
 * Tests the program's translations from three sides: the .ts file against the source code, the
 * compiled translations in the program's resources, and Qt's own installed texts. The completeness
 * test has lupdate refresh a temporary copy of the .ts file, then reads that copy as XML and fails
 * with a list of what is unfinished. The plural test reads the .ts file itself and looks up its %n
 * texts in the loaded English plurals. The tests share only the file's path, so they can run in
 * any order.
 */
#include "core/program/uilanguage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>

using namespace qor;

namespace {

const QString TranslationFile = QStringLiteral(TRANSLATIONS_DIR "/qorvideotools_pt_BR.ts");

// Also carries a failure to read or parse the file: the context is then empty and the source holds
// the error.
struct Untranslated
{
    QString context;
    QString source;
};

// The messages of a .ts file that have no finished translation.
QList<Untranslated> untranslatedMessages(const QString &tsPath)
{
    QFile file(tsPath);
    // Returned as an entry, since an empty list would pass for a fully translated file.
    if (!file.open(QIODevice::ReadOnly))
        return {{QString(), QStringLiteral("cannot read ") + tsPath}};
    QList<Untranslated> missing;
    QXmlStreamReader xml(&file);
    QString context;
    QString source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name")) {
            // A context's name comes before its messages, so it holds for each of them until the
            // next name is read.
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (xml.name() == QLatin1String("translation")) {
            // The attributes are taken first, because readElementText() moves the reader on to the
            // end tag.
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            const bool numerus = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
            const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            // Any type counts as missing, so type="unfinished" is listed even when it has a text.
            // An empty text without a type is listed too, except for a numerus message, whose
            // forms are child elements.
            if (!type.isEmpty() || (!numerus && text.trimmed().isEmpty()))
                missing.append({context, source});
        }
    }
    // A parse error also ends the loop, so without this a file cut short would seem complete.
    if (xml.hasError())
        missing.append({QString(), QStringLiteral("XML error: ") + xml.errorString()});
    return missing;
}

} // namespace

class TranslationsTest : public QObject
{
    Q_OBJECT

private slots:
    // lupdate is run on the code as it is now, into a copy of the .ts file: a text added to the
    // code without a translation shows up as unfinished, and one whose English changed too.
    void everyTextHasAFinishedTranslation()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString copy = dir.filePath(QStringLiteral("check_pt_BR.ts"));
        QVERIFY(QFile::copy(TranslationFile, copy));
        QProcess lupdate;
        lupdate.setProcessChannelMode(QProcess::MergedChannels);
        // Without -no-obsolete, texts gone from the code would stay in the copy with a type of
        // their own and be counted as missing.
        lupdate.start(QStringLiteral(LUPDATE_PATH),
                      {QStringLiteral("-no-obsolete"), QStringLiteral("-locations"), QStringLiteral("none"),
                       QStringLiteral(SOURCE_DIR), QStringLiteral("-ts"), copy});
        QVERIFY(lupdate.waitForFinished(120000));
        QVERIFY2(lupdate.exitCode() == 0, lupdate.readAll().constData());

        const QList<Untranslated> missing = untranslatedMessages(copy);
        QStringList lines;
        for (const Untranslated &message : missing)
            lines << message.context + QStringLiteral(": \"") + message.source + QLatin1Char('"');
        // The count is filled in before the lines are added, so a %1 inside a listed text stays as
        // it is.
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("%1 text(s) without a finished Portuguese "
                                                              "translation (run the update_translations "
                                                              "target and translate them):\n")
                                                   .arg(missing.size())
                                               + lines.join(QLatin1Char('\n'))));
    }

    void portugueseIsChosenFromTheSystemLanguage_data()
    {
        QTest::addColumn<QString>("localeName");
        QTest::addColumn<bool>("translated");
        QTest::newRow("Brazilian Portuguese") << QStringLiteral("pt_BR") << true;
        QTest::newRow("English") << QStringLiteral("en_US") << false;
        QTest::newRow("German gets English") << QStringLiteral("de_DE") << false;
    }

    void portugueseIsChosenFromTheSystemLanguage()
    {
        QFETCH(QString, localeName);
        QFETCH(bool, translated);
        QTranslator translator;
        // For pt_BR this finds qorvideotools_pt_BR in the resources. The other rows expect no file
        // to load, which leaves the English of the source code.
        QCOMPARE(translator.load(QLocale(localeName), QStringLiteral("qorvideotools"), QStringLiteral("_"),
                                 QStringLiteral(":/i18n")),
                 translated);
    }

    // Before: counts were glued with "== 1 ?"; the %n texts need English's own two forms too.
    void englishHasItsPluralForms()
    {
        QTranslator plurals;
        QVERIFY(plurals.load(QStringLiteral(":/i18n/qorplurals_en.qm")));
        // QTranslator picks the form for the number but leaves %n in place, so the expected texts
        // still hold it.
        QCOMPARE(plurals.translate("qor::Jobs", "silence for %n clips without sound", nullptr, 1),
                 QStringLiteral("silence for %n clip without sound"));
        QCOMPARE(plurals.translate("qor::Jobs", "silence for %n clips without sound", nullptr, 3),
                 QStringLiteral("silence for %n clips without sound"));
        // Every %n text of the program has them.
        QFile file(TranslationFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        QString context;
        QStringList missing;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("name"))
                context = xml.readElementText();
            else if (xml.name() == QLatin1String("source")) {
                const QString source = xml.readElementText();
                // translate() gives an empty string when the context and source have no entry, and
                // asking for 1 is enough to show that.
                if (source.contains(QLatin1String("%n"))
                    && plurals.translate(context.toUtf8().constData(), source.toUtf8().constData(), nullptr, 1).isEmpty())
                    missing << context + QStringLiteral(": ") + source;
            }
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
    }

    void qtsOwnTranslationsAreInstalled()
    {
        QTranslator translator;
        QVERIFY2(translator.load(QLocale(QStringLiteral("pt_BR")), QStringLiteral("qtbase"), QStringLiteral("_"),
                                 UiLanguage::qtTranslationsFolder()),
                 "Qt's own Portuguese texts are missing: install qt6-translations-l10n");
    }
};

QTEST_GUILESS_MAIN(TranslationsTest)
#include "tst_translations.moc"
