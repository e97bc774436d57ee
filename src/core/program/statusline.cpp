/*
 * Keeps one status text and announces each write through textChanged(), with setText() as the
 * single way in. showStatus() and showOutcome() stop the clear timer first, so a countdown begun
 * by an earlier completion cannot wipe the newer text.
 */
#include "core/program/statusline.h"

namespace qor {

QString StatusLine::hint()
{
    return tr(" Please DO NOT CLOSE this window! Press Q in the black screen to cancel.");
}

StatusLine::StatusLine(QObject *parent) : QObject(parent)
{
    m_timerLimpaStatus.setObjectName(QStringLiteral("timerLimpaStatus"));
    m_timerLimpaStatus.setInterval(ClearDelayMs);
    connect(&m_timerLimpaStatus, &QTimer::timeout, this, &StatusLine::timerLimpaStatusTimer);
}

void StatusLine::setInitialText(const QString &text)
{
    setText(text);
}

void StatusLine::showStatus(const QString &message, bool done)
{
    m_timerLimpaStatus.stop();
    setText(message);
    // A step emits twice: the bare message above, then the same text with the hint.
    if (done)
        m_timerLimpaStatus.start();
    else
        setText(m_text + hint());
}

void StatusLine::showOutcome(const QString &text)
{
    m_timerLimpaStatus.stop();
    setText(text);
}

void StatusLine::timerLimpaStatusTimer()
{
    setText(QString());
    m_timerLimpaStatus.stop();
}

void StatusLine::setText(const QString &text)
{
    m_text = text;
    emit textChanged(m_text);
}

} // namespace qor
