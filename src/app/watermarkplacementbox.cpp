/*
 * Builds the form for placing a watermark and turns its widgets into a WatermarkPlacement and
 * back. The widgets themselves hold the state: placement() reads them afresh on each call, and
 * reset() writes a default-constructed WatermarkPlacement into them. Edits by the user and changes
 * made by reset() both come out as changed(), which carries no values, so a listener calls
 * placement() to get them.
 */
#include "app/watermarkplacementbox.h"

#include "core/jobs/jobdefaults.h"

#include <QComboBox>
#include <QFormLayout>
#include <QSpinBox>

namespace qor {

// The range is set before the value because QSpinBox clamps a value to the range in force, which
// is 0 to 99 on a new box. An opacity of 100 set first would end up as 99.
static QSpinBox *makePercentBox(QWidget *parent, const QString &name, int minimum, int maximum, int value,
                                const QString &suffix, const QString &tip)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(minimum, maximum);
    box->setValue(value);
    box->setSuffix(suffix);
    box->setToolTip(tip);
    box->setAccelerated(true);
    return box;
}

WatermarkPlacementBox::WatermarkPlacementBox(QWidget *parent) : QGroupBox(tr("Placement"), parent)
{
    setObjectName(QStringLiteral("watPlacement"));
    const WatermarkPlacement defaults;

    m_positionBox = new QComboBox(this);
    m_positionBox->setObjectName(QStringLiteral("watPosition"));
    // Items are added in enum order, so an item's index equals its Position value. placement() and
    // reset() cast between the two and depend on that order; sorting the list or putting another
    // entry first would select the wrong place.
    for (int i = 0; i < WatermarkPlacement::PositionCount; ++i)
        m_positionBox->addItem(positionName(WatermarkPlacement::Position(i)));
    m_positionBox->setCurrentIndex(int(defaults.position));
    m_positionBox->setToolTip(tr("Where the image goes: a corner, the middle of an edge or the centre."));
    m_positionBox->setAccessibleName(tr("Position"));

    m_marginBox =
        makePercentBox(this, QStringLiteral("watMargin"), 0, HighestMarginPercent, int(defaults.marginPercent), tr(" % of height"),
                       tr("Space between the image and the edges it sits against, in per cent "
                          "of the video's height, so it looks the same at any size."));
    // 0 is the image's own size; any other value is a width in per cent of the video's width.
    m_sizeBox = makePercentBox(this, QStringLiteral("watSize"), 0, HighestWidthPercent, int(defaults.widthPercent), tr(" % of width"),
                               tr("\"As the image is\" lays it at its own size; a per cent makes it that "
                                  "part of the video's width, its shape kept."));
    // QSpinBox shows this text in place of the number at its minimum, so it stands for 0 only
    // while the range starts there.
    m_sizeBox->setSpecialValueText(tr("As the image is"));
    m_opacityBox = makePercentBox(this, QStringLiteral("watOpacity"), LowestOpacityPercent, 100, int(defaults.opacityPercent), tr(" %"),
                                  tr("100 % lays the image as it is; lower values let the video show "
                                     "through it."));

    auto *form = new QFormLayout(this);
    form->setContentsMargins(8, 6, 8, 6);
    form->setVerticalSpacing(4);
    form->addRow(tr("Position:"), m_positionBox);
    form->addRow(tr("Margin:"), m_marginBox);
    form->addRow(tr("Size:"), m_sizeBox);
    form->addRow(tr("Opacity:"), m_opacityBox);

    connect(m_positionBox, &QComboBox::currentIndexChanged, this, &WatermarkPlacementBox::changed);
    for (QSpinBox *box : {m_marginBox, m_sizeBox, m_opacityBox})
        connect(box, &QSpinBox::valueChanged, this, &WatermarkPlacementBox::changed);
}

WatermarkPlacement WatermarkPlacementBox::placement() const
{
    WatermarkPlacement placement;
    placement.position = WatermarkPlacement::Position(m_positionBox->currentIndex());
    placement.marginPercent = m_marginBox->value();
    placement.widthPercent = m_sizeBox->value();
    placement.opacityPercent = m_opacityBox->value();
    return placement;
}

// Each setter that alters a value emits changed() at once, so one reset can send up to four
// signals, or none if the defaults are already set. A listener that calls placement() during the
// earlier ones sees new values mixed with old.
void WatermarkPlacementBox::reset()
{
    const WatermarkPlacement defaults;
    m_positionBox->setCurrentIndex(int(defaults.position));
    m_marginBox->setValue(int(defaults.marginPercent));
    m_sizeBox->setValue(int(defaults.widthPercent));
    m_opacityBox->setValue(int(defaults.opacityPercent));
}

} // namespace qor
