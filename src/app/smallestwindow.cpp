#include "app/smallestwindow.h"

#include "app/windowlayout.h"

#include <QLayout>
#include <QMainWindow>
#include <QTabWidget>

namespace qor {

QSize smallestWindowSize(QMainWindow &window, QTabWidget &pages, QWidget &noisePage, QWidget &strip)
{
    // The layouts' minimum leaves out that wrapped texts grow taller as the window narrows: so the
    // window is no narrower than ClientWidth, and as low as the layouts allow there. The page
    // control asks for the largest of the pages whose size policy is not Ignored, so two layouts
    // do where one a page would take twice as long at start-up: the noise page alone with its
    // strip, and the other pages together with one of them in front. That one last: when the noise
    // page's layout comes last, the window's minimum is later taken back to its layouts' own.
    QSize layouts;
    const int shown = pages.currentIndex();
    const int noise = pages.indexOf(&noisePage);
    for (int front : {noise, shown == noise ? 0 : shown}) {
        pages.setCurrentIndex(front);
        strip.setVisible(front == noise);
        for (int i = 0; i < pages.count(); ++i) {
            const bool counts = front == noise ? i == noise : i != noise;
            const auto policy = counts ? QSizePolicy::Preferred : QSizePolicy::Ignored;
            pages.widget(i)->setSizePolicy(policy, policy);
        }
        // The client's layout first: the window's own keeps what the client asked for last.
        for (QLayout *level : {window.centralWidget()->layout(), window.layout()}) {
            level->invalidate();
            level->activate();
        }
        layouts = layouts.expandedTo(window.minimumSizeHint());
    }
    pages.setCurrentIndex(shown);
    return {qMax(layouts.width(), layout::ClientWidth), layouts.height()};
}

} // namespace qor
