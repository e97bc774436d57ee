#include "support/scripteddialogs.h"

#include <QFileInfo>

bool ScriptedFileDialogs::execute(qor::FileDialog &dialog)
{
    shown.append({dialog.name(), dialog.fileName, dialog.defaultExtension, dialog.nameFilters()});
    if (m_answers.isEmpty()) {
        ++unexpected;
        return false;
    }
    QStringList files = m_answers.takeFirst();
    if (files.isEmpty())
        return false;
    // As Qt's save dialog does: a name typed without an extension gets the default one.
    if (dialog.kind() == qor::FileDialog::Kind::Save && !dialog.defaultExtension.isEmpty()
        && QFileInfo(files.first()).suffix().isEmpty())
        files.first() += dialog.defaultExtension;
    dialog.files = files;
    dialog.fileName = files.first();
    return true;
}
