#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

namespace qor {

// The one line in which a job says what it is doing. A step's message carries the hint
// that tells the user how to cancel; a completion message is wiped a while later by the
// clear timer; a failure or a cancel stays until the next job writes.
class StatusLine : public QObject
{
    Q_OBJECT
public:
    // Added to every step's message; translated when shown, after the translator is installed.
    static QString hint();
    static constexpr int ClearDelayMs = 7000;

    explicit StatusLine(QObject *parent = nullptr);

    // Written once at start-up, directly: no hint, and the timer stays off.
    void setInitialText(const QString &text);
    // done = false: a step is about to run. done = true: a completion message.
    void showStatus(const QString &message, bool done);
    // How a job ended when it did not end well; kept until the next showStatus().
    void showOutcome(const QString &text);

    QString text() const { return m_text; }
    QTimer *clearTimer() { return &m_timerLimpaStatus; }

signals:
    void textChanged(const QString &text);

public slots:
    void timerLimpaStatusTimer();

private:
    void setText(const QString &text);

    QString m_text;
    QTimer m_timerLimpaStatus;
};

} // namespace qor
