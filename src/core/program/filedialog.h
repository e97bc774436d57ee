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
    // Returns true when the user confirmed; then the dialog's fileName (and files) hold the choice.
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

    QString fileName;
    QStringList files;  // every chosen file of a multiple selection, in the dialog's order
    QString filter;     // "Description|pattern|Description|pattern"
    QString defaultExtension; // with its dot, e.g. ".mp4"
    // A save dialog asks itself before it returns a file that exists: then the choice already
    // says "replace it", and nobody needs to ask again.
    bool replaceConfirmed = false;

    bool run(FileDialogBackend &backend);

    // The filter in Qt's form: "PNG images (*.png)", "All files (*)".
    QStringList nameFilters() const;

private:
    QString m_name;
    Kind m_kind;
};

// The window's four file dialogs, shared by its pages, and what shows them.
struct FileDialogs
{
    FileDialog open{QStringLiteral("janOpen"), FileDialog::Kind::Open};
    FileDialog save{QStringLiteral("janSave"), FileDialog::Kind::Save};
    FileDialog openImage{QStringLiteral("janOpenIMG"), FileDialog::Kind::Open};
    FileDialog openMultiple{QStringLiteral("openMulti"), FileDialog::Kind::OpenMultiple};
    FileDialogBackend *backend = nullptr;

    bool run(FileDialog &dialog) { return dialog.run(*backend); }
};

} // namespace qor
