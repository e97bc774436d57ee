/*
 * Runs a file dialog through a backend, then brings the chosen name, the file list and the replace
 * flag into agreement. It also turns the "|" separated filter into Qt's form.
 */
#include "core/program/filedialog.h"

#include <QFileInfo>

namespace qor {

FileDialog::FileDialog(QString name, Kind kind) : m_name(std::move(name)), m_kind(kind)
{
}

bool FileDialog::run(FileDialogBackend &backend)
{
    replaceConfirmed = false;
    if (!backend.execute(*this))
        return false;
    // Tested after the backend returns, since fileName holds the user's choice only then.
    replaceConfirmed = m_kind == Kind::Save && QFileInfo::exists(fileName);
    if (m_kind != Kind::OpenMultiple)
        files = QStringList{fileName};
    else if (!files.isEmpty())
        fileName = files.first();
    return true;
}

QStringList FileDialog::nameFilters() const
{
    QStringList filters;
    const QStringList parts = filter.split(QLatin1Char('|'));
    // Steps through pairs: "PNG images|*.png" becomes "PNG images (*.png)", and a last description
    // without a pattern is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString &description = parts.at(i);
        const QString &pattern = parts.at(i + 1);
        if (description.contains(QLatin1Char('(') + pattern + QLatin1Char(')')))
            filters.append(description);
        else
            filters.append(description + QStringLiteral(" (") + pattern + QLatin1Char(')'));
    }
    return filters;
}

} // namespace qor
