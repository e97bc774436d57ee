#include "app/noiseextras.h"

#include "app/elidedlabel.h"
#include "app/noisestrip.h"
#include "core/noise/removalsuggestion.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qor {

NoiseExtras::NoiseExtras(QWidget *parent)
    : QWidget(parent), m_keepPicture(new QCheckBox(tr("Keep the original picture (no re-encoding)"), this)),
      m_suggestion(new QLabel(this)), m_use(new QPushButton(tr("Use it"), this))
{
    setObjectName(QStringLiteral("noiseExtras"));
    m_keepPicture->setObjectName(QStringLiteral("chkKeepPicture"));
    m_suggestion->setObjectName(QStringLiteral("lblSuggestedValue"));
    m_use->setObjectName(QStringLiteral("btUseSuggestion"));
    m_keepPicture->setAccessibleDescription(tr("Copies the video's picture as it is instead of encoding it again"));
    m_use->setAccessibleDescription(tr("Puts the suggested value into the removal value field"));
    m_suggestion->setAccessibleName(tr("Suggested removal value"));
    m_suggestion->setAccessibleDescription(tr("The removal value suggested for this recording, and why"));
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The suggestion has the page's width below, with room to wrap onto a second line: its value
    // and its reason are never the part left out. It never widens the page.
    m_suggestion->setWordWrap(true);
    m_suggestion->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_suggestion->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_suggestion->setFixedHeight(2 * m_suggestion->fontMetrics().lineSpacing());
    layout->setVerticalSpacing(2);
    layout->addWidget(m_keepPicture, 0, 0);
    layout->addWidget(m_use, 0, 1);
    layout->addWidget(m_suggestion, 1, 0, 1, 2);
    layout->setColumnStretch(0, 1);
    clearSuggestion();
    connect(m_use, &QPushButton::clicked, this, [this] {
        if (!m_value.isEmpty())
            emit suggestionUsed(m_value);
    });
}

void NoiseExtras::attach(NoiseStrip *strip, QLineEdit *removalValue)
{
    connect(strip, &NoiseStrip::speechToNoiseMeasured, this, &NoiseExtras::showSuggestion);
    connect(strip, &NoiseStrip::speechToNoiseUnknown, this, &NoiseExtras::clearSuggestion);
    connect(this, &NoiseExtras::suggestionUsed, removalValue, &QLineEdit::setText);
}

QList<QWidget *> NoiseExtras::controls() const
{
    return {m_keepPicture, m_use};
}

bool NoiseExtras::keepPicture() const
{
    return m_keepPicture->isChecked();
}

void NoiseExtras::showSuggestion(double snrDb)
{
    // A recording best left alone has no value to use: the field keeps what is in it.
    const std::optional<double> value = suggestedRemovalValue(snrDb);
    m_value = value ? QString::number(*value) : QString();
    m_suggestion->setText(describeSuggestion(snrDb));
    m_suggestion->setToolTip(m_suggestion->text());
    m_use->setEnabled(value.has_value());
}

void NoiseExtras::clearSuggestion()
{
    m_value.clear();
    m_suggestion->clear();
    m_use->setEnabled(false);
}

void NoiseExtras::reset()
{
    m_keepPicture->setChecked(false);
    clearSuggestion();
}

} // namespace qor
