#pragma once

#include <QtGlobal>

namespace consolebench {

// --emit SHAPE BYTES: the stand-in tool of the longline workload (see longlinebench.cpp).
int emitText(const char *shapeArgument, const char *bytesArgument);

// The long-line workload: one line against lines, then Cancel while each prints without end.
void runLongLine(int rounds, qint64 bytes);

} // namespace consolebench
