/*
 * Builds a column of encoder controls and turns their state into the settings a job is given. The
 * constructor gives each control its default and reset() puts the same defaults back, so one
 * written as a literal, such as a check box's state, has to change in both places. settings()
 * reads the widgets afresh on each call; no separate copy of the values is kept. The slider's
 * signal drives showQuality(), which rewrites the number beside the caption.
 */
#include "app/commonoptionspanel.h"

#include "app/pagewidgets.h"
#include "core/jobs/jobdefaults.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace qor {


// Typed text is accepted as well as the listed items, but NoInsert keeps it out of the list. Item
// positions therefore stay as given here, and reset() can rely on position 0 for the size. The
// current index counts from 0 and must lie within the items.
static QComboBox *makeEditableBox(QWidget *parent, const QString &name, const QStringList &items, int current,
                                  int width)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(items);
    box->setCurrentIndex(current);
    box->setFixedWidth(width);
    return box;
}

CommonOptionsPanel::CommonOptionsPanel(QWidget *parent) : QGroupBox(tr(" Common options "), parent)
{
    setObjectName(QStringLiteral("GroupBox1"));

    QLabel *presetLabel =
        makeLabel(this, QStringLiteral("Label7"), tr("Preset (faster or slower process?)"), TextStyle::Plain);
    // The 5 below is DefaultPreset's position counted from 0: ultrafast is 0, fast is 4,
    // DefaultPreset is 5. A preset added ahead of it shifts that number; reset() looks the
    // position up by text instead.
    m_presetBox = makeEditableBox(this, QStringLiteral("txtPreset"),
                                  {QStringLiteral("ultrafast"), QStringLiteral("superfast"), QStringLiteral("veryfast"),
                                   QStringLiteral("faster"), QStringLiteral("fast"), DefaultPreset,
                                   QStringLiteral("slow"), QStringLiteral("slower"), QStringLiteral("veryslow")},
                                  5, 176);

    m_resizeBox = makeCheckBox(this, QStringLiteral("chkResize"), tr("Resize video"), false);
    m_resolutionBox =
        makeEditableBox(this, QStringLiteral("txtResolution"),
                        {DefaultResolution, QStringLiteral("1920x1080"), QStringLiteral("720x404"),
                         QStringLiteral("640x480"), QStringLiteral("320x240"), QStringLiteral("1024x768")},
                        0, 128);

    m_forceLibx264Box = makeCheckBox(this, QStringLiteral("saveH264"), tr("Force libx264"), true);

    QLabel *qualityCaption = makeLabel(this, QStringLiteral("Label6"), tr("Quality setting:"), TextStyle::Plain);
    m_qualityLabel = new QLabel(QStringLiteral("XX"), this);
    m_qualityLabel->setObjectName(QStringLiteral("labelQualidade"));
    m_qualityLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_qualitySlider = new QSlider(Qt::Horizontal, this);
    m_qualitySlider->setObjectName(QStringLiteral("qualidade"));
    // The range comes before the value, because a slider clamps its value to the range it has at
    // that moment.
    m_qualitySlider->setRange(LowestQuality, HighestQuality);
    m_qualitySlider->setValue(DefaultQuality);
    m_qualitySlider->setFixedWidth(184);
    QLabel *best = makeLabel(this, QStringLiteral("Label8"), tr("Left: best video; higher size"), TextStyle::Plain);
    QLabel *worst = makeLabel(this, QStringLiteral("Label9"), tr("Right: worst video; smaller size"), TextStyle::Plain);

    m_resetButton = makeButton(this, QStringLiteral("Button11"), tr("Reset all settings"));
    m_newVersionButton = makeButton(this, QStringLiteral("Button24"), tr("Check new version..."));
    // At least this wide, wider for a larger font's or a longer language's words.
    m_resetButton->setMinimumWidth(168);
    m_newVersionButton->setMinimumWidth(168);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 2, 10);
    column->setSpacing(4);
    presetLabel->setBuddy(m_presetBox);
    column->addWidget(presetLabel);
    column->addWidget(m_presetBox);
    column->addSpacing(8);
    column->addWidget(m_resizeBox);
    // The size's own caption beside it, which names it for screen readers too.
    QLabel *sizeLabel = makeLabel(this, QStringLiteral("lblResolution"), tr("Size:"), TextStyle::Plain);
    sizeLabel->setWordWrap(false);
    sizeLabel->setBuddy(m_resolutionBox);
    auto *sizeRow = new QHBoxLayout;
    sizeRow->addWidget(sizeLabel);
    sizeRow->addWidget(m_resolutionBox);
    sizeRow->addStretch(1);
    column->addLayout(sizeRow);
    column->addSpacing(8);
    column->addWidget(m_forceLibx264Box);
    column->addSpacing(8);
    auto *qualityRow = new QHBoxLayout;
    qualityRow->addWidget(qualityCaption, 1);
    qualityRow->addWidget(m_qualityLabel);
    qualityRow->addSpacing(20);
    column->addLayout(qualityRow);
    column->addWidget(m_qualitySlider);
    column->addWidget(best);
    column->addWidget(worst);
    // This stretch and the equal one after the last button share the spare height, half above the
    // two buttons and half below.
    column->addStretch(1);
    column->addSpacing(12);
    column->addWidget(m_resetButton, 0, Qt::AlignLeft);
    column->addSpacing(6);
    column->addWidget(m_newVersionButton, 0, Qt::AlignLeft);
    column->addStretch(1);
    describe(m_presetBox, tr("How hard the encoder works: slower presets give smaller files"), tr("Preset"));
    describe(m_resizeBox, tr("Scales the picture to the size below"));
    describe(m_resolutionBox, tr("The size the picture is scaled to, as width x height"), tr("Video size"));
    describe(m_forceLibx264Box, tr("Encodes the picture with H.264 whatever the file's kind"));
    describe(m_qualitySlider, tr("Left: best video and larger file; right: worst video and smaller file"),
             tr("Quality setting"));
    describe(m_resetButton, tr("Puts every option on every page back to its default"));
    describe(m_newVersionButton, tr("Opens the program's web page to look for a newer version"));
    chainFocus({m_presetBox, m_resizeBox, m_resolutionBox, m_forceLibx264Box, m_qualitySlider, m_resetButton,
                m_newVersionButton});

    // The slider got its value before this connection existed, so no signal has reached the label
    // yet; the direct call replaces its initial XX.
    connect(m_qualitySlider, &QSlider::valueChanged, this, &CommonOptionsPanel::showQuality);
    showQuality();
}

// The braces pass the values by position, so their order must match what EncodingSettings expects.
// Both boxes give their text as typed, without a check here, and the size is passed on even when
// resizing is off. The quality goes as decimal text.
EncodingSettings CommonOptionsPanel::settings() const
{
    return {m_forceLibx264Box->isChecked(), m_presetBox->currentText(), m_resizeBox->isChecked(),
            m_resolutionBox->currentText(), QString::number(m_qualitySlider->value())};
}

void CommonOptionsPanel::reset()
{
    // An editable box can show typed text that differs from its current item, so index and text
    // are both set.
    m_presetBox->setCurrentIndex(m_presetBox->findText(DefaultPreset));
    m_presetBox->setEditText(DefaultPreset);
    m_forceLibx264Box->setChecked(true);
    // A changed value updates the label through valueChanged; an unchanged one sends no signal,
    // and the label is already right.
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
