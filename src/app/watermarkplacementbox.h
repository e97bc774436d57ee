#pragma once

#include "core/watermarkplacement.h"

#include <QGroupBox>

class QComboBox;
class QSpinBox;

namespace qor {

// "Placement": where the watermark goes (one of nine places), its margin from the edges, its
// size and its opacity. The defaults lay the image as it is in the top-left corner.
class WatermarkPlacementBox : public QGroupBox
{
    Q_OBJECT
public:
    explicit WatermarkPlacementBox(QWidget *parent);

    WatermarkPlacement placement() const;
    // "Reset all settings": back to the defaults.
    void reset();

signals:
    // Any of the four settings changed.
    void changed();

private:
    QComboBox *m_positionBox;
    QSpinBox *m_marginBox;
    QSpinBox *m_sizeBox;
    QSpinBox *m_opacityBox;
};

} // namespace qor
