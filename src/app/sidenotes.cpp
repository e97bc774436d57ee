#include "app/sidenotes.h"

#include "app/pagewidgets.h"

#include <QCoreApplication>
#include <QLabel>

namespace qor {

QList<QLabel *> makeSideNotes(QWidget *parent)
{
    QLabel *portugueseNote =
        makeLabel(parent, QStringLiteral("Label31"),
                  // Speaks to the reader of the other language: the English window tells
                  // Brazilians the program is in Portuguese, and the other way round.
                  QCoreApplication::translate("qor::MainWindow", "BR: Agora também em português!\n"
                                                                 "O programa fala português quando\n"
                                                                 "o sistema está em português."),
                  TextStyle::Plain);
    // Three long lines in a narrow column: a smaller font, and wrapping rather than cutting.
    QFont smaller = portugueseNote->font();
    smaller.setPixelSize(11);
    portugueseNote->setFont(smaller);
    QLabel *credit = makeLabel(
        parent, QStringLiteral("Label2"),
        QCoreApplication::translate("qor::MainWindow", "User interface: the Qor Video Tools team // Backend: FFmpeg and Sox"),
        TextStyle::Plain);
    QLabel *campaign = makeLabel(parent, QStringLiteral("Label14"),
                                 QCoreApplication::translate("qor::MainWindow",
                                                             "Progress, cancel and joining are here now. More will "
                                                             "come if the crowdfunding campaign succeeds!"),
                                 TextStyle::Plain);
    return {portugueseNote, credit, campaign};
}

} // namespace qor
