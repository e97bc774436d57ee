/*
 * Copies the settings of a FileDialog into a QFileDialog, runs it modally and writes the chosen
 * paths back.
 */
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
    // The suffix is passed without its leading dot: ".mp4" and "mp4" both give "mp4".
    if (!dialog.defaultExtension.isEmpty())
        window.setDefaultSuffix(
            dialog.defaultExtension.mid(dialog.defaultExtension.startsWith(QLatin1Char('.')) ? 1 : 0));
    if (!dialog.fileName.isEmpty())
        window.selectFile(dialog.fileName);
    // Cancelling returns before anything is written, so the dialog keeps its earlier files and
    // name.
    if (window.exec() != QDialog::Accepted || window.selectedFiles().isEmpty())
        return false;
    // After a choice the list holds at least one path, and fileName is its first.
    dialog.files = window.selectedFiles();
    dialog.fileName = dialog.files.first();
    return true;
}

} // namespace qor
