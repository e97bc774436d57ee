#pragma once

#include <functional>

class QWidget;

namespace qor {

// Runs work once the window has painted its first frame, in the event loop: start-up work the
// first sight of the window does not need (the window icon's theme lookup) waits until then.
void runAfterFirstFrame(QWidget &window, std::function<void()> work);

} // namespace qor
