#pragma once

#include <QStringList>

class QWidget;
struct TestWindow;

// What is wrong with a window's layout as a person would see it: a visible control that lies
// outside its parent (and so is cut, or off the window), two visible sibling controls that
// overlap, a text cut short in its label or button. Each problem is one line naming the
// controls by their object names; none means the layout is sound. Run it at every size and
// in every language the window is shown in.
QStringList layoutProblems(QWidget *window);

// The texts that carry a value but are not shown whole: a label shortened with its middle left
// out, a wrapping text without the room for its lines. At the size the window opens with, none.
QStringList shortenedTexts(QWidget *window);

// Shows every page of the test window in turn and fails the test, naming the page and the
// window's size, at the first one whose layout has a problem.
void checkEveryPage(TestWindow &w, const char *where);

// Brings the test window down to its minimum size and checks every page there.
void checkEveryPageAtMinimumSize(TestWindow &w);
