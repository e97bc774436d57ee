#pragma once

#include "core/toolrun.h"

#include <functional>

class QWidget;

namespace qor {

class ConsoleWindow;

// Runs a tool with its console window in front, modal, and returns once the tool has ended
// and the window is closed.
class ConsoleToolRunner
{
public:
    explicit ConsoleToolRunner(QWidget *parent) : m_parent(parent) {}

    ToolOutcome run(const CommandLine &commandLine);

    // How long a cancel waits for the tool before it insists.
    void setGracePeriod(int milliseconds) { m_gracePeriodMs = milliseconds; }
    // Called with each console window once it is set up (the progress display hooks in here).
    void setConsoleHook(std::function<void(ConsoleWindow &)> hook) { m_hook = std::move(hook); }

private:
    QWidget *m_parent;
    int m_gracePeriodMs = 3000;
    std::function<void(ConsoleWindow &)> m_hook;
};

} // namespace qor
