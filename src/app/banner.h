#pragma once

#include <QColor>
#include <QImage>

class QLabel;
class QWidget;

namespace qor {

// The 984 x 90 banner across the top of the window, drawn by the program itself.
QImage drawBanner();
// The colour of the banner's right edge, which a window wider than the picture goes on in.
QColor bannerEdgeColour();
// The banner as the window shows it, height pixels high across the window's width.
QLabel *makeBannerLabel(QWidget *parent, int height);

} // namespace qor
