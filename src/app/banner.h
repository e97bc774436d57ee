#pragma once

#include <QImage>

namespace qor {

// The 984 x 90 banner across the top of the window, drawn by the program itself.
QImage drawBanner();

} // namespace qor
