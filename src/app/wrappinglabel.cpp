#include "app/wrappinglabel.h"

#include <QEvent>

namespace qor {

namespace {

// A window is laid out at a handful of widths; more means it is being resized by hand.
constexpr std::size_t KeptHeights = 16;

} // namespace

WrappingLabel::WrappingLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setWordWrap(true);
}

WrappingLabel::Inputs WrappingLabel::inputs() const
{
    return {text(), font(), contentsMargins(), margin(), frameWidth(), !pixmap().isNull(), indent(), wordWrap(),
            textFormat()};
}

bool WrappingLabel::event(QEvent *event)
{
    // Another style or screen measures the same text otherwise.
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::ScreenChangeInternal:
        m_heights.clear();
        break;
    default:
        break;
    }
    return QLabel::event(event);
}

int WrappingLabel::heightForWidth(int width) const
{
    // None of these tells the label it changed in a way a cache could hear: compared at each call.
    Inputs now = inputs();
    if (!(now == m_inputs) || m_heights.size() >= KeptHeights) {
        m_inputs = std::move(now);
        m_heights.clear();
    }
    const auto kept = m_heights.find(width);
    if (kept != m_heights.end())
        return kept->second;
    const int height = QLabel::heightForWidth(width);
    m_heights.emplace(width, height);
    return height;
}

} // namespace qor
