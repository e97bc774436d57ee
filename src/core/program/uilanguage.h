#pragma once

#include <QLocale>
#include <QString>

class QCoreApplication;

namespace qor {

// The program speaks the system's language where it has a translation (Brazilian Portuguese),
// English otherwise. Nothing is stored: every start follows the system again.
class UiLanguage
{
public:
    // Loads the program's own texts and Qt's (dialogs, Yes/No) for the locale's language into
    // the application. Returns true when a translation of the program's texts was found.
    static bool install(QCoreApplication &application, const QLocale &locale = QLocale::system());
    // English's own plural forms of the texts written with %n ("1 clip", "2 clips"), beneath any
    // language installed after them; install() starts with them.
    static void installEnglishPlurals(QCoreApplication &application);

    // The folder that holds Qt's own translations (qt6-translations-l10n on Debian).
    static QString qtTranslationsFolder();
};

} // namespace qor
