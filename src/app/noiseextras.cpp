#include "app/noiseextras.h"

#include "app/elidedlabel.h"
#include "app/noisestrip.h"
#include "core/noise/removalsuggestion.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qor {

NoiseExtras::NoiseExtras(QWidget *parent)
    : QWidget(parent), m_cleaner(new QComboBox(this)),
      m_keepPicture(new QCheckBox(tr("Keep the original picture (no re-encoding)"), this)),
      m_suggestion(new ElidedLabel(this)), m_use(new QPushButton(tr("Use it"), this))
{
    setObjectName(QStringLiteral("noiseExtras"));
    m_keepPicture->setObjectName(QStringLiteral("chkKeepPicture"));
    m_suggestion->setObjectName(QStringLiteral("lblSuggestedValue"));
    m_use->setObjectName(QStringLiteral("btUseSuggestion"));
    m_cleaner->setObjectName(QStringLiteral("cmbCleaner"));
    for (Cleaner cleaner : cleanerChoices())
        m_cleaner->addItem(cleanerName(cleaner), cleanerKey(cleaner));
    auto *cleanerLabel = new QLabel(tr("Cleaner:"), this);
    cleanerLabel->setObjectName(QStringLiteral("lblCleaner"));
    cleanerLabel->setBuddy(m_cleaner);
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(cleanerLabel, 0, 0);
    layout->addWidget(m_cleaner, 0, 1);
    layout->addWidget(m_keepPicture, 0, 2);
    layout->addWidget(m_suggestion, 0, 3);
    layout->addWidget(m_use, 0, 4);
    layout->setColumnStretch(3, 1);
    clearSuggestion();
    connect(m_use, &QPushButton::clicked, this, [this] {
        if (m_value.isEmpty() || !m_shown || !m_shown->cleans())
            return;
        setCleaner(*m_shown->cleaner);
        emit suggestionUsed(m_value);
    });
}

void NoiseExtras::attach(NoiseStrip *strip, QLineEdit *removalValue)
{
    connect(strip, &NoiseStrip::cleaningSuggested, this,
            qOverload<const CleaningSuggestion &>(&NoiseExtras::showSuggestion));
    connect(strip, &NoiseStrip::speechToNoiseUnknown, this, &NoiseExtras::clearSuggestion);
    connect(this, &NoiseExtras::suggestionUsed, removalValue, &QLineEdit::setText);
}

bool NoiseExtras::keepPicture() const
{
    return m_keepPicture->isChecked();
}

Cleaner NoiseExtras::cleaner() const
{
    return cleanerFromKey(m_cleaner->currentData().toString()).value_or(Cleaner::NoiseProfile);
}

void NoiseExtras::setCleaner(Cleaner cleaner)
{
    m_cleaner->setCurrentIndex(m_cleaner->findData(cleanerKey(cleaner)));
}

void NoiseExtras::showSuggestion(const CleaningSuggestion &suggestion)
{
    // A recording best left alone has nothing to use: the fields keep what is in them.
    m_shown = suggestion;
    m_value = suggestion.cleans() ? QString::number(suggestion.value) : QString();
    m_suggestion->setText(describeSuggestion(suggestion));
    m_use->setEnabled(suggestion.cleans());
}

void NoiseExtras::showSuggestion(double snrDb)
{
    showSuggestion(suggestCleaning(snrDb));
}

void NoiseExtras::clearSuggestion()
{
    m_shown.reset();
    m_value.clear();
    m_suggestion->clear();
    m_use->setEnabled(false);
}

void NoiseExtras::reset()
{
    setCleaner(Cleaner::NoiseProfile);
    m_keepPicture->setChecked(false);
    clearSuggestion();
}

} // namespace qor
