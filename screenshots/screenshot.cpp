// Saves a picture of each page of the main window, for the README and for checking the
// layout by eye: screenshot <folder>. Run it under Xvfb to see the real platform's fonts.
#include "core/appenvironment.h"
#include "app/mainwindow.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QTabWidget>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(folder);

    const qor::AppEnvironment environment = qor::computeAppEnvironment(
        QCoreApplication::applicationDirPath() + qor::folderSeparator(), QProcessEnvironment::systemEnvironment(),
        QDateTime::currentDateTime());
    qor::MainWindow window(environment);
    window.show();

    auto *pages = window.findChild<QTabWidget *>(QStringLiteral("abas"));
    int saved = 0;
    QTimer::singleShot(500, [&] {
        for (int i = 0; i < pages->count(); ++i) {
            pages->setCurrentIndex(i);
            QCoreApplication::processEvents();
            const QString name = i == 0 ? QStringLiteral("window.png") : QStringLiteral("page%1.png").arg(i + 1);
            if (window.grab().save(QDir(folder).filePath(name)))
                ++saved;
        }
        pages->setCurrentIndex(0);
        QApplication::quit();
    });
    app.exec();
    return saved == pages->count() ? 0 : 1;
}
