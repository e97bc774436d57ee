/*
 * Runs a dialog through a backend, then makes its single name and its list agree, and turns the
 * bar-separated filter into Qt's list.
 */
#include "core/filedialog.h"

namespace qor {

FileDialog::FileDialog(QString name, Kind kind) : m_name(std::move(name)), m_kind(kind)
{
}

bool FileDialog::Execute(FileDialogBackend &backend)
{
    if (!backend.execute(*this))
        return false;
    // A multiple choice with an empty list leaves FileName as it is.
    if (m_kind != Kind::OpenMultiple)
        Files = QStringList{FileName};
    else if (!Files.isEmpty())
        FileName = Files.first();
    return true;
}

QStringList FileDialog::nameFilters() const
{
    QStringList filters;
    const QStringList parts = Filter.split(QLatin1Char('|'));
    // Taken in pairs: "A|*.a|B" gives only "A (*.a)", as B has no pattern.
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
