#include "app/pagestandin.h"

#include <QSignalBlocker>
#include <QString>
#include <QTabWidget>

namespace qor {

void addStandIn(QTabWidget &pages, const QString &title)
{
    pages.addTab(new QWidget(&pages), title);
}

void replaceStandIn(QTabWidget &pages, int index, QWidget *page)
{
    QWidget *standIn = pages.widget(index);
    const QString title = pages.tabText(index);
    const bool front = pages.currentIndex() == index;
    const QSignalBlocker quiet(&pages);
    // The page goes in before the stand-in and is brought to the front first, so that the tab in
    // front is never the one removed: removing it would bring another page forward meanwhile.
    pages.insertTab(index, page, title);
    if (front)
        pages.setCurrentIndex(index);
    pages.removeTab(index + 1);
    delete standIn;
}

} // namespace qor
