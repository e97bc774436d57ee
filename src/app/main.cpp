#include "app/afterfirstframe.h"
#include "app/mainwindow.h"
#include "app/queuehost.h"
#include "app/rememberedsize.h"
#include "core/program/appenvironment.h"
#include "core/program/shutdownsignals.h"
#include "core/program/uilanguage.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QIcon>
#include <QScreen>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Qor Video Tools"));
    QApplication::setDesktopFileName(QStringLiteral("qorvideotools"));
    QApplication::setApplicationVersion(QStringLiteral(QOR_VERSION));
    qor::UiLanguage::install(app);

    const QString programFolder = QDir::toNativeSeparators(QCoreApplication::applicationDirPath())
        + qor::folderSeparator();
    const qor::AppEnvironment environment = qor::computeAppEnvironment(
        programFolder, QProcessEnvironment::systemEnvironment(), QDateTime::currentDateTime());

    qor::MainWindow window(environment, qor::RememberedSize::defaultFile());
    if (const QScreen *screen = window.screen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    // The icon theme's copy once installed; the built-in copy when run from the build folder.
    // Looked up once the window is on the screen: reading the icon themes was a tenth of the
    // time to the first frame.
    qor::runAfterFirstFrame(window, [] {
        QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("qorvideotools"),
                                                     QIcon(QStringLiteral(":/icons/qorvideotools.svg"))));
    });
    window.show();
    // A queue kept from the last session is offered once the window is on the screen.
    qor::runAfterFirstFrame(window, [&window] { window.queue().offerRestore(); });

    // Logout, Ctrl+C or kill: stop the running tool, clean up as for a cancel, and leave.
    qor::ShutdownSignals shutdownSignals;
    QObject::connect(&shutdownSignals, &qor::ShutdownSignals::received, &window, [&window, &environment] {
        window.stopJobThen([&environment] {
            QDir(environment.tempDir).removeRecursively(); // the work folder is this run's own
            qor::removeWorkFolderIfEmpty(environment.tempDir); // and its owner file
            QCoreApplication::exit(1);
        });
    });
    return app.exec();
}
