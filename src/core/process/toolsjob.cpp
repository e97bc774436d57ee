/*
 * Outside Windows, tying a tool to the program does nothing.
 */
#include "core/process/toolsjob.h"

#ifndef Q_OS_WIN
namespace qor {

void endWithProgram(QProcess &)
{
}

} // namespace qor
#endif
