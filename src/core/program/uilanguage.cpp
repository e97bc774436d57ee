#include "core/program/uilanguage.h"

#include <QLocale>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace qor {

namespace {

// The program's .qm files are built into it, under this resource folder.
const QString ProgramTranslations = QStringLiteral(":/i18n");

bool installTranslator(QCoreApplication &application, const QLocale &locale, const QString &name,
                       const QString &folder)
{
    auto *translator = new QTranslator(&application);
    // load() tries each of the locale's UI languages in turn (LANGUAGE, then LC_MESSAGES/LANG).
    if (!translator->load(locale, name, QStringLiteral("_"), folder)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

} // namespace

bool UiLanguage::install(QCoreApplication &application, const QLocale &locale)
{
    installEnglishPlurals(application);
    // Numbers are written as the window's language writes them: "0,15" in Portuguese.
    if (!installTranslator(application, locale, QStringLiteral("qorvideotools"), ProgramTranslations)) {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        return false; // English: Qt's own texts stay English too, so the window speaks one language
    }
    installTranslator(application, locale, QStringLiteral("qtbase"), qtTranslationsFolder());
    QLocale::setDefault(locale);
    return true;
}

void UiLanguage::installEnglishPlurals(QCoreApplication &application)
{
    // Beneath any other language: a translator installed later wins.
    installTranslator(application, QLocale(QLocale::English), QStringLiteral("qorplurals"), ProgramTranslations);
}

QString UiLanguage::qtTranslationsFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

} // namespace qor
