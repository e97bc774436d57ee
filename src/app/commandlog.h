#pragma once

#include <QWidget>

class QPlainTextEdit;
class QPushButton;

namespace qor {

// The log of the command lines the jobs ran, one line each, exactly as they ran, and a button
// that copies it to the clipboard. Both are hidden: the log is kept for support.
class CommandLog : public QObject
{
    Q_OBJECT
public:
    // Makes the log and its button on the page; the page lays them out.
    explicit CommandLog(QWidget *page);

    void append(const QString &commandLine);
    void clear();
    void copyToClipboard() const;

    QPlainTextEdit *view() const { return m_view; }
    QPushButton *copyButton() const { return m_copyButton; }

private:
    QPlainTextEdit *m_view;
    QPushButton *m_copyButton;
};

} // namespace qor
