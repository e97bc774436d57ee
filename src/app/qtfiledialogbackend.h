#pragma once

#include "core/program/filedialog.h"

class QWidget;

namespace qor {

// Opens Qt's own file dialog, set up from what the window's dialog keeps.
class QtFileDialogBackend : public FileDialogBackend
{
public:
    explicit QtFileDialogBackend(QWidget *parent) : m_parent(parent) {}
    bool execute(FileDialog &dialog) override;

private:
    QWidget *m_parent;
};

} // namespace qor
