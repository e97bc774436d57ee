#pragma once

class QString;
class QTabWidget;
class QWidget;

namespace qor {

// A tab whose page is built later: its title shows from the start, an empty widget stands in for
// the page until the page takes its place.
void addStandIn(QTabWidget &pages, const QString &title);
// Puts page where the stand-in at index was, with its title, and deletes the stand-in. The page
// in front stays in front (the page itself, when the stand-in was); the page control says
// nothing of the change (no currentChanged), since which page is in front has not changed.
void replaceStandIn(QTabWidget &pages, int index, QWidget *page);

} // namespace qor
