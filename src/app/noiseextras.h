#pragma once

#include "core/noise/removalsuggestion.h"

#include <QWidget>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qor {

class NoiseStrip;

// The noise page's own choices beyond the stretch: the cleaner, keep the original picture, and
// the cleaner and removal value suggested for the recording with a button that puts both in
// their fields. The suggestion never changes them by itself: what the user chose stays until
// "Use it".
class NoiseExtras : public QWidget
{
    Q_OBJECT
public:
    explicit NoiseExtras(QWidget *parent = nullptr);

    // Hears the strip's measurements and writes the suggestion into the removal value field.
    void attach(NoiseStrip *strip, QLineEdit *removalValue);

    bool keepPicture() const;
    Cleaner cleaner() const;
    void setCleaner(Cleaner cleaner);
    // Its controls in the order Tab visits them.
    QList<QWidget *> controls() const;
    // The suggestion shown, if any: Automatic follows it.
    std::optional<CleaningSuggestion> suggestion() const { return m_shown; }
    // Shows the suggestion for a recording; "Use it" only when there is a cleaner to use (a clean
    // recording's suggestion is to leave it as it is).
    void showSuggestion(const CleaningSuggestion &suggestion);
    // The same for a steady noise under a voice snrDb above it.
    void showSuggestion(double snrDb);
    void clearSuggestion();
    // "Reset all settings": the box cleared, no suggestion.
    void reset();

    QCheckBox *keepPictureBox() const { return m_keepPicture; }
    QComboBox *cleanerBox() const { return m_cleaner; }
    QLabel *suggestionLabel() const { return m_suggestion; }
    QPushButton *useButton() const { return m_use; }

signals:
    void suggestionUsed(const QString &value);

private:
    QComboBox *m_cleaner;
    QCheckBox *m_keepPicture;
    QLabel *m_suggestion;
    QPushButton *m_use;
    QString m_value;
    std::optional<CleaningSuggestion> m_shown;
};

} // namespace qor
