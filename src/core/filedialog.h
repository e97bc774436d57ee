#pragma once

#include <QString>
#include <QStringList>

namespace qor {

class FileDialog;

// Shows a file dialog to the user. The window uses one that opens Qt's dialog;
// tests put in one that answers as a person would.
class FileDialogBackend
{
public:
    virtual ~FileDialogBackend() = default;
    // Returns true when the user confirmed; then the dialog's FileName (and Files) hold the choice.
    virtual bool execute(FileDialog &dialog) = 0;
};

// A file dialog of the window and what it keeps between uses: the file name it opens on,
// its filter, its default extension. The dialogs are shared between the pages, so what one
// page leaves in a dialog is what the next user of it finds.
class FileDialog
{
public:
    enum class Kind { Open, OpenMultiple, Save };

    FileDialog(QString name, Kind kind);

    QString name() const { return m_name; }
    Kind kind() const { return m_kind; }

    QString FileName;
    QStringList Files;  // every chosen file of a multiple selection, in the dialog's order
    QString Filter;     // "Description|pattern|Description|pattern"
    QString DefaultExt; // with its dot, e.g. ".mp4"

    bool Execute(FileDialogBackend &backend);

    // The filter in Qt's form: "PNG images (*.png)", "All files (*)".
    QStringList nameFilters() const;

private:
    QString m_name;
    Kind m_kind;
};

} // namespace qor
