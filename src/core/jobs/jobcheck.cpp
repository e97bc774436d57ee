/*
 * Runs the refusal and then a look for the destination as one background call, and turns its
 * answer or its time-out into answered(). The two threads share only a CheckAnswer that both sides
 * hold, so work that was given up still writes to live memory.
 */
#include "core/jobs/jobcheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace qor {

namespace {

// Written on the check's thread, read once it has answered.
struct CheckAnswer
{
    QString refusal;
    bool destinationExists = false;
};

} // namespace

QString noAnswerMessage(const QString &file, int timeoutMs)
{
    // Dividing by 1000.0 keeps fractions: 2500 ms reads as 2.5 s.
    return QCoreApplication::translate("qor::Job",
                                       "%1 gave no answer within %2 s: the disk or network share it lies on does "
                                       "not respond. Check that it is still there, then try again.")
        .arg(QLatin1Char('"') + QDir::toNativeSeparators(file) + QLatin1Char('"'))
        .arg(timeoutMs / 1000.0);
}

JobCheck::JobCheck(QObject *parent) : QObject(parent)
{
    connect(&m_call, &BackgroundCall::timedOut, this, [this](const QString &askedFile) {
        emit answered(noAnswerMessage(askedFile.isEmpty() ? m_destination : askedFile, m_timeoutMs), false);
    });
}

void JobCheck::start(std::function<QString()> refusal, const QString &destination, int timeoutMs)
{
    if (m_call.isRunning())
        return;
    m_destination = destination;
    m_timeoutMs = timeoutMs;
    auto answer = std::make_shared<CheckAnswer>();
    // Drops the previous start's connection, which would emit its old answer again; the time-out
    // connection stays.
    disconnect(&m_call, &BackgroundCall::answered, this, nullptr);
    connect(&m_call, &BackgroundCall::answered, this,
            [this, answer] { emit answered(answer->refusal, answer->destinationExists); });
    m_call.start([answer, refusal = std::move(refusal), destination] {
        answer->refusal = refusal();
        // After a refusal, destinationExists stays false even if the file is there.
        if (answer->refusal.isEmpty() && !destination.isEmpty()) {
            // Noted before the look that may stall, so a time-out can name this file.
            BackgroundCall::noteAskedFile(destination);
            answer->destinationExists = QFileInfo::exists(destination);
        }
    }, timeoutMs);
}

} // namespace qor
