/*
 * Holds work back until a window gets its first paint event, using an event filter that serves
 * once and then removes itself.
 */
#include "app/afterfirstframe.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace qor {

namespace {

class FirstFrameWatch : public QObject
{
public:
    FirstFrameWatch(QWidget &window, std::function<void()> work)
        : QObject(&window), m_window(window), m_work(std::move(work))
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_window && event->type() == QEvent::Paint) {
            // Removed at once, because deleteLater() acts only later and another paint before then
            // would queue the work again, already moved from.
            m_window.removeEventFilter(this);
            // Queued: the frame being painted is flushed to the screen first.
            QTimer::singleShot(0, &m_window, std::move(m_work));
            deleteLater();
        }
        return false;
    }

private:
    QWidget &m_window;
    std::function<void()> m_work;
};

} // namespace

void runAfterFirstFrame(QWidget &window, std::function<void()> work)
{
    // The window is the watch's parent, so one that never paints still frees it.
    new FirstFrameWatch(window, std::move(work));
}

} // namespace qor
