#include "app/appenvironment.h"
#include "app/mainwindow.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QScreen>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Qor Video Tools"));
    QApplication::setDesktopFileName(QStringLiteral("qorvideotools"));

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
