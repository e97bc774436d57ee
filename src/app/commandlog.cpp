/*
 * Gathers command lines in a hidden, read-only text view and copies its whole text to the
 * clipboard on request.
 */
#include "app/commandlog.h"

#include "app/pagewidgets.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>

namespace qor {

CommandLog::CommandLog(QWidget *page) : QObject(page)
{
    m_copyButton = makeButton(page, QStringLiteral("Button4"), tr("Copy to clipboard"));
    m_copyButton->hide();
    // The page owns the view as its parent widget, so nothing here deletes it.
    m_view = new QPlainTextEdit(page);
    m_view->setObjectName(QStringLiteral("Memo1"));
    m_view->setReadOnly(true);
    m_view->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_view->hide();
    connect(m_copyButton, &QPushButton::clicked, this, &CommandLog::copyToClipboard);
}

void CommandLog::append(const QString &commandLine)
{
    m_view->appendPlainText(commandLine);
}

void CommandLog::clear()
{
    m_view->clear();
}

void CommandLog::copyToClipboard() const
{
    const QString log = m_view->toPlainText();
    // With an empty log the clipboard keeps what it already held.
    if (!log.isEmpty())
        QApplication::clipboard()->setText(log);
}

} // namespace qor
