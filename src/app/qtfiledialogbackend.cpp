#include "app/qtfiledialogbackend.h"

#include <QFileDialog>

namespace qor {

bool QtFileDialogBackend::execute(FileDialog &dialog)
{
    QFileDialog window(m_parent);
    switch (dialog.kind()) {
    case FileDialog::Kind::Open:
        window.setFileMode(QFileDialog::ExistingFile);
        break;
    case FileDialog::Kind::OpenMultiple:
        window.setFileMode(QFileDialog::ExistingFiles);
        break;
    case FileDialog::Kind::Save:
        window.setFileMode(QFileDialog::AnyFile);
        window.setAcceptMode(QFileDialog::AcceptSave); // asks before replacing a file
        break;
    }
    window.setViewMode(QFileDialog::Detail);
    const QStringList filters = dialog.nameFilters();
    if (!filters.isEmpty())
        window.setNameFilters(filters);
    if (!dialog.DefaultExt.isEmpty())
        window.setDefaultSuffix(dialog.DefaultExt.mid(dialog.DefaultExt.startsWith(QLatin1Char('.')) ? 1 : 0));
    if (!dialog.FileName.isEmpty())
        window.selectFile(dialog.FileName);
    if (window.exec() != QDialog::Accepted || window.selectedFiles().isEmpty())
        return false;
    dialog.Files = window.selectedFiles();
    dialog.FileName = dialog.Files.first();
    return true;
}

} // namespace qor
