/*
 * Shows what the last job left behind: a saved file with buttons to open it or its folder, or a
 * button for the details of a failure. Both showResult() and showFailure() begin with clear(), so
 * the parts of one never stay visible beside the other. The buttons read the stored path and texts
 * when they are clicked, and a refusal from the open function ends in a notice.
 */
#include "app/resultbar.h"

#include "app/applicationtitle.h"
#include "app/elidedlabel.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace qor {

// Reached with Tab but not focused by a click, so clicking one leaves the keyboard focus where it
// was.
static QPushButton *makeSmallButton(QWidget *parent, const QString &name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

ResultBar::ResultBar(std::function<bool(const QUrl &)> open, QWidget *parent)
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
    m_name->setAccessibleName(tr("Saved file"));
    m_name->setAccessibleDescription(tr("The name of the file the last job made"));
    m_showInFolder->setAccessibleDescription(tr("Opens the folder that holds the file the job made"));
    m_openResult->setAccessibleDescription(tr("Opens the file the job made in its usual program"));
    m_detailsButton->setAccessibleDescription(tr("Shows the tool's own words about the failure"));
    // The path is read at the click, not when connecting, so the button follows the latest result.
    connect(m_showInFolder, &QPushButton::clicked, this, [this] {
        const QString folder = QFileInfo(m_path).absolutePath();
        openOrSay(QUrl::fromLocalFile(folder), tr("No file manager could open the folder %1.").arg(folder));
    });
    connect(m_openResult, &QPushButton::clicked, this, [this] {
        openOrSay(QUrl::fromLocalFile(m_path),
             tr("No program could open %1. Open it from its folder with a program that plays it.").arg(m_path));
    });
    connect(m_detailsButton, &QPushButton::clicked, this, &ResultBar::showDetails);
    // Starts hidden, with no result to offer.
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

// Without details there is nothing for the button to show, so the bar stays hidden, and result()
// is empty after a failure either way.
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

// The sentence may stay: it is only read through the details button, which is hidden here and
// shown again only after a new sentence is set.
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

void ResultBar::openOrSay(const QUrl &address, const QString &failure)
{
    if (m_open(address))
        return;
    // open() returns at once, so the box has to outlive this call; it lives on the heap and
    // deletes itself when closed.
    auto *box = new QMessageBox(QMessageBox::Information, ApplicationTitle, failure, QMessageBox::Ok, window());
    box->setObjectName(QStringLiteral("openFailedNotice"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void ResultBar::showDetails()
{
    // The box gets its own copy of both texts, so a job that starts while it is open and clears
    // the bar does not change what it says.
    auto *box = new QMessageBox(QMessageBox::Warning, ApplicationTitle, m_sentence, QMessageBox::Ok, window());
    box->setObjectName(QStringLiteral("failureDetails"));
    box->setDetailedText(m_details);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

} // namespace qor
