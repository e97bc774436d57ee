#pragma once

#include <QStringList>

class QWidget;

// What is wrong with a window's layout as a person would see it: a visible control that lies
// outside its parent (and so is cut, or off the window), two visible sibling controls that
// overlap, a text cut short in its label or button. Each problem is one line naming the
// controls by their object names; none means the layout is sound. Run it at every size and
// in every language the window is shown in.
QStringList layoutProblems(QWidget *window);
