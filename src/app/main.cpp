#include "core/appenvironment.h"
#include "app/mainwindow.h"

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
    // The icon theme's copy once installed; the built-in copy when run from the build folder.
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("qorvideotools"),
                                                 QIcon(QStringLiteral(":/icons/qorvideotools.svg"))));

    const QString programFolder = QDir::toNativeSeparators(QCoreApplication::applicationDirPath())
        + qor::folderSeparator();
    const qor::AppEnvironment environment = qor::computeAppEnvironment(
        programFolder, QProcessEnvironment::systemEnvironment(), QDateTime::currentDateTime());

    qor::TfrmQorZRB frmQorZRB(environment);
    if (const QScreen *screen = frmQorZRB.screen())
        frmQorZRB.move(screen->availableGeometry().center() - frmQorZRB.rect().center());
    frmQorZRB.show();
    return app.exec();
}
