#pragma once

#include <QtGlobal>

namespace qor {

// True only when the system says no process of that id runs any more: one that runs as someone
// else, or that cannot be asked about, counts as alive. A process id taken again since is taken
// for the owner, which is the safe mistake (the folder stays).
bool processHasEnded(qint64 pid);

} // namespace qor
