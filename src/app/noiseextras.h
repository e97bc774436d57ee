#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qor {

class NoiseStrip;

// The noise page's own choices beyond the stretch: keep the original picture, and the removal
// value suggested for the recording with a button that puts it in the field. The suggestion
// never changes the field by itself: a value the user typed stays until "Use it".
class NoiseExtras : public QWidget
{
    Q_OBJECT
public:
    explicit NoiseExtras(QWidget *parent = nullptr);

    // Hears the strip's measurements and writes the suggestion into the removal value field.
    void attach(NoiseStrip *strip, QLineEdit *removalValue);

    bool keepPicture() const;
    // Its controls in the order Tab visits them.
    QList<QWidget *> controls() const;
    // Shows the suggestion for a recording whose voice stands snrDb above its noise; "Use it" only
    // when there is a value to use (a clean recording's suggestion is to leave it as it is).
    void showSuggestion(double snrDb);
    void clearSuggestion();
    // "Reset all settings": the box cleared, no suggestion.
    void reset();

    QCheckBox *keepPictureBox() const { return m_keepPicture; }
    QLabel *suggestionLabel() const { return m_suggestion; }
    QPushButton *useButton() const { return m_use; }

signals:
    void suggestionUsed(const QString &value);

private:
    QCheckBox *m_keepPicture;
    QLabel *m_suggestion;
    QPushButton *m_use;
    QString m_value;
};

} // namespace qor
