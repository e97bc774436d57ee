#pragma once

#include "core/media/encodingsettings.h"

#include <QGroupBox>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;

namespace qor {

// " Common options ": the encoder preset, the size and the quality every job uses, and the
// buttons to reset them and to look for a new version.
class CommonOptionsPanel : public QGroupBox
{
    Q_OBJECT
public:
    explicit CommonOptionsPanel(QWidget *parent);

    // A copy taken when a job starts: later changes do not reach a job that runs.
    EncodingSettings settings() const;
    void reset();

    QPushButton *resetButton() const { return m_resetButton; }
    QPushButton *newVersionButton() const { return m_newVersionButton; }

private:
    void showQuality();

    QComboBox *m_presetBox;
    QCheckBox *m_resizeBox;
    QComboBox *m_resolutionBox;
    QCheckBox *m_forceLibx264Box;
    QLabel *m_qualityLabel;
    QSlider *m_qualitySlider;
    QPushButton *m_resetButton;
    QPushButton *m_newVersionButton;
};

} // namespace qor
