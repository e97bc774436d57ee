// QOR_TEST_LANGUAGE=pt_BR runs any test with the program's translation installed, as a user
// whose system speaks that language gets it: the way to find code (or a test) that counts on
// the English texts; without it, a test speaks English with the program's English plural forms.
// Every test program is built with this file.
#include "core/program/uilanguage.h"

#include <QCoreApplication>
#include <QLocale>

namespace {

void installTestLanguage()
{
    const QString language = qEnvironmentVariable("QOR_TEST_LANGUAGE");
    if (!language.isEmpty())
        qor::UiLanguage::install(*QCoreApplication::instance(), QLocale(language));
    else // English as the program speaks it: its plural forms too
        qor::UiLanguage::installEnglishPlurals(*QCoreApplication::instance());
}

} // namespace

// Runs as the test's application object is made, before any test function.
Q_COREAPP_STARTUP_FUNCTION(installTestLanguage)
