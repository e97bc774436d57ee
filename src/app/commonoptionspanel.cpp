#include "app/commonoptionspanel.h"

#include "app/pagewidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

namespace qor {

static const QString DefaultPreset = QStringLiteral("medium");
static const QString DefaultResolution = QStringLiteral("1280x720");
static constexpr int DefaultQuality = 23;

static QComboBox *makeEditableBox(QWidget *parent, const QString &name, const QStringList &items, int current,
                                  const QRect &geometry)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(items);
    box->setCurrentIndex(current);
    box->setGeometry(geometry);
    return box;
}

CommonOptionsPanel::CommonOptionsPanel(QWidget *parent) : QGroupBox(QStringLiteral(" Common options "), parent)
{
    setObjectName(QStringLiteral("GroupBox1"));
    constexpr int Left = 10;
    constexpr int TextWidth = 206;

    makeLabel(this, QStringLiteral("Label7"), QStringLiteral("Preset (faster or slower process?)"), TextStyle::Plain,
              Left, 26, TextWidth);
    m_presetBox = makeEditableBox(this, QStringLiteral("txtPreset"),
                                  {QStringLiteral("ultrafast"), QStringLiteral("superfast"), QStringLiteral("veryfast"),
                                   QStringLiteral("faster"), QStringLiteral("fast"), DefaultPreset,
                                   QStringLiteral("slow"), QStringLiteral("slower"), QStringLiteral("veryslow")},
                                  5, {Left, 46, 176, 27});

    m_resizeBox = makeCheckBox(this, QStringLiteral("chkResize"), QStringLiteral("Resize video"), Left, 86, false);
    m_resolutionBox = makeEditableBox(this, QStringLiteral("txtResolution"),
                                      {DefaultResolution, QStringLiteral("1920x1080"), QStringLiteral("720x404"),
                                       QStringLiteral("640x480"), QStringLiteral("320x240"), QStringLiteral("1024x768")},
                                      0, {Left, 112, 128, 27});

    m_forceLibx264Box = makeCheckBox(this, QStringLiteral("saveH264"), QStringLiteral("Force libx264"), Left, 150, true);

    makeLabel(this, QStringLiteral("Label6"), QStringLiteral("Quality setting:"), TextStyle::Plain, Left, 184, 150);
    m_qualityLabel = new QLabel(QStringLiteral("XX"), this);
    m_qualityLabel->setObjectName(QStringLiteral("labelQualidade"));
    m_qualityLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_qualityLabel->setGeometry(160, 184, 34, 20);
    m_qualitySlider = new QSlider(Qt::Horizontal, this);
    m_qualitySlider->setObjectName(QStringLiteral("qualidade"));
    m_qualitySlider->setRange(0, 51);
    m_qualitySlider->setValue(DefaultQuality);
    m_qualitySlider->setGeometry(Left, 208, 184, 24);
    makeLabel(this, QStringLiteral("Label8"), QStringLiteral("Left: best video; higher size"), TextStyle::Plain, Left,
              236, TextWidth);
    makeLabel(this, QStringLiteral("Label9"), QStringLiteral("Right: worst video; smaller size"), TextStyle::Plain,
              Left, 256, TextWidth);

    m_resetButton = makeButton(this, QStringLiteral("Button11"), QStringLiteral("Reset all settings"),
                               {Left, 300, 168, 25});
    m_newVersionButton = makeButton(this, QStringLiteral("Button24"), QStringLiteral("Check new version..."),
                                    {Left, 336, 168, 25});
    chainFocus({m_resolutionBox, m_resizeBox, m_presetBox, m_forceLibx264Box, m_qualitySlider, m_resetButton,
                m_newVersionButton});

    connect(m_qualitySlider, &QSlider::valueChanged, this, &CommonOptionsPanel::showQuality);
    showQuality();
}

EncodingSettings CommonOptionsPanel::settings() const
{
    return {m_forceLibx264Box->isChecked(), m_presetBox->currentText(), m_resizeBox->isChecked(),
            m_resolutionBox->currentText(), QString::number(m_qualitySlider->value())};
}

void CommonOptionsPanel::reset()
{
    m_presetBox->setCurrentIndex(m_presetBox->findText(DefaultPreset));
    m_presetBox->setEditText(DefaultPreset);
    m_forceLibx264Box->setChecked(true);
    m_qualitySlider->setValue(DefaultQuality);
    m_resizeBox->setChecked(false);
    m_resolutionBox->setCurrentIndex(0);
    m_resolutionBox->setEditText(DefaultResolution);
}

void CommonOptionsPanel::showQuality()
{
    m_qualityLabel->setText(QString::number(m_qualitySlider->value()));
}

} // namespace qor
