#include "app/resultbar.h"

#include "app/applicationtitle.h"
#include "app/elidedlabel.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace qor {

static QPushButton *makeSmallButton(QWidget *parent, const QString &name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

ResultBar::ResultBar(std::function<void(const QUrl &)> open, QWidget *parent)
    : QWidget(parent), m_open(std::move(open)), m_name(new ElidedLabel(this)),
      m_showInFolder(makeSmallButton(this, QStringLiteral("btShowInFolder"), tr("Show in folder"))),
      m_openResult(makeSmallButton(this, QStringLiteral("btOpenResult"), tr("Open"))),
      m_detailsButton(makeSmallButton(this, QStringLiteral("btFailureDetails"), tr("Details...")))
{
    setObjectName(QStringLiteral("resultBar"));
    m_name->setObjectName(QStringLiteral("resultName"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(m_name, 1);
    row->addWidget(m_showInFolder);
    row->addWidget(m_openResult);
    row->addWidget(m_detailsButton);
    connect(m_showInFolder, &QPushButton::clicked, this,
            [this] { m_open(QUrl::fromLocalFile(QFileInfo(m_path).absolutePath())); });
    connect(m_openResult, &QPushButton::clicked, this, [this] { m_open(QUrl::fromLocalFile(m_path)); });
    connect(m_detailsButton, &QPushButton::clicked, this, &ResultBar::showDetails);
    clear();
}

void ResultBar::showResult(const QString &path)
{
    clear();
    m_path = path;
    m_name->setText(tr("Saved: %1").arg(QFileInfo(path).fileName()));
    m_name->setToolTip(path);
    m_name->show();
    m_showInFolder->show();
    m_openResult->show();
    show();
}

void ResultBar::showFailure(const QString &sentence, const QString &details)
{
    clear();
    if (details.isEmpty())
        return;
    m_sentence = sentence;
    m_details = details;
    m_detailsButton->show();
    show();
}

void ResultBar::clear()
{
    m_path.clear();
    m_details.clear();
    m_name->setText(QString());
    for (QWidget *part : {static_cast<QWidget *>(m_name), static_cast<QWidget *>(m_showInFolder),
                          static_cast<QWidget *>(m_openResult), static_cast<QWidget *>(m_detailsButton)})
        part->hide();
    hide();
}

void ResultBar::showDetails()
{
    auto *box = new QMessageBox(QMessageBox::Warning, ApplicationTitle, m_sentence, QMessageBox::Ok, window());
    box->setObjectName(QStringLiteral("failureDetails"));
    box->setDetailedText(m_details);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

} // namespace qor
