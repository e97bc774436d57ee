/*
 * Builds the window's context menu and wires its two entries: one opens a message box, the other
 * runs the callback the caller passed in. The menu and the box are both children of the window, so
 * neither outlives it, and the caller only has to show the menu.
 */
#include "app/windowmenu.h"

#include <QCoreApplication>
#include <QMenu>
#include <QMessageBox>

namespace qor {

namespace {

void showExperimentalNotice(QWidget &window)
{
    auto *notice =
        new QMessageBox(QMessageBox::Information, QCoreApplication::translate("qor::MainWindow", "Experimental features activated"),
                        QCoreApplication::translate("qor::MainWindow", "Current development options are enabled for this session. They may not work well in this "
                           "version. Those function will be working in next versions of Qor Video Tools. Please donate "
                           "if you believe these functions will be useful!"),
                        QMessageBox::Ok, &window);
    notice->setObjectName(QStringLiteral("experimentalNotice"));
    // The box deletes itself once closed, so each trigger makes a new one and no pointer is kept.
    notice->setAttribute(Qt::WA_DeleteOnClose);
    notice->open();
}

} // namespace

QMenu *makeWindowMenu(QWidget &window, std::function<void()> openWorkFolder)
{
    auto *menu = new QMenu(&window);
    menu->setObjectName(QStringLiteral("meninho"));
    QAction *experimental = menu->addAction(QCoreApplication::translate("qor::MainWindow", "Enable experimental features"));
    experimental->setObjectName(QStringLiteral("ativarExperimental"));
    QAction *workFolder = menu->addAction(QCoreApplication::translate("qor::MainWindow", "Open temporary directory..."));
    workFolder->setObjectName(QStringLiteral("MenuItem1"));
    // The window is the context object: the connection ends with it, so the captured reference is
    // not used after the window is gone.
    QObject::connect(experimental, &QAction::triggered, &window, [&window] { showExperimentalNotice(window); });
    QObject::connect(workFolder, &QAction::triggered, &window, std::move(openWorkFolder));
    return menu;
}

} // namespace qor
