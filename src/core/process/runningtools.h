#pragma once

#include "core/process/toolexit.h"
#include "core/process/toolrun.h"

#include <QObject>

#include <memory>
#include <vector>

namespace qor {

// The tools that runs made through one factory have started and that have not exited yet, so
// that their owner (a job) can say it has ended only once they have. A tool stuck in the kernel
// counts as exited once it is named (stuck()).
class RunningTools : public QObject
{
    Q_OBJECT
public:
    // The factory that makes its runs with made and follows each run's tool.
    ToolRunFactory following(ToolRunFactory made);
    bool anyRunning() const { return !m_running.empty(); }

signals:
    // One of them has exited, or been named as stuck.
    void exited();
    void stuck(const QString &message);

private:
    void follow(const std::shared_ptr<ToolExit> &exit);
    void forgetExited();

    std::vector<std::shared_ptr<ToolExit>> m_running;
};

} // namespace qor
