#pragma once

#include <QSize>

class QMainWindow;
class QTabWidget;
class QWidget;

namespace qor {

// The smallest size that shows everything of the window, whichever page is in front. The noise
// page's strip counts with that page only. Leaves the page in front as it found it; the strip
// and the pages' size policies are for the caller to set again.
QSize smallestWindowSize(QMainWindow &window, QTabWidget &pages, QWidget &noisePage, QWidget &strip);

} // namespace qor
