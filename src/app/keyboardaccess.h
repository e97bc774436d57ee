#pragma once

#include <QList>
#include <QSet>

class QPushButton;
class QWidget;

namespace qor {

// Gives every button, check box and captioned field under root an Alt+letter of its own: the
// first letter of a word of its text that no other control has taken, else any free letter.
// The texts stay as translated; the marks are added once the window is built, so each language
// gets letters from its own words. taken holds the letters used already (the parts shown beside
// every page), and gains the ones given here.
void giveMnemonics(QWidget *root, QSet<QChar> &taken);
// The same for a window: the parts shown beside every page first, then each page (with the parts
// shown only with it) from the letters those left.
void giveMnemonics(const QList<QWidget *> &beside, const QList<QList<QWidget *>> &pages);
// The two halves of that, for pages built later: the parts beside every page, returning the
// letters they took, then one page from what they left.
QSet<QChar> giveSharedMnemonics(const QList<QWidget *> &beside);
void givePageMnemonics(const QList<QWidget *> &page, QSet<QChar> taken);

// Enter in any of the page's fields starts its job, as a dialog's default button would.
void makeDefaultButton(QWidget *page, QPushButton *button);

} // namespace qor
