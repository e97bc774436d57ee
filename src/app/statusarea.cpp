#include "app/statusarea.h"

#include "app/jobprogressview.h"
#include "app/resultbar.h"
#include "app/wrappinglabel.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace qor {

// The status text wraps onto a second line; a longer one is whole in its tooltip.
static constexpr int StatusTextLines = 2;

StatusArea::StatusArea(std::function<bool(const QUrl &)> open, QWidget *parent)
    : QWidget(parent), m_text(new WrappingLabel(QString(), this))
{
    setObjectName(QStringLiteral("statusArea"));
    QFont bold = font();
    bold.setBold(true);
    m_text->setObjectName(QStringLiteral("statusPanel"));
    m_text->setFont(bold);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // However long the text, it never widens the window.
    m_text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_text->setFixedHeight(StatusTextLines * m_text->fontMetrics().lineSpacing());
    m_text->setAccessibleName(tr("Status"));
    m_text->setAccessibleDescription(tr("What the running or last job says"));

    auto *rowHolder = new QWidget(this);
    m_row = rowHolder;
    rowHolder->setObjectName(QStringLiteral("statusRow"));
    auto *row = new QHBoxLayout(rowHolder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    m_progress = new JobProgressView(rowHolder, row, this);
    m_result = new ResultBar(std::move(open), rowHolder);
    row->addWidget(m_result, 1);
    // The row is as high as its buttons whether they show or not.
    rowHolder->setFixedHeight(m_progress->cancelButton()->sizeHint().height());

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(21, 4, 17, 0);
    column->setSpacing(2);
    column->addWidget(m_text);
    column->addWidget(rowHolder);
}

void StatusArea::setText(const QString &text)
{
    m_text->setText(text);
    m_text->setToolTip(text);
}

void StatusArea::addToRow(QWidget *part)
{
    part->setParent(m_row);
    m_row->layout()->addWidget(part);
}

QString StatusArea::text() const
{
    return m_text->text();
}

} // namespace qor
