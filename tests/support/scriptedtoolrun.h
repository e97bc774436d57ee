#pragma once

#include "core/process/toolrun.h"

#include <QFile>
#include <QTimer>

#include <functional>
#include <memory>

// A tool run that does what the test says instead of starting a process: it prints the given
// output, may write a file, and ends as told, always on a later turn of the event loop, as a
// real process would. A cancel ends it as cancelled at once.
struct ToolScript
{
    QByteArray output;
    qor::ToolOutcome outcome;
    QString writes;           // a file to create with a few bytes, as a tool writes its output
    bool waitForCancel = false;
};

class ScriptedToolRun : public qor::ToolRun
{
public:
    ScriptedToolRun(const qor::CommandLine &command, ToolScript script)
        : ToolRun(command), m_script(std::move(script))
    {
    }

    void start() override
    {
        if (m_script.outcome.kind == qor::ToolOutcome::Kind::LaunchFailed) {
            finish(m_script.outcome);
            return;
        }
        QTimer::singleShot(0, this, [this] {
            deliver(m_script.output);
            if (!m_script.writes.isEmpty()) {
                QFile file(m_script.writes);
                if (file.open(QIODevice::WriteOnly))
                    file.write("output");
            }
            if (!m_script.waitForCancel)
                finish(m_script.outcome);
        });
    }
    void sendInput(const QByteArray &) override {}
    void cancel() override
    {
        m_cancelRequested = true;
        QTimer::singleShot(0, this, [this] { finish({qor::ToolOutcome::Kind::Cancelled, 0, 0}); });
    }

private:
    ToolScript m_script;
};

// A factory answering every command line with the script the test computes for it, and a
// record of the command lines asked for.
struct ScriptedTools
{
    std::function<ToolScript(const qor::CommandLine &)> answer;
    QList<qor::CommandLine> ran;

    qor::ToolRunFactory factory()
    {
        return [this](const qor::CommandLine &command) {
            ran.append(command);
            return std::unique_ptr<qor::ToolRun>(new ScriptedToolRun(command, answer(command)));
        };
    }
};
