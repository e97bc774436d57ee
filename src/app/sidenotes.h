#pragma once

#include <QList>

class QLabel;
class QWidget;

namespace qor {

// The notes below the common options, top to bottom: the other language's note, the credit line
// and the campaign's.
QList<QLabel *> makeSideNotes(QWidget *parent);

} // namespace qor
