#pragma once

class QProcess;

namespace qor {

// Takes the processes that nobody waits for any more (a cancelled preview, a job destroyed while
// its tool ran): each is killed and deleted once it has ended, through the event loop, so the
// window's thread never waits. What is still left when the program ends is killed, waited for a
// moment and deleted then, so that no process object outlives the program unseen (LeakSanitizer
// would count every one).
class ProcessReaper
{
public:
    // Owns process from now on; one that has ended already is deleted soon.
    static void reap(QProcess *process);
};

} // namespace qor
