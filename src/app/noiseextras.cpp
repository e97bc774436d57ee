/*
 * Builds the row of noise options and carries a suggested cleaning from the waveform strip into
 * the fields. attach() connects the strip's measurements to showSuggestion() and
 * clearSuggestion(), which keep m_shown, m_value, the label and the button in step. A click on the
 * button sets the cleaner box and emits suggestionUsed(), which attach() connects to the removal
 * value field. Until that click a suggestion changes no choice of the user's.
 */
#include "app/noiseextras.h"

#include "app/elidedlabel.h"
#include "app/noisestrip.h"
#include "app/pagewidgets.h"
#include "app/wrappinglabel.h"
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
      m_suggestion(new WrappingLabel(QString(), this)), m_use(new QPushButton(tr("Use it"), this))
{
    setObjectName(QStringLiteral("noiseExtras"));
    m_keepPicture->setObjectName(QStringLiteral("chkKeepPicture"));
    m_suggestion->setObjectName(QStringLiteral("lblSuggestedValue"));
    m_use->setObjectName(QStringLiteral("btUseSuggestion"));
    m_cleaner->setObjectName(QStringLiteral("cmbCleaner"));
    // The key stored with an entry is what cleaner() and setCleaner() work with, so neither
    // depends on the caption shown or on the order of the entries.
    for (Cleaner cleaner : cleanerChoices())
        m_cleaner->addItem(cleanerName(cleaner), cleanerKey(cleaner));
    auto *cleanerLabel = new QLabel(tr("Cleaner:"), this);
    cleanerLabel->setObjectName(QStringLiteral("lblCleaner"));
    cleanerLabel->setBuddy(m_cleaner);
    describe(m_cleaner,
             tr("What takes the noise out: sox's noise profile, ffmpeg's spectral cleaner, or the one suggested "
                "for this recording"),
             tr("Cleaner"));
    m_keepPicture->setAccessibleDescription(tr("Copies the video's picture as it is instead of encoding it again"));
    m_use->setAccessibleDescription(tr("Puts the suggested cleaner and removal value into their fields"));
    m_suggestion->setAccessibleName(tr("Suggested removal value"));
    m_suggestion->setAccessibleDescription(tr("The removal value suggested for this recording, and why"));
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The suggestion has the page's width below, with room to wrap onto a second line: its value
    // and its reason are never the part left out. It never widens the page.
    m_suggestion->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_suggestion->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // Two lines are reserved even while the label is empty, so the page does not shift when a
    // suggestion comes or goes.
    m_suggestion->setFixedHeight(2 * m_suggestion->fontMetrics().lineSpacing());
    layout->setVerticalSpacing(2);
    layout->addWidget(cleanerLabel, 0, 0);
    layout->addWidget(m_cleaner, 0, 1);
    layout->addWidget(m_keepPicture, 0, 2);
    layout->addWidget(m_use, 0, 3);
    layout->addWidget(m_suggestion, 1, 0, 1, 4);
    layout->setColumnStretch(2, 1);
    clearSuggestion();
    connect(m_use, &QPushButton::clicked, this, [this] {
        if (m_value.isEmpty() || !m_shown || !m_shown->cleans())
            return;
        // cleans() was checked above because the cleaner is dereferenced here. The box is set
        // before the signal goes out, so a receiver that reads cleaner() gets the suggested one.
        setCleaner(*m_shown->cleaner);
        emit suggestionUsed(m_value);
    });
}

void NoiseExtras::attach(NoiseStrip *strip, QLineEdit *removalValue)
{
    // showSuggestion() has two overloads, so the connection has to name the one it means.
    connect(strip, &NoiseStrip::cleaningSuggested, this,
            qOverload<const CleaningSuggestion &>(&NoiseExtras::showSuggestion));
    connect(strip, &NoiseStrip::speechToNoiseUnknown, this, &NoiseExtras::clearSuggestion);
    connect(this, &NoiseExtras::suggestionUsed, removalValue, &QLineEdit::setText);
}

QList<QWidget *> NoiseExtras::controls() const
{
    return {m_cleaner, m_keepPicture, m_use};
}

bool NoiseExtras::keepPicture() const
{
    return m_keepPicture->isChecked();
}

Cleaner NoiseExtras::cleaner() const
{
    // A key that cleanerFromKey() does not know falls back to the noise profile, the same choice
    // reset() makes.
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
    // QString::number() ignores the locale, so a fraction is written with a decimal point. An
    // empty m_value means there is nothing to put into the field.
    m_value = suggestion.cleans() ? QString::number(suggestion.value) : QString();
    m_suggestion->setText(describeSuggestion(suggestion));
    m_suggestion->setToolTip(m_suggestion->text());
    m_use->setEnabled(suggestion.cleans());
}

void NoiseExtras::showSuggestion(double snrDb)
{
    showSuggestion(suggestCleaning(snrDb));
}

void NoiseExtras::clearSuggestion()
{
    // Both members go together: suggestion() must not return a recording's suggestion that the
    // label no longer shows.
    m_shown.reset();
    m_value.clear();
    m_suggestion->clear();
    m_use->setEnabled(false);
}

void NoiseExtras::reset()
{
    setCleaner(Cleaner::NoiseProfile);
    m_keepPicture->setChecked(false);
    // The strip is not told of the reset, so a suggestion comes back with its next
    // cleaningSuggested signal.
    clearSuggestion();
}

} // namespace qor
