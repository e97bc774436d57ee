/*
 * Fills a page with two read-only texts side by side: on the left what is free, now and later, on
 * the right what depends on the crowdfunding campaign. Both texts come from makeNote, which gives
 * them the same font and accessible words, and the constructor then shares the width between them.
 * Each text holds its English and Portuguese halves in one translatable string, so a translation
 * replaces both at once.
 */
#include "app/plannedfeaturespage.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>

namespace qor {

// The page becomes the note's parent and deletes it; the caller still has to place it in a layout.
static QPlainTextEdit *makeNote(QWidget *page, const char *name, const QString &text)
{
    auto *note = new QPlainTextEdit(text, page);
    note->setObjectName(QString::fromLatin1(name));
    note->setReadOnly(true);
    // A free function has no tr() of its own, so the class is named as the context. These words
    // then sit beside the page's other strings in the translation files.
    note->setAccessibleName(QCoreApplication::translate("qor::PlannedFeaturesPage", "Planned features"));
    note->setAccessibleDescription(
        QCoreApplication::translate("qor::PlannedFeaturesPage", "What the program does now and what is planned"));
    QFont font = note->font();
    font.setPixelSize(21);
    note->setFont(font);
    return note;
}

PlannedFeaturesPage::PlannedFeaturesPage(QWidget *pages) : QWidget(pages)
{
    setObjectName(QStringLiteral("abaNews"));
    QPlainTextEdit *free = makeNote(this, "Memo4",
                                    tr("Ready now, free for everyone:\n"
                                       "- Remove noise from audio and video\n"
                                       "- Add a watermark to a video\n"
                                       "- Join several clips into one video\n"
                                       "- A progress indicator and a cancel button\n\n"
                                       "Planned, free for everyone:\n"
                                       "- Save every frame of a video as pictures\n"
                                       "- An easy video size reducer\n\n"
                                       "Pronto, grátis para todos:\n"
                                       "- Remover ruído de áudio e vídeo\n"
                                       "- Colocar marca d'água em um vídeo\n"
                                       "- Juntar vários clipes em um só vídeo\n"
                                       "- Indicador de progresso e botão para cancelar\n\n"
                                       "Planejado, grátis para todos:\n"
                                       "- Salvar todos os quadros de um vídeo como imagens\n"
                                       "- Um redutor de tamanho de vídeo fácil"));
    // With the same minimum on the other note, the two texts cannot be squeezed below 400
    // together.
    free->setMinimumWidth(200);
    QPlainTextEdit *funded = makeNote(this, "Memo5",
                                      tr("Only if the crowdfunding campaign brings support:\n"
                                         "- A friendlier interface with simpler options\n"
                                         "- A version for Mac OS X\n"
                                         "- Perhaps a screen recorder with sound\n\n"
                                         "Somente se a campanha de financiamento coletivo trouxer apoio:\n"
                                         "- Uma interface mais amigável, com opções mais simples\n"
                                         "- Uma versão para Mac OS X\n"
                                         "- Talvez um gravador de tela com som"));
    funded->setMinimumWidth(200);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // At the default size the first text is 352 wide, as it always was; both give way when the window is narrower.
    layout->addWidget(free, 352);
    // The numbers are stretch factors, not fixed widths: 712 - 352 = 360, so the texts share the
    // width as 352 to 360. A page 1068 wide gives them 528 and 540.
    layout->addWidget(funded, 712 - 352);
}

} // namespace qor
