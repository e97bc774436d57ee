#pragma once

#include <functional>

class QMenu;
class QWidget;

namespace qor {

// The window's context menu: "Enable experimental features" (a notice, for now) and the work folder.
QMenu *makeWindowMenu(QWidget &window, std::function<void()> openWorkFolder);

} // namespace qor
