#pragma once

class QProcess;

namespace qor {

// Ties a tool's process to the program's life: on Windows it joins a job object that ends every
// tool in it once the program has ended, even when the program was killed. Elsewhere the tools
// are ended by the program itself (cancel, close, the shutdown signals), and this does nothing.
// Call it before the process is started.
void endWithProgram(QProcess &process);

} // namespace qor
